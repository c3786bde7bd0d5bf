/*
 * Moves the four unit indices to and from an archive, keeps them within their tables, and derives
 * factors and angle texts from them. Both ways of loading use ReadIndices and then ClampIndices,
 * but Serialize changes the object itself and lets the exception out, while LoadFrom works on a
 * copy and turns it into a LoadResult. The factor methods do not clamp; GetInchFactor and GetRatio
 * raise for a bad length index.
 */
#include "settings/Units.h"

#include "platform/archive/CArchive.h"
#include "platform/kova/util/InvalidArgument.h"

#include <cmath>
#include <numbers>
#include <string>

FW_IMPLEMENT_SERIAL(Units, CObject, 0)

namespace {

void ClampIndex(int& index, unsigned highest, int fallback, const char* name, std::vector<CString>* clamped) {
    // As unsigned, -1 becomes 4294967295, so one comparison catches negative indices as well as
    // those past the table.
    if (static_cast<unsigned>(index) <= highest) return;
    index = fallback;
    if (clamped) clamped->push_back(name);
}

}  // namespace

void Units::ClampIndices(std::vector<CString>* clamped) {
    ClampIndex(LengthUnit, 4, 0, "LengthUnit", clamped);
    ClampIndex(AngleUnit, 4, 0, "AngleUnit", clamped);
    ClampIndex(OtherUnit, 1, 1, "OtherUnit", clamped);
    ClampIndex(PressureUnit, 5, 3, "PressureUnit", clamped);
}

void Units::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Changes the live object too: a LengthUnit of 9 is 0 after storing, not just in the file.
        ClampIndices(nullptr);
        ar << static_cast<BYTE>(0) << static_cast<int32_t>(LengthUnit) << static_cast<int32_t>(AngleUnit)
           << static_cast<int32_t>(OtherUnit) << static_cast<int32_t>(PressureUnit);
        return;
    }
    ReadIndices(ar);
    ClampIndices(nullptr);
}

void Units::ReadIndices(CArchive& ar) {
    BYTE unused = 0;
    int32_t length = 0, angle = 0, other = 0, pressure = 0;
    // All four go into locals first; if the archive raises here, no member has changed yet.
    ar >> unused >> length >> angle >> other >> pressure;
    LengthUnit = length;
    AngleUnit = angle;
    OtherUnit = other;
    PressureUnit = pressure;
}

LoadResult Units::LoadFrom(CArchive& ar) {
    // Starts as a copy of this object, so that the tables and InchMetres, which are not read,
    // survive the assignment back.
    Units read(*this);
    try {
        read.ReadIndices(ar);
    } catch (const CException& error) {
        return LoadResult::Unreadable(error.what());
    }
    std::vector<CString> clamped;
    read.ClampIndices(&clamped);
    *this = read;
    return LoadResult::Read(std::move(clamped));
}

double Units::GetInchFactor() const {
    if (LengthUnit < 0 || LengthUnit > 4) throw kova::InvalidArgument("length unit " + std::to_string(LengthUnit));
    return InchMetres / LengthFactors[static_cast<size_t>(LengthUnit)];
}

double Units::GetRatio(int i, int j) const {
    if (i < 0 || i > 4 || j < 0 || j > 4) {
        throw kova::InvalidArgument("length unit indices " + std::to_string(i) + ", " + std::to_string(j));
    }
    if (i == j) return 1.0;
    // The number of j units in one i unit: from metres to millimetres, 1.0 / 0.001 = 1000.
    return LengthFactors[static_cast<size_t>(i)] / LengthFactors[static_cast<size_t>(j)];
}

double Units::GetAngleFactor() const {
    switch (AngleUnit) {
        case 2: return std::numbers::pi / 180.0;
        case 3: return 1.1111111111111112;   // 400 / 360
        case 4: return 17.77777777777778;    // 6400 / 360
        case 5: return 3600.0;
        default: return 1.0;
    }
}

void Units::FormatAngles(double a, double b, CString& textA, CString& textB) const {
    const auto format = [this](double degrees, CString& text) {
        switch (AngleUnit) {
            case 1: {
                // Negated rather than written as >=, so that NaN takes this branch too.
                if (!(std::fabs(degrees) < 2147483647.0)) {  // no whole degrees to split off
                    text.Format("%9.6lf", degrees);
                    break;
                }
                // 45.2575 gives 45 degrees, then 0.2575 * 60 = 15.45 and so 15 minutes, then
                // (0.2575 - 0.25) * 3600 = 27.0 seconds.
                const int d = static_cast<int>(degrees);
                const int m = static_cast<int>((degrees - d) * 60.0);
                const double s = (degrees - d - m / 60.0) * 3600.0;
                text.Format("%3d  %02d'  %04.1f''", d, m, s);
                break;
            }
            case 2: text.Format("%9.6lf", degrees * std::numbers::pi / 180.0); break;
            case 3: text.Format("%10.4lf", degrees * 1.1111111111111112); break;
            case 4: text.Format("%11.3lf", degrees * 17.77777777777778); break;
            default: text.Format("%9.6lf", degrees); break;
        }
    };
    format(a, textA);
    format(b, textB);
}
