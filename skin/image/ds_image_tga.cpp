/*
 * Reads and writes TGA images for the codec interface. Decoding is a single pass through the bytes
 * at handle->data: the fixed header, the id field, the colour map, then the pixels, with Reader
 * checking each length before a pointer is handed out. Run-length data is first unpacked into a
 * buffer of its own, so the conversion to 32-bit words sees one layout whether the file was packed
 * or not. Encoding builds the whole file in a string and passes it to RemapFile in one call. The
 * header is parsed afresh by both ReadInfo and Decode, so neither depends on the other having run.
 */
#include "skin/image/ds_image_tga.h"

#include <cstring>
#include <string>
#include <vector>

namespace skin {

namespace {

constexpr const char* kExtensions[] = {"tga"};
constexpr std::size_t kHeaderSize = 18;

// Filled by position in ReadHeader, so the order of the fields here must match the order of the
// initialisers there.
struct Header {
    int idLength, mapType, imageType, mapLength, mapEntryBits;
    int xOrigin, yOrigin, width, height, bits, descriptor;
};

// Little-endian pair; the bytes promote to int, so the result lies between 0 and 65535 and is
// never negative.
int U16(const unsigned char* p) { return p[0] | p[1] << 8; }

bool ReadHeader(const DSImageHandle* handle, Header& h) {
    // Without this length check the fixed offsets below could read past the data. On false, h is
    // left unset and must not be used.
    if (handle->data == nullptr || handle->dataSize < kHeaderSize) return false;
    const unsigned char* p = handle->data;
    h = Header{p[0],        p[1],        p[2],        U16(p + 5), p[7], U16(p + 8),
               U16(p + 10), U16(p + 12), U16(p + 14), p[16],      p[17]};
    return true;
}

// Both sides are bounded before they are multiplied, and the product is taken in 64 bits, so it
// cannot wrap and slip under the pixel limit. Later buffer sizes in Decode rest on this check.
bool SizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           static_cast<std::int64_t>(width) * height <= kMaxImagePixels;
}

// Reads bytes from the image data with every length checked against what is there.
class Reader {
public:
    // pos may lie beyond size; the first Take then fails instead of reading.
    Reader(const unsigned char* data, std::size_t size, std::size_t pos)
        : m_data(data), m_size(size), m_pos(pos) {}
    bool Take(std::size_t n, const unsigned char*& out) {
        // Compares n with what is left rather than m_pos + n with the size, because that sum could
        // wrap for a large n. A refused Take moves nothing and leaves out unset; a Take of 0 bytes
        // succeeds, which is how an empty id field passes.
        if (m_pos > m_size || n > m_size - m_pos) return false;
        out = m_data + m_pos;
        m_pos += n;
        return true;
    }

private:
    const unsigned char* m_data;
    std::size_t m_size, m_pos;
};

// Unpacks run-length packets of n-byte pixels until `count` pixels are out; false when the data
// ends first.
bool Unpack(Reader& in, int n, std::size_t count, unsigned char* out) {
    // Counted over the whole image and not per row, so a packet may run from one row into the
    // next.
    std::size_t done = 0;
    while (done < count) {
        const unsigned char* head;
        if (!in.Take(1, head)) return false;
        // The low seven bits hold the length less one, so a packet covers 1 to 128 pixels: 0x83
        // repeats one pixel 4 times, 0x03 is followed by 4 literal pixels.
        std::size_t k = (*head & 0x7F) + 1;
        // Keeps the last packet inside the output: with count 5, done 3 and a packet of 4, only 2
        // pixels are written.
        std::size_t keep = std::min(k, count - done);
        const unsigned char* p;
        if (*head & 0x80) {
            if (!in.Take(static_cast<std::size_t>(n), p)) return false;
            for (std::size_t i = 0; i < keep; ++i) std::memcpy(out + (done + i) * n, p, n);
        } else {
            // The full k pixels are consumed even when fewer are kept, so a last literal packet
            // whose surplus pixels are absent counts as short data.
            if (!in.Take(k * n, p)) return false;
            std::memcpy(out + done * n, p, keep * n);
        }
        done += keep;
    }
    return true;
}

// Five bits per channel, each moved to the top of its byte with the low three bits left 0, so full
// intensity is 0xF8 and not 0xFF. Bytes FF 7F give 0xFFF8F8F8. The top bit of hi is ignored and
// the pixel is opaque, unlike PaletteFrom16.
std::uint32_t From16(unsigned char lo, unsigned char hi) {
    std::uint32_t b = static_cast<std::uint32_t>(lo & 0x1F) << 3;
    std::uint32_t g = static_cast<std::uint32_t>((lo >> 2) & 0x38) |
                      ((static_cast<std::uint32_t>(hi) << 6) & 0xC0);
    std::uint32_t r = static_cast<std::uint32_t>(hi & 0x7C) << 1;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// The same channel layout as From16, but the top bit of hi selects alpha 255 or 0: bytes 00 FC
// give 0xFFF80000 and 00 7C give 0x00F80000.
std::uint32_t PaletteFrom16(unsigned char lo, unsigned char hi) {
    std::uint32_t b = static_cast<std::uint32_t>(lo & 0x1F) << 3;
    std::uint32_t g =
        ((static_cast<std::uint32_t>(lo >> 5) | (static_cast<std::uint32_t>(hi & 3) << 3)) << 3) &
        0xFF;
    std::uint32_t r = static_cast<std::uint32_t>((hi >> 2) & 0x1F) << 3;
    std::uint32_t a = (hi & 0x80) ? 255u : 0u;
    return a << 24 | r << 16 | g << 8 | b;
}

// n must be 1 or 2; Decode refuses other index widths before calling this.
std::uint32_t Index(const unsigned char* p, int n) {
    return n == 1 ? p[0] : static_cast<std::uint32_t>(U16(p));
}

}  // namespace

CDSImageTga::CDSImageTga() {
    m_extensions = kExtensions;
    m_extensionCount = 1;
}

int CDSImageTga::GetFormatInfo(DSImageFormat* record) {
    if (record == nullptr) return kImageBadArgument;
    // strncpy stops one byte short of the field and does not write that last byte, so the record
    // should arrive zeroed for a text that fills the field to stay terminated.
    std::strncpy(record->classKey, "DSIMAGETGA", sizeof record->classKey - 1);
    std::strncpy(record->filter, "TGA (*.tga)|*.tga|", sizeof record->filter - 1);
    record->extensions[0] = kExtensions[0];
    record->extensionCount = 1;
    return kImageOk;
}

int CDSImageTga::ReadInfo(DSImageInfo* info, DSImageHandle* handle) {
    if (info == nullptr || handle == nullptr) return kImageBadArgument;
    Header h;
    if (!ReadHeader(handle, h) || !SizeAllowed(h.width, h.height)) return kImageMalformed;
    info->width = info->workWidth = static_cast<std::uint16_t>(h.width);
    info->height = info->workHeight = static_cast<std::uint16_t>(h.height);
    info->xOrigin = static_cast<std::uint16_t>(h.xOrigin);
    info->yOrigin = static_cast<std::uint16_t>(h.yOrigin);
    info->bitsPerPixel = static_cast<std::uint16_t>(h.bits);
    // Bytes per row rounded up to a multiple of 4: 3 pixels at 24 bits are 72 bits, (72 + 31) / 8
    // is 12, and 12 is kept.
    std::uint32_t stride = ((static_cast<std::uint32_t>(h.bits) * h.width + 31) / 8) & ~3u;
    info->stride = static_cast<std::uint16_t>(stride);
    info->imageSize = stride * static_cast<std::uint32_t>(h.height);
    handle->infoRead = 1;
    // The handle keeps the caller's pointer, not a copy, so the record has to outlive any use of
    // handle->info.
    handle->info = info;
    return kImageOk;
}

int CDSImageTga::Decode(DSImageRequest* request, DSImageHandle* handle) {
    if (request == nullptr || handle == nullptr || request->block == nullptr)
        return kImageBadArgument;
    // Other output depths report success without touching the block, so kImageOk alone does not
    // prove that pixels were written.
    if (request->bitsPerPixel != 32) return kImageOk;
    Header h;
    if (!ReadHeader(handle, h) || !SizeAllowed(h.width, h.height)) return kImageMalformed;
    // The caller sized the block from these dimensions; a mismatch with the header would make the
    // writes below run past it.
    if (request->width != h.width || request->height != h.height) return kImageBadArgument;
    const int width = h.width, height = h.height, n = h.bits / 8;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::uint32_t* block = request->block;
    Reader in(handle->data, handle->dataSize, kHeaderSize);
    const unsigned char* skip;
    if (!in.Take(static_cast<std::size_t>(h.idLength), skip)) return kImageMalformed;

    std::vector<std::uint32_t> palette;
    if (h.mapType != 0) {
        // Rounded up to whole bytes, so a 15-bit entry takes 2. Entries of a width not handled
        // below are still consumed, which keeps the reader in step, and stay 0.
        int entryBytes = (h.mapEntryBits + 7) / 8;
        palette.assign(static_cast<std::size_t>(h.mapLength), 0);
        for (int i = 0; i < h.mapLength; ++i) {
            const unsigned char* e;
            if (!in.Take(static_cast<std::size_t>(entryBytes), e)) return kImageMalformed;
            if (h.mapEntryBits == 16)
                palette[i] = PaletteFrom16(e[0], e[1]);
            else if (h.mapEntryBits == 24)
                palette[i] = 0xFF000000u | e[2] << 16 | e[1] << 8 | e[0];
            else if (h.mapEntryBits == 32)
                palette[i] = static_cast<std::uint32_t>(e[3]) << 24 | e[2] << 16 | e[1] << 8 | e[0];
        }
    } else if (h.bits != 32) {
        // Without a colour map, images below 32 bits start as opaque white, which is what remains
        // if the image type is not decoded.
        std::memset(block, 0xFF, count * 4);
    }

    bool mapped = h.imageType == 1 || h.imageType == 9;
    bool truecolour = h.imageType == 2 || h.imageType == 10;
    if (!mapped && !truecolour) return kImageOk;  // unknown type: the block stays as prepared
    // The remainder test matters because n was cut down: 9 bits would otherwise pass as n = 1.
    if (mapped && (palette.empty() || (n != 1 && n != 2) || h.bits % 8)) return kImageMalformed;
    if (truecolour && h.bits != 16 && h.bits != 24 && h.bits != 32) return kImageMalformed;

    // The stored pixels (or indexes), unpacked when packed, `n` bytes each.
    std::vector<unsigned char> unpacked;
    const unsigned char* stored;
    // Only types 1, 2, 9 and 10 get this far, so 9 and above means run-length packed.
    if (h.imageType >= 9) {
        unpacked.resize(count * n);
        if (!Unpack(in, n, count, unpacked.data())) return kImageMalformed;
        stored = unpacked.data();
    } else if (!in.Take(count * n, stored)) {
        return kImageMalformed;
    }

    if (mapped) {
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t index = Index(stored + i * n, n);
            // Checked pixel by pixel as the block is filled, so a bad index can leave earlier
            // pixels already written when the call fails.
            if (index >= palette.size()) return kImageMalformed;
            block[i] = palette[index];
        }
    } else if (h.bits == 32) {
        // The stored order is blue, green, red, alpha, which on a little-endian machine is already
        // the 0xAARRGGBB word the other branches build. Alpha is kept as stored.
        std::memcpy(block, stored, count * 4);
    } else if (h.bits == 24) {
        Expand24To32(block, width * 4, stored, width * 3, width, height, false);
    } else {
        for (std::size_t i = 0; i < count; ++i) block[i] = From16(stored[2 * i], stored[2 * i + 1]);
    }
    // Bit 5 of the descriptor set means the top row is stored first; when it is clear the rows are
    // turned over. This is the base class helper, which takes the row count and then bytes per
    // row, unlike the free FlipRows that takes width and then height.
    if ((h.descriptor & 0x20) == 0) FlipRows(block, height, width * 4);
    return kImageOk;
}

int CDSImageTga::Encode(DSImageHandle* handle, const DSImageWrite* image) {
    if (handle == nullptr || image == nullptr || image->pixels == nullptr) return kImageBadArgument;
    if (!SizeAllowed(image->width, image->height) ||
        (image->bitsPerPixel != 16 && image->bitsPerPixel != 24 && image->bitsPerPixel != 32))
        return kImageBadArgument;
    const int n = image->bitsPerPixel / 8;
    // Source rows are taken to start on 4-byte boundaries: 3 pixels at 24 bits hold 9 bytes but
    // the next row begins at 12.
    const std::size_t stride =
        ((static_cast<std::size_t>(image->bitsPerPixel) * image->width + 31) / 8) & ~std::size_t{3};
    std::string out(kHeaderSize, '\0');
    out[2] = static_cast<char>(image->pack ? 10 : 2);
    auto put16 = [&](std::size_t at, int v) {
        out[at] = static_cast<char>(v & 255);
        out[at + 1] = static_cast<char>((v >> 8) & 255);
    };
    put16(8, image->xOrigin);
    put16(10, image->yOrigin);
    put16(12, image->width);
    put16(14, image->height);
    out[16] = static_cast<char>(image->bitsPerPixel);
    // The low four bits count alpha bits, 8 for 32-bit pixels. Bit 5 stays clear, which matches
    // the bottom-first order of the loop below and makes Decode flip the rows back.
    out[17] = static_cast<char>(image->bitsPerPixel == 32 ? 8 : 0);
    const auto* rows = static_cast<const unsigned char*>(image->pixels);
    // Rows are written bottom first.
    for (int r = image->height - 1; r >= 0; --r) {
        const unsigned char* row = rows + static_cast<std::size_t>(r) * stride;
        if (!image->pack) {
            out.append(reinterpret_cast<const char*>(row), stride);
            continue;
        }
        int x = 0;
        auto same = [&](int a, int b) { return std::memcmp(row + a * n, row + b * n, n) == 0; };
        // Packets are built within one row, so a run never crosses into the next. The row A A A B
        // C becomes 0x82 A, then 0x01 B C.
        while (x < image->width) {
            int run = 1;
            while (x + run < image->width && run < 128 && same(x, x + run)) ++run;
            if (run > 1) {
                out.push_back(static_cast<char>(0x80 | (run - 1)));
                out.append(reinterpret_cast<const char*>(row + x * n), n);
                x += run;
                continue;
            }
            int raw = 1;
            // A literal packet ends just before two equal pixels so that they can start a run: A B
            // B gives 0x00 A, then 0x81 B. The last pixel of a row has no neighbour to compare
            // with and is taken in.
            while (x + raw < image->width && raw < 128 &&
                   !(x + raw + 1 < image->width && same(x + raw, x + raw + 1)))
                ++raw;
            out.push_back(static_cast<char>(raw - 1));
            out.append(reinterpret_cast<const char*>(row + x * n),
                       static_cast<std::size_t>(raw) * n);
            x += raw;
        }
    }
    return RemapFile(handle, out.data(), static_cast<std::uint32_t>(out.size()));
}

}  // namespace skin
