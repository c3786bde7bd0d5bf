#pragma once
// A FARO probe record with its presets. Most of its values carry no meaning
// the program gives them; they keep the defaults below. Lengths are
// millimetres here, as the arm's probe tables give them.

#include <array>
#include <cstdint>

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"

class CProbeData : public CObject {
    FW_DECLARE_DYNAMIC(CProbeData)
public:
    CProbeData();
    ~CProbeData() override;
    CProbeData(const CProbeData&) = default;
    CProbeData& operator=(const CProbeData&) = default;

    void SetDefaults();
    // "6mm Ball Probe", diameter 6.
    void SetBallProbe6mm();
    // "Laser Probe", no diameter, the laser flag set.
    void SetLaserProbe();
    // "6mm Touch Probe", the touch flag set, diameter 6.
    void SetTouchProbe6mm();

    double BallDiameter() const { return values2to9[kBallDiameter]; }
    void SetBallDiameter(double mm) { values2to9[kBallDiameter] = mm; }

    static constexpr size_t kBallDiameter = 5;  // the sixth of values 2 to 9

    CString name;
    int32_t value1 = 0;
    std::array<double, 8> values2to9{};
    double value10 = 20.0;
    double value11 = 0.000011;
    int32_t touchProbe = 0;
    int32_t value13 = 500;
    int32_t value14 = 500;
    int32_t value15 = 0;
    int32_t laserProbe = 0;
    std::array<CString, 3> texts;
    int32_t value16 = 16;
    int32_t value17 = 15;
    int32_t value18 = 50;
    int32_t value19 = 2;
    int32_t value20 = 0;
    int32_t value21 = 0;
};
