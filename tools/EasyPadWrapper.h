#pragma once
// The owner of the EasyPad and the receiver of its notifications. The
// notifications are virtual; the base gives each a system sound, and the
// program's pad (EasyPadArmInterface) turns them into feedback and actions.
// Positions reach the pad only while it is enabled.
//
// A calibration runs as: Disable, StartCalibration, three AddCalPoint,
// Calibrate. A refused calibration keeps its points (IsCalibrated then still
// counts them), so its caller removes them with ClearCalPoints before the
// pad could be enabled on a frame that does not belong to them.
//
// Archive form (as a record "EasyPadWrapper", schema 0): a byte 1 that
// reading skips, then the pad's form. A subclass appends its own part.

#include "platform/archive/CObject.h"
#include "tools/EasyPad.h"

class EasyPadWrapper : public CObject {
    FW_DECLARE_SERIAL(EasyPadWrapper)
public:
    EasyPadWrapper() : Pad(this) {}
    ~EasyPadWrapper() override = default;
    EasyPadWrapper(const EasyPadWrapper&) = delete;
    EasyPadWrapper& operator=(const EasyPadWrapper&) = delete;

    void Serialize(CArchive& ar) override;

    // --- notifications, in the order of their slots -----------------------------
    virtual void OnZoneEntered();
    virtual void OnBelowLowerHeight();
    virtual void OnZoneLeft();
    virtual void OnButtonEntered(int button);
    virtual void OnButtonLeft(int button);
    virtual void OnButtonClicked(int button);
    virtual void OnButtonsReset();

    // The pad area's corners, then the zone's upper and lower heights.
    void SetPadArea(const Vector& corner1, const Vector& corner2, double upperHeight, double lowerHeight);

    // Removes every calibration point and marks a calibration as running.
    void StartCalibration();
    void AddCalPoint(const Vector& position, double probeRadius);
    // The pad's calibration; the calibration is no longer running either way.
    bool Calibrate();
    void ClearCalPoints() { Pad.CalPoints.clear(); }
    bool IsCalibrated() const { return Pad.IsCalibrated(); }

    void Enable() { Enabled = true; }
    void Disable() { Enabled = false; }
    bool IsEnabled() const { return Enabled; }
    // One probe sample (ball centre and radius), taken only while enabled.
    void ProcessProbePosition(const Vector& position, double probeRadius);

    // Takes over what a settings file holds of the pad from other, a wrapper
    // of the same class that was just read, leaving other with this one's
    // former state. A subclass that stores more takes that over too.
    virtual void TakeStoredState(EasyPadWrapper& other) noexcept;

    EasyPad Pad;
    bool Calibrating = false;
    bool Enabled = false;
};
