/*
 * Tests the image codecs and the Image class by encoding and decoding in memory, through temporary
 * files and from hand-built BMP, ICO, GIF and PNG bytes. Pattern and Solid make source pictures as
 * 0xAARRGGBB pixels, top row first, while Bytes and Bmp write little-endian file data field by
 * field. Malformed input is made by cutting a good file short or patching bytes at known offsets,
 * and the exact ImageError is usually checked. The later tests pass pictures between Image, DCs
 * and bitmaps, where ownership of the bitmap handle matters.
 */
#include <gif_lib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx_test_util.h"
#include "platform/gdi_surface.h"
#include "platform/image_codecs.h"
#include "testing/temp_folder.h"

using namespace tarvex;
using tarvex::gfx::testing::Canvas;

namespace {

// Builds a repeatable picture in which neighbouring pixels differ. Without alpha, pixel (1, 0) has
// red 16, green 0 and blue 1 % 3 * 100 = 100, giving 0xFF100064.
DecodedImage Pattern(int w, int h, bool alpha) {
    DecodedImage d;
    d.width = w;
    d.height = h;
    d.hasAlpha = alpha;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t a = alpha ? static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) : 0xFF;
            d.pixels.push_back((a << 24) | ((x * 16 & 0xF0) << 16) | ((y * 32 & 0xE0) << 8) |
                               ((x + y) % 3 * 100));
        }
    return d;
}

// A small builder of BMP files, written field by field.
struct Bytes {
    std::vector<std::uint8_t> v;
    void u8(unsigned x) { v.push_back(static_cast<std::uint8_t>(x)); }
    // Low byte first, as BMP and ICO files store numbers; u32 builds on this, so 54 is written as
    // 36 00 00 00 in hex.
    void u16(unsigned x) { u8(x & 0xFF), u8(x >> 8); }
    void u32(std::uint32_t x) { u16(x & 0xFFFF), u16(x >> 16); }
};

// Puts together a whole BMP: 14-byte file header, 40-byte info header, masks, palette, pixels.
// Nothing is checked or padded, so callers must pass rows already filled up to multiples of 4
// bytes, bottom row first when h is positive. Tests rely on this layout when they patch fields by
// offset.
std::vector<std::uint8_t> Bmp(int w, int h, int bpp, std::uint32_t compression,
                              const std::vector<std::uint32_t>& palette,
                              const std::vector<std::uint8_t>& pixels,
                              const std::vector<std::uint32_t>& masks = {}) {
    Bytes b;
    // Offset of the first pixel byte; with a palette of two colours and no masks it is 14 + 40 + 8
    // = 62.
    std::uint32_t off = 14 + 40 + static_cast<std::uint32_t>(masks.size() * 4 + palette.size() * 4);
    b.u8('B'), b.u8('M'), b.u32(off + static_cast<std::uint32_t>(pixels.size())), b.u32(0),
        b.u32(off);
    b.u32(40), b.u32(w), b.u32(static_cast<std::uint32_t>(h)), b.u16(1), b.u16(bpp),
        b.u32(compression);
    b.u32(static_cast<std::uint32_t>(pixels.size())), b.u32(0), b.u32(0),
        b.u32(static_cast<std::uint32_t>(palette.size())), b.u32(0);
    // Masks have to come straight after the info header and before the palette, which is where
    // readers look for them.
    for (std::uint32_t m : masks) b.u32(m);
    for (std::uint32_t p : palette) b.u32(p);
    b.v.insert(b.v.end(), pixels.begin(), pixels.end());
    return b.v;
}

}  // namespace

TEST(ImageTest, RoundTripsThroughEveryEncoder) {
    const struct {
        ImageFormat format;
        bool alpha;
        int tolerance;  // per channel
    } cases[] = {
        {ImageFormat::Png, true, 0},  {ImageFormat::Png, false, 0}, {ImageFormat::Bmp, true, 0},
        {ImageFormat::Bmp, false, 0}, {ImageFormat::Gif, false, 0}, {ImageFormat::Jpeg, false, 40},
    };
    for (const auto& c : cases) {
        // 17 x 9 is 153 pixels, fewer than the 256 colours of a GIF table, so the GIF case can
        // demand an exact match. The odd width also makes row padding matter.
        DecodedImage in = Pattern(17, 9, c.alpha);
        // JPEG loses detail at sharp colour changes, so it gets smooth slopes. The largest values
        // are 16 * 12 = 192 and 8 * 20 = 160, so no channel spills into the next.
        if (c.format == ImageFormat::Jpeg) {  // a photograph-like gradient
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 17; ++x)
                    in.pixels[y * 17 + x] = 0xFF000000u | (x * 12 << 16) | (y * 20 << 8) | 128;
        }
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(EncodeImage(in, c.format, &bytes), ImageError::None) << int(c.format);
        EXPECT_EQ(DetectImageFormat(bytes.data(), bytes.size()), c.format);
        DecodedImage out;
        ASSERT_EQ(DecodeImage(bytes.data(), bytes.size(), &out), ImageError::None) << int(c.format);
        ASSERT_EQ(out.width, 17);
        ASSERT_EQ(out.height, 9);
        EXPECT_EQ(out.hasAlpha, c.alpha);
        for (size_t i = 0; i < in.pixels.size(); ++i) {
            // Compares one channel at a time, blue first and alpha last; a tolerance on the whole
            // 32-bit value would mean nothing.
            for (int sh = 0; sh < 32; sh += 8) {
                int a = (in.pixels[i] >> sh) & 0xFF, b = (out.pixels[i] >> sh) & 0xFF;
                ASSERT_LE(std::abs(a - b), c.tolerance)
                    << int(c.format) << " pixel " << i << " shift " << sh;
            }
        }
    }
}

TEST(ImageTest, GifKeepsTransparencyAndQuantisesManyColours) {
    DecodedImage in = Pattern(4, 1, false);
    // A transparent pixel takes up a table entry of its own in a GIF; the colours beside it must
    // come through unchanged.
    in.pixels[2] = 0x00000000;
    in.hasAlpha = true;
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(EncodeImage(in, ImageFormat::Gif, &bytes), ImageError::None);
    std::vector<DecodedImage> frames;
    ASSERT_EQ(DecodeGif(bytes.data(), bytes.size(), &frames), ImageError::None);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].pixels[2] >> 24, 0u);
    EXPECT_EQ(frames[0].pixels[1], in.pixels[1]);
    DecodedImage many;
    many.width = 64;
    many.height = 64;
    // Multiplying by an odd number modulo 2^24 never repeats within that range, so all 4096
    // colours are distinct, far more than the 256 a table can hold.
    for (int i = 0; i < 64 * 64; ++i) many.pixels.push_back(0xFF000000u | (i * 4099 & 0xFFFFFF));
    ASSERT_EQ(EncodeImage(many, ImageFormat::Gif, &bytes), ImageError::None);
    DecodedImage out;
    EXPECT_EQ(DecodeImage(bytes.data(), bytes.size(), &out), ImageError::None);
    // bytes still held the earlier 4 x 1 file. A width of 64 shows that the encoder replaced the
    // contents rather than adding to them. Pixels aren't compared, as reducing the colours changes
    // them.
    EXPECT_EQ(out.width, 64);
}

TEST(ImageTest, GifFramesAreComposedOnTheCanvas) {
    std::vector<std::uint8_t> bytes;
    int err = 0;
    // Writes a GIF with giflib directly rather than with EncodeGifFrames, because the second frame
    // must cover just part of the canvas. The callback appends output to bytes, reached through
    // UserData, and returns n to say that all of it was taken.
    GifFileType* gif = EGifOpen(
        &bytes,
        [](GifFileType* g, const GifByteType* b, int n) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(g->UserData);
            v->insert(v->end(), b, b + n);
            return n;
        },
        &err);
    ASSERT_NE(gif, nullptr);
    GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    // Selects GIF89a, the version that has the graphics control extensions used below.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, 4, 2, 2, 0, map);
    GifByteType first[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // DISPOSE_DO_NOT leaves this frame in place under the next one. The delay is in hundredths of
    // a second, so 10 is read back as 100 ms.
    GraphicsControlBlock gcb{DISPOSE_DO_NOT, false, 10, NO_TRANSPARENT_COLOR};
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    // A graphics control block applies to the image that follows it, so it has to be written
    // before the image descriptor.
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    EGifPutImageDesc(gif, 0, 0, 4, 2, false, nullptr);
    EGifPutLine(gif, first, 8);
    gcb.DelayTime = 20;
    EGifGCBToExtension(&gcb, ext);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    // Table entries 1 and 2 are green and blue. The frame sits at (1, 1), so on the 4-pixel-wide
    // canvas these become pixels 5 and 6.
    GifByteType second[2] = {1, 2};
    EGifPutImageDesc(gif, 1, 1, 2, 1, false, nullptr);  // a sub-rectangle
    EGifPutLine(gif, second, 2);
    // Closing writes the end of the file, so bytes is complete only after this call.
    EGifCloseFile(gif, &err);
    GifFreeMapObject(map);
    std::vector<DecodedImage> frames;
    ASSERT_EQ(DecodeGif(bytes.data(), bytes.size(), &frames), ImageError::None);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].delayMs, 100);
    EXPECT_EQ(frames[1].delayMs, 200);
    EXPECT_EQ(frames[1].pixels[0], 0xFFFF0000u);  // kept from frame 1
    EXPECT_EQ(frames[1].pixels[5], 0xFF00FF00u);
    EXPECT_EQ(frames[1].pixels[6], 0xFF0000FFu);
    // Every shorter prefix of the file fails cleanly or yields fewer frames.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<DecodedImage> f;
        ImageError e = DecodeGif(bytes.data(), n, &f);
        if (e == ImageError::None) {
            EXPECT_LE(f.size(), 2u);
        }
    }
}

// Makes a one-colour frame. A size of 0 x 0 gives no pixels at all, which the refusal test uses as
// its empty canvas.
DecodedImage Solid(int w, int h, std::uint32_t colour, int delayMs) {
    DecodedImage d;
    d.width = w;
    d.height = h;
    d.pixels.assign(static_cast<std::size_t>(w) * h, colour);
    d.delayMs = delayMs;
    return d;
}

// Where the loop extension's count sits in the file, or -1 when the file has none.
int LoopCountOf(const std::vector<std::uint8_t>& bytes) {
    static const std::string kName = "NETSCAPE2.0";
    std::string s(bytes.begin(), bytes.end());
    std::size_t at = s.find(kName);
    // Tests for npos first, since adding to it would wrap around. The second half makes sure the
    // four bytes read below lie inside the file.
    if (at == std::string::npos || at + kName.size() + 4 > s.size()) return -1;
    std::size_t sub = at + kName.size();  // sub-block: size 3, id 1, count low, high
    if (bytes[sub] != 3 || bytes[sub + 1] != 1) return -1;
    // Gives the count itself, low byte first: bytes 3 and 0 make 3 | 0 << 8 = 3.
    return bytes[sub + 2] | (bytes[sub + 3] << 8);
}

TEST(ImageTest, AnimatedGifComesBackFrameByFrameWithItsDelays) {
    DecodedImage holed = Solid(6, 4, 0xFF2050A0u, 90);
    holed.pixels[7] = 0x00000000u;  // transparent where the frame before is opaque
    holed.pixels[8] = 0x40FFFFFFu;  // alpha below 128 counts as transparent
    DecodedImage many;              // more colours than a table holds: quantised
    many.width = 6;
    many.height = 4;
    // Grey levels in steps of 11; the largest is 23 * 11 = 253, so nothing carries between
    // channels and the 24 pixels have 24 different colours.
    for (int i = 0; i < 24; ++i) many.pixels.push_back(0xFF000000u | (i * 0x0B0B0Bu));
    many.delayMs = 40;
    DecodedImage shaded = Pattern(6, 4, false);
    shaded.delayMs = 125;  // kept in hundredths: 130
    DecodedImage wide = Pattern(40, 40, false);
    // 1600 distinct colours, too many for one table, so this frame can't come back exactly.
    for (int i = 0; i < 40 * 40; ++i) wide.pixels[i] = 0xFF000000u | (i * 4099 & 0xFFFFFF);
    wide.delayMs = 100;
    struct Case {
        const char* name;
        std::vector<DecodedImage> frames;
        int loopCount;
        // Delays expected after decoding, in milliseconds and already rounded to tens: 125 in
        // gives 130 out.
        std::vector<int> delays;
        bool exact;  // every pixel as written (no quantising)
        // Loop count expected in the file, or -1 for no loop extension, which is the case when
        // there is only one frame.
        int loopInFile;
    } cases[] = {
        {"three solid frames",
         {Solid(6, 4, 0xFF46B035u, 100), Solid(6, 4, 0xFFF2CE3Du, 250),
          Solid(6, 4, 0xFFD72D29u, 0)},
         0,
         {100, 250, 0},
         true,
         0},
        {"transparency after an opaque frame",
         {Solid(6, 4, 0xFF000000u, 50), holed},
         3,
         {50, 90},
         true,
         3},
        {"delay rounded to hundredths", {shaded, many}, 0, {130, 40}, true, 0},
        {"one frame has no loop", {Solid(6, 4, 0xFF123456u, 70)}, 0, {70}, true, -1},
        {"quantised frame", {wide, Solid(40, 40, 0xFF00FF00u, 200)}, 1, {100, 200}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(EncodeGifFrames(c.frames, &bytes, c.loopCount), ImageError::None);
        EXPECT_EQ(DetectImageFormat(bytes.data(), bytes.size()), ImageFormat::Gif);
        EXPECT_EQ(LoopCountOf(bytes), c.loopInFile);
        std::vector<DecodedImage> back;
        ASSERT_EQ(DecodeGif(bytes.data(), bytes.size(), &back), ImageError::None);
        ASSERT_EQ(back.size(), c.frames.size());
        for (std::size_t i = 0; i < back.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(back[i].width, c.frames[i].width);
            EXPECT_EQ(back[i].height, c.frames[i].height);
            EXPECT_EQ(back[i].delayMs, c.delays[i]);
            // For a quantised frame only size and delay are checked, since its colours may shift.
            if (!c.exact) continue;
            for (std::size_t p = 0; p < back[i].pixels.size(); ++p) {
                std::uint32_t want = c.frames[i].pixels[p];
                // GIF pixels are either transparent or opaque. Alpha 0x40 is 64, below 128, so it
                // must come back as 0; anything from 128 up must come back fully opaque with its
                // colour kept.
                if ((want >> 24) < 128) {
                    EXPECT_EQ(back[i].pixels[p] >> 24, 0u) << p;
                } else {
                    EXPECT_EQ(back[i].pixels[p], want | 0xFF000000u) << p;
                }
            }
        }
    }
    // The last frame of the quantised case is one exact colour again.
    std::vector<std::uint8_t> bytes;
    // Index 4 is the quantised case, so inserting a case before it means changing this number.
    ASSERT_EQ(EncodeGifFrames(cases[4].frames, &bytes), ImageError::None);
    std::vector<DecodedImage> back;
    ASSERT_EQ(DecodeGif(bytes.data(), bytes.size(), &back), ImageError::None);
    // Reducing the colours of the first frame must not touch those of the second.
    EXPECT_EQ(back[1].pixels[0], 0xFF00FF00u);
}

TEST(ImageTest, AnimatedGifRefusesFramesItCannotWrite) {
    std::vector<std::uint8_t> bytes{1, 2, 3};
    DecodedImage cut = Solid(4, 4, 0xFF000000u, 10);
    // Leaves 15 pixels for a 4 x 4 frame. It comes second in its case, so frames after the first
    // have to be checked too.
    cut.pixels.pop_back();
    DecodedImage backwards = Solid(4, 4, 0xFF000000u, -10);
    struct Case {
        const char* name;
        std::vector<DecodedImage> frames;
    } cases[] = {
        {"no frame", {}},
        {"sizes differ", {Solid(4, 4, 0xFF000000u, 10), Solid(4, 5, 0xFF000000u, 10)}},
        {"pixels short of the size", {Solid(4, 4, 0xFF000000u, 10), cut}},
        {"negative delay", {backwards}},
        {"empty canvas", {Solid(0, 0, 0, 10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All these inputs share one error, whether the list is empty or a single frame is
        // unusable.
        EXPECT_EQ(EncodeGifFrames(c.frames, &bytes), ImageError::Empty);
    }
    // The frames are fine here; it is the missing output that fails, which is why the error
    // differs.
    EXPECT_EQ(EncodeGifFrames({Solid(2, 2, 0xFF000000u, 10)}, nullptr), ImageError::WriteFailed);
}

TEST(ImageTest, AnimatedGifFileReplacesTheOldOneWhole) {
    tarvex_test::TempFolder dir("tarvex-gfx");
    ASSERT_FALSE(dir.Path().empty());
    // An older file is already there under the same name, so saving has to replace it.
    std::string path = dir.Write("blink.gif", "old");
    std::vector<DecodedImage> frames{Solid(3, 3, 0xFFFF0000u, 200), Solid(3, 3, 0xFF0000FFu, 300)};
    ASSERT_EQ(SaveGifFrames(path, frames), ImageError::None);
    // No partly written file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    std::string file = dir.Read("blink.gif");
    std::vector<std::uint8_t> bytes(file.begin(), file.end());
    std::vector<DecodedImage> back;
    ASSERT_EQ(DecodeGif(bytes.data(), bytes.size(), &back), ImageError::None);
    ASSERT_EQ(back.size(), 2u);
    // Pixel 4 is the centre of the 3 x 3 frame.
    EXPECT_EQ(back[1].pixels[4], 0xFF0000FFu);
    DecodedImage first;  // the picture loader shows the first frame
    ASSERT_EQ(LoadImageFile(path, &first), ImageError::None);
    EXPECT_EQ(first.pixels[0], 0xFFFF0000u);
    // A refused write leaves the old file as it was.
    EXPECT_EQ(SaveGifFrames(path, {}), ImageError::Empty);
    EXPECT_EQ(dir.Read("blink.gif"), file);
}

TEST(ImageTest, BmpReaderHandlesItsVariants) {
    // 2x2, 8 bits with a palette, bottom-up (first row stored is the bottom one).
    auto pal = Bmp(2, 2, 8, 0, {0x00FF0000, 0x0000FF00}, {1, 0, 0, 0, 0, 1, 0, 0});
    DecodedImage d;
    ASSERT_EQ(DecodeBmp(pal.data(), pal.size(), &d), ImageError::None);
    // The stored rows are {1, 0} and {0, 1}, each padded to 4 bytes, and the second is the top
    // one. So pixel 0 uses palette entry 0 (red), while pixels 1 and 2 use entry 1 (green).
    EXPECT_EQ(d.pixels[0], 0xFFFF0000u);
    EXPECT_EQ(d.pixels[1], 0xFF00FF00u);
    EXPECT_EQ(d.pixels[2], 0xFF00FF00u);
    EXPECT_FALSE(d.hasAlpha);
    // 16 bits, 5-6-5 through bit fields.
    auto f565 = Bmp(1, 1, 16, 3, {}, {0x1F, 0xF8, 0, 0}, {0xF800, 0x07E0, 0x001F});
    ASSERT_EQ(DecodeBmp(f565.data(), f565.size(), &d), ImageError::None);
    // The two bytes read as 0xF81F: red 31, green 0, blue 31. A full 5-bit value must widen to
    // 255, not to 31 * 8 = 248.
    EXPECT_EQ(d.pixels[0], 0xFFFF00FFu);
    // 1 bit.
    auto mono = Bmp(3, 1, 1, 0, {0x000000, 0xFFFFFF}, {0xA0, 0, 0, 0});
    ASSERT_EQ(DecodeBmp(mono.data(), mono.size(), &d), ImageError::None);
    // The leftmost pixel is the highest bit: 0xA0 is 1010 0000, so the three pixels are white,
    // black, white.
    EXPECT_EQ(d.pixels[0], 0xFFFFFFFFu);
    EXPECT_EQ(d.pixels[1], 0xFF000000u);
    // 32 bits with an alpha mask keeps alpha.
    auto argb = Bmp(1, 1, 32, 6, {}, {1, 2, 3, 0x80}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000});
    ASSERT_EQ(DecodeBmp(argb.data(), argb.size(), &d), ImageError::None);
    // The bytes 1, 2, 3, 0x80 read low byte first give 0x80030201, and the masks put alpha in the
    // top byte.
    EXPECT_EQ(d.pixels[0], 0x80030201u);
}

TEST(ImageTest, BmpReaderRejectsMalformedInput) {
    // A row of two 24-bit pixels is 6 bytes, padded to 8, so two rows need 16.
    auto good = Bmp(2, 2, 24, 0, {}, std::vector<std::uint8_t>(16, 7));
    DecodedImage d;
    ASSERT_EQ(DecodeBmp(good.data(), good.size(), &d), ImageError::None);
    for (size_t n = 0; n < good.size(); ++n) {
        EXPECT_NE(DecodeBmp(good.data(), n, &d), ImageError::None) << n;
        // d still holds the picture decoded before the loop, so a failed read has to clear it
        // rather than leave old pixels behind.
        EXPECT_TRUE(d.pixels.empty());
    }
    // Returns a copy of the good file with four bytes overwritten at a file offset. At 28 this
    // covers the 2-byte bit depth and also the low half of the compression field, which is 0
    // anyway.
    auto patch = [&](size_t at, std::uint32_t v) {
        auto b = good;
        std::memcpy(&b[at], &v, 4);
        return b;
    };
    // The error tells two situations apart: a size beyond the limit is TooLarge, whereas a
    // permitted size that the data can't fill, such as width 4000 with 16 bytes of pixels, is
    // Malformed.
    const struct {
        std::vector<std::uint8_t> bytes;
        ImageError expected;
    } cases[] = {
        {patch(18, 0x7FFFFFFF), ImageError::TooLarge},   // width
        {patch(18, 0), ImageError::Malformed},           // zero width
        {patch(22, 0x80000000), ImageError::TooLarge},   // height of INT_MIN
        {patch(10, 0xFFFFFFF0), ImageError::Malformed},  // pixel offset past the end
        {patch(28, 7), ImageError::Unsupported},         // 7 bits per pixel
        {patch(30, 1), ImageError::Unsupported},         // run-length compression
        {patch(14, 0xFFFFFF00), ImageError::Malformed},  // header size
        {patch(18, 4000), ImageError::Malformed},        // more pixels than the file holds
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeBmp(c.bytes.data(), c.bytes.size(), &d), c.expected);
    auto pal = Bmp(1, 1, 8, 0, {0}, {0, 0, 0, 0});
    std::uint32_t many = 5000;
    // Offset 46 is the info header's count of palette colours: 14 + 32.
    std::memcpy(&pal[46], &many, 4);  // colours used beyond 256
    EXPECT_EQ(DecodeBmp(pal.data(), pal.size(), &d), ImageError::Malformed);
}

TEST(ImageTest, IcoReaderReadsDibAndPngEntriesAndRejectsBadDirectories) {
    // Entry 1: 2x2, 24 bits with an AND mask hiding pixel (1, 0) (top row, right).
    Bytes dib;
    // The height in an icon's bitmap header counts colour rows and mask rows together, so a
    // picture 2 high declares 4.
    dib.u32(40), dib.u32(2), dib.u32(4), dib.u16(1), dib.u16(24), dib.u32(0), dib.u32(0);
    dib.u32(0), dib.u32(0), dib.u32(0), dib.u32(0);
    for (int row = 0; row < 2; ++row) {
        // Bytes go blue, green, red: 10, 20, 30 in the first column is 0x1E140A.
        for (int x = 0; x < 2; ++x) dib.u8(10 + x), dib.u8(20), dib.u8(30);
        dib.u16(0);  // pad to 8 bytes
    }
    dib.u32(0);     // mask row 0 (bottom)
    dib.u32(0x40);  // mask row 1 (top): second pixel transparent (first byte 0100 0000)
    DecodedImage small = Pattern(3, 3, true);
    std::vector<std::uint8_t> png;
    ASSERT_EQ(EncodeImage(small, ImageFormat::Png, &png), ImageError::None);
    Bytes ico;
    ico.u16(0), ico.u16(1), ico.u16(2);
    // The directory takes a 6-byte header and two 16-byte entries, so the first picture starts at
    // 38.
    std::uint32_t first = 6 + 32;
    ico.u8(2), ico.u8(2), ico.u8(0), ico.u8(0), ico.u16(1), ico.u16(24),
        ico.u32(static_cast<std::uint32_t>(dib.v.size())), ico.u32(first);
    ico.u8(3), ico.u8(3), ico.u8(0), ico.u8(0), ico.u16(1), ico.u16(32),
        ico.u32(static_cast<std::uint32_t>(png.size())),
        ico.u32(first + static_cast<std::uint32_t>(dib.v.size()));
    ico.v.insert(ico.v.end(), dib.v.begin(), dib.v.end());
    ico.v.insert(ico.v.end(), png.begin(), png.end());
    std::vector<DecodedImage> images;
    ASSERT_EQ(DecodeIco(ico.v.data(), ico.v.size(), &images), ImageError::None);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].pixels[0], 0xFF1E140Au);
    // The masked pixel loses its colour as well as its alpha and is plain 0.
    EXPECT_EQ(images[0].pixels[1], 0u);
    EXPECT_EQ(images[1].pixels, small.pixels);
    DecodedImage best;
    ASSERT_EQ(DecodeImage(ico.v.data(), ico.v.size(), &best), ImageError::None);
    // When a single picture is asked for, the 3 x 3 entry wins although it is second in the
    // directory.
    EXPECT_EQ(best.width, 3);
    // The PNG entry runs to the last byte, so any shorter prefix cuts an entry and the whole file
    // must be refused.
    for (size_t n = 0; n < ico.v.size(); ++n)
        EXPECT_NE(DecodeIco(ico.v.data(), n, &images), ImageError::None) << n;
    auto bad = ico.v;
    bad[4] = 0xFF;  // count far beyond the directory
    EXPECT_EQ(DecodeIco(bad.data(), bad.size(), &images), ImageError::Malformed);
    bad = ico.v;
    // Bytes 12 to 15 of an entry hold its offset. Setting the lowest and highest turns 38 into
    // 0x7F0000FF.
    bad[6 + 12] = 0xFF;  // offset beyond the file
    bad[6 + 15] = 0x7F;
    EXPECT_EQ(DecodeIco(bad.data(), bad.size(), &images), ImageError::Malformed);
}

TEST(ImageTest, FormatsFromContentAndExtension) {
    // Letter case is ignored, and a dot in a folder name doesn't count as an extension.
    const struct {
        const char* path;
        ImageFormat format;
    } cases[] = {{"a.PNG", ImageFormat::Png},     {"dir.x/b.jpeg", ImageFormat::Jpeg},
                 {"c.jpg", ImageFormat::Jpeg},    {"d.Bmp", ImageFormat::Bmp},
                 {"e.gif", ImageFormat::Gif},     {"f.ico", ImageFormat::Ico},
                 {"g.tga", ImageFormat::Unknown}, {"dir.png/noext", ImageFormat::Unknown}};
    for (const auto& c : cases) EXPECT_EQ(ImageFormatFromPath(c.path), c.format) << c.path;
    const std::uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    DecodedImage d;
    EXPECT_EQ(DecodeImage(junk, sizeof junk, &d), ImageError::UnknownFormat);
    const std::uint8_t fakePng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0};
    // The signature is enough to recognise the format, so the error is Malformed and not
    // UnknownFormat.
    EXPECT_EQ(DecodeImage(fakePng, sizeof fakePng, &d), ImageError::Malformed);
    const std::uint8_t fakeJpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0};
    EXPECT_EQ(DecodeImage(fakeJpeg, sizeof fakeJpeg, &d), ImageError::Malformed);
}

TEST(ImageTest, ImageClassCreatesLoadsSavesAndDraws) {
    tarvex_test::TempFolder dir("tarvex-gfx");
    Image img;
    ASSERT_TRUE(img.Create(4, 3, 32));
    // A positive height stores the bottom row first. GetBits points at the top row, so going down
    // means adding a negative pitch, 4 * 4 = 16 bytes back per row.
    EXPECT_EQ(img.GetPitch(), -16);  // bottom-up
    EXPECT_EQ(img.GetBPP(), 32);
    auto* top = static_cast<std::uint32_t*>(img.GetBits());
    top[0] = 0xFF112233;
    EXPECT_EQ(img.GetPixel(0, 0), RGB(0x11, 0x22, 0x33));
    auto* row1 =
        reinterpret_cast<std::uint32_t*>(static_cast<char*>(img.GetBits()) + img.GetPitch());
    row1[1] = 0xFF445566;
    EXPECT_EQ(img.GetPixel(1, 1), RGB(0x44, 0x55, 0x66));
    // The format follows from the file name. All three are lossless for a picture with so few
    // colours, so pixels can be compared exactly.
    for (const char* name : {"p.png", "p.bmp", "p.gif"}) {
        ASSERT_EQ(img.Save(dir.File(name).c_str()), S_OK) << name;
        Image back;
        ASSERT_EQ(back.Load(dir.File(name).c_str()), S_OK) << name;
        EXPECT_EQ(back.GetWidth(), 4);
        EXPECT_EQ(back.GetHeight(), 3);
        EXPECT_EQ(back.GetPixel(1, 1), RGB(0x44, 0x55, 0x66)) << name;
        EXPECT_FALSE(back.HasAlphaChannel());
    }
    EXPECT_EQ(img.Save(dir.File("p.xyz").c_str()), E_FAIL);
    EXPECT_EQ(img.LastError(), ImageError::UnknownFormat);
    Image missing;
    EXPECT_EQ(missing.Load(dir.File("none.png").c_str()), E_FAIL);
    EXPECT_EQ(missing.LastError(), ImageError::FileNotFound);
    EXPECT_TRUE(missing.IsNull());

    Canvas c(6, 4, 0xFF000000);
    EXPECT_TRUE(img.Draw(c.dc, 1, 1));
    // Drawn at (1, 1), so picture pixel (0, 0) appears at (1, 1) and (1, 1) at (2, 2).
    EXPECT_EQ(c.At(1, 1), 0xFF112233u);
    EXPECT_EQ(c.At(2, 2), 0xFF445566u);
    // A picture with an alpha channel is blended with premultiplied alpha.
    Image alpha;
    // A negative height puts the top row first, which makes the pitch positive.
    ASSERT_TRUE(alpha.Create(1, -1, 32, Image::createAlphaChannel));
    EXPECT_EQ(alpha.GetPitch(), 4);
    *static_cast<std::uint32_t*>(alpha.GetBits()) =
        0x80800000;  // half-transparent red, premultiplied
    Canvas d(1, 1, 0xFF0000FF);
    EXPECT_TRUE(alpha.Draw(d.dc, 0, 0));
    // Each channel is source + destination * (255 - 128) / 255. Red is 128 + 0, blue 0 + 127 and
    // alpha 128 + 127 = 255.
    EXPECT_EQ(d.At(0, 0), 0xFF80007Fu);
    // Nested calls share one DC, so each GetDC is matched by its own ReleaseDC.
    HDC a = img.GetDC(), b = img.GetDC();
    EXPECT_EQ(a, b);
    img.ReleaseDC();
    img.ReleaseDC();
    // Detach gives up the bitmap without deleting it, and Attach makes the second picture its
    // owner, so the pixels survive the move.
    HBITMAP h = img.Detach();
    EXPECT_TRUE(img.IsNull());
    Image again;
    again.Attach(h);
    EXPECT_EQ(again.GetPixel(0, 0), RGB(0x11, 0x22, 0x33));
}

TEST(ImageTest, SnapshotsAreOpaquePngs) {
    tarvex_test::TempFolder dir("tarvex-gfx");
    Canvas c(3, 2, 0x00FF0000);  // drawing leaves alpha 0
    ASSERT_TRUE(tarvex::gfx::SaveDCPng(c.dc, dir.File("shot.png")));
    DecodedImage d;
    ASSERT_EQ(LoadImageFile(dir.File("shot.png"), &d), ImageError::None);
    EXPECT_EQ(d.pixels[0], 0xFFFF0000u);
    EXPECT_FALSE(d.hasAlpha);
    // With true as the last argument the alpha is written as it is, so the drawn pixels come back
    // with alpha 0; the snapshot above was made opaque.
    ASSERT_TRUE(tarvex::gfx::SaveBitmapPng(c.bitmap, dir.File("raw.png"), true));
    ASSERT_EQ(LoadImageFile(dir.File("raw.png"), &d), ImageError::None);
    EXPECT_EQ(d.pixels[0] >> 24, 0u);
    EXPECT_FALSE(tarvex::gfx::SaveBitmapPng(nullptr, dir.File("none.png")));
}

TEST(ImageTest, AttachedScreenCopySavesByExtension) {
    tarvex_test::TempFolder dir("tarvex-gfx");
    Canvas screen(20, 10, 0x00336699);  // what a window shows: drawn pixels carry alpha 0
    HDC mem = CreateCompatibleDC(screen.dc);
    HBITMAP copy = CreateCompatibleBitmap(screen.dc, 17, 10);
    HGDIOBJ old = SelectObject(mem, copy);
    ASSERT_TRUE(BitBlt(mem, 0, 0, 17, 10, screen.dc, 0, 0, SRCCOPY));
    // The copy is taken out of the DC first, so the picture can select and delete it freely.
    SelectObject(mem, old);
    DeleteDC(mem);
    {
        Image img;
        img.Attach(copy);
        EXPECT_EQ(img.GetWidth(), 17);
        EXPECT_EQ(img.GetPitch(), 17 * 4);
        ASSERT_EQ(img.Save(dir.File("panel.jpg").c_str()), S_OK);
    }                                  // the picture owned the bitmap and deleted it
    EXPECT_FALSE(DeleteObject(copy));  // a second release is refused, not a crash
    DecodedImage d;
    ASSERT_EQ(LoadImageFile(dir.File("panel.jpg"), &d), ImageError::None);
    EXPECT_EQ(d.width, 17);
    // JPEG is lossy, so even a flat colour may be off by a little.
    EXPECT_NEAR(static_cast<int>((d.pixels[0] >> 16) & 0xFF), 0x33, 4);
    EXPECT_EQ(d.pixels[0] >> 24, 0xFFu);
}

TEST(ImageTest, HugeDeclaredSizesAreRefusedBeforeAllocating) {
    // The CRC-32 that PNG chunks carry, worked out bit by bit. It has to be right, or the decoder
    // could reject the chunk before it ever looks at the size.
    auto crc = [](const std::uint8_t* p, size_t n) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (size_t i = 0; i < n; ++i) {
            c ^= p[i];
            // 0u - (c & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial
            // is applied without a branch.
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
    // Header chunk declaring 30000 x 30000 (0x7530 each way) with 8 bits per channel and RGBA. The
    // checksum covers the type and the data but not the length, which is why the length went into
    // png separately.
    std::vector<std::uint8_t> chunk = {'I', 'H',  'D',  'R', 0, 0, 0x75, 0x30, 0,
                                       0,   0x75, 0x30, 8,   6, 0, 0,    0};
    std::uint32_t c = crc(chunk.data(), chunk.size());
    png.insert(png.end(), chunk.begin(), chunk.end());
    // PNG numbers are stored high byte first, unlike those in BMP and ICO.
    for (int sh = 24; sh >= 0; sh -= 8) png.push_back(static_cast<std::uint8_t>(c >> sh));
    for (const char* type : {"IDAT", "IEND"}) {  // empty chunks: the header is all that is read
        png.insert(png.end(), {0, 0, 0, 0});
        png.insert(png.end(), type, type + 4);
        std::uint32_t k = crc(reinterpret_cast<const std::uint8_t*>(type), 4);
        for (int sh = 24; sh >= 0; sh -= 8) png.push_back(static_cast<std::uint8_t>(k >> sh));
    }
    DecodedImage d;
    EXPECT_EQ(DecodeImage(png.data(), png.size(), &d), ImageError::TooLarge);  // 30000 x 30000
    EXPECT_TRUE(d.pixels.empty());
    Bytes bmp;
    bmp.u8('B'), bmp.u8('M'), bmp.u32(0), bmp.u32(0), bmp.u32(54);
    // 900 million pixels of 4 bytes would take 3.6 GB. The file has no pixel data, so TooLarge
    // rather than Malformed shows that the size limit is checked before the file length.
    bmp.u32(40), bmp.u32(30000), bmp.u32(30000), bmp.u16(1), bmp.u16(32), bmp.u32(0);
    // Five zero fields fill the remaining 20 bytes of the 40-byte header.
    for (int i = 0; i < 5; ++i) bmp.u32(0);
    EXPECT_EQ(DecodeBmp(bmp.v.data(), bmp.v.size(), &d), ImageError::TooLarge);
}
