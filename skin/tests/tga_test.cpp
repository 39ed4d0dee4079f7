/*
 * Feeds hand-built byte strings and a round-tripped temporary file to the TGA codec, and checks
 * pixels, sizes, result codes and the list of loaded formats. Header and Decode serve the
 * in-memory tests, while the encoder test goes through a real file and compares the result with
 * stb_image. The loaded codecs are state shared by the tests: the suite setup loads them once, and
 * the last test unloads them and loads them again before it ends.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "skin/image/ds_image_tga.h"
#include "skin/image/image_library.h"

namespace {

class TgaTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The unload comes first because a load on top
    // of loaded codecs answers kImageAlready, and the expected line about the count could then not
    // be relied on.
    static void SetUpTestSuite() {
        skin::UnloadImageCodecs();  // whatever another suite of this binary left loaded
        testing::internal::CaptureStdout();
        skin::LoadImageCodecs();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Load Image Count 1\n");
    }
};

std::string Header(int type, int width, int height, int bits, int descriptor, int mapType = 0,
                   int mapLength = 0, int mapBits = 0, int idLength = 0) {
    // All 18 header bytes start at zero, so the fields not set below, such as the first map index
    // and the image origin, stay zero. Sizes are stored low byte first: a width of 300 becomes 44
    // in byte 12 and 1 in byte 13.
    std::string h(18, '\0');
    h[0] = static_cast<char>(idLength);
    h[1] = static_cast<char>(mapType);
    h[2] = static_cast<char>(type);
    h[5] = static_cast<char>(mapLength & 255);
    h[6] = static_cast<char>(mapLength >> 8);
    h[7] = static_cast<char>(mapBits);
    h[12] = static_cast<char>(width & 255);
    h[13] = static_cast<char>(width >> 8);
    h[14] = static_cast<char>(height & 255);
    h[15] = static_cast<char>(height >> 8);
    h[16] = static_cast<char>(bits);
    h[17] = static_cast<char>(descriptor);
    return h;
}

int Decode(const std::string& bytes, std::vector<std::uint32_t>& pixels, int& w, int& h) {
    return skin::DecodeTgaMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                 pixels, w, h);
}

TEST_F(TgaTest, DecodesTheStoredFormsTopRowFirst) {
    // Pixels are expected as 0xAARRGGBB while the file stores blue first, so bytes 10 20 30 40
    // give 0x40302010. A packet byte of 0x83 is a run of 3 + 1 pixels, 0x00 a raw packet of one.
    // Five-bit channels are shifted up by three, so 31 becomes 0xF8. Byte strings carry an
    // explicit length because some contain zero bytes.
    struct Case {
        const char* name;
        std::string bytes;
        int w, h;
        std::vector<std::uint32_t> want;
    } cases[] = {
        // 24-bit true colour, bottom row stored first: alpha 0xFF everywhere.
        {"24-bit raw bottom-up",
         Header(2, 2, 2, 24, 0) +
             std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c", 12),
         2,
         2,
         {0xFF090807, 0xFF0C0B0A, 0xFF030201, 0xFF060504}},
        // A run of four of one pixel in a packed 32-bit row.
        {"32-bit packed run",
         Header(10, 4, 1, 32, 0x28) + std::string("\x83\x10\x20\x30\x40", 5),
         4,
         1,
         {0x40302010, 0x40302010, 0x40302010, 0x40302010}},
        // A raw packet then a run, top row first.
        {"32-bit packed raw+run",
         Header(10, 3, 1, 32, 0x28) + std::string("\x00\x01\x02\x03\x04\x81\x05\x06\x07\x08", 10),
         3,
         1,
         {0x04030201, 0x08070605, 0x08070605}},
        // 16-bit colour map entries: 0x7FFF white without alpha, 0x8000 black with alpha.
        {"colour-mapped 16-bit entries",
         Header(1, 2, 1, 8, 0x20, 1, 2, 16) + std::string("\xff\x7f\x00\x80\x00\x01", 6),
         2,
         1,
         {0x00F8F8F8, 0xFF000000}},
        {"colour-mapped packed",
         Header(9, 3, 1, 8, 0x20, 1, 1, 24) + std::string("\x11\x22\x33\x82\x00", 5),
         3,
         1,
         {0xFF332211, 0xFF332211, 0xFF332211}},
        {"16-bit true colour",
         Header(2, 1, 1, 16, 0x20) + std::string("\xff\x7f", 2),
         1,
         1,
         {0xFFF8F8F8}},
        // An image id is skipped.
        {"image id",
         Header(2, 1, 1, 32, 0x20, 0, 0, 0, 3) + "abc" + std::string("\x01\x02\x03\x04", 4),
         1,
         1,
         {0x04030201}},
        // Unknown image types leave the prepared block (all 0xFF for a 24-bit image).
        {"unknown type", Header(3, 1, 1, 24, 0x20), 1, 1, {0xFFFFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> pixels;
        int w = 0, h = 0;
        ASSERT_EQ(Decode(c.bytes, pixels, w, h), skin::kImageOk);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(pixels, c.want);
    }
}

TEST_F(TgaTest, RefusesImagesItCannotReadSafely) {
    // Each input breaks one bound. A 4 x 4 image at 32 bits needs 64 bytes and gets 60; the run
    // 0x81 fills two of four pixels before the input ends; index 2 is one past a map of two
    // entries; a map of 200 three-byte entries needs 600 bytes and gets 3.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"short header", std::string(10, '\0')},
        {"zero width", Header(2, 0, 1, 32, 0)},
        {"huge size", Header(2, 65535, 65535, 32, 0) + std::string(64, '\0')},
        {"raw data shorter than the image", Header(2, 4, 4, 32, 0) + std::string(60, '\0')},
        {"packed data ends early",
         Header(10, 4, 1, 32, 0) + std::string("\x81\x01\x02\x03\x04", 5)},
        {"packet header past the input", Header(10, 4, 1, 32, 0)},
        {"index past the colour map",
         Header(1, 2, 1, 8, 0, 1, 2, 24) + std::string("\x01\x02\x03\x04\x05\x06\x00\x02", 8)},
        {"colour map past the input",
         Header(1, 1, 1, 8, 0, 1, 200, 24) + std::string("\x01\x02\x03", 3)},
        {"image id past the input", Header(2, 1, 1, 32, 0, 0, 0, 0, 200)},
        {"mapped without a map", Header(1, 1, 1, 8, 0) + std::string("\x00", 1)},
        {"true colour at 8 bits", Header(2, 1, 1, 8, 0) + std::string("\x00", 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> pixels;
        // Starting from -1 shows that a refused image leaves the size untouched; a start at 0
        // could not tell that from a decoder that writes 0.
        int w = -1, h = -1;
        EXPECT_EQ(Decode(c.bytes, pixels, w, h), skin::kImageMalformed);
        EXPECT_EQ(w, -1);
        EXPECT_TRUE(pixels.empty());
    }
}

// The codec's encoder writes what stb_image and our decoder read back the same.
TEST_F(TgaTest, EncodedImagesDecodeLikeTheReferenceDecoder) {
    const int w = 37, h = 11;
    std::vector<std::uint32_t> image(w * h);
    // The first 20 columns share one colour and suit runs, while the other 17 change by 7 from
    // pixel to pixel and need raw packets. The largest value, 36 * 7 + 10 * 3 = 282, also carries
    // into the green byte.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image[y * w + x] =
                (x < 20 ? 0xFF102030u : 0x80000000u | static_cast<std::uint32_t>(x * 7 + y * 3));
    char path[] = "/tmp/tarvex-tga-XXXXXX.tga";
    // The 4 keeps the ".tga" ending out of the random part of the name. The ending must survive,
    // since the library chooses its codec by it.
    int fd = mkstemps(path, 4);
    ASSERT_GE(fd, 0);
    close(fd);
    for (bool pack : {false, true}) {
        SCOPED_TRACE(pack ? "packed" : "raw");
        skin::DSImageHandle out{};
        ASSERT_EQ(skin::OpenImageFile(&out, path, skin::kImageWrite | skin::kCreateAlways),
                  skin::kImageOk);
        skin::DSImageWrite write{image.data(), w, h, 32, 0, 0, pack};
        ASSERT_EQ(skin::EncodeImage(&out, &write), skin::kImageOk);
        skin::CloseImage(&out);

        skin::DSImageHandle in{};
        ASSERT_EQ(skin::OpenImageFile(&in, path, skin::kImageRead | skin::kOpenExisting),
                  skin::kImageOk);
        skin::DSImageInfo info;
        ASSERT_EQ(skin::ReadImageInfo(&in, &info), skin::kImageOk);
        EXPECT_EQ(info.width, w);
        EXPECT_EQ(info.stride, w * 4);
        std::vector<std::uint32_t> ours(w * h);
        ASSERT_EQ(skin::DecodeImage(&in, ours.data(), w, h), skin::kImageOk);
        int rw = 0, rh = 0, channels = 0;
        // The reference decoder reads the file bytes held by the open handle, so this call has to
        // come before CloseImage.
        unsigned char* ref =
            stbi_load_from_memory(in.data, static_cast<int>(in.dataSize), &rw, &rh, &channels, 4);
        ASSERT_NE(ref, nullptr) << stbi_failure_reason();
        ASSERT_EQ(rw, w);
        ASSERT_EQ(rh, h);
        for (int i = 0; i < w * h; ++i) {
            std::uint32_t p = ours[i];
            const unsigned char* r = ref + 4 * i;  // stb gives R, G, B, A
            // Puts the four bytes in the order of our pixels: 10 20 30 FF becomes 0xFF102030.
            // Alpha is widened to unsigned first, because shifting an int of 128 or more left by
            // 24 would overflow it.
            ASSERT_EQ(p, static_cast<std::uint32_t>(r[3]) << 24 | r[0] << 16 | r[1] << 8 | r[2])
                << i;
        }
        stbi_image_free(ref);
        // Two decoders that agree could still both read a wrongly encoded file, so the result is
        // held against the source image as well.
        EXPECT_EQ(ours, image);
        skin::CloseImage(&in);
    }
    unlink(path);
}

TEST_F(TgaTest, LibraryAnswersItsCodesAndKnowsTheFormat) {
    EXPECT_EQ(skin::LoadImageCodecs(), skin::kImageAlready);
    const skin::DSImageFormat* f = skin::ImageFormat(0);
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->classKey, "DSIMAGETGA");
    EXPECT_STREQ(f->filter, "TGA (*.tga)|*.tga|");
    EXPECT_EQ(skin::ImageFormat(1), nullptr);
    skin::DSImageHandle handle{};
    // The ending is looked at before the file is opened: ".png" fails for want of a codec, while
    // ".TGA" in capitals finds one and fails only at the missing file.
    EXPECT_EQ(
        skin::OpenImageFile(&handle, "/tmp/picture.png", skin::kImageRead | skin::kOpenExisting),
        skin::kImageNoCodec);
    EXPECT_EQ(skin::OpenImageFile(&handle, "/nonexistent/picture.TGA",
                                  skin::kImageRead | skin::kOpenExisting),
              skin::kImageOpenFailed);
    EXPECT_EQ(skin::ReadImageInfo(nullptr, nullptr), skin::kImageBadArgument);
    handle.moduleIndex = 5;
    skin::DSImageInfo info;
    EXPECT_EQ(skin::ReadImageInfo(&handle, &info), 0);  // no module serves index 5
    EXPECT_EQ(skin::TgaModuleDispatch(&handle, 77, 0, nullptr), 0);
    // Unloading twice: the second answers "not loaded"; so do calls after it.
    EXPECT_EQ(skin::UnloadImageCodecs(), skin::kImageOk);
    EXPECT_EQ(skin::UnloadImageCodecs(), skin::kImageNotLoaded);
    skin::DSImageHandle h2{};
    EXPECT_EQ(skin::CloseImage(&h2), skin::kImageNotLoaded);
    // Leaves the codecs loaded again for whatever runs next in this process. The capture keeps the
    // printed line out of the test output and has to be ended by fetching the text.
    testing::internal::CaptureStdout();
    EXPECT_EQ(skin::LoadImageCodecs(), skin::kImageOk);
    testing::internal::GetCapturedStdout();
}

}  // namespace
