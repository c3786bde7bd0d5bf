#pragma once
// The EasyPad model: a printed sheet of buttons on the work table, located by
// three probed calibration points. This part holds what the settings file
// keeps of it, the pad frame and the calibration points; the pad area, the
// buttons and the touch logic build on it.
//
// Archive form (as a record "EasyPad", schema 0): a byte 1 that reading
// skips, the pad transform (Transform's form), then the calibration points
// as an object list (a count, then one "PadCalPoint" record each). Reading
// takes only PadCalPoint records and replaces the points only when all were
// read.

#include "platform/archive/CObject.h"
#include "platform/kova/math/Transform.h"
#include "tools/PadCalPoint.h"

#include <memory>
#include <vector>

class EasyPad : public CObject {
    FW_DECLARE_SERIAL(EasyPad)
public:
    EasyPad() = default;
    ~EasyPad() override = default;
    EasyPad(const EasyPad&) = delete;
    EasyPad& operator=(const EasyPad&) = delete;

    void Serialize(CArchive& ar) override;

    // More than two calibration points.
    bool IsCalibrated() const { return CalPoints.size() > 2; }

    // Exchanges the stored part (transform and calibration points) with
    // other's; nothing else of either pad changes.
    void SwapStoredState(EasyPad& other) noexcept;

    // World to pad coordinates.
    Transform PadTransform;
    std::vector<std::unique_ptr<PadCalPoint>> CalPoints;
};
