#pragma once
// FaroArm.dll and its single entry point "CmmSpecific", which takes a
// command block that begins with an int32 command code; the library answers
// with the entry's result and, for some commands, in the block itself.
//
// The library's handle, the entry and whether the arm is open are
// program-wide. When the library or its entry is missing, a stub entry that
// always answers 0 stands in, so every caller goes on (and fails) without
// crashing.
//
// What the library writes into a block is outside input: texts are read only
// up to their field's width, whether or not they end inside it.

#include <cstdint>
#include <string>

#include "devices/faro/ByteBlock.h"
#include "devices/faro/DynamicLibrary.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace faro {

inline constexpr const char* kFaroArmLibrary = "FaroArm.dll";
inline constexpr const char* kCmmSpecificEntry = "CmmSpecific";

enum FaroCommand : int32_t {
    kFaroOpen = 1,
    kFaroClose = 2,
    kFaroArmInformation = 3,
    kFaroStartProbeCalibration = 9,
    kFaroProbeCalibration10 = 10,
    kFaroProbeCalibration11 = 11,
    kFaroProbeCalibration12 = 12,
};

using CmmSpecificEntry = int (*)(void* block);

// A command block: zeroed, the code at offset 0. Larger than any command
// needs, so a library that writes past the fields it answers in stays inside it.
struct FaroBlock : ByteBlock<1048> {
    explicit FaroBlock(int32_t code);
    int32_t Code() const;
};

// Open (1): the dialog's window at 8, an empty 128-character wide text at
// 16, a callback that does nothing at 272.
FaroBlock MakeOpenBlock(HWND window);

// The answer to the arm information command (3).
struct FaroArmInformation {
    CString serialNumber;     // 8-bit text of up to 32 bytes at 4
    CString calibrationDate;  // 8-bit text of up to 32 bytes at 36
    int32_t versionTimes100 = 0;  // at 68
};
FaroArmInformation ReadArmInformation(const FaroBlock& block);
// "%3.2f" of the version / 100.
CString FormatFaroVersion(int32_t versionTimes100);

struct FaroArmLink {
    LibraryHandle library = nullptr;
    CmmSpecificEntry entry = nullptr;
    bool open = false;
};
extern FaroArmLink g_faroArm;

enum class FaroLoad { Loaded, LibraryMissing, EntryMissing };
// Loads FaroArm.dll and finds its entry; in the two failures the stub
// stands in (a library without the entry is freed again). A library loaded
// already is kept.
FaroLoad LoadFaroArmLibrary();
// Frees the library; the stub stands in until the next load.
void FreeFaroArmLibrary();
// Sends a block through the entry in force (the stub before any load).
int SendFaroCommand(FaroBlock& block);
// The stand-in entry: always 0.
int StubCmmSpecific(void* block);

}  // namespace faro
