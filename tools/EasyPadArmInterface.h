#pragma once
// The program's EasyPad: the pad laid out as the printed sheet, whose button
// clicks run measurement modes and Korvane commands. This part holds its
// archive form; the layout and the actions build on it.
//
// Archive form (as a record "EasyPadArmInterface", schema 0): the
// EasyPadWrapper form, then a byte 1 that reading skips. The settings store
// writes and reads it in place, on the application's one instance.

#include "tools/EasyPadWrapper.h"

class EasyPadArmInterface : public EasyPadWrapper {
    FW_DECLARE_SERIAL(EasyPadArmInterface)
public:
    EasyPadArmInterface() = default;
    ~EasyPadArmInterface() override = default;

    void Serialize(CArchive& ar) override;
};
