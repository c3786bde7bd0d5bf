#include "platform/archive/CArchive.h"
#include "platform/archive/CObject.h"
#include "platform/archive/ObjectList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Every test object counts itself, so a test can see that a failed load
// deleted whatever it had created (ASan's leak check sees it too, at exit).
int g_live = 0;

class Counted : public CObject {
public:
    Counted() { ++g_live; }
    Counted(const Counted& other) : CObject(other) { ++g_live; }
    ~Counted() override { --g_live; }
};

class TestPoint : public Counted {
    FW_DECLARE_SERIAL(TestPoint)
public:
    TestPoint() = default;
    TestPoint(double x, double y, double z) : x(x), y(y), z(z) {}
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) ar << x << y << z;
        else ar >> x >> y >> z;
    }
    double x = 0, y = 0, z = 0;
};
FW_IMPLEMENT_SERIAL(TestPoint, CObject, 1)

class TestLabeledPoint : public TestPoint {
    FW_DECLARE_SERIAL(TestLabeledPoint)
public:
    void Serialize(CArchive& ar) override {
        TestPoint::Serialize(ar);
        if (ar.IsStoring()) {
            ar << label;
        } else {
            schemaSeen = ar.GetObjectSchema();
            ar >> label;
        }
    }
    CString label;
    UINT schemaSeen = 0;
};
FW_IMPLEMENT_SERIAL(TestLabeledPoint, TestPoint, 2)

class TestShape : public Counted {
    FW_DECLARE_SERIAL(TestShape)
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) ar << sides;
        else ar >> sides;
    }
    int sides = 3;
};
FW_IMPLEMENT_SERIAL(TestShape, CObject, 0)

// Has a run-time class but cannot be created from an archive.
class TestDynamicOnly : public Counted {
    FW_DECLARE_DYNAMIC(TestDynamicOnly)
};
FW_IMPLEMENT_DYNAMIC(TestDynamicOnly, CObject)

// A group owns its points as a list, holds a shared reference to one of
// them, and carries strings and a version byte: the shapes data classes use.
class TestGroup : public Counted {
    FW_DECLARE_SERIAL(TestGroup)
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << static_cast<BYTE>(0) << name;
            fw::SerializeObjectList(ar, points);
            ar << static_cast<const CObject*>(favourite) << notes;
        } else {
            BYTE version = 0;
            ar >> version >> name;
            fw::SerializeObjectList(ar, points);
            schemaAfterList = ar.GetObjectSchema();
            ar >> favourite >> notes;
        }
    }
    CString name;
    std::vector<std::unique_ptr<TestPoint>> points;
    TestPoint* favourite = nullptr;  // one of points, not owned
    CStringArray notes;
    UINT schemaAfterList = 0;
};
FW_IMPLEMENT_SERIAL(TestGroup, CObject, 3)

// A class that may contain itself, for the nesting limit.
class TestNode : public Counted {
    FW_DECLARE_SERIAL(TestNode)
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) ar << child;
        else ar >> child;
    }
    std::unique_ptr<TestNode> child;
};
FW_IMPLEMENT_SERIAL(TestNode, CObject, 0)

// Builds stored bytes by hand for the malformed cases.
struct Writer {
    Bytes bytes;
    Writer& U16(uint16_t v) { return Raw({static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}); }
    Writer& U32(uint32_t v) { return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16)); }
    Writer& Raw(std::initializer_list<uint8_t> b) { bytes.insert(bytes.end(), b); return *this; }
    Writer& Doubles(double a, double b, double c) {
        CArchive ar = CArchive::ForStoring();
        ar << a << b << c;
        bytes.insert(bytes.end(), ar.GetBytes().begin(), ar.GetBytes().end());
        return *this;
    }
    Writer& NewClass(uint16_t schema, const std::string& name) {
        U16(0xFFFF).U16(schema).U16(static_cast<uint16_t>(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        return *this;
    }
};

CArchiveException::Cause CauseOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CArchiveException& e) {
        return e.GetCause();
    }
    return CArchiveException::none;
}

TEST(CObject, RuntimeClassesFormTheDeclaredChain) {
    const CRuntimeClass* labeled = FW_RUNTIME_CLASS(TestLabeledPoint);
    EXPECT_STREQ(labeled->m_lpszClassName, "TestLabeledPoint");
    EXPECT_EQ(labeled->m_wSchema, 2);
    EXPECT_TRUE(labeled->IsDerivedFrom(FW_RUNTIME_CLASS(TestPoint)));
    EXPECT_TRUE(labeled->IsDerivedFrom(FW_RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(FW_RUNTIME_CLASS(TestPoint)->IsDerivedFrom(labeled));
    EXPECT_EQ(CRuntimeClass::FromName("TestLabeledPoint"), labeled);
    EXPECT_EQ(CRuntimeClass::FromName("TestDynamicOnly"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), nullptr);
    EXPECT_EQ(FW_RUNTIME_CLASS(CObject)->CreateObject(), nullptr);

    std::unique_ptr<CObject> created(labeled->CreateObject());
    EXPECT_EQ(created->GetRuntimeClass(), labeled);
    EXPECT_TRUE(created->IsKindOf(FW_RUNTIME_CLASS(TestPoint)));
    EXPECT_FALSE(created->IsKindOf(FW_RUNTIME_CLASS(TestShape)));
    EXPECT_FALSE(TestDynamicOnly().IsSerializable());
}

TEST(CObject, RecordsHaveTheirExactFormAndReadBackShared) {
    TestPoint p1(1, 2, 3), p2(4, 5, 6);
    TestLabeledPoint labeled;
    labeled.label = "L";
    CArchive out = CArchive::ForStoring();
    out << nullptr << &p1 << &p2 << &p1 << &labeled;

    // Numbers: class TestPoint 1, p1 2, p2 3, class TestLabeledPoint 4, labeled 5.
    Writer expected;
    expected.U16(0)
        .NewClass(1, "TestPoint").Doubles(1, 2, 3)
        .U16(0x8001).Doubles(4, 5, 6)
        .U16(0x0002)
        .NewClass(2, "TestLabeledPoint").Doubles(0, 0, 0).Raw({0xFF, 0xFE, 0xFF, 0x01, 'L', 0x00});
    EXPECT_EQ(out.GetBytes(), expected.bytes);

    CArchive in = CArchive::ForLoading(out.GetBytes());
    EXPECT_EQ(in.GetObjectSchema(), CArchive::kNoSchema);
    TestPoint* nothing = &p1;
    std::unique_ptr<TestPoint> r1, r2;
    TestPoint* again = nullptr;
    std::unique_ptr<TestPoint> r3;
    in >> nothing >> r1 >> r2 >> again >> r3;
    EXPECT_EQ(nothing, nullptr);
    EXPECT_EQ(again, r1.get());
    EXPECT_EQ(r2->x, 4);
    auto* labeledBack = dynamic_cast<TestLabeledPoint*>(r3.get());
    ASSERT_NE(labeledBack, nullptr);
    EXPECT_EQ(labeledBack->label, "L");
    EXPECT_EQ(labeledBack->schemaSeen, 2u);
    EXPECT_EQ(in.GetObjectSchema(), CArchive::kNoSchema);
    EXPECT_EQ(in.GetRemaining(), 0u);

    CArchive rewritten = CArchive::ForStoring();
    rewritten << static_cast<const CObject*>(nullptr) << r1 << r2 << again << r3;
    EXPECT_EQ(rewritten.GetBytes(), out.GetBytes());
}

TEST(CObject, GroupWithListSharedReferenceAndStringsRoundTripsByteForByte) {
    TestGroup group;
    group.name = "Main";
    group.points.push_back(std::make_unique<TestPoint>(1, 0, 0));
    auto labeled = std::make_unique<TestLabeledPoint>();
    labeled->label = "tip";
    group.points.push_back(std::move(labeled));
    group.points.push_back(std::make_unique<TestPoint>(3, 0, 0));
    group.favourite = group.points[1].get();
    group.notes.Add("note");

    CArchive out = CArchive::ForStoring();
    out.WriteObject(&group);
    CArchive in = CArchive::ForLoading(out.GetBytes());
    std::unique_ptr<TestGroup> back = in.ReadOwned<TestGroup>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name, "Main");
    ASSERT_EQ(back->points.size(), 3u);
    EXPECT_EQ(back->points[2]->x, 3);
    EXPECT_EQ(back->favourite, back->points[1].get());
    EXPECT_EQ(back->notes, group.notes);
    EXPECT_EQ(back->schemaAfterList, 3u);  // the group's again after its elements

    CArchive rewritten = CArchive::ForStoring();
    rewritten.WriteObject(back.get());
    EXPECT_EQ(rewritten.GetBytes(), out.GetBytes());
}

TEST(CObject, NumbersFrom0x7FFFOnUseTheWideForm) {
    std::vector<std::unique_ptr<CObject>> objects;
    CArchive out = CArchive::ForStoring();
    // Class TestPoint is number 1; its objects take 2 up to 0x7FFE.
    for (uint32_t n = 2; n <= 0x7FFE; ++n) {
        objects.push_back(std::make_unique<TestPoint>());
        out.WriteObject(objects.back().get());
    }
    auto mark = [&] { return out.GetBytes().size(); };
    const CObject* wideObject = objects.emplace_back(std::make_unique<TestPoint>()).get();
    out.WriteObject(wideObject);                    // number 0x7FFF
    const size_t backReferenceAt = mark();
    out.WriteObject(wideObject);
    const CObject* shape = objects.emplace_back(std::make_unique<TestShape>()).get();
    out.WriteObject(shape);                         // class 0x8000, object 0x8001
    const size_t classReferenceAt = mark();
    out.WriteObject(objects.emplace_back(std::make_unique<TestShape>()).get());  // 0x8002

    const Bytes& bytes = out.GetBytes();
    EXPECT_EQ(Bytes(bytes.begin() + backReferenceAt - 24 - 2, bytes.begin() + backReferenceAt - 24),
              (Bytes{0x01, 0x80}));  // the 0x7FFF object's own record still names class 1 narrowly
    EXPECT_EQ(Bytes(bytes.begin() + backReferenceAt, bytes.begin() + backReferenceAt + 6),
              (Bytes{0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00}));
    EXPECT_EQ(Bytes(bytes.begin() + classReferenceAt, bytes.begin() + classReferenceAt + 6),
              (Bytes{0xFF, 0x7F, 0x00, 0x80, 0x00, 0x80}));

    CArchive in = CArchive::ForLoading(bytes);
    std::vector<std::unique_ptr<CObject>> read;
    for (uint32_t n = 2; n <= 0x7FFF; ++n) read.emplace_back(in.ReadOwned<CObject>());
    EXPECT_EQ(in.ReadObject(FW_RUNTIME_CLASS(TestPoint)), read.back().get());
    read.emplace_back(in.ReadOwned<TestShape>());
    read.emplace_back(in.ReadOwned<TestShape>());
    EXPECT_EQ(in.GetRemaining(), 0u);

    CArchive rewritten = CArchive::ForStoring();
    for (size_t k = 0; k < read.size(); ++k) {
        rewritten.WriteObject(read[k].get());
        if (k + 1 == 0x7FFE) rewritten.WriteObject(read[k].get());
    }
    EXPECT_EQ(rewritten.GetBytes(), bytes);
}

TEST(CObject, MalformedRecordsAreRefusedWithoutCreatingOrLeaking) {
    const int liveBefore = g_live;
    struct Case {
        const char* what;
        Bytes stored;
        const CRuntimeClass* expected;  // of the last record; earlier ones are read as CObject
        int recordsBefore;
        CArchiveException::Cause cause;
    };
    const CRuntimeClass* point = FW_RUNTIME_CLASS(TestPoint);
    const Bytes onePoint = Writer().NewClass(1, "TestPoint").Doubles(1, 2, 3).bytes;
    auto after = [](Bytes head, const Writer& tail) {
        head.insert(head.end(), tail.bytes.begin(), tail.bytes.end());
        return head;
    };
    const Case cases[] = {
        {"unknown class", Writer().NewClass(0, "Bogus").Doubles(0, 0, 0).bytes, point, 0, CArchiveException::badClass},
        {"class not creatable", Writer().NewClass(0xFFFF, "CObject").bytes, FW_RUNTIME_CLASS(CObject), 0, CArchiveException::badClass},
        {"dynamic-only class", Writer().NewClass(0xFFFF, "TestDynamicOnly").bytes, FW_RUNTIME_CLASS(CObject), 0, CArchiveException::badClass},
        {"name with a zero inside", Writer().NewClass(1, std::string("TestPoint\0x", 11)).Doubles(0, 0, 0).bytes, point, 0, CArchiveException::badClass},
        {"class not the expected one", Writer().NewClass(0, "TestShape").U32(4).bytes, point, 0, CArchiveException::badClass},
        {"base where a derived class is expected", onePoint, FW_RUNTIME_CLASS(TestLabeledPoint), 0, CArchiveException::badClass},
        {"schema not the registered one", Writer().NewClass(7, "TestPoint").Doubles(0, 0, 0).bytes, point, 0, CArchiveException::badSchema},
        {"object number not assigned", Writer().U16(0x0005).bytes, point, 0, CArchiveException::badIndex},
        {"class number not assigned", Writer().U16(0x8005).Doubles(0, 0, 0).bytes, point, 0, CArchiveException::badIndex},
        {"wide number not assigned", Writer().U16(0x7FFF).U32(0x80001000).bytes, point, 0, CArchiveException::badIndex},
        {"wide number 0", Writer().U16(0x7FFF).U32(0).bytes, point, 0, CArchiveException::badIndex},
        {"class number 0", Writer().U16(0x8000).Doubles(0, 0, 0).bytes, point, 0, CArchiveException::badIndex},
        {"wide class number 0", Writer().U16(0x7FFF).U32(0x80000000).bytes, point, 0, CArchiveException::badIndex},
        {"object number naming a class", after(onePoint, Writer().U16(0x0001)), point, 1, CArchiveException::badIndex},
        {"class number naming an object", after(onePoint, Writer().U16(0x8002).Doubles(0, 0, 0)), point, 1, CArchiveException::badIndex},
        {"reference to an object of another class",
         after(Writer().NewClass(0, "TestShape").U32(4).bytes, Writer().U16(0x0002)), point, 1, CArchiveException::badClass},
        {"class name cut", Writer().U16(0xFFFF).U16(1).U16(9).Raw({'T', 'e', 's', 't'}).bytes, point, 0, CArchiveException::endOfFile},
        {"fields cut", Writer().NewClass(1, "TestPoint").Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).bytes, point, 0, CArchiveException::endOfFile},
        {"tag cut", Writer().Raw({0x01}).bytes, point, 0, CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<CObject>> owned;
        CArchive in = CArchive::ForLoading(c.stored);
        for (int k = 0; k < c.recordsBefore; ++k) owned.emplace_back(in.ReadOwned<CObject>());
        const int liveBeforeRecord = g_live;
        EXPECT_EQ(CauseOf([&] { in.ReadObject(c.expected); }), c.cause);
        EXPECT_EQ(g_live, liveBeforeRecord);
        // Spent: nothing more comes out of this archive.
        EXPECT_EQ(CauseOf([&] { in.ReadObject(FW_RUNTIME_CLASS(CObject)); }), CArchiveException::generic);
    }
    EXPECT_EQ(g_live, liveBefore);
}

TEST(CObject, OwnedReadsRefuseSharedReferencesAndNullElements) {
    TestPoint a(1, 1, 1);
    const int liveBefore = g_live;
    CArchive shared = CArchive::ForStoring();
    shared.WriteCount(2);
    shared << &a << &a;
    CArchive withNull = CArchive::ForStoring();
    withNull.WriteCount(2);
    withNull << &a << static_cast<const CObject*>(nullptr);

    for (const CArchive* source : {&shared, &withNull}) {
        CArchive in = CArchive::ForLoading(source->GetBytes());
        std::vector<std::unique_ptr<TestPoint>> list;
        list.push_back(std::make_unique<TestPoint>(9, 9, 9));
        EXPECT_EQ(CauseOf([&] { fw::ReadObjectList(in, list); }), CArchiveException::badIndex);
        ASSERT_EQ(list.size(), 1u);  // left as it was
        EXPECT_EQ(list[0]->x, 9);
    }
    CArchive single = CArchive::ForLoading(Bytes(shared.GetBytes().begin() + 2, shared.GetBytes().end()));
    std::unique_ptr<TestPoint> first = single.ReadOwned<TestPoint>();
    EXPECT_EQ(CauseOf([&] { single.ReadOwned<TestPoint>(); }), CArchiveException::badIndex);
    first.reset();
    EXPECT_EQ(g_live, liveBefore);
}

TEST(CObject, StoringRefusesWhatCannotBeReadBack) {
    TestDynamicOnly dynamicOnly;
    CArchive out = CArchive::ForStoring();
    EXPECT_EQ(CauseOf([&] { out.WriteObject(&dynamicOnly); }), CArchiveException::badClass);
    EXPECT_EQ(CauseOf([&] { out << 1; }), CArchiveException::generic);  // spent

    std::vector<std::unique_ptr<TestPoint>> withHole;
    withHole.push_back(nullptr);
    CArchive list = CArchive::ForStoring();
    EXPECT_EQ(CauseOf([&] { fw::WriteObjectList(list, withHole); }), CArchiveException::generic);
    EXPECT_TRUE(list.GetBytes().empty());
}

TEST(CObject, NestingBeyondTheLimitIsRefused) {
    const int liveBefore = g_live;
    auto chain = [](int depth) {
        auto root = std::make_unique<TestNode>();
        TestNode* last = root.get();
        for (int k = 1; k < depth; ++k) last = (last->child = std::make_unique<TestNode>()).get();
        CArchive out = CArchive::ForStoring();
        out << root;
        return out.GetBytes();
    };
    CArchive deepest = CArchive::ForLoading(chain(CArchive::kMaxObjectDepth));
    std::unique_ptr<TestNode> root;
    deepest >> root;
    ASSERT_NE(root, nullptr);
    root.reset();

    CArchive tooDeep = CArchive::ForLoading(chain(CArchive::kMaxObjectDepth + 1));
    EXPECT_EQ(CauseOf([&] { tooDeep >> root; }), CArchiveException::generic);
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(g_live, liveBefore);
}

TEST(CObject, TruncationAtEveryLengthRaisesTheArchiveError) {
    TestGroup group;
    group.name = "Group name";
    group.points.push_back(std::make_unique<TestPoint>(1, 2, 3));
    auto labeled = std::make_unique<TestLabeledPoint>();
    labeled->label = "a label";
    group.points.push_back(std::move(labeled));
    group.points.push_back(std::make_unique<TestPoint>(4, 5, 6));
    group.favourite = group.points[0].get();
    group.notes.Add("first");
    group.notes.Add("second");
    CArchive out = CArchive::ForStoring();
    out << 42 << CString("header");
    out.WriteObject(&group);
    out.WriteCount(0);
    const Bytes& full = out.GetBytes();

    auto readAll = [](CArchive& in) {
        int number = 0;
        CString header;
        in >> number >> header;
        std::unique_ptr<TestGroup> back = in.ReadOwned<TestGroup>();
        in.ReadCount(1);
        return back;
    };
    const int liveBefore = g_live;
    for (size_t length = 0; length < full.size(); ++length) {
        SCOPED_TRACE(length);
        CArchive in = CArchive::ForLoading(Bytes(full.begin(), full.begin() + length));
        EXPECT_EQ(CauseOf([&] { readAll(in); }), CArchiveException::endOfFile);
        EXPECT_EQ(g_live, liveBefore);
    }
    CArchive in = CArchive::ForLoading(full);
    EXPECT_EQ(readAll(in)->points.size(), 3u);
}

}  // namespace
