// The screenshot encoder, checked against the platform's own PNG decoder.
#include <windows.h>
#include <wincodec.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "testing/winauto/Png.h"

namespace {

// Decodes a PNG with the Windows Imaging Component into 8-bit RGB rows.
bool DecodeWithWic(const std::vector<uint8_t>& png, int* width, int* height, std::vector<uint8_t>* rgb) {
    IWICImagingFactory* factory = nullptr;
    // COM must already be initialised on this thread, which the suite's set-up does before the
    // first case.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory))))
        return false;
    bool ok = false;
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    UINT w = 0, h = 0;
    // The chain stops at the first call that fails. The pointers not reached stay null, and the
    // releases below test for that.
    if (SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(const_cast<BYTE*>(png.data()), static_cast<DWORD>(png.size()))) &&
        SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&w, &h)) &&
        SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat24bppRGB, WICBitmapDitherTypeNone, nullptr, 0.0,
                                        WICBitmapPaletteTypeCustom))) {
        const UINT stride = w * 3;
        // The rows are packed without padding, as in the encoder's input, so both buffers can be
        // compared directly.
        rgb->assign(size_t(stride) * h, 0);
        ok = SUCCEEDED(converter->CopyPixels(nullptr, stride, static_cast<UINT>(rgb->size()), rgb->data()));
        *width = static_cast<int>(w);
        *height = static_cast<int>(h);
    }
    if (converter) converter->Release();
    if (frame) frame->Release();
    if (decoder) decoder->Release();
    if (stream) stream->Release();
    factory->Release();
    return ok;
}

struct Image {
    const char* name;
    int width, height;
    std::vector<uint8_t> (*make)(int w, int h);
};

// One colour throughout, the easiest case for the match search.
std::vector<uint8_t> Flat(int w, int h) {
    std::vector<uint8_t> p(size_t(w) * h * 3);
    for (size_t i = 0; i < p.size(); i += 3) p[i] = 0xD4, p[i + 1] = 0xD0, p[i + 2] = 0xC8;
    return p;
}

std::vector<uint8_t> Noise(int w, int h) {
    // The fixed seed gives the same noise in every run, so a failure can be repeated. Random bytes
    // rarely match, which sends most of the picture through the literal codes of both lengths.
    std::mt19937 random(7);
    std::vector<uint8_t> p(size_t(w) * h * 3);
    for (uint8_t& b : p) b = static_cast<uint8_t>(random());
    return p;
}

// Flat areas broken by short runs: matches of every length and distances
// near the far end of the window.
std::vector<uint8_t> Dialog(int w, int h) {
    std::vector<uint8_t> p = Flat(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x * 7 + y * 3) % 97 < (y % 11)) {
                // The limit y % 11 is 0 in every eleventh row, so rows 0, 11, 22 and so on stay
                // flat, while the rows between carry more coloured pixels as the limit grows. The
                // position goes into the colour, so displaced pixels would show up in the
                // comparison.
                uint8_t* px = &p[(size_t(y) * w + x) * 3];
                px[0] = static_cast<uint8_t>(x), px[1] = static_cast<uint8_t>(y), px[2] = 0;
            }
    return p;
}

class PngRoundTrip : public ::testing::TestWithParam<Image> {
protected:
    // Runs once before the first case of the suite, as the decoder is a COM object.
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
};

TEST_P(PngRoundTrip, DecodesToTheSamePixels) {
    const Image& image = GetParam();
    const std::vector<uint8_t> pixels = image.make(image.width, image.height);
    const std::vector<uint8_t> png = winauto::EncodePng(image.width, image.height, pixels);
    ASSERT_FALSE(png.empty());
    int w = 0, h = 0;
    std::vector<uint8_t> decoded;
    ASSERT_TRUE(DecodeWithWic(png, &w, &h, &decoded));
    EXPECT_EQ(w, image.width);
    EXPECT_EQ(h, image.height);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the contents of two large
    // vectors.
    EXPECT_TRUE(decoded == pixels);
}

// One pixel is the smallest picture, four bytes with its filter byte. The width of 97 makes rows
// of 291 bytes, not a multiple of four, so padding added by mistake would be noticed.
INSTANTIATE_TEST_SUITE_P(Images, PngRoundTrip,
                         ::testing::Values(Image{"OnePixel", 1, 1, Flat}, Image{"FlatDialog", 320, 240, Flat},
                                           Image{"Noise", 97, 61, Noise}, Image{"Pattern", 400, 300, Dialog}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Png, FlatScreensCompressWell) {
    const std::vector<uint8_t> png = winauto::EncodePng(320, 240, Flat(320, 240));
    // The bound is a fiftieth of the raw pixels: 230400 / 50 = 4608 bytes.
    EXPECT_LT(png.size(), 320u * 240u * 3u / 50u);
}

TEST(Png, RejectsPixelsThatDoNotFitTheSize) {
    // 10 by 10 pixels need 300 bytes, so 299 is one too few. In the second case the empty vector
    // does match a width of 0, and the size itself is what gets refused.
    EXPECT_TRUE(winauto::EncodePng(10, 10, std::vector<uint8_t>(299)).empty());
    EXPECT_TRUE(winauto::EncodePng(0, 10, {}).empty());
}

TEST(Png, Crc32CheckValue) {
    const char* text = "123456789";
    // This is the published check value of CRC-32 for these nine digits, so it tests the table
    // without the rest of the encoder.
    EXPECT_EQ(winauto::Crc32(reinterpret_cast<const uint8_t*>(text), std::strlen(text)), 0xCBF43926u);
}

}  // namespace
