#pragma once
// The window of a cylinder measured as two circles ("Circle A" and "Circle
// B"). Only the window exists: it carries no measurement, is no mode dialog,
// and nothing in the program opens it. It keeps its place on the screen.

#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"

class DCylinder : public CDialog {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DCylinder";

    explicit DCylinder(CWnd* parent = nullptr);
    ~DCylinder() override;

    void DoDataExchange(CDataExchange* dx) override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnDestroy() override;

    CStatic Static;
};
