// The remote panel's messages: their stored form byte for byte, round trips
// of every class through a batch, and batches from a hostile peer.

#include "platform/archive/ArchiveTestBytes.h"
#include "platform/archive/ObjectList.h"
#include "tools/remote/BLOBMessage.h"
#include "tools/remote/RemoteCommand.h"
#include "tools/remote/StatusMessage.h"
#include "tools/remote/UIMessage.h"
#include "tools/remote/UIReplyMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using fw::testing::ByteBuilder;
using fw::testing::Bytes;
using Batch = std::vector<std::unique_ptr<CRemoteMessage>>;

// A serialisable class of the program that is no remote message.
class NotAMessage : public CObject {
    FW_DECLARE_SERIAL(NotAMessage)
public:
    void Serialize(CArchive& ar) override {
        int32_t v = 0;
        if (ar.IsStoring()) ar << v;
        else ar >> v;
    }
};
// Registering the class lets the archive find it by name, so the refusal tested below comes from
// its not being a CRemoteMessage.
FW_IMPLEMENT_SERIAL(NotAMessage, CObject, 0)

Bytes Write(const Batch& batch) {
    CArchive ar = CArchive::ForStoring();
    fw::WriteObjectList(ar, batch);
    return ar.GetBytes();
}

// Loads one batch. remaining, when given, receives the number of bytes left unread; it stays
// untouched if loading throws.
Batch Read(const Bytes& bytes, size_t* remaining = nullptr) {
    CArchive ar = CArchive::ForLoading(bytes);
    Batch batch;
    fw::ReadObjectList(ar, batch);
    if (remaining) *remaining = ar.GetRemaining();
    return batch;
}

// The CRemoteMessage part of a record.
ByteBuilder& Head(ByteBuilder& b, int kind) { return b.U8(0).I32(0).I32(kind); }

// Two pixels of 16 bits make a row of 4 bytes, so the two rows take exactly the 8 bytes given.
std::unique_ptr<CBitmap> TwoByTwo() {
    const uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    auto bitmap = std::make_unique<CBitmap>();
    EXPECT_TRUE(bitmap->CreateBitmap(2, 2, 1, 16, pixels, sizeof pixels));
    return bitmap;
}

TEST(RemoteMessages, UIMessageStoredForm) {
    Batch batch;
    auto m = std::make_unique<CUIMessage>(remote::kCreateControl, 1089);
    m->ControlKind = remote::kRemoteButton;
    m->Style = 0x50010000;
    m->Rect = RECT{4, 58, 25, 77};
    m->Text = "Point";
    batch.push_back(std::move(m));
    batch.push_back(std::make_unique<CUIMessage>(remote::kBeep, 0));

    ByteBuilder expected;
    expected.Count(2).NewClass("CUIMessage");
    // After the head come the control id, the control kind (2, a button), the style, the command
    // (1, create), the text, and the rectangle as left, top, right, bottom.
    Head(expected, 1).I32(1089).I32(2).U32(0x50010000).I32(1).Str("Point").I32(4).I32(58).I32(25).I32(77);
    // The second record names the class by its number (1).
    expected.U16(0x8001);
    // A beep fills in nothing but its command, 14, yet the record still carries every field: zeros
    // and an empty text for the rest.
    Head(expected, 1).I32(0).I32(0).U32(0).I32(14).Str("").I32(0).I32(0).I32(0).I32(0);
    EXPECT_EQ(Write(batch), expected.Get());
}

TEST(RemoteMessages, BitmapOfTwoByTwoCarriesEightBytesAfterItsHeader) {
    Batch batch;
    batch.push_back(std::make_unique<CBLOBMessage>(1175, TwoByTwo()));
    ByteBuilder expected;
    expected.Count(1).NewClass("CBLOBMessage");
    Head(expected, 4).I32(1175);
    // A zero int32, then planes 1, width 2, height 2, 4 bytes per row and 16 bits per pixel. No
    // byte count precedes the pixels: their number follows from height times row bytes, 2 * 4 = 8.
    expected.I32(0).U16(1).I32(2).I32(2).I32(4).U16(16);
    for (uint8_t p = 1; p <= 8; ++p) expected.U8(p);
    EXPECT_EQ(Write(batch), expected.Get());
}

TEST(RemoteMessages, EveryClassRoundTripsThroughOneBatch) {
    Batch batch;
    auto ui = std::make_unique<CUIMessage>(remote::kCreateControl, 1000);
    ui->ControlKind = remote::kRemoteEdit;
    ui->Style = 0x50810080;
    // The negative left edge shows that coordinates keep their sign.
    ui->Rect = RECT{-3, 7, 60, 19};
    ui->Text = "Gruppe \xC3\xA4";  // not only ASCII
    batch.push_back(std::move(ui));
    batch.push_back(std::make_unique<CUIReplyMessage>(remote::kGetCheck, 1060, "text", 1));
    // Both values use the top bit and the upper half, so a parameter cut to 32 bits on the way
    // would show.
    batch.push_back(std::make_unique<CRemoteCommand>(0xFEDCBA9876543210ull, 0x8000000000000001ull));
    batch.push_back(std::make_unique<CBLOBMessage>(1175, TwoByTwo()));
    batch.push_back(std::make_unique<CStatusMessage>("status"));
    batch.push_back(std::make_unique<CRemoteMessage>());
    const Bytes bytes = Write(batch);

    // Starts at a value other than 0, so the check below passes only if Read has set it.
    size_t remaining = 99;
    Batch back = Read(bytes, &remaining);
    EXPECT_EQ(remaining, 0u);
    // Stops the test here on a wrong count, since the code below indexes up to back[5].
    ASSERT_EQ(back.size(), 6u);

    auto* u = dynamic_cast<CUIMessage*>(back[0].get());
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->GetKind(), remote::kUIMessage);
    EXPECT_EQ(u->Command, remote::kCreateControl);
    EXPECT_EQ(u->ControlKind, remote::kRemoteEdit);
    EXPECT_EQ(u->ControlId, 1000);
    EXPECT_EQ(u->Style, 0x50810080u);
    EXPECT_EQ(u->Text, "Gruppe \xC3\xA4");
    EXPECT_EQ(u->Rect.left, -3);
    EXPECT_EQ(u->Rect.top, 7);
    EXPECT_EQ(u->Rect.right, 60);
    EXPECT_EQ(u->Rect.bottom, 19);

    auto* r = dynamic_cast<CUIReplyMessage*>(back[1].get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetKind(), remote::kUIReplyMessage);
    EXPECT_EQ(r->Command, remote::kGetCheck);
    EXPECT_EQ(r->ControlId, 1060);
    EXPECT_EQ(r->Value, 1);
    EXPECT_EQ(r->Text, "text");

    auto* c = dynamic_cast<CRemoteCommand*>(back[2].get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetKind(), remote::kCommandMessage);
    EXPECT_EQ(c->WParam, 0xFEDCBA9876543210ull);
    EXPECT_EQ(c->LParam, 0x8000000000000001ull);

    auto* b = dynamic_cast<CBLOBMessage*>(back[3].get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetKind(), remote::kBitmapMessage);
    EXPECT_EQ(b->ControlId, 1175);
    ASSERT_NE(b->Bitmap, nullptr);
    // The original bitmap was moved into the batch, so the comparison is by content with a freshly
    // made equal one.
    EXPECT_EQ(*b->Bitmap, *TwoByTwo());

    auto* s = dynamic_cast<CStatusMessage*>(back[4].get());
    ASSERT_NE(s, nullptr);
    // Status texts share kind 0 with the bare base class, so the class and not the kind tells the
    // two apart.
    EXPECT_EQ(s->GetKind(), remote::kNoMessageKind);
    EXPECT_EQ(s->Text, "status");

    // A dynamic_cast would accept derived classes too; comparing the runtime class demands exactly
    // the base.
    EXPECT_EQ(back[5]->GetRuntimeClass(), FW_RUNTIME_CLASS(CRemoteMessage));
    // And the batch stores again to the same bytes.
    EXPECT_EQ(Write(back), bytes);
}

// The default constructor must set the kind as well, because loading compares the stored kind with
// the one the new object already has.
TEST(RemoteMessages, NewUIMessageReadsBackWithKindOne) {
    Batch batch;
    batch.push_back(std::make_unique<CUIMessage>());
    Batch back = Read(Write(batch));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->GetKind(), 1);
}

TEST(RemoteMessages, SetCheckCarriesItsValueInTheStyleField) {
    Batch batch;
    auto m = std::make_unique<CUIMessage>(remote::kSetCheck, 1060);
    m->CheckValue = 1;
    m->Style = 0x1234;  // no meaning for this command; not sent
    batch.push_back(std::move(m));
    const Bytes bytes = Write(batch);
    ByteBuilder expected;
    expected.Count(1).NewClass("CUIMessage");
    // The 1 after the control kind is CheckValue, sitting where a create command has its style;
    // the 12 after it is the command. The 0x1234 appears nowhere.
    Head(expected, 1).I32(1060).I32(0).U32(1).I32(12).Str("").I32(0).I32(0).I32(0).I32(0);
    EXPECT_EQ(bytes, expected.Get());

    Batch back = Read(bytes);
    auto* u = dynamic_cast<CUIMessage*>(back.at(0).get());
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->CheckValue, 1);
    // The slot was read into CheckValue for this command, so Style keeps its initial 0.
    EXPECT_EQ(u->Style, 0u);
}

TEST(RemoteMessages, VersionByteAndReservedFieldAreReadWhateverTheyHold) {
    ByteBuilder b;
    // Version 7, reserved -5 and the valid kind 2, then wParam 3 and lParam 4. Only the kind is
    // checked; the odd version and reserved value must not stop the read.
    b.Count(1).NewClass("CRemoteCommand").U8(7).I32(-5).I32(2).I64(3).I64(4);
    Batch back = Read(b.Get());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->Reserved, -5);
    // The record names CRemoteCommand as its class, which is what makes the static_cast valid.
    EXPECT_EQ(static_cast<CRemoteCommand*>(back[0].get())->WParam, 3u);
}

// The exception leaves Write before it returns, so the caller gets no bytes of a half-written
// batch.
TEST(RemoteMessages, StoringABitmapMessageWithoutABitmapRaises) {
    Batch batch;
    batch.push_back(std::make_unique<CBLOBMessage>());
    EXPECT_THROW(Write(batch), CArchiveException);
}

// --- a hostile peer ----------------------------------------------------------------

// A bitmap record with the given header and `pixels` bytes of pixel data.
Bytes BitmapBatch(int32_t width, int32_t height, uint16_t planes, uint16_t bits, int32_t widthBytes, size_t pixels) {
    ByteBuilder b;
    b.Count(1).NewClass("CBLOBMessage");
    Head(b, 4).I32(1175).I32(0).U16(planes).I32(width).I32(height).I32(widthBytes).U16(bits);
    // The number of pixel bytes is independent of the header, so a case can declare more data than
    // it carries.
    for (size_t i = 0; i < pixels; ++i) b.U8(0xAA);
    return b.Get();
}

// Builds a batch of one record with a freely chosen class name, kind and schema; rest appends
// whatever follows the base part. This allows combinations that the message classes themselves
// would not store.
Bytes WithHead(const std::string& cls, int kind, const std::function<void(ByteBuilder&)>& rest, uint16_t schema = 0) {
    ByteBuilder b;
    b.Count(1).NewClass(cls, schema);
    Head(b, kind);
    rest(b);
    return b.Get();
}

void CommandFields(ByteBuilder& b) { b.I64(1).I64(2); }

// One malformed batch with the exact cause its refusal must carry; what names the case in a
// failure's trace.
struct HostileCase {
    const char* what;
    Bytes bytes;
    CArchiveException::Cause cause;
};

// Each case breaks one rule and is otherwise kept plausible, so that the expected cause points at
// that rule.
std::vector<HostileCase> HostileCases() {
    std::vector<HostileCase> cases;
    // The fields are a command's own, so only the kind is wrong: 1 where the class has 2.
    cases.push_back({"a command record that claims to be a UI message", WithHead("CRemoteCommand", 1, CommandFields),
                     CArchiveException::generic});
    cases.push_back({"a UI message record that claims to be a reply",
                     WithHead("CUIMessage", 3, [](ByteBuilder& b) { b.I32(4).I32(0).I32(1000).Str("x"); }),
                     CArchiveException::generic});
    // The base class has kind 0, so it cannot stand in for a command by carrying a 2.
    cases.push_back({"a bare base record with a kind", WithHead("CRemoteMessage", 2, [](ByteBuilder&) {}),
                     CArchiveException::generic});
    {
        // The class is registered and its record well formed, but a list of CRemoteMessage must
        // not accept it.
        ByteBuilder b;
        b.Count(1).NewClass("NotAMessage").I32(0);
        cases.push_back({"a program class that is no message", b.Get(), CArchiveException::badClass});
    }
    cases.push_back({"an unknown class", WithHead("CEvilMessage", 2, CommandFields), CArchiveException::badClass});
    // Class name, kind and fields are all valid; only schema 1 differs from the declared 0.
    cases.push_back({"another schema", WithHead("CRemoteCommand", 2, CommandFields, 1), CArchiveException::badSchema});
    {
        // Classes and objects share one numbering within a batch: the class takes 1 and its first
        // object 2. Accepting the back reference would put the same pointer into two unique_ptrs
        // and delete it twice.
        ByteBuilder b;
        b.Count(2).NewClass("CRemoteCommand");
        Head(b, 2).I64(1).I64(2);
        b.U16(0x0002);  // object 2 again: one message owned twice
        cases.push_back({"the same message twice", b.Get(), CArchiveException::badIndex});
    }
    {
        // Tag 0 stands for a null object. Refusing it means that code walking a loaded batch need
        // not test its elements for null.
        ByteBuilder b;
        b.Count(1).U16(0);
        cases.push_back({"a null element", b.Get(), CArchiveException::badIndex});
    }
    {
        // One whole record arrives where 60000 are announced, so the count alone must not be
        // believed.
        ByteBuilder b;
        b.Count(60000).NewClass("CStatusMessage");
        Head(b, 0).Str("a");
        cases.push_back({"a count beyond what arrived", b.Get(), CArchiveException::endOfFile});
    }
    // The prefix marks a wide text and widens its length field step by step to 32 bits. It then
    // announces 2147483647 characters, of which one follows.
    cases.push_back({"a text longer than what arrived", WithHead("CStatusMessage", 0, [](ByteBuilder& b) {
                         b.U8(0xFF).U16(0xFFFE).U8(0xFF).U16(0xFFFF).U32(0x7FFFFFFF).U16('a');
                     }),
                     CArchiveException::endOfFile});
    cases.push_back({"a bitmap of width 0", BitmapBatch(0, 2, 1, 16, 4, 8), CArchiveException::generic});
    cases.push_back({"a bitmap of negative height", BitmapBatch(2, -2, 1, 16, 4, 8), CArchiveException::generic});
    // Row length and pixel data agree with the width, so the size limit alone refuses it; a width
    // of 4096 passes that limit in the last case.
    cases.push_back({"a bitmap wider than any", BitmapBatch(5000, 1, 1, 8, 5000, 5000), CArchiveException::generic});
    cases.push_back({"a bitmap of two planes", BitmapBatch(2, 2, 2, 16, 4, 8), CArchiveException::generic});
    cases.push_back({"a bitmap of 7 bits per pixel", BitmapBatch(2, 2, 1, 7, 4, 8), CArchiveException::generic});
    // Two pixels of 32 bits need 8 bytes, but the row declares 4.
    cases.push_back({"rows shorter than the width needs", BitmapBatch(2, 2, 1, 32, 4, 8), CArchiveException::generic});
    // Two such rows come to 4294967294 bytes, more than a signed 32-bit size can hold.
    cases.push_back({"rows absurdly long", BitmapBatch(2, 2, 1, 16, 0x7FFFFFFF, 8), CArchiveException::generic});
    // The header is valid: 4096 pixels of 4 bytes make rows of 16384. It asks for 67108864 bytes
    // and 8 are there, so the cause is endOfFile and not generic.
    cases.push_back({"pixel data beyond what arrived", BitmapBatch(4096, 4096, 1, 32, 16384, 8),
                     CArchiveException::endOfFile});
    return cases;
}

TEST(RemoteMessages, HostileBatchesAreRefusedWithTheirCause) {
    for (const HostileCase& c : HostileCases()) {
        SCOPED_TRACE(c.what);
        try {
            Read(c.bytes);
            // Reached only when Read did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.GetCause(), c.cause) << e.what();
        }
    }
}

// Batches have no length prefix, so a receiver learns that one is incomplete only from endOfFile.
// Any other cause for a cut batch would make a slow transfer look malformed.
TEST(RemoteMessages, EveryCutOfAValidBatchRunsOutOfBytes) {
    Batch batch;
    auto ui = std::make_unique<CUIMessage>(remote::kCreateControl, 1000);
    ui->Text = "abc";
    batch.push_back(std::move(ui));
    batch.push_back(std::make_unique<CBLOBMessage>(1175, TwoByTwo()));
    batch.push_back(std::make_unique<CUIReplyMessage>(remote::kGetText, 1000, "xyz"));
    const Bytes bytes = Write(batch);
    // Runs from no bytes at all to one byte short; the full length is left out because it is
    // valid. The three classes put cuts inside class names, texts, numbers and pixel data.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        const Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        try {
            Read(part);
            ADD_FAILURE() << "a cut batch was accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.GetCause(), CArchiveException::endOfFile);
        }
    }
}

}  // namespace
