/*
 * Wraps the base class's least-squares solve: a bad set-up is refused with status BadSetup, and a
 * successful solve is followed by FinalEvaluate.
 */
#include "platform/kova/solve/SystemSolver.h"

#include <cmath>

void SystemSolver::Clear() { ForgetSizes(); }

bool SystemSolver::CheckDataIntegrity() const {
    const int n = GetParameterCount();
    // Sizes are checked first, because the loop indexes both vectors up to n - 1.
    if (n < 1 || GetObservationCount() < n || Parameters.GetSize() != n || Steps.GetSize() != n) return false;
    for (int j = 0; j < n; ++j) {
        if (!std::isfinite(Parameters[j]) || !std::isfinite(Steps[j]) || !(Steps[j] > 0)) return false;
    }
    return true;
}

bool SystemSolver::Solve() {
    if (!CheckDataIntegrity()) {
        SetStatus(kova::solve::SolveStatus::BadSetup);
        return false;
    }
    if (!LeastSquaresSolver::Solve()) return false;
    FinalEvaluate();
    return true;
}
