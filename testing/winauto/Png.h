#pragma once
// A small PNG encoder for screenshots: 8-bit RGB, one zlib stream with
// fixed-Huffman deflate and LZ77 matches. Screens of dialogs are mostly flat
// colour, which this compresses well without any outside library or tool.

#include <cstdint>
#include <vector>

namespace winauto {

// `rgb` holds height rows of width pixels, three bytes each, top row first.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgb);

// zlib stream (RFC 1950) of `data`, exposed for its own test.
std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& data);

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

}  // namespace winauto
