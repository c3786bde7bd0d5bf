// The solver bases and their numeric helpers.

#include "platform/kova/solve/IsoSystem.h"
#include "platform/kova/solve/SolverMath.h"
#include "platform/kova/solve/SystemSolver.h"
#include "platform/kova/util/InvalidArgument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using Residuals = std::function<void(const GenVec& p, GenVec& r)>;

// A system whose residuals are given as a function of the parameters.
template <class Base>
class FunctionSystem : public Base {
public:
    explicit FunctionSystem(Residuals f) : m_f(std::move(f)) {}
    void ComputeResiduals(GenVec& r) override {
        ++Evaluations;
        m_f(this->Parameters, r);
    }
    // Counts calls of the residual function, so a test can show that a refused solve never reached
    // it.
    int Evaluations = 0;

private:
    Residuals m_f;
};

// Rosenbrock's valley as least squares: r = (10 (y - x^2), 1 - x), minimum
// 0 at (1, 1), reached only by following the curved valley.
void Rosenbrock(const GenVec& p, GenVec& r) {
    r[0] = 10.0 * (p[1] - p[0] * p[0]);
    r[1] = 1.0 - p[0];
}

// A 2-D circle through points with noise of alternating sign: the residual
// is distance to the centre minus the radius, minimum at the centre (3, -2)
// and radius 5 (the noise is symmetric over opposite points).
void Circle2d(const GenVec& p, GenVec& r) {
    // Eight points 45 degrees apart, the even ones at radius 4.99 and the odd ones at 5.01. Points
    // i and i + 4 have the same parity, so their pulls on the centre cancel, and the mean radius
    // is 5.
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265358979323846 / 4;
        const double rad = 5.0 + (i % 2 ? 0.01 : -0.01);
        const double x = 3 + rad * std::cos(a), y = -2 + rad * std::sin(a);
        r[i] = std::hypot(x - p[0], y - p[1]) - p[2];
    }
}

// Runs one problem from start through the usual calling order, with default settings because the
// pointer is null. Base selects the solver, so both bases face the same problems.
template <class Base>
void ExpectSolves(Residuals f, int m, std::vector<double> start, std::vector<double> expected, double tolerance) {
    FunctionSystem<Base> s(f);
    ASSERT_TRUE(s.Prepare(m, static_cast<int>(start.size())));
    s.SetParameters(nullptr, 0);
    for (size_t j = 0; j < start.size(); ++j) {
        s.Parameters[static_cast<int>(j)] = start[j];
        s.Steps[static_cast<int>(j)] = 1e-6;
    }
    ASSERT_TRUE(s.Solve());
    EXPECT_EQ(s.GetStatus(), kova::solve::SolveStatus::Converged);
    for (size_t j = 0; j < expected.size(); ++j) EXPECT_NEAR(s.Parameters[static_cast<int>(j)], expected[j], tolerance);
    // The residual vector is that of the returned parameters.
    GenVec check(m);
    f(s.Parameters, check);
    // Exact equality is meant: Solve evaluates last at the point it returns, and the residual
    // function gives the same bits for the same parameters.
    for (int i = 0; i < m; ++i) EXPECT_EQ(s.Residuals[i], check[i]);
}

TEST(Solver, MinimisesSumsOfSquaresFromFarStarts) {
    ExpectSolves<IsoSystem>(Rosenbrock, 2, {-1.2, 1.0}, {1.0, 1.0}, 1e-9);
    ExpectSolves<SystemSolver>(Rosenbrock, 2, {-1.2, 1.0}, {1.0, 1.0}, 1e-9);
    ExpectSolves<IsoSystem>(Circle2d, 8, {0, 0, 1}, {3, -2, 5}, 1e-9);
    // This start lies outside the circle, about 13.9 from its centre, while the one above starts
    // inside.
    ExpectSolves<SystemSolver>(Circle2d, 8, {10, 10, 1}, {3, -2, 5}, 1e-9);
}

TEST(Solver, PrepareRefusesUndeterminedOrEmptySystems) {
    FunctionSystem<IsoSystem> s(Rosenbrock);
    EXPECT_FALSE(s.Prepare(1, 2));  // fewer observations than parameters
    EXPECT_FALSE(s.Prepare(0, 0));
    EXPECT_FALSE(s.Prepare(3, 0));
    // The refused Prepare calls left both counts at 0, so Solve fails its setup test before any
    // evaluation.
    EXPECT_FALSE(s.Solve());
    EXPECT_EQ(s.GetStatus(), kova::solve::SolveStatus::BadSetup);
    EXPECT_EQ(s.Evaluations, 0);
}

TEST(Solver, BadStepsAndNonFiniteStartsAreRefusedWithoutMoving) {
    struct Case {
        double step;
        double start;
        kova::solve::SolveStatus status;
    } cases[] = {
        {0.0, 1.0, kova::solve::SolveStatus::BadSetup},
        {-1e-6, 1.0, kova::solve::SolveStatus::BadSetup},
        {std::numeric_limits<double>::quiet_NaN(), 1.0, kova::solve::SolveStatus::BadSetup},
        {1e-6, std::numeric_limits<double>::infinity(), kova::solve::SolveStatus::BadSetup},
        {1e-6, -4.0, kova::solve::SolveStatus::NotFinite},  // sqrt of a negative
    };
    for (const Case& c : cases) {
        // The residual is 0 at p = 1, so the cases starting there can be refused only for their
        // step. A start of -4 has valid settings but gives NaN at the first evaluation.
        FunctionSystem<SystemSolver> s([](const GenVec& p, GenVec& r) { r[0] = std::sqrt(p[0]) - 1.0; });
        ASSERT_TRUE(s.Prepare(1, 1));
        s.Parameters[0] = c.start;
        s.Steps[0] = c.step;
        EXPECT_FALSE(s.Solve());
        EXPECT_EQ(s.GetStatus(), c.status) << c.step << " " << c.start;
        // Plain equality also holds for the infinite start.
        EXPECT_TRUE(s.Parameters[0] == c.start || std::isnan(c.start)) << s.Parameters[0];
    }
}

TEST(Solver, IterationLimitKeepsTheBestPointFound) {
    FunctionSystem<IsoSystem> s(Rosenbrock);
    ASSERT_TRUE(s.Prepare(2, 2));
    OptimizationParameters settings;
    settings.MaxIterations = 2;
    s.SetParameters(&settings, 0);
    s.Parameters[0] = -1.2;
    s.Parameters[1] = 1.0;
    s.Steps[0] = s.Steps[1] = 1e-6;
    ASSERT_TRUE(s.Solve());
    EXPECT_EQ(s.GetStatus(), kova::solve::SolveStatus::IterationLimit);
    EXPECT_EQ(s.GetIterations(), 2);
    // At (-1.2, 1) the residuals are 10 * (1 - 1.44) = -4.4 and 2.2, and 19.36 + 4.84 = 24.2.
    EXPECT_LT(s.GetBestObjective(), 24.2);  // the start's sum of squares
    // SumRhs(0) divides by the two residuals, so multiplying by 2 gives back the undivided sum.
    EXPECT_DOUBLE_EQ(s.GetBestObjective(), s.SumRhs(0) * 2);
}

TEST(Solver, SumRhsIsTheMeanSquareOverPoints) {
    FunctionSystem<IsoSystem> s(Rosenbrock);
    ASSERT_TRUE(s.Prepare(4, 1));
    for (int i = 0; i < 4; ++i) s.Residuals[i] = i + 1;  // 1 + 4 + 9 + 16 = 30
    EXPECT_DOUBLE_EQ(s.SumRhs(0), 30.0 / 4);
    EXPECT_DOUBLE_EQ(s.SumRhs(1), 30.0 / 3);
    s.ResidualsPerPoint = 2;  // two points of two components each
    EXPECT_DOUBLE_EQ(s.SumRhs(0), 30.0 / 2);
    // Four residuals make two points, and 4 / 2 - 2 = 0 is below the smallest divisor of 1.
    EXPECT_DOUBLE_EQ(s.SumRhs(2), 0.0);  // no point left to divide by
    GenVec other(3);
    other[0] = 3;
    s.ResidualsPerPoint = 1;
    // 9 / 3 = 3: the divisor comes from the vector passed in, not from the four prepared
    // observations.
    EXPECT_DOUBLE_EQ(s.SumRhs(other, 0), 3.0);
}

TEST(Solver, MoveSingleChecksItsIndex) {
    FunctionSystem<IsoSystem> s(Rosenbrock);
    ASSERT_TRUE(s.Prepare(2, 2));
    s.MoveSingle(1, 2.5);
    // Prepare sets the parameters to zero, so the sum is exactly 2.5.
    EXPECT_EQ(s.Parameters[1], 2.5);
    // Index 2 is the first one past the end of two parameters.
    EXPECT_THROW(s.MoveSingle(2, 1.0), kova::InvalidArgument);
}

TEST(Solver, GradientVanishesAtTheMinimum) {
    FunctionSystem<SystemSolver> s(Circle2d);
    ASSERT_TRUE(s.Prepare(8, 3));
    s.Parameters[0] = 3;
    s.Parameters[1] = -2;
    s.Parameters[2] = 5;
    s.Steps[0] = s.Steps[1] = s.Steps[2] = 1e-6;
    GenVec g;
    s.Gradient(g);
    // The residuals here are 0.01 in size, not 0; the gradient vanishes because their
    // contributions cancel over the circle.
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(g[j], 0.0, 1e-9);
    s.Parameters[2] = 6;  // every residual -1 and d r / d radius = -1
    s.Gradient(g);
    // The residuals are -1.01 and -0.99 in turn, adding up to -8; times the derivative -1 this
    // gives 8.
    EXPECT_NEAR(g[2], 8.0, 1e-6);
    s.Clear();
    EXPECT_FALSE(s.CheckDataIntegrity());
    EXPECT_FALSE(s.Solve());
}

TEST(SolverMath, SafeSqrtNeverGivesNaN) {
    EXPECT_EQ(SafeSqrt(9.0), 3.0);
    // A tiny negative number is what rounding can leave of a true zero, so it counts as 0.
    EXPECT_EQ(SafeSqrt(-1e-18), 0.0);
    EXPECT_EQ(SafeSqrt(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

TEST(SolverMath, CramerSolvesAndRefusesNearlyDependentRows) {
    EquationSystem3x4 e;
    // The three rows are built for the solution (2, 3, -1); row 0 gives 4 + 3 + 1 = 8.
    e.SetRow(0, 2, 1, -1, 8);
    e.SetRow(1, -3, -1, 2, -11);
    e.SetRow(2, -2, 1, 2, -3);
    Vector x;
    ASSERT_TRUE(e.Cramer(x));
    EXPECT_NEAR(x.x, 2, 1e-12);
    EXPECT_NEAR(x.y, 3, 1e-12);
    EXPECT_NEAR(x.z, -1, 1e-12);
    // Rows run from 0 to 2. The refused call must leave rows 0 and 1 intact, as the next case
    // reuses them.
    EXPECT_THROW(e.SetRow(3, 0, 0, 0, 0), kova::InvalidArgument);

    e.SetRow(2, 4, 2, -2 + 1e-14, 16);  // twice row 0 but for rounding
    // The value 7 is a marker: a refused solve must not write to its result.
    Vector kept(7, 7, 7);
    EXPECT_FALSE(e.Cramer(kept));
    EXPECT_EQ(kept.x, 7);
}

TEST(SolverMath, LeastSquaresByQrMatchesTheNormalEquations) {
    // Line y = 2 + 3 t through four points with symmetric noise.
    const std::vector<double> a = {1, 0, 1, 1, 1, 2, 1, 3};
    // The exact line gives 2, 5, 8, 11, and the noise is +0.1, -0.1, +0.1, -0.1. The slope is 14.8
    // / 5 = 2.96 and the intercept 6.5 - 2.96 * 1.5 = 2.06, so the fit differs slightly from 2 and
    // 3.
    const std::vector<double> b = {2.1, 4.9, 8.1, 10.9};
    std::vector<double> x;
    ASSERT_TRUE(kova::solve::SolveLeastSquares(a, b, 4, 2, x));
    EXPECT_NEAR(x[0], 2.06, 1e-12);
    EXPECT_NEAR(x[1], 2.96, 1e-12);
    // One equation cannot determine two unknowns, so the call is refused.
    EXPECT_FALSE(kova::solve::SolveLeastSquares(a, b, 1, 2, x));
}

}  // namespace
