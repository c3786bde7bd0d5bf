// Writes one well-formed message per decoder into a folder, as the fuzzer's
// starting corpus: mutations of valid messages reach far deeper than random bytes.

#include <cstdio>
#include <string>

#include "devices/rds/ArmDataRecord.h"
#include "devices/rds/Chunk.h"
#include "devices/rds/ConnectionConfig.h"
#include "devices/rds/DisplayRecords.h"
#include "devices/rds/Entry2232.h"
#include "devices/rds/EventRecords.h"
#include "devices/rds/ParameterRecords.h"
#include "devices/rds/Payload1100.h"
#include "devices/rds/Payload2202.h"
#include "devices/rds/Payload2206.h"
#include "devices/rds/Payload2215.h"
#include "devices/rds/Payload2218.h"
#include "devices/rds/Registration.h"
#include "devices/rds/Reply2081.h"
#include "devices/rds/ReplyRecords.h"
#include "devices/rds/RequestPayloads.h"
#include "devices/rds/RequestRecords.h"
#include "devices/rds/ScanRecords.h"

using namespace Rds::Api;

namespace {

// Set once in main, before the first Write, which puts it in front of each file name.
std::string folder;

// Does not create the folder: a file that cannot be opened is skipped, and main still returns 0.
void Write(const char* name, const Bytes& bytes) {
    const std::string path = folder + "/" + name;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// Only id and param1 vary in the header. param2, where replies carry their return code, stays 0.
void Incoming(const char* name, int32_t id, const Bytes& payload, int32_t param1 = 0) {
    Write(name, BuildIncomingMessage(sRDSChunk{id, param1, 0, 0, {}}, payload));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    folder = argv[1];

    ArmStatusRecord status;
    status.SetArmName(u"Arm");
    status.SetConnectionState(2);
    status.SetStateText(u"ok");
    Incoming("1000", 1000, status.Encode());
    ProbeRecord probe;
    probe.SetName(u"Ball 6mm");
    probe.SetDiameter(6);
    Incoming("1001", 1001, probe.Encode());
    // Two records, so that the decoder has to step from one to the next.
    Incoming("2010", 2010, EncodeProbeList({probe, probe}));
    TooLOKRecord tool;
    tool.SetPartName(u"Part");
    Incoming("1006", 1006, tool.Encode());
    Incoming("1009", 1009, Event1009Record{}.Encode());
    ArmDataRecord position;
    position.SetStatusFlags(ArmDataRecord::TriggeredPositionFlag);
    Incoming("1002", 1002, position.Encode());
    Incoming("1008", 1008, EncodeScanLine({}, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}));
    Incoming("1011", 1011, EncodeScanLineEx({}, {{1, 2, 3, 4, 5, 6, 7}}));
    Incoming("1010", 1010, EncodeScanPoints({}, {{1, 2, 3}, {4, 5, 10000}}));
    const Bytes frame = {1, 2, 3, 4};
    // The decode target checks that the frame and 264 further bytes fit in the payload; with this
    // four-byte frame that makes at least 268.
    Incoming("1020", 1020, EncodeCameraFrame({}, frame));
    Incoming("1100", 1100, Serialize1100Payload({1, 2, 3, 4, u"text"}));
    Incoming("2202", 2202, Serialize2202Payload({{{1, u"a"}, {2, u"b"}}}));
    Incoming("2208", 2208, SerializeConnectionConfig({0, 4, 1, 2, u"192.0.2.1"}));
    Incoming("2215", 2215, Serialize2215Payload({1, 2, 3, u"a", 4, 5, 6, {{7, 8, 9, u"b"}}}));
    Incoming("2218", 2218, Serialize2218Payload({1, 2, 3, 4}));
    Entry2232 entry;
    entry.leading = 1;
    entry.text1 = u"one";
    // The nested lists are filled on purpose: a sub-item with two pairs, and below it an item with
    // a sub-item of its own, so that inner counts occur in the seed.
    entry.subItems = {SubItem2232{1, 2, {}, 3, 4, {{1, 2}, {3, 4}}, 5}};
    entry.items = {Item2232{1, 1, 2, 3, 4, u"item", {SubItem2232{}}, 6}};
    Incoming("2232", 2232, Serialize2232Payload(entry));
    // 2225 carries the same list as 2216, hence that serializer. The second entry is a default
    // one, next to the filled one.
    Incoming("2225", 2225, Serialize2216Payload({entry, Entry2232{}}));
    Incoming("2081", 2081, Serialize2081Payload(u"7.1"));
    Incoming("2206", 2206, Serialize2206Payload({{Item2206{1, 2, 3, 4, 5, 6, 7, 8, 9, u"x"}}}));
    // Parentheses, not braces: a count and a fill value, so 558 zero bytes.
    Incoming("2080", 2080, Bytes(558, 0));
    Incoming("2009", 2009, Bytes(520, 0));
    Incoming("2004", 2004, EncodeReplyWord(5));
    Incoming("2220", 2220, EncodeReplyFlag(true));
    // Two seeds share message id 2015, because the parameter id in the head decides how the value
    // after it is decoded: once as text, once as a list.
    ParameterReplyHead head;
    head.SetParameterId(2015);
    Incoming("2015-text", 2015, EncodeParameterReply(head, EncodeParameterText(u"7.2")));
    head.SetParameterId(2000);
    Incoming("2015-list", 2015, EncodeParameterReply(head, EncodeParameterList({{1, u"Fine"}, {2, u"Fast"}})));
    // These are requests the client sends, yet they are wrapped as incoming messages, since the
    // decode target picks its decoder by the id of an incoming header.
    Incoming("2203", 2203, SerializeRequest2203Payload({u"job"}));
    Incoming("2214", 2214, SerializeRequest2214Payload({1, 2.5}));
    Incoming("2204", 2204, SerializeRequest2204Payload({1, 2, 3, true, u"n"}));
    Incoming("1022", 1022, SerializeRequest1022Payload(MakePayload1022(1700000000, "x")));
    Incoming("2002", 2002, EncodeBeepRequest(BeepRequest::Tone(900, 100, 50, 0)));
    Incoming("2007", 2007, EncodeRequest2007Record({1, u"text"}));
    Display::DisplayInfo info;
    info.words = {1, 2, 3};
    Incoming("2067", 2067, Display::SerializeDisplayInfo(info));
    Display::DisplayPage page;
    // The resized lists hold default elements; their counts are kept small but above zero, so that
    // each of these lists has an element to decode.
    page.elements10.resize(1);
    page.texts.push_back(Display::TextElement{0, 1, {{10, 20, 0}}, {{128, 10, 0}}, {{255, 255, 255, 0}}, u"P1"});
    page.elements13First.resize(2);
    page.elements13Second.resize(1);
    page.elements12.resize(1);
    Incoming("2066", 2066, Display::SerializeDisplayPage(page));
    Incoming("2065", 2065, Display::SerializeNameAndText({u"Kova", u"Hello"}));
    // Already a whole outgoing message, so it bypasses Incoming. The decode target tries its input
    // as an outgoing message first and then reads the registration in it.
    Write("register", BuildRegistrationMessage(0, 0x1234, StartConfig{true, 0, {}}, TimeStamp{2024, 1, 0, 2, 3, 4}));
    return 0;
}
