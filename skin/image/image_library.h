// The still-image library: a registry of codec modules and image formats reached through
// numbered operations, so that further codecs could join without changing their users. One module
// is registered, DSSTILLIMAGE_COMMON, with one format, TGA (codec index 0).
//
// Results: 1 success; kImageBadArgument (-5) for a missing handle or argument; kImageAlready
// (-7); kImageNotLoaded (-8) before LoadImageCodecs; 0 when no module serves the handle's module
// index; the codec's own results otherwise (kImageMalformed for images refused as unsafe).
//
// Process-wide and unguarded: loaded at start-up before any window exists, unloaded at exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "skin/image/image_records.h"

namespace skin {

// Operation numbers of a module's dispatch function.
enum ImageOperation {
    kOpInitialise = 0,
    kOpRelease = 1,
    kOpFormatInfo = 2,
    kOpOpen = 3,
    kOpClose = 4,
    kOpReadInfo = 5,
    kOpDecode = 6,
    kOpInitialised = 8,
    kOpEncode = 9,
    kOpProbe = 10,
};

int LoadImageCodecs();
int UnloadImageCodecs();
bool ImageCodecsLoaded();
// Sets the image code's fixed-point constants (the alpha table is built apart).
void InitImageConstants();

// Opens a file by path: each registered codec is asked whether it takes the extension; the first
// that does opens it (kImageNoCodec when none does).
int OpenImageFile(DSImageHandle* handle, const char* path, std::uint32_t mode);
int ReadImageInfo(DSImageHandle* handle, DSImageInfo* info);
int DecodeImage(DSImageHandle* handle, std::uint32_t* pixels, int width, int height);
int EncodeImage(DSImageHandle* handle, const DSImageWrite* image);
int CloseImage(DSImageHandle* handle);

// The registered formats, for file dialogs; null past the end.
const DSImageFormat* ImageFormat(int index);

// The TGA module's dispatch function.
int TgaModuleDispatch(DSImageHandle* handle, int operation, int argument, void* record);

// Decodes TGA bytes in memory into a block of width x height pixels (top row first); the sizes
// are set only on success. Needs LoadImageCodecs. 1 or an error above.
int DecodeTgaMemory(const unsigned char* data, std::size_t size, std::vector<std::uint32_t>& pixels,
                    int& width, int& height);

}  // namespace skin
