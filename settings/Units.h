#pragma once
// The unit tables and the current display units. Lengths inside the program
// are metres: a dialog shows a length divided by the current unit's metres
// per unit and stores an edited one multiplied by it.
//
// Stored form (in place, after the store in the settings file): a byte 0
// that reading skips, then LengthUnit, AngleUnit, OtherUnit, PressureUnit
// (int32 each). The tables are not stored. Before writing and after reading,
// an index outside its table (negative counts as outside) is set back to its
// default: LengthUnit and AngleUnit above 4 to 0, OtherUnit above 1 to 1,
// PressureUnit above 5 to 3.

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "settings/LoadResult.h"

#include <array>
#include <vector>

class CArchive;

class Units : public CObject {
    FW_DECLARE_SERIAL(Units)
public:
    Units() = default;
    Units(const Units&) = default;
    Units& operator=(const Units&) = default;
    ~Units() override = default;

    // Raises CArchiveException on a record cut short; the units in force
    // then stay as they were.
    void Serialize(CArchive& ar) override;
    // Reads the units at the archive's position and puts them in force when
    // they were read completely; never raises for bad input.
    LoadResult LoadFrom(CArchive& ar);

    // Current length units per inch (25.4 for millimetres); a LengthUnit
    // outside 0..4 raises kova::InvalidArgument.
    double GetInchFactor() const;
    // 1 when i equals j, else LengthFactors[i] / LengthFactors[j]; an index
    // outside 0..4 raises kova::InvalidArgument.
    double GetRatio(int i, int j) const;
    // Units per degree of the current angle unit.
    double GetAngleFactor() const;
    // a and b in degrees, as texts in the current angle unit.
    void FormatAngles(double a, double b, CString& textA, CString& textB) const;

    // Brings every index into its table; appends the names of the fields it
    // changed to clamped.
    void ClampIndices(std::vector<CString>* clamped);

    // Metres per unit, indexed like LengthNames.
    std::array<double, 5> LengthFactors{0.0254, 1.0, 0.001, 0.01, 0.3048};
    std::array<CString, 5> LengthNames{"in.", "m", "mm", "cm", "ft"};
    std::array<CString, 5> AngleNames{"deg", "dms", "rad", "gons", "mil"};
    // Millimetres of mercury per unit, indexed like PressureNames: 760/1010,
    // 1, 25.4/13.6, 25.4, 760/14.7 and 760/1010 (hPa and mBar both at the
    // 1010 the tables were made with).
    std::array<double, 6> PressureFactors{0.7524752475247525, 1.0, 1.8676470588235294,
                                          25.4, 51.70068027210885, 0.7524752475247525};
    std::array<CString, 6> PressureNames{"hPa", "mmHg", "inH20", "inHg", "psi", "mBar"};
    int LengthUnit = 0;
    int AngleUnit = 0;
    int PressureUnit = 3;
    // Set by Korvane's units message with the pressure unit (0 with mBar, 1
    // with inHg); it has no name table.
    int OtherUnit = 1;
    double InchMetres = 0.0254;

private:
    // The four indices as stored, all or none.
    void ReadIndices(CArchive& ar);
};
