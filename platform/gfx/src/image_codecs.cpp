// Image decoders and encoders: PNG (libpng), JPEG (libjpeg), GIF (giflib), and our own BMP and
// ICO readers and BMP writer.
#include "platform/image_codecs.h"

#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

extern "C" {
#include <jpeglib.h>
}

namespace tarvex {

namespace {

// Pixel budget for one image, enforced by SizeOk: 8192 by 8192 is exactly 1 << 26 and passes, 8193
// by 8192 does not. DecodeGifImpl allows twice this number summed over all frames of a file.
constexpr long long kMaxPixels = 1LL << 26;  // 256 MiB of pixels
constexpr int kMaxSide = 32768;

// Takes long long so that headers with 32-bit or negated sizes can be passed unchanged. The side
// limits are tested before the product, so w * h is at most 2^30 and cannot overflow. The decoders
// call this before they allocate pixels.
bool SizeOk(long long w, long long h) {
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

// Little-endian reads, built byte by byte so that neither alignment nor host byte order matters.
// They do no bounds check: the caller must have proved that two or four bytes are there.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    // The top byte is widened to unsigned before the shift, since a value of 0x80 or more moved up
    // 24 places would not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void Put16(std::vector<std::uint8_t>& v, std::uint32_t x) {
    v.push_back(x & 0xFF);
    v.push_back((x >> 8) & 0xFF);
}
// Low half first, which keeps the whole value little-endian: 0x11223344 is appended as 44 33 22
// 11.
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

// Sets hasAlpha from the finished pixels, not from what the source format promised, so a file with
// an alpha channel that is 0xFF throughout counts as opaque. It has to run after the last change
// to the pixels. The encoders choose their output layout from this flag.
void NoteAlpha(DecodedImage* img) {
    img->hasAlpha = std::any_of(img->pixels.begin(), img->pixels.end(),
                                [](std::uint32_t p) { return (p >> 24) != 0xFF; });
}

// ---- BMP ----------------------------------------------------------------------------------

struct Masks {
    // Bit masks that pick each channel out of a 16- or 32-bit pixel. A zero mask means the channel
    // is absent, which for alpha makes the pixel opaque.
    std::uint32_t r = 0, g = 0, b = 0, a = 0;
};

// Extracts one channel and scales it to 0..255 with rounding. With mask 0x7C00 the shift is 10 and
// m is 31, so a raw 31 gives 255 and a raw 16 gives (16 * 255 + 15) / 31 = 132.
std::uint32_t Field(std::uint32_t v, std::uint32_t mask) {
    // An absent channel reads as 0. The early return is also required because __builtin_ctz is
    // undefined for 0 and m would be a zero divisor.
    if (!mask) return 0;
    int shift = __builtin_ctz(mask);
    // 64 bits wide, because a mask can cover up to 32 bits and x * 255 would then overflow 32-bit
    // arithmetic.
    std::uint64_t m = mask >> shift;
    std::uint64_t x = (v >> shift) & m;
    return static_cast<std::uint32_t>((x * 255 + m / 2) / m);
}

// Reads a DIB (header, colour table, pixels) starting at `dib`; `pixelsAt` is where the pixel
// array begins (0: right after the colour table). `icon` halves the height and applies the AND
// mask that follows the colour image.
ImageError ReadDib(const std::uint8_t* data, std::size_t size, std::size_t dib,
                   std::size_t pixelsAt, bool icon, DecodedImage* out) {
    if (dib + 4 > size) return ImageError::Malformed;
    std::uint32_t hsize = U32(data + dib);
    long long width, height;
    int bpp;
    std::uint32_t compression = 0, clrUsed = 0;
    // The 12-byte core header has 16-bit dimensions, no compression field and three-byte palette
    // entries; the larger headers share the field offsets read in the other branch.
    bool core = hsize == 12;
    if (core) {
        if (dib + 12 > size) return ImageError::Malformed;
        width = U16(data + dib + 4);
        height = static_cast<std::int16_t>(U16(data + dib + 6));
        bpp = U16(data + dib + 10);
    } else {
        if (hsize < 40 || dib + hsize > size || hsize > 1024) return ImageError::Malformed;
        width = static_cast<std::int32_t>(U32(data + dib + 4));
        height = static_cast<std::int32_t>(U32(data + dib + 8));
        bpp = U16(data + dib + 14);
        compression = U32(data + dib + 16);
        clrUsed = U32(data + dib + 32);
    }
    // A negative height means the rows are stored top row first. The value was widened to long
    // long beforehand, so negating even the smallest 32-bit height is well defined.
    bool topDown = height < 0;
    if (topDown) height = -height;
    // An icon's header counts the colour rows and the mask rows together: a 32 by 32 icon states a
    // height of 64. The halving comes before SizeOk so that the limits apply to the real image.
    if (icon) {
        if (topDown || height % 2) return ImageError::Malformed;
        height /= 2;
    }
    if (!SizeOk(width, height))
        return width <= 0 || height <= 0 ? ImageError::Malformed : ImageError::TooLarge;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return ImageError::Unsupported;
    Masks masks;
    // Tracks the first byte after the header, then moves past any trailing masks and the palette,
    // so that it ends where the pixels start if the caller gave no offset.
    std::size_t after = dib + hsize;
    if (compression == 3 || compression == 6) {  // BI_BITFIELDS, BI_ALPHABITFIELDS
        if (bpp != 16 && bpp != 32) return ImageError::Malformed;
        int n = compression == 6 ? 4 : 3;
        // Headers of 52 bytes or more contain the masks at offset 40; a shorter header is followed
        // by them, and only then do they push the palette and pixels further back.
        std::size_t at = hsize >= 52 ? dib + 40 : after;
        if (at + 4 * n > size) return ImageError::Malformed;
        masks.r = U32(data + at);
        masks.g = U32(data + at + 4);
        masks.b = U32(data + at + 8);
        // A fourth mask follows blue for compression 6. With compression 3, alpha is taken only
        // from a header long enough to hold it, at offset 52; otherwise it stays 0 and the pixels
        // come out opaque.
        if (n == 4 || hsize >= 56) masks.a = U32(data + (n == 4 ? at + 12 : dib + 52));
        if (hsize < 52) after = at + 4 * n;
    } else if (compression != 0) {
        return ImageError::Unsupported;
    } else if (bpp == 16) {
        // Uncompressed 16-bit pixels hold five bits a channel, with the top bit unused.
        masks = {0x7C00, 0x03E0, 0x001F, 0};
    } else if (bpp == 32) {
        // The top byte is tentatively treated as alpha here. Files often leave it zero, which the
        // check after the pixel loop sorts out.
        masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    }
    std::vector<std::uint32_t> palette;
    if (bpp <= 8) {
        // A zero count in the header means a full table, for example 16 entries at 4 bits a pixel.
        // A count above the depth's maximum but within 256 is accepted: the surplus entries are
        // not stored, yet they are still skipped when finding the pixels.
        std::size_t n = clrUsed ? clrUsed : (std::size_t(1) << bpp);
        if (n > 256) return ImageError::Malformed;
        std::size_t entry = core ? 3 : 4;
        if (after + n * entry > size) return ImageError::Malformed;
        // Sized for every index the depth can express and filled with opaque black, so the pixel
        // loop can index it without a check even when the file supplies fewer colours.
        palette.assign(std::size_t(1) << bpp, 0xFF000000);
        for (std::size_t i = 0; i < n && i < palette.size(); ++i) {
            const std::uint8_t* q = data + after + i * entry;
            // Entries are stored blue, green, red, which lands directly in the 0xAARRGGBB layout
            // used for all pixels. The fourth byte of a four-byte entry is ignored.
            palette[i] = 0xFF000000u | q[0] | (q[1] << 8) | (q[2] << 16);
        }
        after += n * entry;
    }
    if (pixelsAt == 0) pixelsAt = after;
    // Rows are padded to a multiple of four bytes: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32
    // = 3 words, so 12 bytes of which 9 are used.
    std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
    // The offset is compared first so that size - pixelsAt cannot wrap. Passing this test is what
    // makes every row read in the loop below lie within the data.
    if (pixelsAt > size || stride * height > size - pixelsAt) return ImageError::Malformed;
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->pixels.assign(static_cast<std::size_t>(width) * height, 0);
    bool anyAlpha = false;
    for (long long y = 0; y < height; ++y) {
        const std::uint8_t* row = data + pixelsAt + stride * y;
        // Output is top row first. In a bottom-up image of height 10, stored row 0 goes to output
        // row 9.
        std::uint32_t* dst =
            &out->pixels[static_cast<std::size_t>(topDown ? y : height - 1 - y) * width];
        for (long long x = 0; x < width; ++x) {
            std::uint32_t p = 0;
            switch (bpp) {
                case 1:
                    // The leftmost pixel is the highest bit of the byte: x = 0 takes bit 7 and x =
                    // 7 takes bit 0.
                    p = palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
                    break;
                case 4:
                    // The even pixel is the high nibble, so a byte 0x3A yields index 3 and then
                    // index 10.
                    p = palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
                    break;
                case 8:
                    p = palette[row[x]];
                    break;
                case 16: {
                    // Any alpha mask is disregarded at this depth; 16-bit pixels always come out
                    // opaque.
                    std::uint32_t v = U16(row + x * 2);
                    p = 0xFF000000u | (Field(v, masks.r) << 16) | (Field(v, masks.g) << 8) |
                        Field(v, masks.b);
                    break;
                }
                case 24:
                    p = 0xFF000000u | row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16);
                    break;
                default: {
                    std::uint32_t v = U32(row + x * 4);
                    std::uint32_t a = masks.a ? Field(v, masks.a) : 0xFF;
                    // Remembers whether any pixel has nonzero alpha. Both the opaque fallback and
                    // the decision to use the icon mask depend on it.
                    if (masks.a && a) anyAlpha = true;
                    p = (a << 24) | (Field(v, masks.r) << 16) | (Field(v, masks.g) << 8) |
                        Field(v, masks.b);
                }
            }
            dst[x] = p;
        }
    }
    // A 32-bit image whose alpha bytes are all zero carries no alpha: show it opaque.
    if (bpp == 32 && masks.a && !anyAlpha)
        for (std::uint32_t& p : out->pixels) p |= 0xFF000000u;
    // The AND mask is one bit a pixel, bottom-up, with its own four-byte row padding: 48 pixels
    // take 8 bytes. A set bit makes the pixel fully transparent. This must follow the opaque
    // fallback above, which would otherwise turn the cleared pixels into solid black.
    if (icon) {
        std::size_t maskStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
        std::size_t maskAt = pixelsAt + stride * height;
        // Real alpha in a 32-bit image takes precedence over the mask.
        bool useMask = !(bpp == 32 && anyAlpha);
        // A mask that is missing or cut short is not an error; the colour image is then kept as it
        // is.
        if (useMask && maskAt <= size && maskStride * height <= size - maskAt) {
            for (long long y = 0; y < height; ++y) {
                const std::uint8_t* row = data + maskAt + maskStride * y;
                std::uint32_t* dst = &out->pixels[static_cast<std::size_t>(height - 1 - y) * width];
                for (long long x = 0; x < width; ++x)
                    if ((row[x >> 3] >> (7 - (x & 7))) & 1) dst[x] = 0;
            }
        }
    }
    NoteAlpha(out);
    return ImageError::None;
}

// Writes a 14-byte file header, a 40-byte info header and uncompressed rows. The depth follows
// hasAlpha alone: 32 bits with alpha in the top byte, or 24 bits with the alpha bytes dropped.
// Dimensions and pixel count must already agree, as EncodeImage checks.
ImageError EncodeBmp(const DecodedImage& img, std::vector<std::uint8_t>* out) {
    int bpp = img.hasAlpha ? 32 : 24;
    std::size_t stride = ((static_cast<std::size_t>(img.width) * bpp + 31) / 32) * 4;
    std::size_t imageSize = stride * img.height;
    std::vector<std::uint8_t>& v = *out;
    v.clear();
    v.push_back('B');
    v.push_back('M');
    Put32(v, static_cast<std::uint32_t>(14 + 40 + imageSize));
    Put32(v, 0);
    // The offset of the pixels. They follow the two headers directly, since neither depth needs a
    // palette.
    Put32(v, 14 + 40);
    Put32(v, 40);
    Put32(v, static_cast<std::uint32_t>(img.width));
    Put32(v, static_cast<std::uint32_t>(img.height));  // bottom-up
    Put16(v, 1);
    Put16(v, static_cast<std::uint32_t>(bpp));
    Put32(v, 0);
    Put32(v, static_cast<std::uint32_t>(imageSize));
    Put32(v, 2835);
    Put32(v, 2835);
    Put32(v, 0);
    Put32(v, 0);
    // The positive height written above promises bottom-up rows, so the last image row is written
    // first.
    for (int y = img.height - 1; y >= 0; --y) {
        const std::uint32_t* row = &img.pixels[static_cast<std::size_t>(y) * img.width];
        std::size_t start = v.size();
        for (int x = 0; x < img.width; ++x) {
            std::uint32_t p = row[x];
            v.push_back(p & 0xFF);
            v.push_back((p >> 8) & 0xFF);
            v.push_back((p >> 16) & 0xFF);
            if (bpp == 32) v.push_back(p >> 24);
        }
        // Pads the row with zeros up to the stride: at 24 bits a width of 3 gives 9 bytes of
        // colour and 3 of padding.
        v.resize(start + stride, 0);
    }
    return ImageError::None;
}

// ---- PNG ----------------------------------------------------------------------------------

ImageError DecodePngImpl(const std::uint8_t* data, std::size_t size, DecodedImage* out) {
    // Uses libpng's simplified API, which needs a zeroed structure with the version filled in
    // before the first call.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        png_image_free(&image);
        return ImageError::Malformed;
    }
    if (!SizeOk(image.width, image.height)) {
        png_image_free(&image);
        return ImageError::TooLarge;
    }
    // Asks libpng to convert whatever the file holds to bytes in the order B, G, R, A, which is a
    // 0xAARRGGBB word in the memory of a little-endian machine. This lets libpng write straight
    // into the pixel vector.
    image.format = PNG_FORMAT_BGRA;
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    // The zero stride means tightly packed rows, matching the size assigned above. On success
    // libpng releases its own state here, so the path below has no png_image_free.
    if (!png_image_finish_read(&image, nullptr, out->pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        out->pixels.clear();
        return ImageError::Malformed;
    }
    NoteAlpha(out);
    return ImageError::None;
}

// Encodes once into a buffer of the largest size the image can take, then trims it (asking
// libpng for the size first would compress the image twice).
ImageError WritePng(png_image& image, const void* pixels, std::vector<std::uint8_t>* out) {
    // Goes in as the capacity of the buffer and comes back as the number of bytes written, which
    // the final resize uses.
    png_alloc_size_t bytes = PNG_IMAGE_PNG_SIZE_MAX(image);
    out->resize(bytes);
    if (!png_image_write_to_memory(&image, out->data(), &bytes, 0, pixels, 0, nullptr) ||
        bytes > out->size()) {
        out->clear();
        return ImageError::WriteFailed;
    }
    out->resize(bytes);
    return ImageError::None;
}

// Images with alpha go to libpng as they are, because PNG_FORMAT_BGRA matches the pixel words on a
// little-endian machine. Opaque ones are first repacked without the alpha byte, so the file has no
// alpha channel.
ImageError EncodePng(const DecodedImage& img, std::vector<std::uint8_t>* out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(img.width);
    image.height = static_cast<png_uint_32>(img.height);
    if (img.hasAlpha) {
        image.format = PNG_FORMAT_BGRA;
        return WritePng(image, img.pixels.data(), out);
    }
    // Opaque: three bytes a pixel, packed.
    image.format = PNG_FORMAT_BGR;
    const std::size_t count = static_cast<std::size_t>(img.width) * img.height;
    // Exactly three bytes a pixel with no row padding, as the zero stride passed in WritePng
    // requires.
    std::vector<std::uint8_t> packed(count * 3);
    const std::uint32_t* in = img.pixels.data();
    std::uint8_t* to = packed.data();
    for (std::size_t i = 0, n = std::min(count, img.pixels.size()); i < n; ++i, to += 3) {
        to[0] = in[i] & 0xFF;
        to[1] = (in[i] >> 8) & 0xFF;
        to[2] = (in[i] >> 16) & 0xFF;
    }
    return WritePng(image, packed.data(), out);
}

// ---- JPEG ---------------------------------------------------------------------------------

struct JpegError {
    // Must remain the first member: libjpeg only knows a pointer to mgr, and JpegExit casts that
    // pointer back to the whole JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg calls this on a fatal error and does not expect it to return. The jump lands at the
// setjmp of the decoder or encoder that owns the JpegError, so that function must still be
// running.
void JpegExit(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<JpegError*>(cinfo->err);
    std::longjmp(e->jump, 1);
}
// Replaces the default handler, which prints messages to stderr.
void JpegSilence(j_common_ptr) {}

ImageError DecodeJpegImpl(const std::uint8_t* data, std::size_t size, DecodedImage* out) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegExit;
    err.mgr.output_message = JpegSilence;
    // Held through a pointer that is set before setjmp and not changed later, so the error branch
    // can still delete it. A plain local vector created after setjmp would have its destructor
    // skipped by longjmp, which is undefined behaviour.
    std::vector<std::uint8_t>* row = new std::vector<std::uint8_t>;
    ImageError result = ImageError::Malformed;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        delete row;
        out->pixels.clear();
        return result;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (!SizeOk(cinfo.image_width, cinfo.image_height)) {
        result = ImageError::TooLarge;
        std::longjmp(err.jump, 1);
    }
    // Has to come after jpeg_read_header, which fills in the defaults, and before
    // jpeg_start_decompress, which acts on them. Greyscale and YCbCr files are converted by
    // libjpeg; a colour space it cannot turn into RGB ends in JpegExit.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    // The row buffer and the loop below assume three bytes a pixel.
    if (cinfo.output_components != 3) std::longjmp(err.jump, 1);
    out->width = w;
    out->height = h;
    out->pixels.assign(static_cast<std::size_t>(w) * h, 0);
    row->resize(static_cast<std::size_t>(w) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rp = row->data();
        // Read before the call, because jpeg_read_scanlines advances output_scanline.
        int y = static_cast<int>(cinfo.output_scanline);
        jpeg_read_scanlines(&cinfo, &rp, 1);
        std::uint32_t* dst = &out->pixels[static_cast<std::size_t>(y) * w];
        for (int x = 0; x < w; ++x)
            dst[x] =
                0xFF000000u | ((*row)[x * 3] << 16) | ((*row)[x * 3 + 1] << 8) | (*row)[x * 3 + 2];
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    delete row;
    out->hasAlpha = false;
    return ImageError::None;
}

// Compresses row by row from a three-byte RGB buffer. JPEG has no alpha, so it is simply dropped:
// a transparent pixel is stored with whatever colour its lower 24 bits hold.
ImageError EncodeJpeg(const DecodedImage& img, std::vector<std::uint8_t>* out, int quality) {
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegExit;
    err.mgr.output_message = JpegSilence;
    unsigned char* buffer = nullptr;
    unsigned long bytes = 0;
    std::vector<std::uint8_t>* row =
        new std::vector<std::uint8_t>(static_cast<std::size_t>(img.width) * 3);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        delete row;
        return ImageError::WriteFailed;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &bytes);
    cinfo.image_width = static_cast<JDIMENSION>(img.width);
    cinfo.image_height = static_cast<JDIMENSION>(img.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Derives its settings from in_color_space, so that field must be set first. The quality call
    // comes afterwards because the defaults would overwrite it.
    jpeg_set_defaults(&cinfo);
    // Out-of-range values are clamped, so 0 acts as 1 and 150 as 100. TRUE keeps the quantisation
    // tables within baseline limits.
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        const std::uint32_t* src =
            &img.pixels[static_cast<std::size_t>(cinfo.next_scanline) * img.width];
        for (int x = 0; x < img.width; ++x) {
            (*row)[x * 3] = (src[x] >> 16) & 0xFF;
            (*row)[x * 3 + 1] = (src[x] >> 8) & 0xFF;
            (*row)[x * 3 + 2] = src[x] & 0xFF;
        }
        JSAMPROW rp = row->data();
        jpeg_write_scanlines(&cinfo, &rp, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Only after jpeg_finish_compress do buffer and bytes describe the complete stream. The block
    // was allocated by libjpeg's memory destination with malloc, so it is copied out and then
    // released with free.
    out->assign(buffer, buffer + bytes);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    delete row;
    return ImageError::None;
}

// ---- GIF ----------------------------------------------------------------------------------

struct MemReader {
    const std::uint8_t* data;
    // pos never exceeds size, because GifRead advances it only by what it copied; the subtraction
    // there relies on this.
    std::size_t size, pos;
};

// Input callback for giflib. At the end of the data it returns fewer bytes than requested, which
// giflib treats as a read error.
int GifRead(GifFileType* gif, GifByteType* buf, int len) {
    auto* r = static_cast<MemReader*>(gif->UserData);
    std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(0, len)), r->size - r->pos);
    std::memcpy(buf, r->data + r->pos, n);
    r->pos += n;
    return static_cast<int>(n);
}

// Output callback for giflib: UserData is the vector given to EGifOpen, and returning len reports
// that everything was written.
int GifWrite(GifFileType* gif, const GifByteType* buf, int len) {
    auto* v = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    v->insert(v->end(), buf, buf + len);
    return len;
}

// Replays the animation on one canvas and stores a full copy of it for each image, so every
// returned frame has the screen's size whatever rectangle the file updated. Success implies at
// least one frame, which DecodeImage relies on.
ImageError DecodeGifImpl(const std::uint8_t* data, std::size_t size,
                         std::vector<DecodedImage>* frames) {
    MemReader r{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&r, GifRead, &error);
    if (!gif) return ImageError::Malformed;
    // Closes the file on every return below, which also frees the saved images and colour maps.
    // Nothing taken from gif may outlive this function; the frames hold copies of their pixels.
    struct Closer {
        GifFileType* g;
        ~Closer() {
            int e;
            DGifCloseFile(g, &e);
        }
    } closer{gif};
    if (!SizeOk(gif->SWidth, gif->SHeight))
        return gif->SWidth <= 0 ? ImageError::Malformed : ImageError::TooLarge;
    // A read error is tolerated if at least one image was counted by then, so a damaged end need
    // not reject the whole file.
    if (DGifSlurp(gif) != GIF_OK && gif->ImageCount == 0) return ImageError::Malformed;
    if (gif->ImageCount <= 0) return ImageError::Malformed;
    int W = gif->SWidth, H = gif->SHeight;
    // Each frame is a whole canvas, so the product is what will be allocated. The limit is 2^27
    // pixels: a 1000 by 1000 animation may have 134 frames, not 135.
    if (static_cast<long long>(W) * H * gif->ImageCount > kMaxPixels * 2)
        return ImageError::TooLarge;
    // Starts fully transparent; the file's background colour is not used.
    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(W) * H, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        SavedImage& si = gif->SavedImages[i];
        // These defaults stand when the image has no graphics control block, because the next call
        // then leaves gcb untouched. No index equals NO_TRANSPARENT_COLOR, so every pixel is
        // drawn.
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(gif, i, &gcb);
        // An image's own colour map overrides the file's shared one.
        ColorMapObject* map = si.ImageDesc.ColorMap ? si.ImageDesc.ColorMap : gif->SColorMap;
        if (!map || !si.RasterBits) return ImageError::Malformed;
        std::vector<std::uint32_t> before;
        // The copy must be taken before this image is drawn, and is made only when it will be
        // needed.
        if (gcb.DisposalMode == DISPOSE_PREVIOUS) before = canvas;
        int fl = si.ImageDesc.Left, ft = si.ImageDesc.Top, fw = si.ImageDesc.Width,
            fh = si.ImageDesc.Height;
        if (fw <= 0 || fh <= 0) return ImageError::Malformed;
        for (int y = 0; y < fh; ++y) {
            int cy = ft + y;
            // An image may reach beyond the screen. Outside pixels are skipped, while the raster
            // is still indexed with the full width fw so that the remaining ones keep their place.
            if (cy < 0 || cy >= H) continue;
            for (int x = 0; x < fw; ++x) {
                int cx = fl + x;
                if (cx < 0 || cx >= W) continue;
                int idx = si.RasterBits[static_cast<std::size_t>(y) * fw + x];
                // Leaves the canvas as it was, so earlier images show through.
                if (idx == gcb.TransparentColor) continue;
                if (idx >= map->ColorCount) continue;  // out-of-range index: leave the pixel
                const GifColorType& c = map->Colors[idx];
                canvas[static_cast<std::size_t>(cy) * W + cx] =
                    0xFF000000u | (c.Red << 16) | (c.Green << 8) | c.Blue;
            }
        }
        DecodedImage frame;
        frame.width = W;
        frame.height = H;
        frame.pixels = canvas;
        // GIF delays count hundredths of a second: 10 becomes 100 ms.
        frame.delayMs = gcb.DelayTime * 10;
        NoteAlpha(&frame);
        frames->push_back(std::move(frame));
        // Disposal prepares the canvas for the next image, so it runs after the frame was copied.
        // The rectangle is cleared to transparent, clipped to the screen as in the drawing loop.
        if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
            for (int y = std::max(0, ft); y < std::min(H, ft + fh); ++y)
                for (int x = std::max(0, fl); x < std::min(W, fl + fw); ++x)
                    canvas[static_cast<std::size_t>(y) * W + x] = 0;
        } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
            canvas = std::move(before);
        }
    }
    return ImageError::None;
}

// One frame's colour indexes and its palette (a power of two entries, at least 2); the
// transparent index is -1 when every pixel is opaque.
struct GifIndexedFrame {
    // One byte for each pixel, row after row without padding, which lets PutGifRaster address a
    // row by y * width.
    std::vector<GifByteType> indexes;
    std::vector<GifColorType> colours;
    int transparentIndex = -1;
};

// Maps an image to at most 256 palette entries. Alpha is reduced to a yes or no: below 128 is
// transparent, anything else opaque. If the opaque colours fit they are kept exactly, otherwise
// giflib quantises the image. The transparent entry is added last and the table is then padded.
ImageError IndexGifFrame(const DecodedImage& img, GifIndexedFrame* frame) {
    std::size_t n = img.pixels.size();
    std::vector<GifByteType>& indexes = frame->indexes;
    std::vector<GifColorType>& colours = frame->colours;
    indexes.assign(n, 0);
    colours.clear();
    std::map<std::uint32_t, int> exact;
    bool transparent = false;
    for (std::uint32_t p : img.pixels) {
        if ((p >> 24) < 128) {
            transparent = true;
            continue;
        }
        // Collection stops at 257 colours, enough to know that they do not fit while keeping the
        // map small for photographs.
        if (exact.size() <= 256) exact.emplace(p & 0xFFFFFF, 0);
    }
    // One entry is reserved for transparency when needed, so the index appended later is at most
    // 255 and fits a byte.
    int limit = transparent ? 255 : 256;
    if (static_cast<int>(exact.size()) <= limit) {
        for (auto& [rgb, idx] : exact) {
            idx = static_cast<int>(colours.size());
            colours.push_back({static_cast<GifByteType>((rgb >> 16) & 0xFF),
                               static_cast<GifByteType>((rgb >> 8) & 0xFF),
                               static_cast<GifByteType>(rgb & 0xFF)});
        }
        for (std::size_t i = 0; i < n; ++i) {
            std::uint32_t p = img.pixels[i];
            // The lookup cannot insert anything here: a count within the limit means that
            // collection never stopped early. The 0 for transparent pixels is a placeholder,
            // replaced further down.
            indexes[i] = (p >> 24) < 128 ? 0 : static_cast<GifByteType>(exact[p & 0xFFFFFF]);
        }
    } else {
        std::vector<GifByteType> r(n), g(n), b(n);
        for (std::size_t i = 0; i < n; ++i) {
            r[i] = (img.pixels[i] >> 16) & 0xFF;
            g[i] = (img.pixels[i] >> 8) & 0xFF;
            b[i] = img.pixels[i] & 0xFF;
        }
        // Passed in as the number of colours wanted and returned as the number produced, to which
        // the table is then cut.
        int size = limit;
        colours.resize(256);
        if (GifQuantizeBuffer(static_cast<unsigned>(img.width), static_cast<unsigned>(img.height),
                              &size, r.data(), g.data(), b.data(), indexes.data(),
                              colours.data()) != GIF_OK)
            return ImageError::WriteFailed;
        colours.resize(static_cast<std::size_t>(size));
    }
    // Runs after either branch and overwrites the indexes of transparent pixels, including those
    // the quantiser matched to a colour.
    if (transparent) {
        frame->transparentIndex = static_cast<int>(colours.size());
        colours.push_back({0, 0, 0});
        for (std::size_t i = 0; i < n; ++i)
            if ((img.pixels[i] >> 24) < 128)
                indexes[i] = static_cast<GifByteType>(frame->transparentIndex);
    }
    // GifMakeMapObject accepts only power-of-two sizes. Three colours plus the transparent one
    // stay at 4 entries, four plus one grow to 8, and a fully transparent image gets 2.
    std::size_t mapSize = 2;
    while (mapSize < colours.size()) mapSize *= 2;
    colours.resize(mapSize, GifColorType{0, 0, 0});
    return ImageError::None;
}

// Must be written directly before the image it applies to. The delay is rounded to hundredths of a
// second, so 44 ms becomes 4 and 45 ms becomes 5, and is capped at what the 16-bit field holds. A
// transparentIndex of -1 equals giflib's NO_TRANSPARENT_COLOR.
bool PutGifControl(GifFileType* gif, int disposal, int delayMs, int transparentIndex) {
    GraphicsControlBlock gcb{disposal, false, std::clamp((delayMs + 5) / 10, 0, 65535),
                             transparentIndex};
    GifByteType ext[4];
    std::size_t len = EGifGCBToExtension(&gcb, ext);
    return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext) == GIF_OK;
}

// The application extension viewers read the repeat count from (0: for ever).
bool PutGifLoop(GifFileType* gif, int loopCount) {
    static const GifByteType kName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    int count = std::clamp(loopCount, 0, 65535);
    // Sub-block id 1 followed by the count, low byte first: 300 is 0x012C and is written as 1,
    // 0x2C, 0x01.
    const GifByteType loop[3] = {1, static_cast<GifByteType>(count & 0xFF),
                                 static_cast<GifByteType>(count >> 8)};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, static_cast<int>(sizeof kName), kName) == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

// Writes the image descriptor and then the rows in order, stopping at the first failure. The image
// always covers the screen from 0, 0. A null localMap makes viewers use the map in the screen
// descriptor, as EncodeGif does; EncodeGifFrames passes one for each frame.
bool PutGifRaster(GifFileType* gif, const DecodedImage& img, const GifIndexedFrame& frame,
                  ColorMapObject* localMap) {
    bool ok = EGifPutImageDesc(gif, 0, 0, img.width, img.height, false, localMap) == GIF_OK;
    for (int y = 0; ok && y < img.height; ++y)
        ok = EGifPutLine(
                 gif,
                 const_cast<GifByteType*>(&frame.indexes[static_cast<std::size_t>(y) * img.width]),
                 img.width) == GIF_OK;
    return ok;
}

// Writes a single still image whose palette is the file's shared map. From EGifOpen on, failures
// are collected in ok rather than returned, so that the map is freed and the file closed on every
// path.
ImageError EncodeGif(const DecodedImage& img, std::vector<std::uint8_t>* out) {
    GifIndexedFrame frame;
    if (ImageError e = IndexGifFrame(img, &frame); e != ImageError::None) return e;
    ColorMapObject* map =
        GifMakeMapObject(static_cast<int>(frame.colours.size()), frame.colours.data());
    if (!map) return ImageError::WriteFailed;
    out->clear();
    int error = 0;
    GifFileType* gif = EGifOpen(out, GifWrite, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return ImageError::WriteFailed;
    }
    bool ok = EGifPutScreenDesc(gif, img.width, img.height, 8, 0, map) == GIF_OK;
    // An opaque image needs no control block, as it has neither a transparent index nor a delay.
    if (ok && frame.transparentIndex >= 0)
        ok = PutGifControl(gif, DISPOSAL_UNSPECIFIED, 0, frame.transparentIndex);
    ok = ok && PutGifRaster(gif, img, frame, nullptr);
    GifFreeMapObject(map);
    // Closing also writes the end of the stream, so its result counts as much as the earlier
    // writes.
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    return ok ? ImageError::None : ImageError::WriteFailed;
}

std::string Lower(std::string_view s) {
    std::string r(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 can be as plain char.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

}  // namespace

// Returns string literals, so callers never free the result and may keep it. A value that matches
// no case falls through to the last line.
const char* ImageErrorText(ImageError e) {
    switch (e) {
        case ImageError::None:
            return "no error";
        case ImageError::FileNotFound:
            return "the file cannot be opened";
        case ImageError::ReadFailed:
            return "the file cannot be read";
        case ImageError::UnknownFormat:
            return "unknown image format";
        case ImageError::Malformed:
            return "malformed image data";
        case ImageError::TooLarge:
            return "image too large";
        case ImageError::Unsupported:
            return "unsupported image variant";
        case ImageError::WriteFailed:
            return "the image cannot be written";
        case ImageError::Empty:
            return "no image";
    }
    return "unknown error";
}

// Looks only at the leading bytes and checks the length before each comparison, so short input
// gives Unknown. The icon test comes last, being little more than a few zero bytes with type 1 for
// icons or 2 for cursors.
ImageFormat DetectImageFormat(const std::uint8_t* d, std::size_t n) {
    if (!d) return ImageFormat::Unknown;
    if (n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0) return ImageFormat::Png;
    if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return ImageFormat::Jpeg;
    if (n >= 2 && d[0] == 'B' && d[1] == 'M') return ImageFormat::Bmp;
    if (n >= 6 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0))
        return ImageFormat::Gif;
    if (n >= 4 && d[0] == 0 && d[1] == 0 && (d[2] == 1 || d[2] == 2) && d[3] == 0)
        return ImageFormat::Ico;
    return ImageFormat::Unknown;
}

// Uses the text after the last dot, without regard to case. A dot that belongs to a directory does
// not count: "a.b/c" gives Unknown, while "x.tar.JPG" gives Jpeg.
ImageFormat ImageFormatFromPath(std::string_view path) {
    std::size_t dot = path.find_last_of('.');
    std::size_t slash = path.find_last_of("/\\");
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return ImageFormat::Unknown;
    std::string ext = Lower(path.substr(dot + 1));
    if (ext == "png") return ImageFormat::Png;
    if (ext == "jpg" || ext == "jpeg" || ext == "jpe" || ext == "jfif") return ImageFormat::Jpeg;
    if (ext == "bmp" || ext == "dib") return ImageFormat::Bmp;
    if (ext == "gif") return ImageFormat::Gif;
    if (ext == "ico" || ext == "cur") return ImageFormat::Ico;
    return ImageFormat::Unknown;
}

ImageError DecodePng(const std::uint8_t* data, std::size_t size, DecodedImage* out) {
    if (!data || !out) return ImageError::Malformed;
    return DecodePngImpl(data, size, out);
}

ImageError DecodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage* out) {
    if (!data || !out || size == 0) return ImageError::Malformed;
    return DecodeJpegImpl(data, size, out);
}

ImageError DecodeBmp(const std::uint8_t* data, std::size_t size, DecodedImage* out) {
    if (!out) return ImageError::Malformed;
    *out = DecodedImage();
    // 14 bytes of file header plus 12 for the smallest DIB header, which covers the offset field
    // read below.
    if (!data || size < 14 + 12) return ImageError::Malformed;
    if (data[0] != 'B' || data[1] != 'M') return ImageError::UnknownFormat;
    std::uint32_t offBits = U32(data + 10);
    // The lower bound also keeps 0 from reaching ReadDib, where it would mean "right after the
    // colour table" instead of a position in the file.
    if (offBits > size || offBits < 14 + 12) return ImageError::Malformed;
    *out = DecodedImage();
    ImageError e = ReadDib(data, size, 14, offBits, false, out);
    if (e != ImageError::None) *out = DecodedImage();
    return e;
}

namespace {

// Walks the 16-byte directory entries, taking only the length and offset from each; dimensions and
// depth come from the image data itself. The first bad entry ends the walk, leaving earlier images
// in the vector for DecodeIco to discard.
ImageError DecodeIcoEntries(const std::uint8_t* data, std::size_t size,
                            std::vector<DecodedImage>* images) {
    if (size < 6) return ImageError::Malformed;
    if (U16(data) != 0 || (U16(data + 2) != 1 && U16(data + 2) != 2))
        return ImageError::UnknownFormat;
    int count = U16(data + 4);
    if (count == 0 || 6 + static_cast<std::size_t>(count) * 16 > size) return ImageError::Malformed;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* e = data + 6 + i * 16;
        std::uint32_t bytes = U32(e + 8), offset = U32(e + 12);
        // Comparing bytes with size - offset avoids the overflow that offset + bytes could cause
        // in 32 bits.
        if (offset > size || bytes > size - offset || bytes < 12) return ImageError::Malformed;
        const std::uint8_t* img = data + offset;
        DecodedImage d;
        // An entry holds either a complete PNG file or a bare DIB without the BMP file header. The
        // DIB reader gets the entry's own length as its size, so it cannot read into neighbouring
        // entries.
        ImageError err;
        if (bytes >= 8 && std::memcmp(img, "\x89PNG\r\n\x1a\n", 8) == 0)
            err = DecodePngImpl(img, bytes, &d);
        else
            err = ReadDib(img, bytes, 0, 0, true, &d);
        if (err != ImageError::None) return err;
        images->push_back(std::move(d));
    }
    return ImageError::None;
}

}  // namespace

ImageError DecodeIco(const std::uint8_t* data, std::size_t size,
                     std::vector<DecodedImage>* images) {
    if (!images) return ImageError::Malformed;
    images->clear();
    if (!data) return ImageError::Malformed;
    ImageError e = DecodeIcoEntries(data, size, images);
    if (e != ImageError::None) images->clear();  // all or nothing
    return e;
}

ImageError DecodeGif(const std::uint8_t* data, std::size_t size,
                     std::vector<DecodedImage>* frames) {
    if (!data || !frames || size < 6) return ImageError::Malformed;
    frames->clear();
    ImageError e = DecodeGifImpl(data, size, frames);
    if (e != ImageError::None) frames->clear();
    return e;
}

// Chooses the decoder from the content, not from a name, after resetting the output. Formats that
// can hold several images are reduced to one: the first frame of a GIF, or the largest image of an
// icon file.
ImageError DecodeImage(const std::uint8_t* data, std::size_t size, DecodedImage* out) {
    if (!out) return ImageError::Malformed;
    *out = DecodedImage();
    switch (DetectImageFormat(data, size)) {
        case ImageFormat::Png:
            return DecodePng(data, size, out);
        case ImageFormat::Jpeg:
            return DecodeJpeg(data, size, out);
        case ImageFormat::Bmp:
            return DecodeBmp(data, size, out);
        case ImageFormat::Gif: {
            std::vector<DecodedImage> frames;
            ImageError e = DecodeGif(data, size, &frames);
            // front() is valid because DecodeGif reports success only with at least one frame.
            if (e == ImageError::None) *out = std::move(frames.front());
            return e;
        }
        case ImageFormat::Ico: {
            std::vector<DecodedImage> icons;
            ImageError e = DecodeIco(data, size, &icons);
            if (e != ImageError::None) return e;
            // The largest image of the file.
            auto best = std::max_element(icons.begin(), icons.end(),
                                         [](const DecodedImage& a, const DecodedImage& b) {
                                             return static_cast<long long>(a.width) * a.height <
                                                    static_cast<long long>(b.width) * b.height;
                                         });
            *out = std::move(*best);
            return ImageError::None;
        }
        default:
            return ImageError::UnknownFormat;
    }
}

// Checks once that the pixel vector matches the dimensions, since the encoders index rows without
// further tests. quality matters only for JPEG. Formats without an encoder here, icons among them,
// give UnknownFormat.
ImageError EncodeImage(const DecodedImage& img, ImageFormat format, std::vector<std::uint8_t>* out,
                       int quality) {
    if (!out) return ImageError::WriteFailed;
    if (img.width <= 0 || img.height <= 0 ||
        img.pixels.size() != static_cast<std::size_t>(img.width) * img.height)
        return ImageError::Empty;
    switch (format) {
        case ImageFormat::Png:
            return EncodePng(img, out);
        case ImageFormat::Jpeg:
            return EncodeJpeg(img, out, quality);
        case ImageFormat::Bmp:
            return EncodeBmp(img, out);
        case ImageFormat::Gif:
            return EncodeGif(img, out);
        default:
            return ImageError::UnknownFormat;
    }
}

// Encodes an animation whose frames must all share the first one's size and have a delay of zero
// or more. All frames are checked and indexed before the output is cleared, so a failure in those
// steps leaves the caller's buffer untouched; a later one leaves it empty.
ImageError EncodeGifFrames(const std::vector<DecodedImage>& frames, std::vector<std::uint8_t>* out,
                           int loopCount) {
    if (!out) return ImageError::WriteFailed;
    if (frames.empty()) return ImageError::Empty;
    const int W = frames.front().width, H = frames.front().height;
    for (const DecodedImage& f : frames)
        if (f.width <= 0 || f.height <= 0 || f.width != W || f.height != H ||
            f.pixels.size() != static_cast<std::size_t>(W) * H || f.delayMs < 0)
            return ImageError::Empty;
    std::vector<GifIndexedFrame> indexed(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (ImageError e = IndexGifFrame(frames[i], &indexed[i]); e != ImageError::None) return e;
    out->clear();
    int error = 0;
    GifFileType* gif = EGifOpen(out, GifWrite, &error);
    if (!gif) return ImageError::WriteFailed;
    // The extension blocks written below belong to GIF89a. The choice must precede the screen
    // descriptor, because that call writes the signature.
    EGifSetGifVersion(gif, true);
    // Every frame is the whole canvas with its own colour table; each is cleared before the
    // next, so a transparent pixel of a later frame never shows an earlier one through it.
    bool ok = EGifPutScreenDesc(gif, W, H, 8, 0, nullptr) == GIF_OK;
    // The repeat count is written only for a real animation, and has to come before the first
    // image.
    ok = ok && (frames.size() == 1 || PutGifLoop(gif, loopCount));
    for (std::size_t i = 0; ok && i < frames.size(); ++i) {
        const GifIndexedFrame& f = indexed[i];
        ColorMapObject* map =
            GifMakeMapObject(static_cast<int>(f.colours.size()), f.colours.data());
        if (!map) {
            ok = false;
            break;
        }
        // DISPOSE_BACKGROUND matches how DecodeGifImpl clears the rectangle, so reading the file
        // back starts each frame on an empty canvas.
        ok = PutGifControl(gif, DISPOSE_BACKGROUND, frames[i].delayMs, f.transparentIndex) &&
             PutGifRaster(gif, frames[i], f, map);
        // Freed whether or not the writes succeeded; the loop condition then ends the loop on
        // failure.
        GifFreeMapObject(map);
    }
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    if (!ok) out->clear();
    return ok ? ImageError::None : ImageError::WriteFailed;
}

// Reads the whole file into memory and lets its content decide the format; the extension plays no
// part. An empty file therefore comes back as UnknownFormat.
ImageError LoadImageFile(const std::string& path, DecodedImage* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return ImageError::FileNotFound;
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) return ImageError::ReadFailed;
    return DecodeImage(bytes.data(), bytes.size(), out);
}

namespace {

// Writes the bytes beside the file and replaces the old file only once the new one is complete.
ImageError WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The suffix is added to the full path, so the temporary file is in the same directory and the
    // rename does not have to cross file systems.
    std::string tmp = path + ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return ImageError::WriteFailed;
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.good()) {
            out.close();
            std::remove(tmp.c_str());
            return ImageError::WriteFailed;
        }
    }
    // The block above has ended, so the stream is closed before the rename. If the rename fails,
    // the temporary file is removed and the old file stays.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return ImageError::WriteFailed;
    }
    return ImageError::None;
}

}  // namespace

// Unknown asks for the format to be taken from the path's extension; if that gives Unknown too,
// EncodeImage returns UnknownFormat. Encoding finishes in memory first, so an encoding error never
// touches the disk. No quality is passed, so a JPEG gets the declared default.
ImageError SaveImageFile(const std::string& path, const DecodedImage& image, ImageFormat format) {
    if (format == ImageFormat::Unknown) format = ImageFormatFromPath(path);
    std::vector<std::uint8_t> bytes;
    ImageError e = EncodeImage(image, format, &bytes);
    if (e != ImageError::None) return e;
    return WriteWholeFile(path, bytes);
}

// Always writes GIF, whatever extension the path has. As in SaveImageFile, an encoding error
// returns before any file is created.
ImageError SaveGifFrames(const std::string& path, const std::vector<DecodedImage>& frames,
                         int loopCount) {
    std::vector<std::uint8_t> bytes;
    ImageError e = EncodeGifFrames(frames, &bytes, loopCount);
    if (e != ImageError::None) return e;
    return WriteWholeFile(path, bytes);
}

}  // namespace tarvex
