/*
 * Takes the mean and scatter of the checked points, gets the direction from SymmetricEigen3, then
 * projects each point onto it for the deviations and the two ends. The result fields are written
 * after the last refusal, so a failed Fit leaves earlier values in them.
 */
#include "platform/fit/LineFit.h"

#include "platform/fit/SymmetricEigen3.h"

#include <algorithm>
#include <cmath>

int LineFit::Fit(int method, FitSummary* summary) {
    BeginFit();
    if (!CheckData(method, 2, "line")) return 0;
    const VectorArray points = DataSet.GetPositions();
    const Vector mean = points.Average();
    double scatter[3][3];
    kova::fit::Scatter(points, mean, scatter);
    const kova::fit::Eigen3 e = kova::fit::SymmetricEigen3(scatter);
    double magnitude = 0.0, extent = 0.0;
    for (const Vector& p : points) {
        magnitude = std::max({magnitude, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
        extent = std::max(extent, p.Distance(mean));
    }
    // The spread is judged against the size of the coordinates: with a largest coordinate of 1000
    // it must exceed 1e-9.
    if (!(e.values[0] > 0.0) || !(extent > 1e-12 * magnitude)) return Fail("All points lie in one place; they give no line.");
    Vector direction = e.vectors[0];
    // An eigenvector's sign is arbitrary, so the data order settles it.
    if (direction.Dot(points[points.GetSize() - 1] - points[0]) < 0) direction = -direction;
    std::vector<double> deviations;
    double lowest = 0.0, highest = 0.0;
    for (int i = 0; i < points.GetSize(); ++i) {
        const Vector d = points[i] - mean;
        const double t = d.Dot(direction);
        deviations.push_back((d - direction * t).Length());
        lowest = i == 0 ? t : std::min(lowest, t);
        highest = i == 0 ? t : std::max(highest, t);
    }
    Point = mean;
    Direction = direction;
    FirstEnd = mean + direction * lowest;
    SecondEnd = mean + direction * highest;
    return Succeed(std::move(deviations), summary);
}
