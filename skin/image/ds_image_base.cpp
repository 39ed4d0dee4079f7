/*
 * Holds the file access and pixel row helpers that image codecs share. For reading, OpenFile maps
 * the whole file into memory and the handle's data points at that mapping until CloseFile removes
 * it. For writing, it only opens the descriptor, and RemapFile later puts the finished bytes into
 * the file. The row helpers work on plain memory and can turn the row order over on the way.
 */
#include "skin/image/ds_image_base.h"

#include "skin/engine/format_spans.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace skin {

int CDSImageBase::OpenFile(DSImageHandle* handle, const char* fileName, std::uint32_t mode) {
    if (handle == nullptr || fileName == nullptr) return kImageBadArgument;
    bool write = (mode & kImageWrite) != 0;
    int flags = write ? O_RDWR : O_RDONLY;
    // The low four bits choose how the file is opened, and count only for writing: 1 and 4 create
    // a missing file but keep existing content, 2 creates and empties, 5 empties but needs the
    // file to exist.
    std::uint32_t disposition = mode & 0xF;
    if (write && (disposition == 1 || disposition == 2 || disposition == 4)) flags |= O_CREAT;
    if (write && (disposition == 2 || disposition == 5)) flags |= O_TRUNC;
    int fd = open(fileName, flags | O_CLOEXEC, 0644);
    if (fd < 0) return kImageOpenFailed;
    std::strncpy(handle->fileName, fileName, sizeof handle->fileName - 1);
    handle->file = fd;
    handle->openMode = mode;
    if (write) return kImageOk;
    struct stat st;
    // An empty file cannot be mapped, and the upper limit keeps the size within a signed 32-bit
    // value, so the casts below lose nothing.
    if (fstat(fd, &st) != 0 || st.st_size <= 0 || st.st_size > 0x7FFFFFFF) {
        close(fd);
        // Marks the descriptor as gone, so a later CloseFile does not close a number that may by
        // then belong to another file.
        handle->file = -1;
        return kImageOpenFailed;
    }
    void* view = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (view == MAP_FAILED) {
        close(fd);
        handle->file = -1;
        return kImageOpenFailed;
    }
    handle->mapping = view;
    handle->mappedSize = static_cast<std::uint32_t>(st.st_size);
    handle->data = static_cast<const unsigned char*>(view);
    handle->dataSize = handle->mappedSize;
    return kImageOk;
}

// Mapping and descriptor are tested separately because a handle opened for writing has no mapping.
// Both are reset, so a second call does nothing and still returns kImageOk.
int CDSImageBase::CloseFile(DSImageHandle* handle) {
    if (handle == nullptr) return kImageBadArgument;
    if (handle->mapping != nullptr) {
        munmap(handle->mapping, handle->mappedSize);
        handle->mapping = nullptr;
        handle->data = nullptr;
        handle->dataSize = 0;
    }
    if (handle->file >= 0) {
        close(handle->file);
        handle->file = -1;
    }
    return kImageOk;
}

int CDSImageBase::CanHandle(const char* extension) {
    if (extension == nullptr) return 0;
    for (int i = 0; i < m_extensionCount; ++i)
        if (strcasecmp(extension, m_extensions[i]) == 0) return 1;
    return 0;
}

void CDSImageBase::FlipRows(void* block, int rowCount, int rowBytes) {
    if (block == nullptr || rowCount < 2 || rowBytes <= 0) return;
    std::vector<unsigned char> scratch(static_cast<std::size_t>(rowBytes));
    auto* rows = static_cast<unsigned char*>(block);
    // Swaps from the outside in and stops at the middle: of five rows, 0 and 4 then 1 and 3 change
    // places, and row 2 stays.
    for (int i = 0; i < rowCount / 2; ++i) {
        unsigned char* a = rows + static_cast<std::size_t>(i) * rowBytes;
        unsigned char* b = rows + static_cast<std::size_t>(rowCount - 1 - i) * rowBytes;
        std::memcpy(scratch.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, scratch.data(), rowBytes);
    }
}

// Both blocks are packed at rowBytes per row and must not overlap. With flip and three rows,
// destination row 0 comes from source row 2.
void CDSImageBase::CopyRows(void* dst, const void* src, int rowBytes, int rowCount, bool flip) {
    auto* d = static_cast<unsigned char*>(dst);
    const auto* s = static_cast<const unsigned char*>(src);
    for (int i = 0; i < rowCount; ++i) {
        int from = flip ? rowCount - 1 - i : i;
        std::memcpy(d + static_cast<std::size_t>(i) * rowBytes,
                    s + static_cast<std::size_t>(from) * rowBytes, rowBytes);
    }
}

void CDSImageBase::Expand24To32(void* dst, int dstStride, const void* src, int srcStride, int width,
                                int rowCount, bool flip) {
    skin::engine::ExpandRgb24Image(static_cast<std::uint8_t*>(dst), dstStride,
                                   static_cast<const std::uint8_t*>(src), srcStride, 0, width,
                                   rowCount, flip ? 1 : 0);
}

void CDSImageBase::Pack32To24(void* dst, int dstStride, const void* src, int srcStride, int width,
                              int rowCount, bool flip) {
    for (int i = 0; i < rowCount; ++i) {
        int from = flip ? rowCount - 1 - i : i;
        auto* d = static_cast<unsigned char*>(dst) + static_cast<std::size_t>(i) * dstStride;
        const auto* s =
            static_cast<const unsigned char*>(src) + static_cast<std::size_t>(from) * srcStride;
        // Keeps the first three bytes of each pixel and drops the fourth; padding at the end of a
        // destination row is left as it was.
        for (int x = 0; x < width; ++x) std::memcpy(d + 3 * x, s + 4 * x, 3);
    }
}

void CDSImageBase::SwapRedBlue(void* dst, const void* src, int count) {
    auto* d = static_cast<unsigned char*>(dst);
    const auto* s = static_cast<const unsigned char*>(src);
    for (int i = 0; i < count; ++i) {
        // All four bytes are read before any is written, so dst and src may be the same block.
        unsigned char b = s[4 * i], g = s[4 * i + 1], r = s[4 * i + 2], a = s[4 * i + 3];
        d[4 * i] = r;
        d[4 * i + 1] = g;
        d[4 * i + 2] = b;
        d[4 * i + 3] = a;
    }
}

int CDSImageBase::RemapFile(DSImageHandle* handle, const void* bytes, std::uint32_t size) {
    if (handle == nullptr || handle->file < 0) return kImageBadArgument;
    // The file must have its final length before it is mapped, since touching pages past its end
    // would raise a bus error. This also cuts off older, longer content.
    if (ftruncate(handle->file, size) != 0) return kImageOpenFailed;
    // MAP_SHARED carries the copied bytes into the file, and needs a descriptor opened for reading
    // and writing. A size of zero fails here, after the file has been emptied.
    void* view = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, handle->file, 0);
    if (view == MAP_FAILED) return kImageOpenFailed;
    std::memcpy(view, bytes, size);
    munmap(view, size);
    return kImageOk;
}

}  // namespace skin
