#include "skin/extended/dib_pixels.h"

#include <cstring>
#include <vector>

#include "skin/extended/module_release.h"

namespace skin {

namespace {

struct ResizeTables {
    int tw = 0, th = 0, sw = 0, sh = 0;
    std::vector<int> rows, columns;
};

ResizeTables& Tables() {
    static ResizeTables tables;
    return tables;
}

void ReleaseTables() { FreeResizeTables(); }

}  // namespace

int ResizeNearest(std::uint32_t* target, int tw, int th, const std::uint32_t* source, int sw,
                  int sh) {
    if (target == nullptr || source == nullptr || tw <= 0 || th <= 0 || sw <= 0 || sh <= 0)
        return 0;
    if (tw <= 1 && th <= 1) return 0;
    if (tw == sw && th == sh) {
        std::memcpy(target, source, static_cast<std::size_t>(tw) * th * 4);
        return 1;
    }
    ResizeTables& t = Tables();
    if (t.tw != tw || t.th != th || t.sw != sw || t.sh != sh) {
        extended::AddModuleRelease(&ReleaseTables);
        t.rows.resize(static_cast<std::size_t>(th));
        t.columns.resize(static_cast<std::size_t>(tw));
        for (int y = 0; y < th; ++y)
            t.rows[y] = static_cast<int>(static_cast<std::int64_t>(sh) * y / th);
        for (int x = 0; x < tw; ++x)
            t.columns[x] = static_cast<int>(static_cast<std::int64_t>(sw) * x / tw);
        t.tw = tw, t.th = th, t.sw = sw, t.sh = sh;
    }
    for (int y = 0; y < th; ++y) {
        const std::uint32_t* row = source + static_cast<std::size_t>(t.rows[y]) * sw;
        std::uint32_t* out = target + static_cast<std::size_t>(y) * tw;
        for (int x = 0; x < tw; ++x) out[x] = row[t.columns[x]];
    }
    return 1;
}

void FreeResizeTables() {
    ResizeTables& t = Tables();
    t = ResizeTables{};
    t.rows.shrink_to_fit();
    t.columns.shrink_to_fit();
}

void SetAlphaBytes(std::uint32_t* pixels, int width, int height, std::uint8_t alpha) {
    if (pixels == nullptr || width < 1 || height < 1) return;
    const std::size_t n = static_cast<std::size_t>(width) * height;
    const std::uint32_t a = static_cast<std::uint32_t>(alpha) << 24;
    for (std::size_t i = 0; i < n; ++i) pixels[i] = (pixels[i] & 0x00FFFFFFu) | a;
}

void FlattenAlpha(std::uint32_t* pixels, int width, int height) {
    if (pixels == nullptr || width < 1 || height < 1) return;
    const std::size_t n = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t p = pixels[i], a = p >> 24;
        std::uint32_t b = (p & 0xFF) * a / 255, g = (p >> 8 & 0xFF) * a / 255,
                      r = (p >> 16 & 0xFF) * a / 255;
        pixels[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
}

}  // namespace skin
