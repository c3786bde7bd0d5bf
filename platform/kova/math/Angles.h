#pragma once
// Degrees and radians. The library works in degrees at every interface;
// these are the conversions and exact trigonometry behind it.

#include <cmath>

// Degrees to radians (multiply degrees by it) and back. The RDS driver
// divides the arm's radians by DTR to get degrees.
inline constexpr double DTR = 3.14159265358979323846 / 180.0;
inline constexpr double RTD = 180.0 / 3.14159265358979323846;

namespace kova {

inline double ToRadians(double degrees) { return degrees * DTR; }
inline double ToDegrees(double radians) { return radians * RTD; }

// Sine and cosine of an angle in degrees, reduced in degrees first so that
// multiples of 90 give exact 0 and +-1: a probe frame built from (180, 0, 0)
// then has exact axes instead of 1e-16 residues in every product.
inline double SinDegrees(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    if (r == 0.0) return 0.0;
    if (r == 90.0 || r == -270.0) return 1.0;
    if (r == 180.0 || r == -180.0) return 0.0;
    if (r == 270.0 || r == -90.0) return -1.0;
    return std::sin(ToRadians(r));
}

inline double CosDegrees(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    if (r == 0.0) return 1.0;
    if (r == 90.0 || r == -270.0 || r == 270.0 || r == -90.0) return 0.0;
    if (r == 180.0 || r == -180.0) return -1.0;
    return std::cos(ToRadians(r));
}

}  // namespace kova
