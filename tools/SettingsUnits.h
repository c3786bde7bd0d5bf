#pragma once
// What the settings dialogs need of the current length unit: its metres per
// unit and its name. Lengths are metres in the settings; a dialog shows
// metres / MetresPerUnit and stores shown x MetresPerUnit.
//
// An index outside the table (a unit list with no selection) counts as
// inches, Korvane's own unit, so a conversion never reads past the table
// nor divides by zero.

#include "platform/base/CString.h"
#include "settings/Units.h"

namespace settings_units {

inline int ValidIndex(const Units& units) {
    const int i = units.LengthUnit;
    return i >= 0 && i < static_cast<int>(units.LengthFactors.size()) ? i : 0;
}

inline double MetresPerUnit(const Units& units) { return units.LengthFactors[ValidIndex(units)]; }
inline CString UnitName(const Units& units) { return units.LengthNames[ValidIndex(units)]; }

// Bounds of the values the dialogs accept, matching what the settings store
// accepts when it reads a file back: a value a dialog lets through is never
// set back to its default on the next start.
constexpr double kMaxLength = 1.0e6;        // in the unit shown
constexpr double kMinPositiveLength = 1.0e-6;
constexpr double kMinRate = 0.001;          // per second: one query in 1000 s
constexpr double kMaxRate = 1000.0;         // a timer does not tick faster than 1 ms
constexpr double kMaxPeriod = 3600.0;       // seconds

}  // namespace settings_units
