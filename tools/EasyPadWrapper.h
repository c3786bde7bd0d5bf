#pragma once
// The owner of the EasyPad and the receiver of its notifications. This part
// holds the pad and the wrapper's flags, and the archive form; calibration,
// probe processing and the notifications build on it.
//
// Archive form (as a record "EasyPadWrapper", schema 0): a byte 1 that
// reading skips, then the pad's form. A subclass appends its own part.

#include "platform/archive/CObject.h"
#include "tools/EasyPad.h"

class EasyPadWrapper : public CObject {
    FW_DECLARE_SERIAL(EasyPadWrapper)
public:
    EasyPadWrapper() = default;
    ~EasyPadWrapper() override = default;
    EasyPadWrapper(const EasyPadWrapper&) = delete;
    EasyPadWrapper& operator=(const EasyPadWrapper&) = delete;

    void Serialize(CArchive& ar) override;

    void AddCalPoint(const Vector& position, double probeRadius);
    void ClearCalPoints() { Pad.CalPoints.clear(); }
    bool IsCalibrated() const { return Pad.IsCalibrated(); }
    void Enable() { Enabled = true; }
    void Disable() { Enabled = false; }
    bool IsEnabled() const { return Enabled; }

    // Takes over what a settings file holds of the pad from other, a wrapper
    // of the same class that was just read, leaving other with this one's
    // former state. A subclass that stores more takes that over too.
    virtual void TakeStoredState(EasyPadWrapper& other) noexcept;

    EasyPad Pad;
    bool Calibrating = false;
    bool Enabled = false;
};
