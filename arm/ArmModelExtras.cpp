#include "arm/ArmModelExtras.h"

#include "app/TarrowApp.h"
#include "platform/ui/DialogTemplate.h"
#include "tools/ArticulatedArmWrapper.h"

bool MainTimerWnd::Create(CWnd* parent) {
    const fw::ControlTemplate control{fw::ControlKind::Static, kControlId, "", 0, 0, 20, 20};
    if (!CreateControl(control, parent)) return false;
    SetTimer(kTimerId, kTimerMs);
    return true;
}

void MainTimerWnd::OnTimer(UINT_PTR id) { CWnd::OnTimer(id); }

ArticulatedArmNode::ArticulatedArmNode() = default;
ArticulatedArmNode::~ArticulatedArmNode() = default;

bool DriveJointSetArmToFrame(const Transform& frame) {
    ArticulatedArmWrapper* library = theApp.JointSetLibrary;
    return library && library->DriveToFrame(frame);
}

bool GetJointSetArmFrame(Transform& frame) {
    ArticulatedArmWrapper* library = theApp.JointSetLibrary;
    return library && library->GetFrame(frame);
}
