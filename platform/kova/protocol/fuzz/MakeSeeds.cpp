// Writes seed inputs for HostProtocolFuzz: one frame of each session message,
// a default packet of every class, a measurement with points and a batch.
// Each file starts with the chunk-size byte the fuzz target reads first.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/kova/protocol/Frame.h"
#include "platform/kova/protocol/KovaIPMeasurement.h"
#include "platform/kova/protocol/PacketCodec.h"
#include "platform/kova/protocol/SessionMessages.h"

using namespace kova::protocol;

namespace {

// Numbers the files across all calls, giving seed-0, seed-1 and so on, and serves as the total
// printed at the end.
int written = 0;

// Puts the chunk byte ahead of the frame. The fuzz target adds 1 to it, so 255 feeds pieces of 256
// bytes, 3 feeds pieces of 4, and 0 feeds single bytes.
void Write(const std::string& folder, const std::vector<uint8_t>& frame, uint8_t chunk) {
    std::vector<uint8_t> bytes{chunk};
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    const std::string path = folder + "/seed-" + std::to_string(written++);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-seeds <folder>\n");
        return 1;
    }
    // The folder must already exist, since fopen creates files but not directories.
    const std::string folder = argv[1];
    HelloMessage hello;
    hello.instrumentName = "Arm 1";
    Write(folder, EncodeMessageFrame(hello), 255);
    WelcomeMessage welcome;
    welcome.accepted = true;
    Write(folder, EncodeMessageFrame(welcome), 3);
    Write(folder, EncodeMessageFrame(ActivateMessage()), 255);
    ConfigurationMessage config;
    config.typeText = "Multi-Gage";
    Write(folder, EncodeMessageFrame(config), 7);
    // Chunk byte 0 makes the frame decoder resume after every single byte.
    Write(folder, EncodeMessageFrame(HeartbeatMessage()), 0);
    Write(folder, EncodeMessageFrame(GoodbyeMessage()), 255);
    BrowseReplyMessage reply;
    reply.instruments = {{1, "Arm 1", 117}, {2, "Arm 2", 118}};
    Write(folder, EncodeMessageFrame(reply), 255);
    // Driven by the class list, so a class added to PacketClasses gets its seed without a change
    // here.
    for (const CRuntimeClass* cls : PacketClasses()) {
        std::unique_ptr<KovaPacket> p = CreatePacket(cls->m_lpszClassName);
        Write(folder, EncodeFrame(MessageKind::Packet, EncodePacket(*p)), 255);
    }
    KovaIPMeasurement m;
    m.Notes.Add("note");
    KovaIPMeasDataCMM item;
    item.JointAngles = GenVec(7);
    // Two entries take the list decoding past its first element.
    m.AddDataItem(item);
    m.AddDataItem(item);
    Write(folder, EncodeFrame(MessageKind::Packet, EncodePacket(m)), 16);
    // The batch holds two different classes, and the item that is nested inside m also appears on
    // its own.
    Write(folder, EncodeFrame(MessageKind::Packets, EncodePackets({&m, &item})), 255);
    std::printf("%d seeds in %s\n", written, folder.c_str());
    return 0;
}
