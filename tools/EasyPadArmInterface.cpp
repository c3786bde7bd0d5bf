#include "tools/EasyPadArmInterface.h"

#include "platform/archive/CArchive.h"
#include "platform/ui/System.h"

FW_IMPLEMENT_SERIAL(EasyPadArmInterface, EasyPadWrapper, 0)

namespace {

// The program's actions, for every pad that has none of its own.
EasyPadActions* g_defaultActions = nullptr;

// The printed area's corners, before the margin.
constexpr double kAreaLeft = -0.75;
constexpr double kAreaTop = 8.59;
constexpr double kAreaRight = 6.913;
constexpr double kAreaBottom = -0.5;

const char* const kViewNames[] = {"Top", "Front", "Obverse", "Oblique"};

}  // namespace

// Corner 1 is left and top, corner 2 right and bottom. Button 12 (the batch
// mode) is printed with its corners the other way round; its rectangle
// contains no point, so it never fires.
const EasyPadArmInterface::ButtonLayout EasyPadArmInterface::kButtons[kButtonCount] = {
    {-0.359, 7.28, 0.9, 6.033},     // 0 Discrete
    {1.6, 7.28, 2.863, 6.033},      // 1 Stream
    {-0.359, 3.11, 0.9, 1.856},     // 2 Patch
    {-0.359, 4.505, 0.9, 3.252},    // 3 Pin
    {1.6, 4.505, 2.863, 3.252},     // 4 Hole
    {3.562, 4.505, 4.818, 3.252},   // 5 Slot
    {5.51, 7.28, 6.763, 6.033},     // 6 Line
    {-0.359, 5.895, 0.9, 4.637},    // 7 Circle
    {1.6, 5.895, 2.863, 4.637},     // 8 Plane
    {3.562, 5.895, 4.818, 4.637},   // 9 Sphere
    {1.6, 3.11, 2.863, 1.856},      // 10 Section
    {5.51, 4.505, 6.763, 3.252},    // 11 Frame
    {-1.0, -2.0, -2.0, -1.0},       // 12 Batch
    {5.51, 3.11, 6.763, 1.856},     // 13 Scanner
    {3.562, 7.28, 4.818, 6.033},    // 14 Average
    {3.562, 3.11, 4.818, 1.856},    // 15 Geom Trigger
    {5.51, 5.895, 6.763, 4.637},    // 16 Cone
    {0.632, 0.708, 1.71, -0.16},    // 17 previous feature
    {4.711, 0.719, 5.795, -0.147},  // 18 next feature
    {3.333, 0.719, 4.423, -0.147},  // 19 accept
    {1.99, 0.719, 3.077, -0.147},   // 20 cancel
    {5.589, 1.71, 6.676, 0.844},    // 21 delete last measurement
    {-0.366, 1.731, 0.55, 0.812},   // 22 view "Top"
    {0.634, 1.731, 1.554, 0.812},   // 23 view "Front"
    {1.631, 1.731, 2.546, 0.812},   // 24 view "Obverse"
    {2.633, 1.731, 3.54, 0.812},    // 25 view "Oblique"
    {3.73, 1.71, 4.819, 0.844},     // 26 view refreshed
    {0.649, 8.334, 1.816, 7.58},    // 27 view fitted to the window
    {2.009, 8.334, 4.594, 7.58},    // 28 the main window to the front
};

EasyPadArmInterface::EasyPadArmInterface(double probeDiameter)
    : m_clickHeight(probeDiameter * kInchesPerMetre * 0.5 + kClickAllowance) {
    SetPadArea(Vector(kAreaLeft - kAreaMargin, kAreaTop + kAreaMargin, 0.0),
               Vector(kAreaRight + kAreaMargin, kAreaBottom - kAreaMargin, 0.0), kUpperHeight, kLowerHeight);
    for (const ButtonLayout& b : kButtons)
        Pad.AddRectangularButton(Vector(b.left, b.top, 0.0), Vector(b.right, b.bottom, 0.0), m_clickHeight);
}

void EasyPadArmInterface::SetDefaultActions(EasyPadActions* actions) { g_defaultActions = actions; }

EasyPadActions* EasyPadArmInterface::Actions() const { return m_actions ? m_actions : g_defaultActions; }

void EasyPadArmInterface::OnZoneEntered() {
    MessageBeep(MB_ICONASTERISK);
    if (EasyPadActions* actions = Actions()) actions->PressPadButton();
}

void EasyPadArmInterface::OnZoneLeft() {
    if (EasyPadActions* actions = Actions()) actions->ReleasePadButton();
}

void EasyPadArmInterface::OnButtonEntered(int button) {
    if (EasyPadActions* actions = Actions()) actions->SelectMode(button);
}

// The pad's feedback is the zone's beep and the click's; moving over the
// sheet is silent.
void EasyPadArmInterface::OnBelowLowerHeight() {}
void EasyPadArmInterface::OnButtonLeft(int) {}
void EasyPadArmInterface::OnButtonsReset() {}

void EasyPadArmInterface::OnButtonClicked(int button) {
    MessageBeep(MB_OK);
    EasyPadActions* actions = Actions();
    if (!actions) return;
    if (button >= 0 && button <= kLastModeButton) {
        actions->MeasureInMode(button);
        return;
    }
    switch (button) {
    case kPreviousFeature: actions->SendNavigation(1); break;
    case kNextFeature: actions->SendNavigation(2); break;
    case kAccept: actions->Accept(); break;
    case kCancel: actions->Cancel(); break;
    case kDeleteLast: actions->RemoveLastMeasurement(); break;
    case kViewTop:
    case kViewFront:
    case kViewObverse:
    case kViewOblique: actions->SendView(kViewCommandNamed, kViewNames[button - kViewTop]); break;
    case kViewRefresh: actions->SendView(kViewCommandRefresh, CString()); break;
    case kViewFit: actions->SendView(kViewCommandFit, CString()); break;
    case kShowInterface: actions->BringMainWindowToFront(); break;
    default: break;
    }
}

void EasyPadArmInterface::Serialize(CArchive& ar) {
    EasyPadWrapper::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(1);
    } else {
        BYTE unused = 0;
        ar >> unused;
    }
}
