/*
 * Minimises a sum of squares by damped steps over residuals that a derived class supplies.
 * Evaluate writes the point it is given into Parameters before calling ComputeResiduals, so
 * Parameters and anything the derived class stores follow the last point tried, not the best one.
 * For that reason Jacobian, Gradient and Solve finish with one more Evaluate at the point they
 * mean to leave behind. Solve keeps the best point in its local x, r and cost.
 */
#include "platform/kova/solve/LeastSquaresSolver.h"

#include "platform/kova/solve/SolverMath.h"
#include "platform/kova/util/DebugOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kova::solve {

namespace {

double SumOfSquares(const std::vector<double>& r) {
    double s = 0.0;
    for (double v : r) s += v * v;
    return s;
}

bool AllFinite(const std::vector<double>& v) {
    return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
}

std::vector<double> ToStd(const GenVec& g) {
    std::vector<double> v(static_cast<size_t>(g.GetSize()));
    for (int i = 0; i < g.GetSize(); ++i) v[static_cast<size_t>(i)] = g[i];
    return v;
}

void FromStd(const std::vector<double>& v, GenVec& g) {
    g.SetSize(static_cast<int>(v.size()));
    for (size_t i = 0; i < v.size(); ++i) g[static_cast<int>(i)] = v[i];
}

}  // namespace

bool LeastSquaresSolver::Prepare(int observations, int freeParameters) {
    if (observations < 1 || freeParameters < 1 || observations < freeParameters) return false;
    m_observations = observations;
    m_parameters = freeParameters;
    Parameters = GenVec(freeParameters);
    Steps = GenVec(freeParameters);
    Residuals = GenVec(observations);
    m_status = SolveStatus::NotRun;
    m_iterations = 0;
    m_best = 0.0;
    return true;
}

// With both counts at 0, Solve stops at its setup test and reports BadSetup.
void LeastSquaresSolver::ForgetSizes() {
    m_observations = 0;
    m_parameters = 0;
    Parameters = GenVec();
    Steps = GenVec();
    Residuals = GenVec();
    m_status = SolveStatus::NotRun;
}

void LeastSquaresSolver::SetParameters(const OptimizationParameters* settings, int flags) {
    if (settings) m_settings = *settings;
}

void LeastSquaresSolver::Update() {
    if (Residuals.GetSize() != m_observations) Residuals = GenVec(m_observations);
    ComputeResiduals(Residuals);
}

void LeastSquaresSolver::Move(const GenVec& delta) {
    // Only the length common to both vectors is applied; surplus entries of delta are ignored.
    for (int i = 0; i < std::min(delta.GetSize(), Parameters.GetSize()); ++i) Parameters[i] += delta[i];
}

double LeastSquaresSolver::SumRhs(const GenVec& residuals, int reducedBy) const {
    const int perPoint = std::max(1, ResidualsPerPoint);
    // With 16 residuals, 2 per point and reducedBy 3, the divisor is 16 / 2 - 3 = 5.
    const int divisor = residuals.GetSize() / perPoint - reducedBy;
    if (divisor < 1) return 0.0;
    double s = 0.0;
    for (int i = 0; i < residuals.GetSize(); ++i) s += residuals[i] * residuals[i];
    return s / divisor;
}

// Parameters stays at x even when this returns false. The size test catches a ComputeResiduals
// that resized its vector.
bool LeastSquaresSolver::Evaluate(const std::vector<double>& x, std::vector<double>& r) {
    FromStd(x, Parameters);
    GenVec out(m_observations);
    ComputeResiduals(out);
    r = ToStd(out);
    return r.size() == static_cast<size_t>(m_observations) && AllFinite(r);
}

bool LeastSquaresSolver::NumericJacobian(const std::vector<double>& x, std::vector<double>& jac) {
    const int m = m_observations, n = m_parameters;
    jac.assign(static_cast<size_t>(m) * n, 0.0);
    std::vector<double> plus, minus, xp = x;
    for (int j = 0; j < n; ++j) {
        // One parameter is moved at a time, so a Jacobian costs two evaluations per parameter, six
        // for a circle's three. The entry for residual i and parameter j sits at i * n + j: with n
        // = 3, residual 2 and parameter 1 are at index 7.
        const double h = Steps[j];
        xp[j] = x[j] + h;
        const bool okPlus = Evaluate(xp, plus);
        xp[j] = x[j] - h;
        const bool okMinus = Evaluate(xp, minus);
        xp[j] = x[j];
        if (!okPlus || !okMinus) return false;
        for (int i = 0; i < m; ++i) jac[static_cast<size_t>(i) * n + j] = (plus[i] - minus[i]) / (2.0 * h);
    }
    return true;
}

void LeastSquaresSolver::Jacobian(std::vector<double>& jacobian) {
    const std::vector<double> x = ToStd(Parameters);
    // An empty matrix tells the caller, Gradient included, that some probe gave residuals that
    // were not finite.
    if (!NumericJacobian(x, jacobian)) jacobian.clear();
    std::vector<double> r;
    // The probes left Parameters one step off in the last parameter tried; this puts the current
    // point back.
    Evaluate(x, r);
}

void LeastSquaresSolver::Gradient(GenVec& gradient) {
    std::vector<double> jac;
    Jacobian(jac);
    std::vector<double> r;
    const std::vector<double> x = ToStd(Parameters);
    Evaluate(x, r);
    gradient = GenVec(m_parameters);
    if (jac.empty()) return;
    for (int j = 0; j < m_parameters; ++j) {
        double s = 0.0;
        for (int i = 0; i < m_observations; ++i) s += jac[static_cast<size_t>(i) * m_parameters + j] * r[i];
        gradient[j] = s;
    }
}

bool LeastSquaresSolver::Solve() {
    const int m = m_observations, n = m_parameters;
    m_iterations = 0;
    bool setupOk = m > 0 && n > 0 && Parameters.GetSize() == n && Steps.GetSize() == n && m_settings.MaxIterations > 0;
    // setupOk in the loop condition keeps the loop from running when the sizes disagree, so no
    // index goes out of range. NaN steps fail isfinite.
    for (int j = 0; setupOk && j < n; ++j) setupOk = std::isfinite(Parameters[j]) && std::isfinite(Steps[j]) && Steps[j] > 0;
    if (!setupOk) {
        m_status = SolveStatus::BadSetup;
        return false;
    }
    std::vector<double> x = ToStd(Parameters), r;
    if (!Evaluate(x, r)) {
        m_status = SolveStatus::NotFinite;
        // Restores the start values in case ComputeResiduals changed Parameters.
        FromStd(x, Parameters);
        return false;
    }
    double cost = SumOfSquares(r);
    double lambda = 1e-3;
    // Stands only if the loop runs out of iterations; each break out of it sets another status.
    m_status = SolveStatus::IterationLimit;
    std::vector<double> jac, xTrial, rTrial, delta;
    while (m_iterations < m_settings.MaxIterations) {
        if (cost == 0.0 || !NumericJacobian(x, jac)) {
            m_status = SolveStatus::Converged;
            break;
        }
        ++m_iterations;
        std::vector<double> scale(static_cast<size_t>(n), 0.0);
        double largest = 0.0;
        for (int j = 0; j < n; ++j) {
            double s = 0.0;
            for (int i = 0; i < m; ++i) s += jac[static_cast<size_t>(i) * n + j] * jac[static_cast<size_t>(i) * n + j];
            scale[j] = std::sqrt(s);
            largest = std::max(largest, scale[j]);
        }
        // No parameter affects any residual here, so there is no direction to move in.
        if (largest == 0.0) {
            m_status = SolveStatus::Converged;
            break;
        }
        // With column norms 2 and 0 the second becomes 2e-8. Its damping row is then not all zero,
        // which keeps the system solvable and holds that parameter's step at 0.
        for (double& s : scale) s = std::max(s, 1e-8 * largest);
        bool accepted = false;
        double gain = 0.0;
        while (!accepted && lambda <= 1e16) {
            // The first m rows hold the Jacobian and the last n the damping, so 8 residuals and 3
            // parameters give 11 rows. The lower part of b stays 0.
            std::vector<double> a(static_cast<size_t>(m + n) * n, 0.0), b(static_cast<size_t>(m + n), 0.0);
            std::copy(jac.begin(), jac.end(), a.begin());
            for (int i = 0; i < m; ++i) b[i] = -r[i];
            const double root = std::sqrt(lambda);
            for (int j = 0; j < n; ++j) a[static_cast<size_t>(m + j) * n + j] = root * scale[j];
            if (!SolveLeastSquares(a, b, m + n, n, delta)) break;
            GenVec step(n);
            for (int j = 0; j < n; ++j) step[j] = delta[j];
            // Runs before the trial point is formed, so the cost test below judges the step as the
            // hook left it.
            AdjustDelta(step);
            xTrial = x;
            for (int j = 0; j < n; ++j) xTrial[j] += step[j];
            if (Evaluate(xTrial, rTrial)) {
                const double trialCost = SumOfSquares(rTrial);
                // Strictly less: a trial that only equals the current sum is refused, and lambda
                // rises.
                if (trialCost < cost) {
                    gain = cost - trialCost;
                    x = xTrial;
                    r = rTrial;
                    cost = trialCost;
                    accepted = true;
                    lambda = std::max(lambda / 10.0, 1e-12);
                    FromStd(x, Parameters);
                    AfterAcceptedStep();
                    // The hook may change Parameters, so the point is read back and its residuals
                    // and cost are computed afresh; otherwise r and cost would belong to a
                    // different point from x.
                    x = ToStd(Parameters);
                    if (!Evaluate(x, r)) {
                        accepted = false;
                        break;
                    }
                    cost = SumOfSquares(r);
                    break;
                }
            }
            // Reached only after a refused trial, as an accepted one has left the loop. Lambda is
            // not reset between outer iterations, so the next one starts from the damping that
            // last worked.
            lambda *= 10.0;
        }
        if (Option != 0) {
            char line[160];
            std::snprintf(line, sizeof line, ": iteration %d, sum of squares %.17g, lambda %.3g", m_iterations, cost, lambda);
            kova::DebugOutput(Caption + line);
        }
        // Unless the hook moved the point, cost + gain is the sum before the step. A fall from 100
        // to 99 has gain 1 against 1e-15 * 100 = 1e-13, so the iteration goes on.
        if (!accepted || gain <= m_settings.RelativeTolerance * (cost + gain)) {
            m_status = SolveStatus::Converged;
            break;
        }
    }
    // Leave everything at the best point, evaluated last.
    Evaluate(x, r);
    // Evaluate fills the local r, not the member, so the residuals are copied out here.
    FromStd(r, Residuals);
    m_best = cost;
    return true;
}

}  // namespace kova::solve
