/*
 * Turns a fitted shape into a host-channel packet and sends it at once. The send methods share one
 * path: find the link, give up with 0 if there is none, fill a local packet with lengths
 * multiplied by the link's MetresToHost, label it, and return what the channel's SendPacket
 * returns. No state is kept between sends, so they may come in any order. A result of 0 therefore
 * covers both a missing link and a packet the channel did not get out whole.
 */
#include "hostlink/SocketGeometry.h"

#include "app/TarrowApp.h"
#include "hostlink/KovaArm.h"
#include "platform/kova/protocol/KovaIPGeom.h"

FW_IMPLEMENT_SERIAL(SocketGeometry, CObject, 0)

namespace {

// The frame with its translation in Korvane's unit; the rotation is unitless.
Transform HostFrame(const Transform& frame, double factor) {
    Transform copy = frame;
    copy.SetTranslation(frame.GetTranslation() * factor);
    return copy;
}

// Works through the base class, so one helper serves the packet types of all six sends. Call it
// before SendPacket, or the packet leaves without its name and notes.
void Label(KovaIPGeom& geometry, const CString& name, const CStringArray& notes) {
    geometry.Name = name;
    geometry.Notes = notes;
}

}  // namespace

// Resolved anew on each send rather than stored, so an object built without a link follows
// whatever theApp.HostLink holds at that moment, including null.
KovaArm* SocketGeometry::Link() const { return m_link ? m_link : theApp.HostLink; }

int SocketGeometry::SendCircle(const Transform& frame, double radius, const CString& name,
                               const CStringArray& notes) {
    KovaArm* link = Link();
    if (!link) return 0;
    KovaIPGeomCircle circle;
    circle.Frame = HostFrame(frame, link->MetresToHost);
    circle.Radius = radius * link->MetresToHost;
    Label(circle, name, notes);
    return link->Channel.SendPacket(circle);
}

int SocketGeometry::SendCone(const Transform& frame, double angle, double length, const CString& name,
                             const CStringArray& notes) {
    KovaArm* link = Link();
    if (!link) return 0;
    KovaIPGeomCone cone;
    cone.Frame = HostFrame(frame, link->MetresToHost);
    cone.Angle = angle;
    cone.Length = length * link->MetresToHost;
    Label(cone, name, notes);
    return link->Channel.SendPacket(cone);
}

int SocketGeometry::SendCylinder(const Vector& point1, const Vector& point2, double radius, const CString& name,
                                 const CStringArray& notes) {
    KovaArm* link = Link();
    if (!link) return 0;
    KovaIPGeomCylinder cylinder;
    cylinder.Point1 = point1 * link->MetresToHost;
    cylinder.Point2 = point2 * link->MetresToHost;
    cylinder.Radius = radius * link->MetresToHost;
    Label(cylinder, name, notes);
    return link->Channel.SendPacket(cylinder);
}

int SocketGeometry::SendLine(const Vector& point1, const Vector& point2, BYTE flag, const CString& name,
                             const CStringArray& notes) {
    KovaArm* link = Link();
    if (!link) return 0;
    KovaIPGeomLine line;
    line.Point1 = point1 * link->MetresToHost;
    line.Point2 = point2 * link->MetresToHost;
    line.Flag = flag;
    Label(line, name, notes);
    return link->Channel.SendPacket(line);
}

int SocketGeometry::SendPlane(const Transform& frame, const VectorArray& points, const CString& name,
                              const CStringArray& notes) {
    KovaArm* link = Link();
    if (!link) return 0;
    KovaIPGeomPlane plane;
    plane.Frame = HostFrame(frame, link->MetresToHost);
    plane.Points.reserve(static_cast<size_t>(points.GetSize()));
    // The points take the same factor as the frame's origin; scaled differently, they would no
    // longer lie on the plane that is sent. Their order is kept, and an empty array gives a plane
    // without points.
    for (const Vector& p : points) plane.Points.push_back(p * link->MetresToHost);
    Label(plane, name, notes);
    return link->Channel.SendPacket(plane);
}

int SocketGeometry::SendSphere(const Vector& centre, double radius, const CString& name, const CStringArray& notes) {
    KovaArm* link = Link();
    if (!link) return 0;
    KovaIPGeomSphere sphere;
    sphere.Centre = centre * link->MetresToHost;
    sphere.Radius = radius * link->MetresToHost;
    Label(sphere, name, notes);
    return link->Channel.SendPacket(sphere);
}
