#pragma once
// Buttons of the EasyPad. A button is clicked by touch and lift: the probe
// goes below the button's click height over it (a short beep, the button is
// touched), then rises to the click height or above while still over the
// pad area; lifting a touched button anywhere on the pad clicks it.
// Heights are above the sheet, in the pad model's length unit.

#include "platform/archive/CObject.h"
#include "platform/kova/math/Vector.h"
#include "tools/PadRegion.h"

#include <memory>

class PadButton : public CObject {
    FW_DECLARE_DYNAMIC(PadButton)
public:
    PadButton() = default;
    ~PadButton() override = default;
    PadButton(const PadButton&) = delete;
    PadButton& operator=(const PadButton&) = delete;

    // One sample of the probe's lowest point (pad coordinates). Returns
    // whether the button was clicked; entered, left and touched report what
    // else happened. The base button never reacts.
    virtual bool HitTest(const Vector& local, bool& entered, bool& left, bool& touched);
    // Forgets the touch (and, in derived buttons, the probe's place).
    virtual void Reset();
    // A new button of the same kind and layout, not touched.
    virtual std::unique_ptr<PadButton> CloneLayout() const;

    double ClickHeight = 0.0;
    bool Touched = false;
};

class PadButtonRectangular : public PadButton {
    FW_DECLARE_DYNAMIC(PadButtonRectangular)
public:
    PadButtonRectangular() = default;
    PadButtonRectangular(const Vector& corner1, const Vector& corner2, double clickHeight);
    ~PadButtonRectangular() override = default;

    bool HitTest(const Vector& local, bool& entered, bool& left, bool& touched) override;
    void Reset() override;
    std::unique_ptr<PadButton> CloneLayout() const override;

    PadRegionRectangular Region;
};
