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

using modetest::JsonValue;
using modetest::ModeTest;
using modetest::Received;

inline constexpr double kInch = 0.0254;
inline constexpr double kPi = 3.14159265358979323846;
inline const char* const kMeasurement = "KovaIPMeasurement";
inline const char* const kCirclePacket = "KovaIPGeomCircle";
inline const char* const kPlanePacket = "KovaIPGeomPlane";
inline const char* const kFitQuery = "KovaIPFitQueryBlock";

inline Vector Vec(const JsonValue* v) {
    const auto& items = v->Items();
    return Vector(items.at(0).AsDouble(), items.at(1).AsDouble(), items.at(2).AsDouble());
}

inline std::vector<std::string> Strings(const JsonValue* v) {
    std::vector<std::string> out;
    for (const JsonValue& s : v->Items()) out.push_back(s.AsString());
    return out;
}

inline std::string Field(const Received& p, const char* name) { return p.fields.Find(name)->AsString(); }
inline Vector ItemPosition(const Received& p, size_t i) { return Vec(p.fields.Find("dataItems")->Items().at(i).Find("position")); }
inline size_t ItemCount(const Received& p) { return p.fields.Find("dataItems")->Items().size(); }
inline Vector FrameOrigin(const Received& p) { return Vec(p.fields.Find("frame")->Find("translation")); }

inline void ExpectNear(const Vector& a, const Vector& b, double tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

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
        S().CollectionName = "C";
        S().GroupName = "G";
        S().PointName = "P1";
        S().UserName = "ann";
        S().PointNameIncrement = 1;
        S().IncrementGroupAfterMeasurement = 1;
        S().MeasureQueryInterval = 0.01;
        S().ProbeDiameter = 0.006;
        S().SendGeometries = 1;
        S().SendIntermediatePoints = 0;
        S().ProjectionPlaneDefined = false;
        Link().Units->LengthUnit = 2;  // mm
        StartMainDialog();
        Checkpoint();
    }

    // A real arm whose software buttons act at once, the probe where the
    // test puts it.
    void UseRealArm() {
        Arm().Connected = 1;
        S().SoftwareArmButtons = true;
    }

    void Launch(std::function<int()> launcher) {
        finished_ = false;
        harness_->Run([this, launcher] {
            result_ = launcher();
            finished_ = true;
        });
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
    bool finished_ = false;
    int result_ = -99;
};


}  // namespace fittest
