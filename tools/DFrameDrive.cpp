/*
 * Edits a probe frame as three positions and three angles and drives the arm to it. OnRead fills
 * the members from the library and shows them, OnSpin steps one of them, and OnWrite builds a
 * transform from the fields and passes it to the library. Typing and spinning change the dialog
 * alone; the arm is addressed when Write is pressed.
 */
#include "tools/DFrameDrive.h"

#include "platform/kova/math/Transform.h"
#include "platform/kova/ui/TevLanguageSupport.h"
#include "platform/ui/DataExchange.h"
#include "tools/ArticulatedArmWrapper.h"

using namespace res;

namespace {
constexpr int kSmallIcon = 128;
}  // namespace

DFrameDrive::DFrameDrive(ArticulatedArmWrapper& library, CWnd* parent)
    : SpinButtonDialog(FrameDriveDialogTemplate(), parent), m_library(library) {
    for (int spin : {kFrameXSpin, kFrameYSpin, kFrameZSpin, kFrameRXSpin, kFrameRYSpin, kFrameRZSpin}) MapSpin(spin);
    MapCommand(kDriveRead, [this] { OnRead(); });
    MapCommand(kDriveWrite, [this] { OnWrite(); });
    // The icon, Reset, Apply, Send To Kova and the hidden default button
    // have no work; Enter must not end the dialog.
    MapCommand(kFrameDefault, [] {});
}

void DFrameDrive::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kFrameX, X);
    DDX_Text(dx, kFrameY, Y);
    DDX_Text(dx, kFrameZ, Z);
    DDX_Text(dx, kFrameRX, RX);
    DDX_Text(dx, kFrameRY, RY);
    DDX_Text(dx, kFrameRZ, RZ);
    DDX_Text(dx, kFrameLinearIncrement, LinearIncrement);
    DDX_Text(dx, kFrameAngularIncrement, AngularIncrement);
}

BOOL DFrameDrive::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(kSmallIcon);
    // When the library has no frame to give, the dialog still opens, with the values it already
    // had, zeros by default.
    OnRead();
    TevLang.Translate(this, TevLanguageSupport::kCaptionAndControls);
    return TRUE;
}

// Reads the fields first, so that typed values and increments count in the step. The delta is
// subtracted: with X at 10, an increment of 5 and a delta of -1, X becomes 15.
void DFrameDrive::OnSpin(int spinId, int delta) {
    if (!UpdateData(TRUE)) return;
    switch (spinId) {
    case kFrameXSpin: X -= delta * LinearIncrement; break;
    case kFrameYSpin: Y -= delta * LinearIncrement; break;
    case kFrameZSpin: Z -= delta * LinearIncrement; break;
    case kFrameRXSpin: RX -= delta * AngularIncrement; break;
    case kFrameRYSpin: RY -= delta * AngularIncrement; break;
    case kFrameRZSpin: RZ -= delta * AngularIncrement; break;
    default: return;
    }
    UpdateData(FALSE);
}

void DFrameDrive::OnRead() {
    Transform frame;
    if (!m_library.GetFrame(frame)) return;
    const Vector t = frame.GetTranslation();
    X = t.x;
    Y = t.y;
    Z = t.z;
    frame.GetRotation(RX, RY, RZ);
    UpdateData(FALSE);
}

void DFrameDrive::OnWrite() {
    if (!UpdateData(TRUE)) return;
    // The angles come first in FromAngles, the translation second; swapped vectors would compile
    // just as well.
    const Transform frame = Transform::FromAngles(Vector(RX, RY, RZ), Vector(X, Y, Z));
    if (!m_library.DriveToFrame(frame)) {
        MessageBox(TevLang("Could not drive to frame position."), CString(), MB_OK | MB_ICONSTOP);
    }
}

int RunFrameDriveDialog(ArticulatedArmWrapper& library) {
    DFrameDrive dialog(library);
    return dialog.DoModal();
}
