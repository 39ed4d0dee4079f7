// CDSImageBase: the abstract still-image codec. Opening and mapping files, the extension check
// and the row helpers are common; header reading, decoding and encoding are the codec's.
#pragma once

#include <cstdint>

#include "skin/image/image_records.h"

namespace skin {

class CDSImageBase {
public:
    virtual ~CDSImageBase() = default;
    // Opens and maps the file (read-only: the whole file; with kImageWrite read-write, mapped
    // when written); keeps the name. 1, or kImageOpenFailed.
    virtual int OpenFile(DSImageHandle* handle, const char* fileName, std::uint32_t mode);
    // Unmaps and closes what the library opened; 1.
    virtual int CloseFile(DSImageHandle* handle);
    // 1 when the extension is one of the codec's, case-blind.
    virtual int CanHandle(const char* extension);
    virtual int GetFormatInfo(DSImageFormat* record) = 0;
    virtual int ReadInfo(DSImageInfo* info, DSImageHandle* handle) = 0;
    virtual int Decode(DSImageRequest* request, DSImageHandle* handle) = 0;
    virtual int Encode(DSImageHandle* handle, const DSImageWrite* image) = 0;

    // Exchanges row i and row n - 1 - i for the first n / 2 rows.
    virtual void FlipRows(void* block, int rowCount, int rowBytes);
    // Copies rows, from the last source row first when flip is set.
    virtual void CopyRows(void* dst, const void* src, int rowBytes, int rowCount, bool flip);
    // Rows of 3-byte pixels to 4-byte pixels with alpha 0xFF.
    virtual void Expand24To32(void* dst, int dstStride, const void* src, int srcStride, int width,
                              int rowCount, bool flip);
    // Keeps the first three bytes of each pixel.
    virtual void Pack32To24(void* dst, int dstStride, const void* src, int srcStride, int width,
                            int rowCount, bool flip);
    // Exchanges bytes 0 and 2 of each pixel.
    virtual void SwapRedBlue(void* dst, const void* src, int count);
    // Writes `size` bytes to the open file from `bytes` and cuts the file there; 1 or
    // kImageOpenFailed.
    virtual int RemapFile(DSImageHandle* handle, const void* bytes, std::uint32_t size);

protected:
    const char* const* m_extensions = nullptr;
    int m_extensionCount = 0;
};

}  // namespace skin
