#include "devices/faro/CProbeData.h"

FW_IMPLEMENT_DYNAMIC(CProbeData, CObject)

CProbeData::CProbeData() { SetDefaults(); }

CProbeData::~CProbeData() { SetDefaults(); }

void CProbeData::SetDefaults() {
    name.Empty();
    value1 = 0;
    values2to9.fill(0.0);
    value10 = 20.0;
    value11 = 0.000011;
    touchProbe = 0;
    value13 = 500;
    value14 = 500;
    value15 = 0;
    laserProbe = 0;
    for (CString& text : texts) text.Empty();
    value16 = 16;
    value17 = 15;
    value18 = 50;
    value19 = 2;
    value20 = 0;
    value21 = 0;
}

void CProbeData::SetBallProbe6mm() {
    SetDefaults();
    name = "6mm Ball Probe";
    SetBallDiameter(6.0);
}

void CProbeData::SetLaserProbe() {
    SetDefaults();
    name = "Laser Probe";
    SetBallDiameter(0.0);
    laserProbe = 1;
}

void CProbeData::SetTouchProbe6mm() {
    SetDefaults();
    name = "6mm Touch Probe";
    touchProbe = 1;
    SetBallDiameter(6.0);
}
