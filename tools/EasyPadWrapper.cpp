/*
 * Plays a system sound for the pad's notifications, except for a reset of the buttons, which stays
 * silent, and passes area, calibration and probe data on to the pad it owns. Enabled holds back
 * probe positions only; the area and the calibration points go through whether it is set or not.
 */
#include "tools/EasyPadWrapper.h"

#include "platform/archive/CArchive.h"
#include "platform/ui/System.h"

#include <memory>

FW_IMPLEMENT_SERIAL(EasyPadWrapper, CObject, 0)

void EasyPadWrapper::OnZoneEntered() {
    MessageBeep(MB_ICONASTERISK);
}

void EasyPadWrapper::OnBelowLowerHeight() {
    MessageBeep(MB_ICONEXCLAMATION);
}

void EasyPadWrapper::OnZoneLeft() {
    MessageBeep(MB_ICONHAND);
}

void EasyPadWrapper::OnButtonEntered(int) {
    MessageBeep(MB_ICONHAND);
}

void EasyPadWrapper::OnButtonLeft(int) {
    MessageBeep(MB_ICONHAND);
}

void EasyPadWrapper::OnButtonClicked(int) {
    MessageBeep(MB_OK);
}

void EasyPadWrapper::OnButtonsReset() {}

void EasyPadWrapper::SetPadArea(const Vector& corner1, const Vector& corner2, double upperHeight,
                                double lowerHeight) {
    Pad.SetAreaCorners(corner1, corner2);
    Pad.SetZoneHeights(upperHeight, lowerHeight);
}

void EasyPadWrapper::StartCalibration() {
    // AddCalPoint only appends, so points left from an earlier run would mix with the new ones.
    ClearCalPoints();
    Calibrating = true;
}

void EasyPadWrapper::AddCalPoint(const Vector& position, double probeRadius) {
    Pad.CalPoints.push_back(std::make_unique<PadCalPoint>(position, probeRadius));
}

bool EasyPadWrapper::Calibrate() {
    const bool calibrated = Pad.Calibrate();
    Calibrating = false;
    return calibrated;
}

void EasyPadWrapper::ProcessProbePosition(const Vector& position, double probeRadius) {
    if (Enabled) Pad.ProcessProbePosition(position, probeRadius);
}

// Enabled and Calibrating stay as they are in both wrappers.
void EasyPadWrapper::TakeStoredState(EasyPadWrapper& other) noexcept {
    Pad.SwapStoredState(other.Pad);
}

void EasyPadWrapper::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(1);
    } else {
        // The byte is read only to move past it; its value is not checked.
        BYTE unused = 0;
        ar >> unused;
    }
    Pad.Serialize(ar);
}
