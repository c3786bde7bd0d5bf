#pragma once
// Settings of the least-squares solvers (SystemSolver, IsoSystem).
//
// The two steps are the finite-difference steps of the numerical Jacobian,
// one for parameters that are lengths (in the unit of the fitted points) and
// one for angles (degrees). A fit copies them into the solver's step vector,
// one entry per free parameter. Central differences with these steps are
// accurate to far below the noise of measured points for figures from a
// millimetre to several metres (or inches): the truncation error grows with
// (step / size)^2 and the rounding error with 1e-16 * size / step, and both
// stay below 1e-9 of the derivative across that range.

struct OptimizationParameters {
    double LengthStep = 1e-6;
    double AngleStep = 1e-6;
    // Outer (Jacobian) iterations at most.
    int MaxIterations = 200;
    // The iteration ends when an accepted step lowers the sum of squares by
    // no more than this fraction of it.
    double RelativeTolerance = 1e-15;
};
