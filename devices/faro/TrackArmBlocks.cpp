/*
 * Lays out the track arm's command blocks and reads the answers back from them. Fields sit at
 * fixed byte offsets, and texts are cut to their field's width.
 */
#include "devices/faro/TrackArmBlocks.h"

#include <cstdint>

namespace faro {

void PutWideText(FaroBlock& block, size_t offset, const CString& text, size_t maxChars) {
    if (maxChars == 0) return;
    const std::u16string wide = fw::Utf8ToUtf16(text.str());
    // One place is kept for the closing zero: with maxChars 4, a text of five units stores three
    // and puts the zero at offset + 6.
    const size_t n = wide.size() < maxChars - 1 ? wide.size() : maxChars - 1;
    for (size_t i = 0; i < n; ++i) block.Put<char16_t>(offset + 2 * i, wide[i]);
    block.Put<char16_t>(offset + 2 * n, 0);
}

FaroBlock MakeFolderBlock(int32_t code, const CString& folder) {
    FaroBlock block(code);
    block.Put<int64_t>(8, 0);
    PutWideText(block, trackarm::kFolderTextAt, folder, trackarm::kFolderTextChars);
    block.Put<int64_t>(trackarm::kFolderTrailerAt, 0);
    return block;
}

FaroBlock MakeInstallFolderBlock(const CString& folder) {
    const std::string& path = folder.str();
    const size_t last = path.find_last_of("\\/");
    // Keeps the separator: "C:\Arm\x.dll" gives "C:\Arm\", and a name without one gives an empty
    // text.
    const CString upToSeparator = last == std::string::npos ? CString() : CString(path.substr(0, last + 1).c_str());
    FaroBlock block(kTrackArmSetInstallFolder);
    PutWideText(block, trackarm::kInstallFolderAt, upToSeparator, trackarm::kInstallFolderChars);
    return block;
}

TrackArmUpdateBlock::TrackArmUpdateBlock() {
    Put<int32_t>(0, kTrackArmPositionUpdate);
    Put<uint32_t>(kMarkerAt, kMarker);
}

Vector TrackArmUpdateBlock::Reading() const {
    return Vector(Get<double>(kReadingAt), Get<double>(kReadingAt + 8), Get<double>(kReadingAt + 16));
}

void* TrackArmUpdateBlock::Event() const {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(Get<uint64_t>(kEventAt)));
}

int32_t TrackArmUpdateBlock::PointType(int32_t index) const {
    // An index outside the slots reads as type 0 instead of reaching into neighbouring fields.
    if (index < 0 || index >= kPointTypeSlots) return 0;
    return Get<int32_t>(kPointTypesAt + static_cast<size_t>(index) * sizeof(int32_t));
}

int GetPushedButton(const TrackArmUpdateBlock& block) {
    // The front button wins when both are pushed.
    if (block.FrontPushed()) return 1;
    if (block.BackPushed()) return 2;
    return 0;
}

}  // namespace faro
