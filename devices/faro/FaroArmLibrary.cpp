#include "devices/faro/FaroArmLibrary.h"

#include <cstdio>
#include <cstring>

namespace faro {

FaroArmLink g_faroArm;

namespace {

constexpr size_t kWindowAt = 8;
constexpr size_t kCallbackAt = 272;
constexpr size_t kSerialAt = 4;
constexpr size_t kDateAt = 36;
constexpr size_t kTextWidth = 32;
constexpr size_t kVersionAt = 68;

// The callback the open block hands the library: it is never asked to do anything.
void FaroCallback() {}

// An 8-bit text of the library's code page, up to its first zero or its
// field's end; each byte becomes the character of the same number.
CString EightBitText(const FaroBlock& block, size_t offset) {
    std::u16string text;
    for (size_t i = 0; i < kTextWidth && block.bytes[offset + i] != 0; ++i) text.push_back(block.bytes[offset + i]);
    return CString(fw::Utf16ToUtf8(text).c_str());
}

}  // namespace

FaroBlock::FaroBlock(int32_t code) { Put(0, code); }

int32_t FaroBlock::Code() const { return Get<int32_t>(0); }

FaroBlock MakeOpenBlock(HWND window) {
    FaroBlock block(kFaroOpen);
    block.Put(kWindowAt, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window)));
    // The 128-character wide text at 16 stays empty.
    block.Put(kCallbackAt, reinterpret_cast<uintptr_t>(&FaroCallback));
    return block;
}

FaroArmInformation ReadArmInformation(const FaroBlock& block) {
    FaroArmInformation info;
    info.serialNumber = EightBitText(block, kSerialAt);
    info.calibrationDate = EightBitText(block, kDateAt);
    info.versionTimes100 = block.Get<int32_t>(kVersionAt);
    return info;
}

CString FormatFaroVersion(int32_t versionTimes100) {
    return CString::Formatted("%3.2f", static_cast<double>(versionTimes100) / 100.0);
}

int StubCmmSpecific(void*) { return 0; }

FaroLoad LoadFaroArmLibrary() {
    if (g_faroArm.library && g_faroArm.entry) return FaroLoad::Loaded;
    g_faroArm.entry = &StubCmmSpecific;
    LibraryHandle library = LoadDynamicLibrary(kFaroArmLibrary, nullptr);
    if (!library) return FaroLoad::LibraryMissing;
    void* entry = FindLibraryEntry(library, kCmmSpecificEntry);
    if (!entry) {
        FreeDynamicLibrary(library);
        return FaroLoad::EntryMissing;
    }
    g_faroArm.library = library;
    g_faroArm.entry = reinterpret_cast<CmmSpecificEntry>(entry);
    return FaroLoad::Loaded;
}

void FreeFaroArmLibrary() {
    if (g_faroArm.library) FreeDynamicLibrary(g_faroArm.library);
    g_faroArm.library = nullptr;
    g_faroArm.entry = &StubCmmSpecific;
    g_faroArm.open = false;
}

int SendFaroCommand(FaroBlock& block) {
    const CmmSpecificEntry entry = g_faroArm.entry ? g_faroArm.entry : &StubCmmSpecific;
    return entry(block.bytes.data());
}

}  // namespace faro
