#pragma once
// Korvane's instrument type codes of the arms this interface knows, and what
// each means here: the arm family, the number of axes and the model name.

#include <cstddef>

// Arm families. Only the three RDS families get a driver.
enum ArmFamilyCode : int {
    kFamilyNone = -1,
    kFamilyFaroUsb = 0,    // FARO USB, Edge and Quantum arms
    kFamilyRomer = 1,      // CimCore and Romer arms
    kFamilyFaroSerial = 2,
    kFamilyDrellan = 3,
    kFamilyRomerSigma = 5,
    kFamilyAxxis = 8,
    kFamilyMultiGage = 9,
    kFamilyAbsoluteSeven = 10,  // Absolute SI/SE
    kFamilyAbsoluteSix = 11,
    kFamilyKreonSeven = 12,
    kFamilyKreonSix = 13,
};

struct ArmModel {
    int typeCode;
    int family;
    int axes;
    const char* name;
};

// The whole table, in no particular order; each code appears once.
const ArmModel* ArmModelTable(size_t* count);
// The row of a type code, or null for a code the interface does not know.
const ArmModel* FindArmModel(int typeCode);

// What the RDS driver makes of its arm family: the instrument short name it
// shows and the settings file it keeps its settings in.
struct RdsArmType {
    const char* shortName;
    const char* settingsFile;
};
RdsArmType RdsArmTypeForFamily(int family);
