#pragma once
// Scanner clouds sent to Korvane: plain clouds in blocks of points, and
// stripe clouds whose stripes carry the frame of the scanner line they came
// from. Coordinates in inches.
//
// A cloud is filled by a scanner thread and sent by the user-interface
// thread; the program serialises the two with its own lock, so these classes
// take none.

#include <cstdint>
#include <vector>

#include "platform/kova/protocol/KovaPacket.h"

struct KovaIPCloudBlockPt {
    double x = 0.0, y = 0.0, z = 0.0;
    KovaIPCloudBlockPt() = default;
    KovaIPCloudBlockPt(double x, double y, double z) : x(x), y(y), z(z) {}
    void VisitFields(kova::protocol::FieldVisitor& v);
};

struct KovaIPCloudBlock {
    std::vector<KovaIPCloudBlockPt> Points;
    void VisitFields(kova::protocol::FieldVisitor& v);
};

class KovaIPCloud : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaIPCloud)
    // Points per block: blocks keep each reallocation small while a scan grows.
    static constexpr size_t kPointsPerBlock = 4096;

    CString CollectionName;
    CString GroupName;
    std::vector<KovaIPCloudBlock> Blocks;

    void AddPoint(const KovaIPCloudBlockPt& point);
    size_t GetPointCount() const;
    bool IsEmpty() const { return GetPointCount() == 0; }
    void Empty() { Blocks.clear(); }
};

struct KovaIPScanStripePoint {
    double x = 0.0, y = 0.0, z = 0.0;
    void VisitFields(kova::protocol::FieldVisitor& v);
};

struct KovaIPScanStripe {
    Transform Frame;  // the scanner line's frame, translation in inches
    std::vector<KovaIPScanStripePoint> Points;
    void VisitFields(kova::protocol::FieldVisitor& v);
};

class KovaIPScanStripeCloud : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaIPScanStripeCloud)
    CString CollectionName;
    CString GroupName;
    std::vector<KovaIPScanStripe> Stripes;

    // Opens a new stripe; later points go into it.
    void AddStripe(const Transform& frame = Transform());
    bool HasStripe() const { return !Stripes.empty(); }
    // Appends to the open stripe, opening one when there is none.
    void AddPoint(double x, double y, double z);
    void SetCurrentLineTransform(const Transform& frame);
    size_t GetPointCount() const;
    void Empty() { Stripes.clear(); }
};

struct KovaIPScanStripePointE57 {
    double x = 0.0, y = 0.0, z = 0.0;
    uint8_t r = 0, g = 0, b = 0;
    void VisitFields(kova::protocol::FieldVisitor& v);
};

struct KovaIPScanStripeE57 {
    Transform Frame;
    std::vector<KovaIPScanStripePointE57> Points;
    void VisitFields(kova::protocol::FieldVisitor& v);
};

class KovaIPScanStripeCloudE57 : public KovaPacket {
    KOVA_DECLARE_PACKET(KovaIPScanStripeCloudE57)
    CString CollectionName;
    CString GroupName;
    std::vector<KovaIPScanStripeE57> Stripes;

    void AddStripe(const Transform& frame = Transform());
    bool HasStripe() const { return !Stripes.empty(); }
    void AddPoint(double x, double y, double z, uint8_t r, uint8_t g, uint8_t b);
    void SetCurrentLineTransform(const Transform& frame);
    size_t GetPointCount() const;
    void Empty() { Stripes.clear(); }
};
