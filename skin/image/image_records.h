// Records of the still-image library: the image handle a caller fills and passes to every call,
// the image information read from a file's header, and a codec module's and format's records.
#pragma once

#include <cstdint>

namespace skin {

// Results of the library's calls.
constexpr int kImageOk = 1;
constexpr int kImageNoCodec = -1;      // no codec takes the file
constexpr int kImageOpenFailed = -2;   // the file or its mapping could not be made
constexpr int kImageMalformed = -3;    // the bytes are not an image this codec can read safely
constexpr int kImageBadArgument = -5;  // a missing handle or argument
constexpr int kImageAlready = -7;      // already initialised
constexpr int kImageNotLoaded = -8;    // not initialised

// The largest image the codecs decode: 16 Mi pixels, no side above 16384.
constexpr int kMaxImageSide = 16384;
constexpr std::int64_t kMaxImagePixels = 16 * 1024 * 1024;

// Open modes: access in the top bits, creation disposition in the low four.
constexpr std::uint32_t kImageRead = 0x80000000u;
constexpr std::uint32_t kImageWrite = 0x40000000u;
constexpr std::uint32_t kCreateAlways = 2;
constexpr std::uint32_t kOpenExisting = 3;

struct DSImageInfo {
    std::uint16_t width = 0, height = 0;
    std::uint16_t xOrigin = 0, yOrigin = 0;
    std::uint16_t workWidth = 0, workHeight = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint16_t stride = 0;  // ((bits x width + 31) / 8) rounded down to a multiple of 4
    std::uint32_t imageSize = 0;
    int reserved = 0;
};

// One image being read or written; the caller zeroes it (DSImageHandle{}) and fills either a
// file name or data and size (memory: file = -1).
struct DSImageHandle {
    std::uint32_t dataSize = 0;
    char fileName[260] = {};
    int file = -1;
    void* mapping = nullptr;  // the mapped view when the library mapped a file
    std::uint32_t mappedSize = 0;
    const unsigned char* data = nullptr;
    std::uint32_t openMode = 0;
    int moduleIndex = 0;
    int codecIndex = 0;
    int infoRead = 0;
    int reserved = 0;
    DSImageInfo* info = nullptr;
};

// A decode request: the caller's block of width x height pixels.
struct DSImageRequest {
    std::uint32_t* block = nullptr;
    int width = 0, height = 0;
    int bitsPerPixel = 32;
};

// An image to encode: rows top first, each `width` pixels of bitsPerPixel / 8 bytes padded to
// four bytes.
struct DSImageWrite {
    const void* pixels = nullptr;
    int width = 0, height = 0, bitsPerPixel = 32;
    int xOrigin = 0, yOrigin = 0;
    bool pack = false;
};

struct DSImageFormat {
    int moduleIndex = 0, formatIndex = 0, listIndex = 0;
    char classKey[32] = {};
    char filter[64] = {};
    const char* extensions[4] = {};
    int extensionCount = 0;
};

using DSImageDispatch = int (*)(DSImageHandle* handle, int operation, int argument, void* record);

struct DSImageModule {
    DSImageDispatch dispatch = nullptr;
    int index = 0;
    char name[32] = {};
    char vendor[64] = {};
    int formatCount = 0;
};

}  // namespace skin
