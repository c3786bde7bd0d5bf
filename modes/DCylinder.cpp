/*
 * Binds the cylinder window's static control and carries the window's place from one showing to
 * the next, saving it under the same section and key it is restored from.
 */
#include "modes/DCylinder.h"

#include "platform/kova/ui/PersistentWnd.h"
#include "platform/ui/DataExchange.h"
#include "res/StandaloneModeDialogs.h"

namespace {

constexpr const char* kPlaceSection = "windows";

}  // namespace

DCylinder::DCylinder(CWnd* parent) : CDialog(res::CylinderDialogTemplate(), parent) {}

DCylinder::~DCylinder() = default;

void DCylinder::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, res::kCylinderStatic, Static); }

void DCylinder::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    // Hiding the window arrives here too and must not move it.
    if (show) PersistentWnd::RestoreWndRect(kPlaceSection, kPlaceKey, this, PersistentWnd::kDialog);
}

void DCylinder::OnDestroy() {
    PersistentWnd::SaveWndRect(kPlaceSection, kPlaceKey, this, PersistentWnd::kDialog);
    CDialog::OnDestroy();
}
