/*
 * Loads pictures through the image library and reads or writes bitmap files directly with stdio.
 * LoadImageFile drives a local handle through open, read info, decode and close, and hands the
 * finished block to the caller. The bitmap functions handle their 54 header bytes at fixed offsets
 * through the little-endian helpers, so they do not depend on struct packing. The pixel cap and
 * the wait function are unguarded globals; both readers consult the cap before any pixels are
 * read, while WriteBitmapFile does not use it.
 */
#include "skin/image/image_files.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "skin/image/image_library.h"

namespace skin {

namespace {

std::int64_t g_pixelCap = kDefaultImageFilePixelCap;
// Null means the real sleep; LoadImageFile makes that choice at each wait.
ImageFileWait g_wait = nullptr;

void RealWait(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

constexpr int kTries = 3;
constexpr int kTryGapMs = 50;

std::uint32_t Le32(const unsigned char* p) {
    // The top byte is widened before the shift; as a plain int, a value of 0x80 or more would be
    // shifted into the sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
void Put32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

// Takes 64-bit sides so that the product of two int values cannot overflow before it is compared
// with the cap.
bool FileSizeAllowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width * height <= g_pixelCap;
}

}  // namespace

void SetImageFilePixelCap(std::int64_t pixels) {
    g_pixelCap = pixels > 0 ? pixels : kDefaultImageFilePixelCap;
}

std::int64_t ImageFilePixelCap() { return g_pixelCap; }

void SetImageFileWait(ImageFileWait wait) { g_wait = wait; }

int LoadImageFile(const char* path, std::uint32_t** pixels, int* width, int* height) {
    if (path == nullptr || pixels == nullptr || width == nullptr || height == nullptr) return 0;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        DSImageHandle handle{};
        // Only a failed open is retried, whatever its cause: an unknown extension or an unloaded
        // library also goes through all the tries, about 150 ms with the real sleep.
        if (OpenImageFile(&handle, path, kImageRead | kOpenExisting) != kImageOk) {
            (g_wait ? g_wait : &RealWait)(kTryGapMs);
            continue;
        }
        DSImageInfo info;
        int result = 0;
        // The order matters: info holds nothing usable until ReadImageInfo succeeds, and the size
        // must pass the cap before it decides an allocation.
        if (ReadImageInfo(&handle, &info) == kImageOk && FileSizeAllowed(info.width, info.height)) {
            std::size_t count = static_cast<std::size_t>(info.width) * info.height;
            // Zero-filled because the codec can report success for an image type it leaves
            // undecoded; the caller then gets clear pixels instead of stale memory.
            auto* block = static_cast<std::uint32_t*>(std::calloc(count, 4));
            if (block != nullptr &&
                DecodeImage(&handle, block, info.width, info.height) == kImageOk) {
                *pixels = block;
                *width = info.width;
                *height = info.height;
                // From here the block belongs to the caller. On the other path it is freed here,
                // and free accepts the null of a failed calloc.
                result = 1;
            } else {
                std::free(block);
            }
        }
        // Reached on success and failure alike once the file is open. The pixels live in their own
        // block, so they outlast the handle.
        CloseImage(&handle);
        // An image that opened but cannot be read is not read better by trying again.
        return result;
    }
    return 0;
}

void FlipRows(std::uint32_t* pixels, int width, int height) {
    if (pixels == nullptr || width < 1 || height < 1) return;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
    const std::size_t bytes = row.size() * 4;
    // Stops at half the height, since going further would swap the rows back. With 5 rows, 0 and 4
    // then 1 and 3 change places and row 2 stays.
    for (int i = 0; i < height / 2; ++i) {
        std::uint32_t* a = pixels + static_cast<std::size_t>(i) * width;
        std::uint32_t* b = pixels + static_cast<std::size_t>(height - 1 - i) * width;
        std::memcpy(row.data(), a, bytes);
        std::memcpy(a, b, bytes);
        std::memcpy(b, row.data(), bytes);
    }
}

int ReadBitmapFile(const char* path, int width, int height, std::uint32_t* target, bool flip) {
    if (path == nullptr || target == nullptr || !FileSizeAllowed(width, height)) return 0;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return 0;
    unsigned char head[54];
    int result = 0;
    // The full header must be read before any field is looked at. Height is compared as a signed
    // number, so a file that marks top-first rows with a negative height does not match and is
    // refused.
    if (std::fread(head, 1, sizeof head, file) == sizeof head && head[0] == 'B' && head[1] == 'M' &&
        Le32(head + 14) >= 40 && static_cast<std::int32_t>(Le32(head + 18)) == width &&
        static_cast<std::int32_t>(Le32(head + 22)) == height && Le16(head + 28) == 32) {
        const std::size_t most = static_cast<std::size_t>(width) * height * 4;
        std::size_t size = Le32(head + 34);
        // The cap keeps the read inside target, which holds width x height pixels: for 2 x 2 the
        // most is 16 bytes, so a stated 18 or 0 both read 16.
        if (size == 0 || size > most) size = most;  // an uncompressed file may state 0
        // The pixels follow the two headers; a file with less than it states is refused.
        if (std::fread(target, 1, size, file) == size) {
            if (flip) FlipRows(target, width, height);
            result = 1;
        }
    }
    std::fclose(file);
    return result;
}

int WriteBitmapFile(const char* path, int width, int height, int bitsPerPixel, const void* pixels) {
    if (path == nullptr || pixels == nullptr || width <= 0 || height <= 0 || bitsPerPixel <= 0)
        return 0;
    const std::uint64_t image = static_cast<std::uint64_t>(width) * height * bitsPerPixel / 8;
    // The file size field has 32 bits and also counts the 54 header bytes. Testing before fopen
    // means that a refused size does not empty an existing file.
    if (image > 0xFFFFFFFFull - 54) return 0;
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return 0;
    unsigned char head[54] = {};
    head[0] = 'B';
    head[1] = 'M';
    // For 10 x 10 pixels at 32 bits the image is 400 bytes and this field is 454.
    Put32(head + 2, static_cast<std::uint32_t>(54 + image));
    Put32(head + 10, 54);
    Put32(head + 14, 40);
    Put32(head + 18, static_cast<std::uint32_t>(width));
    Put32(head + 22, static_cast<std::uint32_t>(height));
    Put16(head + 26, 1);
    Put16(head + 28, static_cast<std::uint16_t>(bitsPerPixel));
    Put32(head + 34, static_cast<std::uint32_t>(image));
    bool ok = std::fwrite(head, 1, sizeof head, file) == sizeof head &&
              std::fwrite(pixels, 1, image, file) == image;
    // fclose stands first so that it runs even after a failed write, and its result counts because
    // buffered bytes may only reach the disk here. A failed write can leave a partial file behind.
    ok = std::fclose(file) == 0 && ok;
    return ok ? 1 : 0;
}

}  // namespace skin
