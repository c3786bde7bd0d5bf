#pragma once
// The measurement library's geometry-trigger engine: the reference shapes a
// probe path is checked against, with the frame and units they were defined
// in. This part holds the engine's stored state; the crossing checks and the
// definition dialog build on it.
//
// Units: the engine works in inches; WorkingFrame is Korvane's working frame
// in inches, TriggerScale the instrument scale factor times metres per inch
// at the time the triggers were made, UnitFactor and UnitName the display
// unit (inches per display unit, its name).
//
// Archive form (no class record): a version byte (1 when written), the
// working frame (Transform's form), the trigger scale and the unit factor
// (doubles), the unit name (string), then the shapes as an object list (a
// count, then one record per shape: TriggerPlane or TriggerCylinder). The
// three request flags are requests of the running definition dialog and are
// not stored. Reading takes only shape records, raises CArchiveException on
// a version above 1, and replaces the shapes only when all were read.

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/kova/math/Transform.h"
#include "platform/measure/TriggerGeom.h"

#include <memory>
#include <vector>

class GeometryTrigger : public CObject {
public:
    static constexpr BYTE kVersion = 1;

    GeometryTrigger() = default;
    ~GeometryTrigger() override = default;
    GeometryTrigger(const GeometryTrigger&) = delete;
    GeometryTrigger& operator=(const GeometryTrigger&) = delete;

    void Serialize(CArchive& ar) override;

    bool HasTriggersDefined() const { return !Triggers.empty(); }
    void ClearAllTriggers() { Triggers.clear(); }

    Transform WorkingFrame;
    double TriggerScale = 0.0254;
    double UnitFactor = 1.0;
    CString UnitName = "in.";
    std::vector<std::unique_ptr<TriggerGeom>> Triggers;
    BYTE PlaneRequest = 0;
    BYTE CylinderRequest = 0;
    BYTE SphereRequest = 0;
};
