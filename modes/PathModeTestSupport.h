#pragma once
// The fixture of the host-driven, frame, section and simulated-scanner
// mode tests: the main dialog started against the stand-in Korvane, a
// launcher run as the program until the test ends its mode, presses of the
// mode's software buttons, and Korvane's packets read back.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "modes/DGenMeas.h"
#include "modes/ModeTestSupport.h"

namespace pathtest {

using modetest::JsonValue;
using modetest::Received;

constexpr double kInch = 0.0254;
inline const char* const kMeasurement = "KovaIPMeasurement";
inline const char* const kRemove = "KovaInstRemoveLastMeasurement";
inline const char* const kInitiated = "KovaInstMeasurementInitiated";
inline const char* const kCompleted = "KovaInstProcessCompleted";
inline const char* const kServoView = "KovaIPServoView";

inline Vector Vec(const JsonValue* v) {
    const auto& items = v->Items();
    return Vector(items.at(0).AsDouble(), items.at(1).AsDouble(), items.at(2).AsDouble());
}

inline std::vector<std::string> Strings(const JsonValue* v) {
    std::vector<std::string> out;
    for (const JsonValue& s : v->Items()) out.push_back(s.AsString());
    return out;
}

inline std::string Str(const Received& p, const char* field) { return p.fields.Find(field)->AsString(); }
inline Vector ItemPosition(const Received& p, size_t i = 0) {
    return Vec(p.fields.Find("dataItems")->Items().at(i).Find("position"));
}

inline void ExpectNear(const Vector& a, const Vector& b, double tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class PathModeTest : public modetest::ModeTest {
protected:
    void SetUp() override {
        ModeTest::SetUp();
        Connect();
        S().CollectionName = "C";
        S().GroupName = "G";
        S().PointName = "P1";
        S().PointNameIncrement = 1;
        S().IncrementGroupAfterMeasurement = 1;
        S().MeasureQueryInterval = 0.01;
        StartMainDialog();
        Checkpoint();
    }

    // A real arm whose software buttons act at once, with the probe where
    // the test puts it (no simulation moves it).
    void UseRealArm() {
        Arm().Connected = 1;
        S().SoftwareArmButtons = true;
    }
    void PutProbe(const Vector& p) {
        harness_->Run([this, p] {
            Arm().Position = p;
            Arm().ProbeTransform.SetTranslation(p);
        });
    }

    // Runs a launcher as the program; it stays in its mode's modal loop
    // until the test ends the mode.
    void Launch(std::function<int()> launcher) {
        finished_ = false;
        harness_->Run([this, launcher] {
            result_ = launcher();
            finished_ = true;
        });
    }
    HWND Mode(int templateId) const { return harness_->FindDialog(templateId); }
    DGenMeas* ModeDialog(int templateId) const { return dynamic_cast<DGenMeas*>(CWnd::FromHandle(Mode(templateId))); }

    enum Button { kB1Short, kB1Long, kB2Short, kB2Long };
    // A software arm button of the running mode, as its handler takes it.
    void Press(int templateId, Button button) {
        DGenMeas* dialog = ModeDialog(templateId);
        ASSERT_NE(dialog, nullptr);
        harness_->Run([dialog, button] {
            switch (button) {
            case kB1Short: dialog->OnB1Short(); break;
            case kB1Long: dialog->OnB1Long(); break;
            case kB2Short: dialog->OnB2Short(); break;
            case kB2Long: dialog->OnB2Long(); break;
            }
        });
    }

    // What Korvane received since the last checkpoint, less the name
    // notices that every name step sends.
    std::vector<Received> Sent() {
        std::vector<Received> out;
        for (Received& p : Checkpoint())
            if (p.cls != "KovaInstCGTargetNameChanged") out.push_back(std::move(p));
        return out;
    }
    std::vector<int> Completions(const std::vector<Received>& packets) {
        std::vector<int> out;
        for (const Received& p : OfClass(packets, kCompleted))
            out.push_back(static_cast<int>(p.fields.Find("result")->AsInt64()));
        return out;
    }
    int MessageBeeps(UINT type) const {
        int n = 0;
        for (const auto& b : harness_->Beeps()) n += (b.messageBeep && b.type == type) ? 1 : 0;
        return n;
    }

    bool finished_ = false;
    int result_ = -99;
};

}  // namespace pathtest
