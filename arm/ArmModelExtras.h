#pragma once
// Pieces of the arm-model area that the running program does not start: a
// small child window with its own slow timer, an empty arm-node object, and
// two calls through the application's joint-set library, which nothing in
// this build assigns (the calls then report failure instead of following a
// null library).

#include "platform/archive/CObject.h"
#include "platform/ui/CWnd.h"

class Transform;

class MainTimerWnd : public CWnd {
public:
    static constexpr int kControlId = 1234;
    static constexpr UINT_PTR kTimerId = 5;
    static constexpr UINT kTimerMs = 750;

    // A child of `parent` with no text at (0, 0, 20, 20), timer 5 running.
    bool Create(CWnd* parent);
    // The ticks go to the default handling.
    void OnTimer(UINT_PTR id) override;
};

class ArticulatedArmNode : public CObject {
public:
    ArticulatedArmNode();
    ~ArticulatedArmNode() override;
};

// The joint-set library's drive to a frame and its frame reading; false
// when the application holds no library.
bool DriveJointSetArmToFrame(const Transform& frame);
bool GetJointSetArmFrame(Transform& frame);
