#include "devices/rds/ArmDataRecord.h"

#include <stdexcept>

namespace Rds::Api {

size_t ArmDataRecord::Index(int index, int count) {
    if (index < 0 || index >= count) throw std::out_of_range("arm data index");
    return static_cast<size_t>(index);
}

std::array<double, 3> ArmDataRecord::Vector(size_t offset) const {
    return {Get<double>(offset), Get<double>(offset + 8), Get<double>(offset + 16)};
}

void ArmDataRecord::SetVector(size_t offset, const std::array<double, 3>& vector) {
    for (size_t i = 0; i < 3; ++i) Set(offset + 8 * i, vector[i]);
}

ArmDataRecord DecodeArmDataRecord(ByteSpan payload) { return CopyRecord<ArmDataRecord>(payload, true); }

}  // namespace Rds::Api
