/*
 * Checks the packet layer in both directions: packets are encoded, decoded and compared through
 * their JSON text, while damaged or hand-built payloads must be refused or reported as unknown.
 * The class-wide tests walk PacketClasses() and use Filled with DistinctValues to give each packet
 * recognisable contents, so a newly registered class is covered without a test of its own. The
 * later tests build small clouds, lists and target tables and compare counts, copies, bounds and
 * proximity distances with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/kova/protocol/Json.h"
#include "platform/kova/protocol/KovaHostRequests.h"
#include "platform/kova/protocol/KovaIPCloud.h"
#include "platform/kova/protocol/KovaIPGeom.h"
#include "platform/kova/protocol/KovaIPMeasurement.h"
#include "platform/kova/protocol/KovaIPMessages.h"
#include "platform/kova/protocol/KovaInstNotifications.h"
#include "platform/kova/protocol/PacketCodec.h"
#include "platform/kova/protocol/WireVisitors.h"

using namespace kova::protocol;

namespace {

// Gives every field of a packet its own value (every list two elements, every
// nested geometry list a sphere and a plane), so that a round trip that drops,
// swaps or truncates any field shows in the JSON comparison.
class DistinctValues : public FieldVisitor {
public:
    // Reports loading because this visitor assigns to the fields it is shown, just as a decoder
    // does.
    bool IsLoading() const override { return true; }
    // Consecutive bools alternate, true for an odd n_, so two neighbouring flags that are swapped
    // do not compare equal.
    void Field(const char*, bool& v) override { v = (++n_ % 2) == 1; }
    // The sum wraps at 256, so n_ = 156 gives 0; distinctness holds only within a run of 256
    // values.
    void Field(const char*, uint8_t& v) override { v = static_cast<uint8_t>(++n_ + 100); }
    // Starting above 32767 makes a detour through a signed 16-bit type visible.
    void Field(const char*, uint16_t& v) override { v = static_cast<uint16_t>(++n_ + 60000); }
    void Field(const char*, int32_t& v) override { v = -static_cast<int32_t>(++n_) * 1000003; }
    // Values above 4000000000 do not fit a signed 32-bit integer, so a signed conversion on the
    // way shows up.
    void Field(const char*, uint32_t& v) override { v = 4000000000u + ++n_; }
    // Doubles near 2^60 are 256 apart, so 2^60 + 1 becomes 2^60 if a 64-bit integer passes through
    // a double. These values catch that in the JSON path.
    void Field(const char*, int64_t& v) override { v = (int64_t(1) << 60) + ++n_; }
    // 0.1 has no exact binary form, so a value narrowed to float and widened again comes back
    // different.
    void Field(const char*, double& v) override { v = ++n_ + 0.1; }
    // The euro sign takes three bytes in UTF-8, which exposes code that mixes up character and
    // byte counts.
    void Field(const char*, CString& v) override { v.Format("s%d \xE2\x82\xAC", ++n_); }
    void Field(const char*, Vector& v) override {
        // The commas separate declarators, which are evaluated left to right, so a, b and c get
        // increasing values in a fixed order.
        const double a = ++n_, b = ++n_, c = ++n_;
        v.Set(a, -b, c / 3.0);
    }
    void Field(const char*, Transform& v) override {
        // Index i runs row by row: i = 5 sets row 1, column 2. The elements do not form a rotation
        // matrix; they only have to differ from each other, so a transposed matrix is noticed.
        for (int i = 0; i < 9; ++i) v.SetElement(i / 3, i % 3, ++n_ / 7.0);
        const double a = ++n_, b = ++n_, c = ++n_;
        v.SetTranslation(a, b, c);
    }
    void Field(const char*, GenVec& v) override {
        GenVec g(7);
        for (int i = 0; i < 7; ++i) g[i] = ++n_ * 1.5;
        v = g;
    }
    void Field(const char*, CStringArray& v) override {
        v.clear();
        v.Add(CString::Formatted("a%d", ++n_));
        // An empty string between two filled ones catches a list codec that drops empty entries or
        // treats one as the end.
        v.Add("");
        v.Add(CString::Formatted("b%d", ++n_));
    }
    void Field(const char* name, std::vector<Vector>& v) override {
        v.assign(2, Vector());
        // Goes through the Vector overload, so the counter moves on and the two points differ.
        for (Vector& p : v) Field(name, p);
    }
    // Setting the count stands in for reading it from a payload; the item callbacks have nothing
    // to do because the items' fields arrive through Field.
    void BeginList(const char*, size_t& count) override { count = 2; }
    void BeginItem(size_t) override {}
    void EndItem() override {}
    void EndList() override {}
    // The required base class is ignored and geometries are always supplied. Passing *this on
    // keeps the counter running, so nested fields do not repeat the values of the outer packet.
    void Objects(const char*, PacketList& list, const CRuntimeClass*) override {
        list.clear();
        auto sphere = std::make_unique<KovaIPGeomSphere>();
        sphere->VisitFields(*this);
        auto plane = std::make_unique<KovaIPGeomPlane>();
        plane->VisitFields(*this);
        list.push_back(std::move(sphere));
        list.push_back(std::move(plane));
    }

private:
    // Incremented before use, so the first value drawn is 1. All overloads share it, which is what
    // keeps fields of different types apart.
    int n_ = 0;
};

// Builds a packet by class name and fills it. The counter starts afresh on each call, so the same
// class gets the same contents every time. The result of CreatePacket is used without a null test,
// so cls must be a registered class.
std::unique_ptr<KovaPacket> Filled(const CRuntimeClass* cls) {
    std::unique_ptr<KovaPacket> p = CreatePacket(cls->m_lpszClassName);
    DistinctValues values;
    p->VisitFields(values);
    return p;
}

}  // namespace

TEST(PacketClasses, EveryClassIsRegisteredUnderItsOwnNameOnce) {
    std::set<std::string> names;
    for (const CRuntimeClass* cls : PacketClasses()) {
        // insert returns false in second when the name is already in the set, which is how a
        // double registration is found.
        EXPECT_TRUE(names.insert(cls->m_lpszClassName).second) << cls->m_lpszClassName;
        EXPECT_EQ(FindPacketClass(cls->m_lpszClassName), cls);
        std::unique_ptr<KovaPacket> p = CreatePacket(cls->m_lpszClassName);
        // ASSERT rather than EXPECT, because the next line dereferences p.
        ASSERT_TRUE(p) << cls->m_lpszClassName;
        EXPECT_STREQ(p->ClassName(), cls->m_lpszClassName);
    }
    // A lower bound, so adding classes does not break the test, while losing registrations below
    // 55 does.
    EXPECT_GE(names.size(), 55u);
    EXPECT_EQ(FindPacketClass("CObject"), nullptr);
    EXPECT_EQ(FindPacketClass("KovaIPGeom"), nullptr);  // abstract base: never on the wire
    EXPECT_EQ(FindPacketClass("Vector"), nullptr);
}

TEST(PacketClasses, EveryClassRoundTripsEveryFieldOnTheWireAndThroughJson) {
    for (const CRuntimeClass* cls : PacketClasses()) {
        SCOPED_TRACE(cls->m_lpszClassName);
        std::unique_ptr<KovaPacket> original = Filled(cls);
        // The JSON text serves as the equality test for packets of any class; all three copies
        // below are compared with this one string.
        const std::string expected = PacketToJson(*original).Text();

        DecodedPacket decoded = DecodePacket(EncodePacket(*original));
        // These two must stop the test, since an unknown class leaves no packet to dereference.
        ASSERT_FALSE(decoded.unknownClass);
        ASSERT_TRUE(decoded.packet);
        EXPECT_EQ(decoded.packet->GetRuntimeClass(), cls);
        EXPECT_EQ(PacketToJson(*decoded.packet).Text(), expected);

        // FillFromJson fills an existing packet, so an empty one of the same class is made first;
        // the JSON it gets holds the fields as FieldsToJson writes them.
        std::unique_ptr<KovaPacket> fromJson = CreatePacket(cls->m_lpszClassName);
        FillFromJson(*fromJson, JsonValue::Parse(FieldsToJson(*original).Text()));
        EXPECT_EQ(PacketToJson(*fromJson).Text(), expected);

        EXPECT_EQ(PacketToJson(*original->Clone()).Text(), expected);
    }
}

// Cuts the encoded form at each length from 0 to one byte short of complete. Every cut must raise
// DecodeError, wherever it falls: in the class name, in a count or in the middle of a number. The
// complete bytes are left out because they do decode.
TEST(PacketClasses, EveryTruncationOfEveryClassIsRefusedCleanly) {
    for (const CRuntimeClass* cls : PacketClasses()) {
        const std::vector<uint8_t> bytes = EncodePacket(*Filled(cls));
        for (size_t n = 0; n < bytes.size(); ++n) {
            const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_THROW(DecodePacket(cut), DecodeError) << cls->m_lpszClassName << " cut to " << n;
        }
        std::vector<uint8_t> longer = bytes;
        // The opposite error: a complete packet with one byte too many must be refused as well,
        // even when that byte is zero.
        longer.push_back(0);
        EXPECT_THROW(DecodePacket(longer), DecodeError) << cls->m_lpszClassName << " with a trailing byte";
    }
}

// A decoded packet must be an object of its real class, so that receivers can use both IsKindOf
// and dynamic_cast on it. The unrelated geometry base is tested too, since an IsKindOf that always
// said yes would pass the first two checks.
TEST(PacketCodec, ReceivedObjectsSupportRunTimeTypeTests) {
    KovaIRCActionArm action;
    action.ActionCode = 304;
    action.Value = 7;
    DecodedPacket d = DecodePacket(EncodePacket(action));
    ASSERT_TRUE(d.packet);
    EXPECT_TRUE(d.packet->IsKindOf(FW_RUNTIME_CLASS(KovaIRCAction)));
    EXPECT_TRUE(d.packet->IsKindOf(FW_RUNTIME_CLASS(KovaIRCPacket)));
    EXPECT_FALSE(d.packet->IsKindOf(FW_RUNTIME_CLASS(KovaIPGeom)));
    auto* arm = dynamic_cast<KovaIRCActionArm*>(d.packet.get());
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->ActionCode, 304);
    EXPECT_EQ(arm->Value, 7);
}

TEST(PacketCodec, AnUnknownClassIsReportedAndABatchStillDeliversTheRest) {
    // A packet payload starts with its class name. The number after it stands for a body that the
    // decoder cannot interpret, and it must not be reported as trailing bytes.
    PayloadWriter w;
    w.String("KovaIPFromTheFuture");
    w.U32(12345);
    DecodedPacket single = DecodePacket(w.Bytes());
    EXPECT_TRUE(single.unknownClass);
    EXPECT_EQ(single.className, CString("KovaIPFromTheFuture"));
    EXPECT_FALSE(single.packet);

    KovaInstMeasurementDone done;
    done.Result = 2;
    KovaIPTrackArm track;
    track.Recording = true;
    std::vector<uint8_t> batch = EncodePackets({&done, &track});
    // Splice an unknown class between the two: count 3, then its length-prefixed entry.
    PayloadReader r(batch);
    // Reads past the packet count to reach the length of the first entry.
    r.U32();
    const uint32_t firstLength = r.U32();
    std::vector<uint8_t> spliced;
    PayloadWriter s;
    s.U32(3);
    // Copies the first entry together with its length field, which starts after the four count
    // bytes. With a firstLength of 30, this takes 34 bytes from offset 4.
    s.Raw(batch.data() + 4, 4 + firstLength);
    s.U32(static_cast<uint32_t>(w.Size()));
    s.Raw(w.Bytes().data(), w.Size());
    // The second entry starts after the count, the first length and the first body: at offset 38
    // for a firstLength of 30. The rest of the batch follows unchanged.
    s.Raw(batch.data() + 8 + firstLength, batch.size() - 8 - firstLength);
    std::vector<DecodedPacket> packets = DecodePackets(s.Bytes());
    ASSERT_EQ(packets.size(), 3u);
    // The entries on both sides must keep their order and contents; the length prefix is what lets
    // the decoder step over the unknown one.
    EXPECT_EQ(dynamic_cast<KovaInstMeasurementDone*>(packets[0].packet.get())->Result, 2);
    EXPECT_TRUE(packets[1].unknownClass);
    EXPECT_TRUE(dynamic_cast<KovaIPTrackArm*>(packets[2].packet.get())->Recording);
}

TEST(PacketCodec, ANestedUnknownClassSkipsTheWholePacket) {
    PayloadWriter w;
    // Builds the outer packet by hand: class name, list count of one, then a length-prefixed inner
    // packet that consists of a class name alone.
    w.String("KovaHostGeometries");
    w.U32(1);
    PayloadWriter inner;
    inner.String("KovaIPGeomTorus");
    w.U32(static_cast<uint32_t>(inner.Size()));
    w.Raw(inner.Bytes().data(), inner.Size());
    DecodedPacket d = DecodePacket(w.Bytes());
    // A list with a missing geometry would mislead the receiver, so the result holds no outer
    // packet either.
    EXPECT_TRUE(d.unknownClass);
    EXPECT_FALSE(d.packet);
}

TEST(PacketCodec, ANestedPacketOfTheWrongBaseIsRefused) {
    KovaHostGeometries geometries;
    // The list type accepts any packet, so the wrong class can be put in here and has to be caught
    // by the base class check on decoding.
    geometries.Geometries.push_back(std::make_unique<KovaInstMeasurementDone>());
    EXPECT_THROW(DecodePacket(EncodePacket(geometries)), DecodeError);
}

TEST(PacketCodec, DeepNestingIsRefused) {
    // Geometries inside geometries cannot be built through the classes (the
    // list only takes geometries), so the bytes are made by hand.
    std::vector<uint8_t> payload;
    {
        // The innermost payload is a valid sphere, its class name followed by its fields, so that
        // nothing at the core is malformed.
        PayloadWriter w;
        w.String("KovaIPGeomSphere");
        KovaIPGeomSphere s;
        WireWriteVisitor writer(w);
        s.VisitFields(writer);
        payload = w.Take();
    }
    // Each pass wraps the payload in one more list packet, giving one level more than
    // kMaxPacketNesting. Raw copies the old payload into w before Take replaces it.
    for (int level = 0; level < kMaxPacketNesting + 1; ++level) {
        PayloadWriter w;
        w.String("KovaHostGeometries");
        w.U32(1);
        w.U32(static_cast<uint32_t>(payload.size()));
        w.Raw(payload.data(), payload.size());
        payload = w.Take();
    }
    // The inner levels name a class that is not a geometry, which is refused
    // too; either way the decoder must stop with an error, not recurse.
    EXPECT_THROW(DecodePacket(payload), DecodeError);
}

TEST(PacketCodec, AHugeRecordCountWithNothingBehindItIsRefused) {
    PayloadWriter w;
    w.String("KovaIPCloud");
    w.String("C");
    w.String("G");
    // The payload stops right after a count of 4294967295. The decoder has to compare the count
    // with the bytes left before it reserves room for the elements.
    w.U32(0xFFFFFFFFu);  // blocks
    EXPECT_THROW(DecodePacket(w.Bytes()), DecodeError);
}

TEST(PacketHelpers, CloudsFillBlocksAndStripesAndCountTheirPoints) {
    KovaIPCloud cloud;
    // Three points more than one block holds, so a second block must be opened while the total
    // still counts both.
    for (size_t i = 0; i < KovaIPCloud::kPointsPerBlock + 3; ++i) cloud.AddPoint({double(i), 0, 0});
    EXPECT_EQ(cloud.Blocks.size(), 2u);
    EXPECT_EQ(cloud.GetPointCount(), KovaIPCloud::kPointsPerBlock + 3);
    cloud.Empty();
    EXPECT_TRUE(cloud.IsEmpty());

    KovaIPScanStripeCloud stripes;
    EXPECT_FALSE(stripes.HasStripe());
    stripes.AddPoint(1, 2, 3);  // opens a stripe
    Transform frame;
    frame.SetTranslation(5, 0, 0);
    // Starts a second stripe with its own frame. The next two points go there, which gives two
    // stripes and three points in all.
    stripes.AddStripe(frame);
    stripes.AddPoint(4, 5, 6);
    stripes.AddPoint(7, 8, 9);
    EXPECT_EQ(stripes.Stripes.size(), 2u);
    EXPECT_EQ(stripes.GetPointCount(), 3u);
    EXPECT_EQ(stripes.Stripes[1].Frame.GetTranslation().x, 5);

    KovaIPMeasurement m;
    m.AddDataItem(KovaIPMeasDataCMM());
    // Emptying the original after the copy shows that the copy owns its data items.
    KovaIPMeasurement copy = m;
    m.ReleaseDataItems();
    EXPECT_EQ(m.GetDataItemCount(), 0);
    EXPECT_EQ(copy.GetDataItemCount(), 1);

    KovaHostGeometries g;
    g.Geometries.push_back(std::make_unique<KovaIPGeomSphere>());
    // The list holds unique_ptr elements, so copying the packet has to clone them. Clearing the
    // original destroys its sphere, and the copy must still have one.
    KovaHostGeometries g2 = g;
    g.Geometries.clear();
    ASSERT_EQ(g2.GetCount(), 1);
    EXPECT_TRUE(g2.GetAt(0)->IsKindOf(FW_RUNTIME_CLASS(KovaIPGeomSphere)));
    // An index past the end gives null instead of reading outside the list.
    EXPECT_EQ(g2.GetAt(1), nullptr);
}

TEST(PacketHelpers, AutoProximityElementsAreBoundsChecked) {
    KovaIPAutoMeasProximity p;
    // With one entry, index 1 is the first one past the end; -1 covers the negative side, which a
    // comparison with the size alone could miss.
    p.Entries.push_back({"T1", Vector(1, 2, 3), 4, 5.5});
    CString name;
    Vector point;
    int flag = 0;
    double value = 0;
    EXPECT_TRUE(p.GetElement(0, name, point, flag, value));
    EXPECT_EQ(name, CString("T1"));
    EXPECT_EQ(point.z, 3);
    EXPECT_FALSE(p.GetElement(1, name, point, flag, value));
    EXPECT_FALSE(p.GetElement(-1, name, point, flag, value));
}

// B alone has a tolerance of its own, 0.5; the general one is 0.1. At x = 1.04, C is 0.01 away and
// B 0.04, so the nearest is C, but a search in list order stops at B. With compensation, the
// radius is subtracted: 0.15 - 0.0625 = 0.0875, which is within 0.1. A point that is not finite
// gives no name and a distance of -1.
TEST(AutoProximity, ChecksFindTheTargetWithinItsThresholdAndReportTheNearestOnAMiss) {
    KovaIPAutoMeasProximity p;
    p.Tolerance1 = 0.1;
    p.Entries.push_back({"A", Vector(0, 0, 0), 1, 0.0});
    p.Entries.push_back({"B", Vector(1, 0, 0), 0, 0.5});
    p.Entries.push_back({"C", Vector(1.05, 0, 0), 0, 0.0});
    struct Case {
        const char* label;
        Vector point;
        double radius;
        bool compensate, ownTolerance, nearestOnly;
        bool hit;
        const char* name;
        double distance;
    };
    const Case cases[] = {
        {"on A", Vector(0, 0, 0.05), 0, false, false, true, true, "A", 0.05},
        {"radius brings A within", Vector(0, 0, 0.15), 0.0625, true, false, true, true, "A", 0.0875},
        {"without radius A is too far", Vector(0, 0, 0.15), 0.0625, false, false, true, false, "A", 0.15},
        {"nearest is C", Vector(1.04, 0, 0), 0, false, false, true, true, "C", 0.01},
        {"first in list order is B (own tolerance)", Vector(1.04, 0, 0), 0, false, true, false, true, "B", 0.04},
        {"miss reports the nearest", Vector(5, 0, 0), 0, false, false, true, false, "C", 3.95},
        {"not finite", Vector(std::nan(""), 0, 0), 0, false, false, true, false, "", -1},
    };
    for (const Case& c : cases) {
        CString name;
        double distance = 0, threshold = 0;
        Vector target, checked, offset, send, direction, fromChecked;
        bool flag = false;
        const bool hit = p.CheckPoint(c.point, c.radius, c.compensate, c.ownTolerance, c.nearestOnly, name, distance,
                                      threshold, target, checked, offset, send, flag, direction, fromChecked);
        EXPECT_EQ(hit, c.hit) << c.label;
        EXPECT_EQ(name, CString(c.name)) << c.label;
        EXPECT_NEAR(distance, c.distance, 1e-12) << c.label;
    }
    KovaIPAutoMeasProximity empty;
    // With no entries there is nothing to be near, so the answer is a miss whatever the options.
    EXPECT_FALSE(empty.Check(Vector(), 0, true, true, true).hit);
}

TEST(AutoProximity, AShankCheckSendsTheAxisPointNearestTheTarget) {
    KovaIPAutoMeasProximity p;
    p.Tolerance1 = 0.2;
    p.Entries.push_back({"T", Vector(0.1, 0, 5), 0, 0.0});
    // The axis runs along z through the two given points, and the target lies 0.1 beside it at z =
    // 5. The nearest axis point is (0, 0, 5), beyond both points, so the axis is treated as a line
    // and not as a segment. The distance is 0.1 less the radius 0.05, and the direction points
    // from the axis to the target.
    const auto r = p.CheckShank(Vector(0, 0, 0), Vector(0, 0, 2), 0.05, true, false, true);
    EXPECT_TRUE(r.hit);
    EXPECT_NEAR(r.distance, 0.05, 1e-12);
    EXPECT_NEAR(r.pointToSend.z, 5.0, 1e-12);
    EXPECT_NEAR(r.pointToSend.x, 0.0, 1e-12);
    EXPECT_NEAR(r.direction.x, 1.0, 1e-12);
}
