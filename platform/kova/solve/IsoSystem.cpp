/*
 * Shifts one solver parameter by its index, throwing before anything changes when the index is out
 * of range.
 */
#include "platform/kova/solve/IsoSystem.h"

#include "platform/kova/util/InvalidArgument.h"

#include <string>

void IsoSystem::MoveSingle(int index, double delta) {
    if (index < 0 || index >= Parameters.GetSize()) throw kova::InvalidArgument("parameter " + std::to_string(index));
    Parameters[index] += delta;
}
