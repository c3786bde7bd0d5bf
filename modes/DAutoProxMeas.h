#pragma once
// The auto-proximity mode of a run that Korvane drives: Korvane sends named
// target points with tolerances, and whenever the probe tip (or, with the
// shank option, the probe shank) comes within tolerance of a target the
// point is sent under the target's name and a sound plays. Later requests
// replace the targets of the running dialog (through the checker it offers
// the arm); a stop request or "Stop" ends it. No measure mode starts it.
//
// The arm buttons: a record press sends the probe's point at once under
// the name of the nearest target, in or out of tolerance (nothing while
// there are no targets). "Delete Last" withdraws the last point this run
// sent and never sends one.

#include "arm/ArmBase.h"
#include "modes/DGenMeas.h"
#include "platform/kova/math/VectorArray.h"
#include "platform/kova/protocol/KovaIPMessages.h"

class DAutoProxMeas : public DGenMeas, public AutoProxCheckerOwner {
public:
    static constexpr const char* kPlaceKey = "Kova_Arms_DAutoProxMeas";
    // The simulated probe reaches its next target every this many polls.
    static constexpr int kSimulatedPollsPerTarget = 10;

    explicit DAutoProxMeas(CWnd* parent = nullptr);

    BOOL InitModeDisplay() override;
    int OnPointsChanged(int nameIncrement) override;
    void DoDataExchange(CDataExchange* dx) override;

    KovaIPAutoMeasProximity& GetProximityChecker() override { return ProximityChecker; }
    // Targets (metres) the simulated probe visits in turn.
    void SetSimulatedTargets(const VectorArray& targets);

    KovaIPAutoMeasProximity ProximityChecker;  // targets in inches, as Korvane sends them
    Vector ProbePosition;                      // of the last check, metres
    VectorArray SimulatedTargets;
    int CallCount = 0;                         // checks made (simulation pacing)
    CString DiameterText;
    int SentPoints = 0;                        // sent in this run and not withdrawn

private:
    void WithdrawLastPoint();
};
