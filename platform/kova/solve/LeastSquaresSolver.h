#pragma once
// The common engine of the two solver bases, SystemSolver and IsoSystem:
// it finds the parameter vector that minimises the sum of squared residuals
// that a derived class computes.
//
// Method: Levenberg-Marquardt. Each outer iteration takes a numerical
// Jacobian (central differences with the step vector's entries), then tries
// damped Gauss-Newton steps, solving [J; sqrt(lambda) D] delta = [-r; 0] by
// QR (D: the Jacobian's column norms, floored so that a parameter the
// residuals do not depend on stays put), until one lowers the sum of
// squares. Lambda falls tenfold after an accepted step and rises tenfold
// after a refused one. The iteration ends when an accepted step gains no
// more than the relative tolerance, when no damping finds a lower sum
// (lambda beyond 1e16: the minimum to machine precision), when the sum is 0,
// or after the iteration limit. The parameters and residuals then hold the
// best point found, evaluated last, so the derived object's own fields also
// hold that point's values.
//
// Calling order: Prepare (observations, free parameters); SetParameters
// (settings, 0); fill Parameters and Steps; Solve; read Parameters and
// Residuals.

#include "platform/base/CString.h"
#include "platform/kova/math/GenVec.h"
#include "platform/kova/solve/OptimizationParameters.h"

#include <vector>

namespace kova::solve {

enum class SolveStatus {
    NotRun,
    Converged,        // no further gain possible
    IterationLimit,   // stopped at MaxIterations; best point kept
    BadSetup,         // sizes, steps or settings unusable; nothing changed
    NotFinite,        // residuals not finite at the start point
};

class LeastSquaresSolver {
public:
    LeastSquaresSolver() = default;
    virtual ~LeastSquaresSolver() = default;
    LeastSquaresSolver(const LeastSquaresSolver&) = delete;
    LeastSquaresSolver& operator=(const LeastSquaresSolver&) = delete;

    // Evaluates the residuals at the current parameters into Residuals.
    virtual void Update();
    // Sizes Parameters and Steps (zeros) and Residuals. False, with nothing
    // sized, when either count is below 1 or there are fewer observations
    // than free parameters (the fit would be undetermined).
    virtual bool Prepare(int observations, int freeParameters);
    // Takes the iteration settings; the steps are the caller's to copy into
    // Steps. flags: reserved, 0. A null settings pointer keeps the defaults.
    virtual void SetParameters(const OptimizationParameters* settings, int flags);
    // The residual operation: fills residuals (sized to the observation
    // count) for the current Parameters.
    virtual void ComputeResiduals(GenVec& residuals) = 0;
    // True when a minimum (or the best point within the iteration limit) was
    // found; false for a bad setup or non-finite start residuals.
    virtual bool Solve();
    // Parameters += delta.
    virtual void Move(const GenVec& delta);

    // The sum of squared residuals over the residual vector, divided by the
    // number of points less reducedBy; 0 when that divisor is below 1.
    // A point owns ResidualsPerPoint consecutive residuals (2 for a circle:
    // the radial and the axial component), so the root of SumRhs(0) is the
    // RMS of the points' distances from the fitted figure.
    double SumRhs(int reducedBy) const { return SumRhs(Residuals, reducedBy); }
    double SumRhs(const GenVec& residuals, int reducedBy) const;

    // The Jacobian at the current parameters, row-major observations x
    // parameters; Parameters and the derived fields are left at the
    // current point afterwards.
    void Jacobian(std::vector<double>& jacobian);
    // Gradient of half the sum of squares, J^T r, at the current point.
    void Gradient(GenVec& gradient);

    int GetObservationCount() const { return m_observations; }
    int GetParameterCount() const { return m_parameters; }
    SolveStatus GetStatus() const { return m_status; }
    int GetIterations() const { return m_iterations; }
    // The sum of squared residuals (not divided) at the best point.
    double GetBestObjective() const { return m_best; }

    // Shown on the progress caption and the debug lines.
    CString Caption;
    // 0: quiet; non-zero: one debug line per iteration, headed by Caption.
    int Option = 0;
    int ResidualsPerPoint = 1;

    GenVec Parameters;
    GenVec Steps;
    GenVec Residuals;

protected:
    // Forgets the sizes: Prepare must run again before a solve.
    void ForgetSizes();
    void SetStatus(SolveStatus status) { m_status = status; }
    // Hooks around a step: the proposed change before it is applied, and the
    // parameters after a step was accepted.
    virtual void AdjustDelta(GenVec& delta) {}
    virtual void AfterAcceptedStep() {}

private:
    bool Evaluate(const std::vector<double>& x, std::vector<double>& r);
    bool NumericJacobian(const std::vector<double>& x, std::vector<double>& jac);

    int m_observations = 0;
    int m_parameters = 0;
    OptimizationParameters m_settings;
    SolveStatus m_status = SolveStatus::NotRun;
    int m_iterations = 0;
    double m_best = 0.0;
};

}  // namespace kova::solve
