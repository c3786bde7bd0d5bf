#include "platform/kova/math/Transform.h"

#include "platform/archive/CArchive.h"
#include "platform/kova/math/Angles.h"
#include "platform/kova/util/DebugOutput.h"
#include "platform/kova/util/InvalidArgument.h"

#include <algorithm>
#include <cmath>
#include <string>

FW_IMPLEMENT_DYNAMIC(Transform, CObject)

namespace {

void CheckIndex(int row, int column) {
    if (row < 0 || row > 2 || column < 0 || column > 2) {
        throw kova::InvalidArgument("Transform element (" + std::to_string(row) + ", " + std::to_string(column) + ")");
    }
}

// The x and y axes of the frame whose z axis is the unit vector n, with
// R = Rz(theta) * Ry(phi) for n's spherical angles. Written from n's
// components rather than through the angles, so that z is n itself.
void AxesAroundNormal(const Vector& n, Vector& xAxis, Vector& yAxis) {
    const double rho = std::hypot(n.x, n.y);
    if (rho == 0.0) {
        // On the z axis theta is 0: the frame is Ry(0) or Ry(180).
        xAxis = Vector(n.z > 0.0 ? 1.0 : -1.0, 0.0, 0.0);
        yAxis = Vector(0.0, 1.0, 0.0);
        return;
    }
    const double cosTheta = n.x / rho;
    const double sinTheta = n.y / rho;
    xAxis = Vector(n.z * cosTheta, n.z * sinTheta, -rho);
    yAxis = Vector(-sinTheta, cosTheta, 0.0);
}

}  // namespace

Transform::Transform() {
    SetIdentity();
}

Transform Transform::FromAngles(const Vector& angles, const Vector& translation) {
    Transform frame;
    frame.SetRotation(angles);
    frame.SetTranslation(translation);
    return frame;
}

void Transform::SetIdentity() {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) m_r[i][j] = (i == j) ? 1.0 : 0.0;
    }
    m_t = Vector();
}

void Transform::SetRotation(double rx, double ry, double rz) {
    const double sa = kova::SinDegrees(rx), ca = kova::CosDegrees(rx);
    const double sb = kova::SinDegrees(ry), cb = kova::CosDegrees(ry);
    const double sc = kova::SinDegrees(rz), cc = kova::CosDegrees(rz);
    // Rz(c) * Ry(b) * Rx(a).
    m_r[0][0] = cc * cb;
    m_r[0][1] = cc * sb * sa - sc * ca;
    m_r[0][2] = cc * sb * ca + sc * sa;
    m_r[1][0] = sc * cb;
    m_r[1][1] = sc * sb * sa + cc * ca;
    m_r[1][2] = sc * sb * ca - cc * sa;
    m_r[2][0] = -sb;
    m_r[2][1] = cb * sa;
    m_r[2][2] = cb * ca;
    // Exact zeros of the products come out as -0.0 for some turns; keep
    // them +0.0 so that equal frames store equal bytes.
    for (auto& row : m_r) {
        for (double& v : row) v += 0.0;
    }
}

void Transform::GetRotation(double& rx, double& ry, double& rz) const {
    const double cosB = std::hypot(m_r[0][0], m_r[1][0]);
    ry = kova::ToDegrees(std::atan2(-m_r[2][0], cosB));
    if (cosB > 1e-10) {
        rx = kova::ToDegrees(std::atan2(m_r[2][1], m_r[2][2]));
        rz = kova::ToDegrees(std::atan2(m_r[1][0], m_r[0][0]));
    } else {
        // ry = +90: R01 = sin(rx - rz), R11 = cos(rx - rz); ry = -90:
        // R01 = -sin(rx + rz), R11 = cos(rx + rz). With rz = 0 either way:
        rz = 0.0;
        rx = kova::ToDegrees(m_r[2][0] < 0.0 ? std::atan2(m_r[0][1], m_r[1][1]) : std::atan2(-m_r[0][1], m_r[1][1]));
    }
    // atan2 gives -180 for a -0.0 argument; report the one canonical end.
    if (rx == -180.0) rx = 180.0;
    if (rz == -180.0) rz = 180.0;
}

Vector Transform::GetRotation() const {
    Vector angles;
    GetRotation(angles.x, angles.y, angles.z);
    return angles;
}

void Transform::SetAxes(const Vector& xAxis, const Vector& yAxis, const Vector& zAxis) {
    const Vector* axes[3] = {&xAxis, &yAxis, &zAxis};
    for (int column = 0; column < 3; ++column) {
        m_r[0][column] = axes[column]->x;
        m_r[1][column] = axes[column]->y;
        m_r[2][column] = axes[column]->z;
    }
}

double Transform::GetElement(int row, int column) const {
    CheckIndex(row, column);
    return m_r[row][column];
}

void Transform::SetElement(int row, int column, double value) {
    CheckIndex(row, column);
    m_r[row][column] = value;
}

bool Transform::Set(const Vector& origin, const Vector& normal) {
    const Vector z = normal.Unit();
    if (z.x == 0.0 && z.y == 0.0 && z.z == 0.0) return false;
    Vector x, y;
    AxesAroundNormal(z, x, y);
    SetAxes(x, y, z);
    m_t = origin;
    return true;
}

bool Transform::Set(const Vector& p1, const Vector& p2, const Vector& p3) {
    const Vector x = (p2 - p1).Unit();
    const Vector z = x.Cross(p3 - p1).Unit();
    if (z.x == 0.0 && z.y == 0.0 && z.z == 0.0) return false;  // also when x is zero
    SetAxes(x, z.Cross(x), z);
    m_t = p1;
    return true;
}

Vector Transform::TransformDirection(const Vector& d) const {
    return Vector(m_r[0][0] * d.x + m_r[0][1] * d.y + m_r[0][2] * d.z,
                  m_r[1][0] * d.x + m_r[1][1] * d.y + m_r[1][2] * d.z,
                  m_r[2][0] * d.x + m_r[2][1] * d.y + m_r[2][2] * d.z);
}

Vector Transform::TransformPoint(const Vector& point) const {
    return TransformDirection(point) + m_t;
}

Transform Transform::MultiplyRot(const Transform& other) const {
    Transform product;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            product.m_r[i][j] = m_r[i][0] * other.m_r[0][j] + m_r[i][1] * other.m_r[1][j] + m_r[i][2] * other.m_r[2][j];
        }
    }
    return product;
}

Transform Transform::Multiply(const Transform& other) const {
    Transform product = MultiplyRot(other);
    product.m_t = TransformPoint(other.m_t);
    return product;
}

bool Transform::Invert() {
    const double (&r)[3][3] = m_r;
    // Cofactors, transposed: the adjugate.
    double inv[3][3] = {
        {r[1][1] * r[2][2] - r[1][2] * r[2][1], r[0][2] * r[2][1] - r[0][1] * r[2][2], r[0][1] * r[1][2] - r[0][2] * r[1][1]},
        {r[1][2] * r[2][0] - r[1][0] * r[2][2], r[0][0] * r[2][2] - r[0][2] * r[2][0], r[0][2] * r[1][0] - r[0][0] * r[1][2]},
        {r[1][0] * r[2][1] - r[1][1] * r[2][0], r[0][1] * r[2][0] - r[0][0] * r[2][1], r[0][0] * r[1][1] - r[0][1] * r[1][0]},
    };
    const double det = r[0][0] * inv[0][0] + r[0][1] * inv[1][0] + r[0][2] * inv[2][0];
    double scale = 0.0;
    for (const auto& row : r) {
        for (double v : row) scale = std::max(scale, std::fabs(v));
    }
    // Singular relative to the size of the elements (a rotation has
    // determinant 1 with elements up to 1), or not a number at all.
    if (!std::isfinite(det) || !(std::fabs(det) > 1e-12 * scale * scale * scale)) return false;
    for (auto& row : inv) {
        for (double& v : row) v /= det;
    }
    const Vector t = m_t;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) m_r[i][j] = inv[i][j];
    }
    m_t = -TransformDirection(t);
    return true;
}

Transform Transform::Inverse() const {
    Transform inverse(*this);
    if (!inverse.Invert()) throw kova::InvalidArgument("Transform with a singular rotation has no inverse");
    return inverse;
}

bool Transform::ConvertBeginNormalToThetaPhiXY(const Vector& begin, const Vector& direction, double& theta,
                                               double& phi, double& x, double& y) {
    const Vector n = direction.Unit();
    if (n.x == 0.0 && n.y == 0.0 && n.z == 0.0) return false;
    Vector xAxis, yAxis;
    AxesAroundNormal(n, xAxis, yAxis);
    const Vector angles = Vector::XYZtoRTP(n);
    theta = angles.y;
    phi = angles.z;
    // The components across the line are the same for every point of it.
    x = begin.Dot(xAxis);
    y = begin.Dot(yAxis);
    return true;
}

void Transform::ConvertThetaPhiXYToBeginNormal(double theta, double phi, double x, double y, Vector& begin,
                                               Vector& direction) {
    const double st = kova::SinDegrees(theta), ct = kova::CosDegrees(theta);
    const double sp = kova::SinDegrees(phi), cp = kova::CosDegrees(phi);
    direction = Vector(sp * ct, sp * st, cp);
    const Vector xAxis(cp * ct, cp * st, -sp);
    const Vector yAxis(-st, ct, 0.0);
    begin = xAxis * x + yAxis * y;
}

void Transform::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        for (const auto& row : m_r) {
            for (double v : row) ar << v;
        }
        ar << m_t.x << m_t.y << m_t.z;
        return;
    }
    // All twelve or none: a record cut short leaves the frame as it was.
    double values[12];
    for (double& v : values) ar >> v;
    for (int i = 0; i < 9; ++i) m_r[i / 3][i % 3] = values[i];
    m_t.Set(values[9], values[10], values[11]);
}

CString Transform::ToString() const {
    CString text("R [");
    for (int i = 0; i < 3; ++i) {
        // + 0.0 prints a negative zero as 0.
        text.AppendFormat("%s[%.9g, %.9g, %.9g]", i == 0 ? "" : ", ", m_r[i][0] + 0.0, m_r[i][1] + 0.0,
                          m_r[i][2] + 0.0);
    }
    text += "] t ";
    text += m_t.ToString();
    return text;
}

void Transform::Debug(const char* label) const {
    kova::DebugOutput(label && *label ? CString(label) + ": " + ToString() : ToString());
}
