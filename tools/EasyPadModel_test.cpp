// The EasyPad model: calibration from three points, touches turned into
// button clicks, and the zone above the pad.

#include "tools/EasyPadWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Collects the notifications as short words, without the base's sounds.
class RecordingPad : public EasyPadWrapper {
public:
    void OnZoneEntered() override { events.push_back("zone+"); }
    void OnBelowLowerHeight() override { events.push_back("below"); }
    void OnZoneLeft() override { events.push_back("zone-"); }
    void OnButtonEntered(int i) override { events.push_back("enter " + std::to_string(i)); }
    void OnButtonLeft(int i) override { events.push_back("left " + std::to_string(i)); }
    void OnButtonClicked(int i) override {
        events.push_back("click " + std::to_string(i));
        clicks.push_back(i);
    }
    void OnButtonsReset() override { events.push_back("reset"); }

    // Returns the notifications since the last call, joined in the order they came, and forgets
    // them; an empty string means there were none. The clicks list is left alone, so it keeps a
    // whole path's clicks.
    std::string Take() {
        std::string joined;
        for (const std::string& e : events) joined += (joined.empty() ? "" : ", ") + e;
        events.clear();
        return joined;
    }

    std::vector<std::string> events;
    std::vector<int> clicks;
};

// Inches, as the program feeds the pad: a 3 mm ball.
constexpr double kRadius = 0.118;
// 0.118 + 0.2 = 0.318 inches, the same sum the program's pad makes from the probe radius and its
// click allowance.
constexpr double kClick = kRadius + 0.2;

// Three buttons of the printed sheet: two side by side with a gap, and one
// whose corners are given the wrong way round.
void LayOut(EasyPadWrapper& pad) {
    // The printed area's corners moved 3 inches outwards, as in the program: -0.75 - 3 = -3.75 and
    // 8.59 + 3 = 11.59. The buttons get the numbers 0, 1 and 2 in the order they are added; the
    // gap between 0 and 1 runs from x = 0.9 to 1.6.
    pad.SetPadArea(Vector(-3.75, 11.59, 0), Vector(9.913, -3.5, 0), 4.0, 2.5);
    pad.Pad.AddRectangularButton(Vector(-0.359, 7.28, 0), Vector(0.9, 6.033, 0), kClick);
    pad.Pad.AddRectangularButton(Vector(1.6, 7.28, 0), Vector(2.863, 6.033, 0), kClick);
    pad.Pad.AddRectangularButton(Vector(-1, -2, 0), Vector(-2, -1, 0), kClick);
}

// Where the sheet lies on the table: pad coordinates to world.
Transform SheetOnTable() {
    // Turned about all three axes and shifted, so that a calibration which mixes up axes or signs
    // cannot pass by luck.
    return Transform::FromAngles(Vector(12.0, -25.0, 140.0), Vector(30.5, -12.25, 4.0));
}

// A ball centre over the pad point (x, y) whose lowest point is h above the
// sheet, in world coordinates.
Vector Over(double x, double y, double h) {
    // The pad is fed ball centres, which sit one radius above the ball's lowest point. At h = 0
    // the ball rests on the sheet.
    return SheetOnTable().TransformPoint(Vector(x, y, h + kRadius));
}

// Calibrates as the location dialog does: A on the +y side, B the origin,
// C on the +x axis, all measured as ball centres.
void Locate(EasyPadWrapper& pad) {
    // The order of the points carries their meaning: the second one is the origin, the first gives
    // the y side and the third the x axis.
    pad.StartCalibration();
    pad.AddCalPoint(Over(0, 8, 0), kRadius);
    pad.AddCalPoint(Over(0, 0, 0), kRadius);
    pad.AddCalPoint(Over(6, 0, 0), kRadius);
    // A failed assertion leaves only this helper, not the calling test, which then goes on with a
    // pad that was not enabled here.
    ASSERT_TRUE(pad.Calibrate());
    // Calibrating does not enable the pad; without this call the samples that follow would be
    // ignored.
    pad.Enable();
}

// The points have gone through a rotation and back, so they are compared within a small tolerance
// instead of exactly.
void ExpectNear(const Vector& actual, const Vector& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

TEST(EasyPadCalibration, MapsTheTableIntoPadCoordinatesWithTheSheetOneRadiusBelow) {
    RecordingPad pad;
    pad.StartCalibration();
    EXPECT_TRUE(pad.Calibrating);
    Locate(pad);
    EXPECT_FALSE(pad.Calibrating);
    EXPECT_TRUE(pad.IsCalibrated());
    const Transform& t = pad.Pad.PadTransform;
    // The ball centres of the calibration sit one radius above the sheet.
    ExpectNear(t.TransformPoint(Over(0, 0, 0)), Vector(0, 0, kRadius));
    // A and C must land on the axes at their measured distances, 8 and 6 inches, which shows that
    // the frame turns and shifts but does not scale.
    ExpectNear(t.TransformPoint(Over(0, 8, 0)), Vector(0, 8, kRadius));
    ExpectNear(t.TransformPoint(Over(6, 0, 0)), Vector(6, 0, kRadius));
    // A point that was not measured, off both axes and 1.5 above the sheet: it shows that z grows
    // away from the sheet and that negative y keeps its sign.
    ExpectNear(t.TransformPoint(Over(3.5, -2, 1.5)), Vector(3.5, -2, 1.5 + kRadius));
}

TEST(EasyPadCalibration, PointsThatSpanNoPlaneAreRefusedAndTheFrameInForceStays) {
    // Every ordered comparison with NaN is false, so a check that only refuses values below a
    // limit would let it through. Both a coordinate and the radius are tried.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        Vector a, b, c;
        double radius;
        bool accepted;
    };
    // The angle at B between A and C decides. A quarter of this tilt, half a degree, must be
    // refused and the full two degrees accepted, so the limit has to lie between the two.
    const double tilt = 2.0 * 3.14159265358979 / 180.0;  // 2 degrees
    const Case cases[] = {
        {"the printed layout", Vector(0, 8, 0), Vector(0, 0, 0), Vector(6, 0, 0), kRadius, true},
        {"A and C on one line through B", Vector(0, 8, 0), Vector(0, 0, 0), Vector(0, -6, 0), kRadius, false},
        {"A and C on one ray from B", Vector(0, 8, 0), Vector(0, 0, 0), Vector(0, 3, 0), kRadius, false},
        {"B measured twice", Vector(0, 8, 0), Vector(0, 0, 0), Vector(0, 0, 0), kRadius, false},
        {"A where B is", Vector(0, 0, 0), Vector(0, 0, 0), Vector(6, 0, 0), kRadius, false},
        {"all three in one place", Vector(1, 1, 1), Vector(1, 1, 1), Vector(1, 1, 1), kRadius, false},
        {"half a degree apart", Vector(6 * std::cos(tilt / 4), 6 * std::sin(tilt / 4), 0), Vector(0, 0, 0),
         Vector(6, 0, 0), kRadius, false},
        {"two degrees apart", Vector(6 * std::cos(tilt), 6 * std::sin(tilt), 0), Vector(0, 0, 0), Vector(6, 0, 0),
         kRadius, true},
        {"a coordinate that is no number", Vector(0, nan, 0), Vector(0, 0, 0), Vector(6, 0, 0), kRadius, false},
        {"a radius that is no number", Vector(0, 8, 0), Vector(0, 0, 0), Vector(6, 0, 0), nan, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPad pad;
        // A recognisable frame to start from: after a refusal the shift of 4 and the unturned x
        // axis must both still be there, so a half-written frame would be noticed.
        pad.Pad.PadTransform.SetTranslation(4, 4, 4);
        pad.AddCalPoint(c.a, c.radius);
        pad.AddCalPoint(c.b, c.radius);
        pad.AddCalPoint(c.c, c.radius);
        EXPECT_EQ(pad.Calibrate(), c.accepted);
        if (c.accepted) {
            ExpectNear(pad.Pad.PadTransform.TransformPoint(c.b), Vector(0, 0, c.radius));
        } else {
            EXPECT_EQ(pad.Pad.PadTransform.GetTranslation().x, 4.0);
            EXPECT_EQ(pad.Pad.PadTransform.GetXAxis().x, 1.0);
        }
    }
}

TEST(EasyPadCalibration, TwoPointsAreRefusedAndKeepTheOldFrame) {
    RecordingPad pad;
    Locate(pad);
    const Vector before = pad.Pad.PadTransform.GetTranslation();
    // Starting again drops the three points of Locate; otherwise the two added here would make
    // five and the pad would still count as calibrated.
    pad.StartCalibration();
    pad.AddCalPoint(Vector(0, 8, 0), kRadius);
    pad.AddCalPoint(Vector(0, 0, 0), kRadius);
    EXPECT_FALSE(pad.Calibrate());
    // A refused calibration also ends the calibrating state. The points are too few to count as
    // calibrated, yet the frame stays exactly as it was.
    EXPECT_FALSE(pad.Calibrating);
    EXPECT_FALSE(pad.IsCalibrated());
    EXPECT_EQ(pad.Pad.PadTransform.GetTranslation().x, before.x);
    EXPECT_EQ(pad.Pad.PadTransform.GetTranslation().z, before.z);
}

// Touches on a located pad, as pad points (x, y, height of the ball's
// lowest point), and the clicks they give.
TEST(EasyPadTouches, TouchAndLiftClicksTheButtonTouchedLast) {
    struct Case {
        const char* name;
        std::vector<Vector> path;
        std::vector<int> clicks;
    };
    // A touch is remembered until the lift or until the probe leaves the pad. Sliding from x =
    // 0.27 over the gap to 2.23 moves it from button 0 to 1, lifting over the gap at 1.25 still
    // clicks 0, and going out to x = 15, beyond the area's 9.913, forgets it. The heights keep
    // clear of the click height by 0.001 or more because the way through world coordinates rounds.
    const Case cases[] = {
        {"press and lift", {{0.27, 6.66, 3.0}, {0.27, 6.66, 0.0}, {0.27, 6.66, 1.0}}, {0}},
        {"lift just above the click height", {{2.2, 6.5, 0.05}, {2.2, 6.5, kClick + 0.001}}, {1}},
        {"stay just below the click height", {{0.27, 6.66, 0.0}, {0.27, 6.66, kClick - 0.01}}, {}},
        {"hover without touching", {{0.27, 6.66, 2.0}, {0.27, 6.66, kClick + 0.01}, {0.27, 6.66, 3.0}}, {}},
        {"slide to the next button and lift",
         {{0.27, 6.66, 0.0}, {1.25, 6.66, 0.0}, {2.23, 6.66, 0.0}, {2.23, 6.66, 1.0}}, {1}},
        {"slide back to the first and lift",
         {{2.23, 6.66, 0.0}, {0.27, 6.66, 0.0}, {0.27, 6.66, 1.0}}, {0}},
        {"lift over the gap after a touch", {{0.27, 6.66, 0.0}, {1.25, 6.66, 0.0}, {1.25, 6.66, 1.0}}, {0}},
        {"leave the pad before lifting", {{0.27, 6.66, 0.0}, {15.0, 6.66, 0.0}, {0.27, 6.66, 1.0}}, {}},
        {"the reversed button's printed place", {{-1.5, -1.5, 0.0}, {-1.5, -1.5, 1.0}}, {}},
        {"two clicks in a row",
         {{0.27, 6.66, 0.0}, {0.27, 6.66, 1.0}, {0.27, 6.66, 0.0}, {0.27, 6.66, 1.0}}, {0, 0}},
        {"a lift after a click is not a second click", {{0.27, 6.66, 0.0}, {0.27, 6.66, 1.0}, {0.27, 6.66, 2.0}}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pad for each path, since a touch left over from one case could click in the next.
        RecordingPad pad;
        LayOut(pad);
        Locate(pad);
        for (const Vector& p : c.path) pad.ProcessProbePosition(Over(p.x, p.y, p.z), kRadius);
        EXPECT_EQ(pad.clicks, c.clicks);
    }
}

// The notifications of each sample, on a pad that lies on the world's xy
// plane (not calibrated: the identity frame) and a probe of radius 0.
TEST(EasyPadTouches, ZoneAndButtonNotificationsFollowTheProbe) {
    // The steps of a case run on one pad, so each expected text depends on the samples before it.
    struct Step {
        Vector at;
        const char* events;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The zone's entry is reported alone: a sample that already gives "below", "enter" or "left"
    // puts it off, which is why several cases repeat a position. Leaving and the reset come
    // together in one sample. After rising out at 4.5 the next sample at 5.0 resets again, while
    // moving on from x = 20 to 21 is silent.
    const Case cases[] = {
        {"first sample outside after construction resets once, without a zone-left",
         {{{20, 0, 3}, "reset"}, {{21, 0, 3}, ""}}},
        {"entering between the heights, then going below the lower one",
         {{{5, 0, 3.0}, "zone+"}, {{5, 0, 3.5}, ""}, {{5, 0, 1.0}, "below"}, {{5, 0, 0.5}, ""},
          {{5, 0, 2.5}, ""}, {{5, 0, 2.0}, ""},  // exactly at the lower height is not above it
          {{5, 0, 3.0}, ""}, {{5, 0, 2.0}, "below"}, {{5, 0, 4.5}, "zone-, reset"}, {{5, 0, 5.0}, "reset"}}},
        {"entering below the lower height",
         {{{5, 0, 1.0}, "below"}, {{5, 0, 1.0}, "zone+"}, {{5, 0, 1.0}, ""}, {{20, 0, 1.0}, "zone-, reset"},
          {{21, 0, 1.0}, ""}, {{5, 0, 3.0}, "zone+"}, {{20, 0, 3.0}, "zone-, reset"}}},
        {"rising to the upper height is not leaving",
         {{{5, 0, 3.0}, "zone+"}, {{5, 0, 4.0}, ""}, {{5, 0, 4.0001}, "zone-, reset"}}},
        {"hovering over a button, then the gap",
         {{{0.27, 6.66, 3.0}, "enter 0"}, {{0.27, 6.66, 3.0}, "zone+"}, {{1.25, 6.66, 3.0}, "left 0"},
          {{1.25, 6.66, 3.0}, ""}, {{2.23, 6.66, 3.0}, "enter 1"}}},
        {"a lift to exactly the click height clicks",
         {{{0.27, 6.66, 0.1}, "below"}, {{0.27, 6.66, kClick}, "click 0"}}},
        {"a touch hides the entry; the lift clicks",
         {{{0.27, 6.66, 0.1}, "below"}, {{0.27, 6.66, 0.1}, "zone+"}, {{0.27, 6.66, 0.5}, "click 0"},
          {{0.27, 6.66, 0.5}, ""}}},
        {"touching one button and sliding off reports the leave first",
         {{{0.27, 6.66, 0.1}, "below"}, {{2.23, 6.66, 0.1}, "left 0"}, {{2.23, 6.66, 0.1}, "zone+"},
          {{2.23, 6.66, 0.6}, "click 1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPad pad;
        LayOut(pad);
        pad.Enable();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // With radius 0 and the identity frame the sample's z is the height itself, without
            // rounding, so limits such as 2.5, 4.0 and the click height can be hit exactly.
            pad.ProcessProbePosition(c.steps[i].at, 0.0);
            EXPECT_EQ(pad.Take(), c.steps[i].events) << "step " << i;
        }
    }
}

TEST(EasyPadTouches, NothingIsProcessedWhileDisabled) {
    RecordingPad pad;
    LayOut(pad);
    // Outside, touch and lift: on an enabled pad these samples would give a reset and a click.
    pad.ProcessProbePosition(Vector(20, 0, 0), 0.0);
    pad.ProcessProbePosition(Vector(0.27, 6.66, 0.0), 0.0);
    pad.ProcessProbePosition(Vector(0.27, 6.66, 1.0), 0.0);
    EXPECT_TRUE(pad.events.empty());
    // The touch itself must not be recorded either, or a pad enabled later could click on a press
    // it was never meant to see.
    EXPECT_FALSE(pad.Pad.Buttons[0]->Touched);
}

TEST(EasyPadRegions, RectangleBoundsAreInclusiveAndReversedCornersHoldNothing) {
    // Corner 1 is left and top, corner 2 right and bottom: x from -1 to 3 and y from -4 to 2, both
    // ends included.
    const PadRegionRectangular box(Vector(-1, 2, 0), Vector(3, -4, 0));
    // A point would need x of at least -1 and at most -2, which no number meets, so even the
    // middle of the printed place is outside.
    const PadRegionRectangular reversed(Vector(-1, -2, 0), Vector(-2, -1, 0));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Vector p;
        bool inBox;
    };
    // Height plays no part: z = 99 and z = -5 are both inside. A NaN coordinate fails the
    // comparisons and counts as outside.
    const Case cases[] = {{{-1, 2, 0}, true},       {{3, -4, 99}, true}, {{1, -1, -5}, true},
                          {{-1.0001, 0, 0}, false}, {{0, 2.0001, 0}, false}, {{3.0001, 0, 0}, false},
                          {{0, -4.0001, 0}, false}, {{nan, 0, 0}, false}, {{-1.5, -1.5, 0}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(box.Contains(c.p), c.inBox) << c.p.ToString().str();
        EXPECT_FALSE(reversed.Contains(c.p));
    }
    EXPECT_FALSE(reversed.Contains(Vector(-1.5, -1.5, 0)));
    // A plain region without a shape contains nothing, not even the origin.
    EXPECT_FALSE(PadRegion().Contains(Vector()));
}

TEST(EasyPadCopy, CopyTakesTheLayoutCalibrationAndFrameButNotTheTouches) {
    RecordingPad source;
    LayOut(source);
    Locate(source);
    // Leaves the source in the middle of a touch, the state the copy must not take over.
    source.ProcessProbePosition(Over(0.27, 6.66, 0.0), kRadius);  // button 0 touched

    RecordingPad copy;
    // The copy has to replace this button; if it were kept, there would be four and the numbers
    // would shift.
    copy.Pad.AddRectangularButton(Vector(0, 1, 0), Vector(1, 0, 0), 1.0);  // replaced
    copy.Pad.CopyFrom(source.Pad);
    // Only the pad model was copied, so the wrapper around it is enabled on its own.
    copy.Enable();
    ASSERT_EQ(copy.Pad.Buttons.size(), 3u);
    EXPECT_FALSE(copy.Pad.Buttons[0]->Touched);
    ASSERT_EQ(copy.Pad.CalPoints.size(), 3u);
    EXPECT_EQ(copy.Pad.CalPoints[2]->x, source.Pad.CalPoints[2]->x);
    EXPECT_EQ(copy.Pad.CalPoints[2]->ProbeRadius, kRadius);
    EXPECT_EQ(copy.Pad.Area.LowerHeight, 2.5);
    EXPECT_EQ(copy.Pad.Area.Corner2.x, 9.913);

    // x = 2.23 lies on button 1. The click on it shows that layout, click height and frame all
    // arrived, since the samples are in world coordinates of the source's sheet.
    copy.ProcessProbePosition(Over(2.23, 6.66, 0.0), kRadius);
    copy.ProcessProbePosition(Over(2.23, 6.66, 1.0), kRadius);
    EXPECT_EQ(copy.clicks, std::vector<int>{1});
    // The copy has button objects of its own: its touch and lift neither click on the source nor
    // end the source's touch on button 0.
    EXPECT_TRUE(source.clicks.empty());
    EXPECT_TRUE(source.Pad.Buttons[0]->Touched);
}

}  // namespace
