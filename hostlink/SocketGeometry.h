#pragma once
// One fitted feature to Korvane as a geometry packet on the host channel.
// Lengths come in metres and leave in Korvane's inches (the host link's
// MetresToHost); angles and flags pass unchanged. Each packet carries the
// feature's name and the caller's notes in their order.
//
// Every send returns the channel's result (nonzero when the packet went out
// whole), so a fit mode can tell the user that Korvane did not get its
// feature. The caller's inputs are never changed: the frames are converted
// in copies.

#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/math/Vector.h"
#include "platform/kova/math/VectorArray.h"

class KovaArm;

class SocketGeometry : public CObject {
    FW_DECLARE_SERIAL(SocketGeometry)
public:
    // link: whose channel and factor are used; null: the application's host link.
    explicit SocketGeometry(KovaArm* link = nullptr) : m_link(link) {}

    int SendCircle(const Transform& frame, double radius, const CString& name, const CStringArray& notes);
    int SendCone(const Transform& frame, double angle, double length, const CString& name, const CStringArray& notes);
    int SendCylinder(const Vector& point1, const Vector& point2, double radius, const CString& name,
                     const CStringArray& notes);
    int SendLine(const Vector& point1, const Vector& point2, BYTE flag, const CString& name,
                 const CStringArray& notes);
    int SendPlane(const Transform& frame, const VectorArray& points, const CString& name,
                  const CStringArray& notes);
    int SendSphere(const Vector& centre, double radius, const CString& name, const CStringArray& notes);

private:
    KovaArm* Link() const;
    KovaArm* m_link;
};
