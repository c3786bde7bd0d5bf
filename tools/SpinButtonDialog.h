#pragma once
// The base of the dialogs with spin buttons (res/JointDialogs.h: a "+" and a
// "-" push button per spin). A spin's step receives the change an up-down
// control would propose for its position: -1 for "+", +1 for "-"; the
// dialogs subtract that change times their increment from the value.

#include "platform/ui/CDialog.h"
#include "res/JointDialogs.h"

class SpinButtonDialog : public CDialog {
public:
    using CDialog::CDialog;

    // What an up-down control's change notification does here.
    virtual void OnSpin(int spinId, int delta) = 0;

protected:
    void MapSpin(int spinId) {
        MapCommand(spinId, [this, spinId] { OnSpin(spinId, -1); });
        MapCommand(spinId + res::kSpinDownOffset, [this, spinId] { OnSpin(spinId, +1); });
    }
    void EnableSpin(int spinId, bool enable) {
        if (CWnd* up = GetDlgItem(spinId)) up->EnableWindow(enable);
        if (CWnd* down = GetDlgItem(spinId + res::kSpinDownOffset)) down->EnableWindow(enable);
    }
};
