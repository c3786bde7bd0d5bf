#pragma once
// Fixtures of the fit modes' tests (headless backend, the stand-in Korvane
// in a thread of the test): the settings they start from, the launcher run
// as the program, the software arm buttons pressed on a probe put where the
// test wants it, and readers of what Korvane received.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "modes/DGenMeas.h"
#include "modes/ModeTestSupport.h"
#include "platform/kova/protocol/KovaIPGeom.h"

namespace fittest {

using modetest::ExpectNear;
using modetest::ItemCount;
using modetest::ItemPosition;
using modetest::JsonValue;
using modetest::kInch;
using modetest::kMeasurement;
using modetest::kPi;
using modetest::ModeTest;
using modetest::Received;
using modetest::Strings;
using modetest::Vec;

inline const char* const kCirclePacket = "KovaIPGeomCircle";
inline const char* const kPlanePacket = "KovaIPGeomPlane";
inline const char* const kFitQuery = "KovaIPFitQueryBlock";

inline std::string Field(const Received& p, const char* name) { return p.fields.Find(name)->AsString(); }
inline Vector FrameOrigin(const Received& p) { return Vec(p.fields.Find("frame")->Find("translation")); }

// Ball centres on a circle about centre in the plane z = centre.z.
inline std::vector<Vector> Ring(const Vector& centre, double radius, int count) {
    std::vector<Vector> points;
    for (int i = 0; i < count; ++i) {
        const double a = 2.0 * kPi * i / count + 0.3;
        points.push_back(centre + Vector(radius * std::cos(a), radius * std::sin(a), 0.0));
    }
    return points;
}

// Ball centres on the plane z = 0.1 (a 6 mm ball coming down: the surface
// is at 0.097).
inline const std::vector<Vector> kPlanePoints = {
    Vector(0, 0, 0.1), Vector(0.1, 0, 0.1), Vector(0.1, 0.1, 0.1), Vector(0, 0.1, 0.1)};
inline const Vector kHoleCentre(0.05, 0.05, 0.1);

class PlaneFitModesTest : public ModeTest {
protected:
    void SetUp() override {
        ModeTest::SetUp();
        Connect(connectArgs_);
        Prepare();
    }
    void Prepare() {
        S().UserName = "ann";
        S().ProbeDiameter = 0.006;
        S().SendGeometries = 1;
        S().SendIntermediatePoints = 0;
        S().ProjectionPlaneDefined = false;
        Link().Units->LengthUnit = 2;  // mm
        StartMeasuring();
    }

    template <class D> D* Dialog(int templateId) const {
        return dynamic_cast<D*>(CWnd::FromHandle(harness_->FindDialog(templateId)));
    }
    void Software(DGenMeas* dialog, int event) {
        harness_->Run([dialog, event] {
            switch (event) {
            case kButton1 + kShortPress: dialog->OnB1Short(); break;
            case kButton1 + kLongPress: dialog->OnB1Long(); break;
            case kButton2 + kShortPress: dialog->OnB2Short(); break;
            default: dialog->OnB2Long(); break;
            }
        });
    }
    void Record(DGenMeas* dialog, const Vector& p) {
        Arm().Position = p;
        Arm().ProbeTransform.SetTranslation(p);
        Software(dialog, kButton1 + kShortPress);
    }
    void RecordAll(DGenMeas* dialog, const std::vector<Vector>& points) {
        for (const Vector& p : points) Record(dialog, p);
    }
    // Runs pick (a Select button's handler) while Korvane's answer to the
    // plane request it waits for arrives, as a message its wait pumps.
    void PickAnswered(std::function<void()> pick, const KovaIPGeomPlane& answer) {
        struct Arrival : CWnd {
            explicit Arrival(std::function<void()> action) {
                MapMessage(WM_USER + 500, [action](WPARAM, LPARAM) -> LRESULT {
                    action();
                    return 0;
                });
            }
        } arrival([&] { Link().OnGeometryFromKova(answer); });
        harness_->Run([&] {
            ASSERT_TRUE(arrival.CreateMessageWindow("answer"));
            arrival.PostMessage(WM_USER + 500);
            pick();
            arrival.DestroyWindow();
        });
    }
    void Accept(DGenMeas* dialog) { Software(dialog, kButton1 + kLongPress); }
    void DeleteLast(DGenMeas* dialog) { Software(dialog, kButton2 + kShortPress); }
    void CancelMode(DGenMeas* dialog) { Software(dialog, kButton2 + kLongPress); }

    CString Text(int templateId, int id) const { return harness_->Text({harness_->FindDialog(templateId), id}); }
    bool Enabled(int templateId, int id) const { return harness_->Enabled({harness_->FindDialog(templateId), id}); }
    bool Spoke(const char* text) const {
        for (const CString& s : Spoken())
            if (s == CString(text)) return true;
        return false;
    }
    int SpokenCount(const char* text) const {
        int n = 0;
        for (const CString& s : Spoken()) n += s == CString(text) ? 1 : 0;
        return n;
    }

    std::vector<std::string> connectArgs_;
};

// A fit-mode fixture logged on to an instrument of scale factor 2, so that
// readings at the instrument's scale and at the arm's differ.
template <class Fixture>
class AtScaleTwo : public Fixture {
protected:
    void SetUp() override {
        this->connectArgs_ = {"--scale", "2"};
        Fixture::SetUp();
    }
};

}  // namespace fittest
