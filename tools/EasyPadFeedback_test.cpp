// The sounds of the EasyPad: the base wrapper's for each notification, and
// the button's own when the probe first goes down on it.

#include "platform/ui/headless/Harness.h"
#include "tools/EasyPadWrapper.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(EasyPadFeedback, BaseNotificationsAndTheFirstTouchSoundOnce) {
    fw::headless::Harness h;
    EasyPadWrapper pad;
    pad.SetPadArea(Vector(-3.75, 11.59, 0), Vector(9.913, -3.5, 0), 4.0, 2.5);
    pad.Pad.AddRectangularButton(Vector(-0.359, 7.28, 0), Vector(0.9, 6.033, 0), 0.318);
    pad.Enable();

    struct Step {
        Vector at;
        std::vector<UINT> sounds;
    };
    const Step steps[] = {
        {{0.27, 6.66, 3.0}, {MB_ICONHAND}},                       // button entered
        {{0.27, 6.66, 0.1}, {MB_ICONEXCLAMATION, MB_ICONEXCLAMATION}},  // touched, below the lower height
        {{0.27, 6.66, 0.1}, {MB_ICONASTERISK}},                   // still touched (silent), zone entered
        {{0.27, 6.66, 1.0}, {MB_OK}},                             // clicked
        {{20.0, 6.66, 1.0}, {MB_ICONHAND}},                       // zone left; the reset is silent
        {{21.0, 6.66, 1.0}, {}},
    };
    size_t seen = 0;
    for (size_t i = 0; i < std::size(steps); ++i) {
        pad.ProcessProbePosition(steps[i].at, 0.0);
        std::vector<UINT> sounds;
        for (; seen < h.Beeps().size(); ++seen) {
            EXPECT_TRUE(h.Beeps()[seen].messageBeep);
            sounds.push_back(h.Beeps()[seen].type);
        }
        EXPECT_EQ(sounds, steps[i].sounds) << "step " << i;
    }
}

}  // namespace
