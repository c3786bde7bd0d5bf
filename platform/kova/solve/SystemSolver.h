#pragma once
// Solver base of the sphere fit: a least-squares system (see
// LeastSquaresSolver for the method) with hooks to check the data before
// the solve and to map each proposed change before it is applied.

#include "platform/kova/solve/LeastSquaresSolver.h"

class SystemSolver : public kova::solve::LeastSquaresSolver {
public:
    SystemSolver() = default;
    ~SystemSolver() override = default;

    // Forgets the sizes and vectors; Prepare must run again.
    virtual void Clear();
    // Evaluates the residuals at the parameters that Solve left.
    virtual void FinalEvaluate() { Update(); }
    // Sees (and may change) each proposed change before it is applied.
    // Nothing by default.
    virtual void MapDeltasBeforeMove(GenVec& delta) {}
    // True when the set-up is usable: prepared, one finite positive step and
    // one finite parameter per free parameter. Solve refuses otherwise.
    virtual bool CheckDataIntegrity() const;

    bool Solve() override;

protected:
    void AdjustDelta(GenVec& delta) override { MapDeltasBeforeMove(delta); }
};
