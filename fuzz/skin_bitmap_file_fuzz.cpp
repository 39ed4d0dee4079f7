// Feeds arbitrary bytes as a bitmap file to ReadBitmapFile, once with the size its header states
// (when small enough) and once with a fixed size, into a block with a guard word behind it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "skin/image/image_files.h"

namespace {

char g_path[] = "/tmp/skin-bitmap-fuzz-XXXXXX";

const char* Path() {
    static const bool made = [] {
        int fd = mkstemp(g_path);
        if (fd < 0) std::abort();
        close(fd);
        std::atexit([] { std::remove(g_path); });
        return true;
    }();
    (void)made;
    return g_path;
}

void ReadInto(int width, int height) {
    if (width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > (1 << 20)) return;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::vector<std::uint32_t> block(count + 1, 0);
    block[count] = 0x5AFE5AFE;
    for (bool flip : {false, true}) {
        skin::ReadBitmapFile(Path(), width, height, block.data(), flip);
        if (block[count] != 0x5AFE5AFE) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(Path(), "wb");
    if (file == nullptr) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    if (size >= 26) {
        std::int32_t w, h;
        std::memcpy(&w, data + 18, 4);
        std::memcpy(&h, data + 22, 4);
        ReadInto(w, h);
    }
    ReadInto(4, 4);
    return 0;
}
