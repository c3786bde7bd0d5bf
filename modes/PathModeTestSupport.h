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

using modetest::ExpectNear;
using modetest::ItemPosition;
using modetest::JsonValue;
using modetest::kInch;
using modetest::kInitiated;
using modetest::kMeasurement;
using modetest::kRemove;
using modetest::Received;
using modetest::Strings;
using modetest::Vec;

inline const char* const kCompleted = "KovaInstProcessCompleted";
inline const char* const kServoView = "KovaIPServoView";

inline std::string Str(const Received& p, const char* field) { return p.fields.Find(field)->AsString(); }

class PathModeTest : public modetest::ModeTest {
protected:
    void SetUp() override {
        ModeTest::SetUp();
        Connect();
        StartMeasuring();
    }

    // The probe where the test puts it (no simulation moves it).
    void PutProbe(const Vector& p) {
        harness_->Run([this, p] {
            Arm().Position = p;
            Arm().ProbeTransform.SetTranslation(p);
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
};

}  // namespace pathtest
