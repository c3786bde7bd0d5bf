#pragma once
// A frame in space: a 3 x 3 rotation R and a translation t. It maps a point p
// given in the frame's coordinates to R p + t in the coordinates the frame is
// expressed in, and a direction d to R d. The columns of R are the frame's x,
// y and z axes; t is its origin. A default Transform is the identity.
//
// Products read as matrix products: A.Multiply(B) (also A * B) is the frame
// that maps p to A(B(p)), so "the probe frame multiplied by the offset frame"
// is probe * offset, the offset expressed in probe coordinates.
//
// Rotation angles ("fixed XYZ"): SetRotation(rx, ry, rz) turns about the
// fixed X axis by rx, then about the fixed Y axis by ry, then about the fixed
// Z axis by rz, all in degrees: R = Rz(rz) * Ry(ry) * Rx(rx). So (180, 0, 0)
// is a probe pointing straight down (its z axis along -Z). GetRotation
// returns the triple in the ranges rx, rz in (-180, 180] and ry in
// [-90, 90], which gives back every triple that already lies in those ranges
// (away from ry = +-90); other triples come back as the equivalent triple of
// the same matrix. At ry = +-90 (gimbal lock) only rx - rz (or rx + rz) is
// defined; GetRotation then reports rz = 0 and puts the whole turn in rx.
//
// The rotation is normally orthonormal (built here from angles, axes or a
// normal), but values copied in from a device or a file are kept as they
// are. Invert therefore uses the general 3 x 3 inverse and refuses a
// singular rotation rather than dividing by a zero determinant.
//
// Archive form (no version byte, no class record): the nine rotation
// elements row by row (R00 R01 R02 R10 ... R22), then the translation x, y,
// z, as twelve little-endian doubles, 96 bytes.

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/kova/math/Vector.h"

class CArchive;

class Transform : public CObject {
    FW_DECLARE_DYNAMIC(Transform)
public:
    Transform();
    Transform(const Transform&) = default;
    Transform& operator=(const Transform&) = default;
    ~Transform() override = default;

    // A frame with the rotation of the fixed-XYZ angles (degrees) and the
    // given translation.
    static Transform FromAngles(const Vector& angles, const Vector& translation = Vector());

    void SetIdentity();

    // Fixed-XYZ angles in degrees; see above.
    void SetRotation(double rx, double ry, double rz);
    void SetRotation(const Vector& angles) { SetRotation(angles.x, angles.y, angles.z); }
    Vector GetRotation() const;
    void GetRotation(double& rx, double& ry, double& rz) const;

    // The rotation's columns. SetAxes stores the vectors as given: callers
    // pass unit axes of a right-handed frame.
    void SetAxes(const Vector& xAxis, const Vector& yAxis, const Vector& zAxis);
    Vector GetXAxis() const { return Vector(m_r[0][0], m_r[1][0], m_r[2][0]); }
    Vector GetYAxis() const { return Vector(m_r[0][1], m_r[1][1], m_r[2][1]); }
    Vector GetZAxis() const { return Vector(m_r[0][2], m_r[1][2], m_r[2][2]); }

    // Rotation element at row, column (0..2 each); other indices raise
    // kova::InvalidArgument.
    double GetElement(int row, int column) const;
    void SetElement(int row, int column, double value);

    Vector GetTranslation() const { return m_t; }
    void SetTranslation(const Vector& t) { m_t = t; }
    void SetTranslation(double x, double y, double z) { m_t.Set(x, y, z); }

    // Changes the frame's length unit: the translation is multiplied by
    // factor; the rotation, which has no unit, is unchanged.
    void Scale(double factor) { m_t *= factor; }

    // A frame with its origin at origin and its z axis along normal (made
    // unit). The x and y axes follow the normal's spherical angles (theta,
    // phi) as Vector::XYZtoRTP gives them: R = Rz(theta) * Ry(phi), so the x
    // axis points along increasing phi and the y axis along increasing
    // theta; a normal along +Z gives the identity rotation. The axes turn
    // smoothly with the normal, which a fit iterating over the angles needs.
    // A zero normal returns false and leaves the frame unchanged.
    bool Set(const Vector& origin, const Vector& normal);
    // A frame through three points: origin at p1, x axis towards p2, p3 in
    // the xy plane on the +y side, so z = unit((p2 - p1) x (p3 - p1)) by the
    // right-hand rule over p1, p2, p3. Coincident or colinear points return
    // false and leave the frame unchanged.
    bool Set(const Vector& p1, const Vector& p2, const Vector& p3);

    Vector TransformPoint(const Vector& point) const;          // R p + t
    Vector TransformDirection(const Vector& direction) const;  // R d
    Vector operator*(const Vector& point) const { return TransformPoint(point); }

    Transform Multiply(const Transform& other) const;  // this * other
    Transform operator*(const Transform& other) const { return Multiply(other); }
    // The product of the rotations alone (this R * other R), with a zero
    // translation; the caller sets the translation it wants.
    Transform MultiplyRot(const Transform& other) const;

    // In place; false (frame unchanged) when the rotation is singular.
    bool Invert();
    // The inverse frame. A singular rotation raises kova::InvalidArgument;
    // frames built by this class never have one.
    Transform Inverse() const;

    // The four parameters of a line for an iterative fit: theta and phi,
    // the direction's spherical angles (degrees, as Vector::XYZtoRTP), and
    // x, y, the coordinates of the line's point nearest the origin in the
    // frame that Set(0, direction) builds. begin may be any point of the
    // line; a zero direction returns false and leaves the outputs unchanged.
    static bool ConvertBeginNormalToThetaPhiXY(const Vector& begin, const Vector& direction, double& theta,
                                               double& phi, double& x, double& y);
    // The inverse: direction = unit vector of (theta, phi); begin = the
    // line's point nearest the origin. Smooth in all four parameters.
    static void ConvertThetaPhiXYToBeginNormal(double theta, double phi, double x, double y, Vector& begin,
                                               Vector& direction);

    void Serialize(CArchive& ar) override;

    // "R [[..], [..], [..]] t (x, y, z)" with nine significant digits, for
    // logs; Debug writes it to the library's debug output, after label when
    // one is given.
    CString ToString() const;
    void Debug(const char* label = nullptr) const;

private:
    double m_r[3][3];
    Vector m_t;
};
