/*
 * Holds a fixed table that maps an instrument type code to an arm family, an axis count and a
 * model name, and answers lookups in it. A caller goes from type code to row with FindArmModel,
 * and the row's family then selects the short name and settings file through RdsArmTypeForFamily.
 * Everything returned points to static data, so callers neither free it nor need to copy it to
 * keep it.
 */
#include "hostlink/ArmModels.h"

#include <iterator>

namespace {

// Some model names repeat (a six- and a seven-axis Quantum of one length);
// they are names only and are never looked up.
constexpr ArmModel kModels[] = {
    // CimCore and Romer, six axes
    {11, 1, 6, "CimCore 1028"}, {12, 1, 6, "CimCore 1024"}, {13, 1, 6, "Romer 2200"}, {14, 1, 6, "Romer 2500"},
    {22, 1, 6, "CimCore 1030"}, {31, 1, 6, "CimCore 3018"}, {58, 1, 6, "CimCore 3024"}, {32, 1, 6, "CimCore 3028"},
    {33, 1, 6, "CimCore 3036"}, {46, 1, 6, "CimCore 3012"}, {100, 1, 6, "CimCore 5130"}, {101, 1, 6, "CimCore 5128"},
    {102, 1, 6, "CimCore 5124"}, {99, 1, 6, "CimCore 5118"}, {98, 1, 6, "CimCore 5112"}, {103, 1, 6, "CimCore 5136"},
    // CimCore, seven axes
    {79, 1, 7, "CimCore 5030"}, {80, 1, 7, "CimCore 5028"}, {81, 1, 7, "CimCore 5024"}, {82, 1, 7, "CimCore 5018"},
    {83, 1, 7, "CimCore 5012"}, {84, 1, 7, "CimCore 5036"}, {94, 1, 7, "CimCore 5130Sc"}, {95, 1, 7, "CimCore 5128Sc"},
    {96, 1, 7, "CimCore 5124Sc"}, {93, 1, 7, "CimCore 5118Sc"}, {92, 1, 7, "CimCore 5112Sc"},
    {97, 1, 7, "CimCore 5136Sc"},
    // Multi-Gage
    {117, 9, 6, "Multi-Gage"},
    // Absolute seven axes (SI/SE)
    {118, 10, 7, "Absolute 7x20SI"}, {125, 10, 7, "Absolute 7x25SI"}, {126, 10, 7, "Absolute 7x30SI"},
    {127, 10, 7, "Absolute 7x35SI"}, {128, 10, 7, "Absolute 7x40SI"}, {129, 10, 7, "Absolute 7x45SI"},
    {169, 10, 7, "Absolute 8 7dof-2m"}, {170, 10, 7, "Absolute 8 7dof-2.5m"}, {171, 10, 7, "Absolute 8 7dof-3m"},
    {172, 10, 7, "Absolute 8 7dof-3.5m"}, {173, 10, 7, "Absolute 8 7dof-4m"}, {174, 10, 7, "Absolute 8 7dof-4.5m"},
    // Absolute six axes
    {130, 11, 6, "Absolute 7315"}, {119, 11, 6, "Absolute 7x20"}, {131, 11, 6, "Absolute 7x25"},
    {132, 11, 6, "Absolute 7x30"}, {133, 11, 6, "Absolute 7x35"}, {134, 11, 6, "Absolute 7x40"},
    {135, 11, 6, "Absolute 7x45"}, {175, 11, 6, "Absolute 8 6dof-1.2m"}, {176, 11, 6, "Absolute 8 6dof-2m"},
    {177, 11, 6, "Absolute 8 6dof2.5m"}, {178, 11, 6, "Absolute 8 6dof-3m"}, {179, 11, 6, "Absolute 8 6dof-3.5m"},
    {180, 11, 6, "Absolute 8 6dof-4m"}, {181, 11, 6, "Absolute 8 6dof-4.5m"},
    // FARO serial
    {5, 2, 6, "Faro"}, {10, 2, 6, "Faro S08"}, {26, 2, 6, "Faro S12"}, {25, 2, 6, "Faro G08-02"},
    {27, 2, 6, "Faro G12-02"}, {40, 2, 6, "Faro G04-02"},
    {34, 2, 7, "Faro G08-05"}, {35, 2, 7, "Faro G12-05"}, {41, 2, 7, "Faro G04-05"},
    // FARO USB, Edge and Quantum
    {47, 0, 6, "FaroUSB4ft"}, {48, 0, 6, "FaroUSB6ft"}, {49, 0, 6, "FaroUSB8ft"}, {50, 0, 6, "FaroUSB10ft"},
    {51, 0, 6, "FaroUSB12ft"}, {163, 0, 6, "Faro Quantum 1.5m"}, {166, 0, 6, "Faro Quantum 2.5m"},
    {167, 0, 6, "Faro Quantum 3.5m"}, {168, 0, 6, "Faro Quantum 4m"}, {205, 0, 6, "Faro Quantum 2m"},
    {206, 0, 6, "Faro Quantum 3m"},
    {52, 0, 7, "FaroUSB4ft7dof"}, {53, 0, 7, "FaroUSB6ft7dof"}, {54, 0, 7, "FaroUSB8ft7dof"},
    {55, 0, 7, "FaroUSB10ft7dof"}, {56, 0, 7, "FaroUSB12ft7dof"}, {124, 0, 7, "FaroEdge9ft7dof"},
    {162, 0, 7, "Faro Quantum 2.5m"}, {164, 0, 7, "Faro Quantum 3.5m"}, {165, 0, 7, "Faro Quantum 4m"},
    {203, 0, 7, "Faro Quantum 2m"}, {204, 0, 7, "Faro Quantum 3m"},
    // Drellan, Romer Sigma, Axxis
    {38, 3, 3, "Drellan"},
    {76, 5, 6, "Romer Sigma 2022"},
    {104, 8, 6, "Axxis 6-100"}, {106, 8, 6, "Axxis 6-200"},
    {105, 8, 7, "Axxis 7-100 Sc"}, {146, 8, 7, "Axxis 7-100"},
    // Kreon Ace
    {189, 12, 7, "Kreon/API Ace 7-20"}, {190, 12, 7, "Kreon/API Ace 7-25"}, {191, 12, 7, "Kreon/API Ace 7-30"},
    {192, 12, 7, "Kreon/API Ace 7-35"}, {193, 12, 7, "Kreon/API Ace 7-40"}, {194, 12, 7, "Kreon/API Ace 7-45"},
    {195, 13, 6, "Kreon/API Ace 6-20"}, {196, 13, 6, "Kreon/API Ace 6-25"}, {197, 13, 6, "Kreon/API Ace 6-30"},
    {198, 13, 6, "Kreon/API Ace 6-35"}, {199, 13, 6, "Kreon/API Ace 6-40"}, {200, 13, 6, "Kreon/API Ace 6-45"},
};

}  // namespace

// Writes the row count through count without a null check, so the caller must pass a valid
// pointer. The count comes from the array itself and follows when rows are added, but the table
// test also expects a fixed total and fixed totals per family, which have to be updated with it.
const ArmModel* ArmModelTable(size_t* count) {
    *count = std::size(kModels);
    return kModels;
}

// Scans the rows from the top and returns the first match. Codes must therefore stay unique: a
// second row with the same code would never be reached. Code 177, for example, gives family 11,
// six axes and "Absolute 8 6dof2.5m".
const ArmModel* FindArmModel(int typeCode) {
    for (const ArmModel& model : kModels)
        if (model.typeCode == typeCode) return &model;
    // Reached for codes without a row, such as 0 or 120, so callers must test the pointer before
    // using it.
    return nullptr;
}

// Unlike FindArmModel this has an answer for every input. The two strings are set as a pair, so a
// new case needs both.
RdsArmType RdsArmTypeForFamily(int family) {
    switch (family) {
    case kFamilyMultiGage: return {"Multi-Gage", "Kova_Multi-Gage_x64_ArmSettings.bin"};
    case kFamilyAbsoluteSeven: return {"Absolute SI/SE", "Kova_Absolute_SI_SE_x64_ArmSettings.bin"};
    case kFamilyAbsoluteSix: return {"Absolute", "Kova_Absolute_x64_ArmSettings.bin"};
    // All other families, kFamilyNone included, share this one name and file; 0 and 12, for
    // instance, give the same result.
    default: return {"RdsArm", "Kova_RdsArm_x64_ArmSettings.bin"};
    }
}
