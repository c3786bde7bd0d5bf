#pragma once
// Solver base of the circle, plane and line fits: a least-squares system
// whose parameters all move freely (see LeastSquaresSolver for the method).
// A derived class overrides the residual operation, ComputeResiduals.

#include "platform/kova/solve/LeastSquaresSolver.h"

class IsoSystem : public kova::solve::LeastSquaresSolver {
public:
    IsoSystem() = default;
    ~IsoSystem() override = default;

    // Parameters[index] += delta; an index outside the parameters raises
    // kova::InvalidArgument.
    virtual void MoveSingle(int index, double delta);
    // Called after every accepted step; parameters that follow from the free
    // ones are set here. Nothing by default.
    virtual void OptimizeSlaveVariables() {}

protected:
    void AfterAcceptedStep() override { OptimizeSlaveVariables(); }
};
