/*
 * Builds the scatter matrix of a set of points and finds the principal axes of such a matrix.
 * SymmetricEigen3 works on a copy, turning one off-diagonal element at a time to zero and
 * gathering the rotations in v. The eigenvalues then stand on the diagonal and the eigenvectors in
 * the columns of v.
 */
#include "platform/fit/SymmetricEigen3.h"

#include <cmath>
#include <utility>

namespace kova::fit {

Eigen3 SymmetricEigen3(const double matrix[3][3]) {
    double a[3][3], v[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a[i][j] = matrix[i][j];
    // The limit ends the loop should rounding keep the off-diagonal sum from reaching exactly
    // zero.
    for (int sweep = 0; sweep < 50; ++sweep) {
        const double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
        if (off == 0.0) break;
        for (int p = 0; p < 2; ++p) {
            for (int q = p + 1; q < 3; ++q) {
                if (a[p][q] == 0.0) continue;
                const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
                // The smaller root for the tangent, so no turn exceeds 45 degrees. Diagonal
                // elements 2 and 2 with 1 beside them give theta 0 and t 1, and the diagonal
                // becomes 1 and 3.
                const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
                for (int k = 0; k < 3; ++k) {
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (int k = 0; k < 3; ++k) {
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                for (int k = 0; k < 3; ++k) {
                    const double vkp = v[k][p], vkq = v[k][q];
                    v[k][p] = c * vkp - s * vkq;
                    v[k][q] = s * vkp + c * vkq;
                }
            }
        }
    }
    Eigen3 e;
    for (int i = 0; i < 3; ++i) {
        e.values[i] = a[i][i];
        e.vectors[i] = Vector(v[0][i], v[1][i], v[2][i]).Unit();
    }
    // Each value moves together with its vector, which keeps the pairs matched.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2 - i; ++j)
            if (e.values[j] < e.values[j + 1]) {
                std::swap(e.values[j], e.values[j + 1]);
                std::swap(e.vectors[j], e.vectors[j + 1]);
            }
    return e;
}

// The sums are not divided by the point count; that scales the eigenvalues but leaves the
// eigenvectors alone.
void Scatter(const VectorArray& points, const Vector& mean, double scatter[3][3]) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) scatter[i][j] = 0.0;
    for (const Vector& p : points) {
        const Vector d = p - mean;
        const double c[3] = {d.x, d.y, d.z};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) scatter[i][j] += c[i] * c[j];
    }
}

}  // namespace kova::fit
