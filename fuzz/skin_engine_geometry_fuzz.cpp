// Random geometry for the pixel engine's rectangle operations: blits (unscaled in every mode,
// bilinear and box-scaled), fills, alpha operations and masks, with random rectangles, row
// patterns and clips, into images framed by canary words. Nothing may change outside the
// clip rectangle, outside the destination rectangle or outside the image; and every row kernel
// the operations use gives the same bits in its vector and its plain build.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/win_types.h"
#include "skin/engine/alpha_table.h"
#include "skin/engine/blend_blit.h"
#include "skin/engine/pixel_engine.h"
#include "skin/engine/pixel_kernels.h"
#include "skin/engine/rect_ops.h"
#include "skin/engine/scaled_blit.h"

namespace {

// Framing words are compared against this value, so a stray write shows unless it stores exactly
// these bits.
constexpr std::uint32_t kCanary = 0xC0DEFACE;
constexpr int kGuard = 8;

// Turns the fuzz bytes into numbers, consumed strictly in call order, so moving or adding a draw
// changes what every later value of a stored input means. Range joins two bytes and reduces them
// modulo the span: for 1..40 the bytes 1 and 1 give 257 % 40 = 17, so the result is 18.
class Input {
public:
    Input(const std::uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    // Past the end it keeps returning 0, so a short input still makes a complete case: Range then
    // gives its lower bound and Word gives 0.
    int Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    // A value in lo..hi (inclusive).
    int Range(int lo, int hi) { return lo + (Byte() << 8 | Byte()) % (hi - lo + 1); }
    std::uint32_t Word() {
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i) w = w << 8 | static_cast<std::uint32_t>(Byte());
        return w;
    }

private:
    const std::uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// An image of w x h pixels with kGuard canary words before and after it.
struct Framed {
    int w, h;
    std::vector<std::uint32_t> words;
    Framed(int width, int height, Input& in) : w(width), h(height) {
        // A 4 x 3 image takes 12 + 16 = 28 words: canaries at 0..7, pixels at 8..19, canaries at
        // 20..27.
        words.assign(static_cast<size_t>(w) * h + 2 * kGuard, kCanary);
        for (int i = 0; i < w * h; ++i) words[kGuard + i] = in.Word();
    }
    std::uint32_t* pixels() { return words.data() + kGuard; }
    // Walks both frames at once, the front one upwards and the rear one from the last word
    // downwards.
    void CheckGuards() const {
        for (int i = 0; i < kGuard; ++i)
            if (words[i] != kCanary || words[words.size() - 1 - i] != kCanary) std::abort();
    }
};

// Every pixel that changed lies inside the image's part of the clip and of (x, y, w, h).
void CheckInside(const Framed& before, const Framed& after, const RECT& clip, int x, int y, int w,
                 int h) {
    // The frame comes first because the loop below visits image pixels only.
    after.CheckGuards();
    for (int py = 0; py < after.h; ++py)
        for (int px = 0; px < after.w; ++px) {
            const size_t i = kGuard + static_cast<size_t>(py) * after.w + px;
            if (before.words[i] == after.words[i]) continue;
            const bool inClip =
                px >= clip.left && px < clip.right && py >= clip.top && py < clip.bottom;
            // The sums are made in 64 bits so that x + w cannot overflow. With a zero or negative
            // w or h no pixel is inside, so any change aborts.
            const long long rx = x, ry = y;
            const bool inRect = px >= rx && px < rx + w && py >= ry && py < ry + h;
            if (!inClip || !inRect) std::abort();
        }
}

void CheckKernels(Input& in) {
    namespace k = skin::kernels;
    // Lengths from 0 to 67 include the empty row and rows that are not a multiple of four pixels,
    // the number that fits one SSE2 register.
    const int n = in.Range(0, 67);
    std::vector<std::uint32_t> src(static_cast<size_t>(n)), dst(static_cast<size_t>(n));
    for (auto& p : src) p = in.Word();
    for (auto& p : dst) p = in.Word();
#if defined(TARVEX_SKIN_SSE2)
    const std::int32_t* table = skin::OverWeightTable();
    // Each build works in place on its own copy of dst, so both start from the same pixels; src is
    // shared as input.
    auto same = [&](auto portable, auto vector) {
        std::vector<std::uint32_t> a = dst, b = dst;
        portable(a.data());
        vector(b.data());
        if (a != b) std::abort();
    };
    same([&](std::uint32_t* d) { k::portable::AlphaOver(d, src.data(), n, table); },
         [&](std::uint32_t* d) { k::sse2::AlphaOver(d, src.data(), n, table); });
    same([&](std::uint32_t* d) { k::portable::BlendOverInverted(d, src.data(), n, table); },
         [&](std::uint32_t* d) { k::sse2::BlendOverInverted(d, src.data(), n, table); });
    for (bool burn : {false, true})
        same(
            [&](std::uint32_t* d) { k::portable::BlendWeightedSum(d, src.data(), n, table, burn); },
            [&](std::uint32_t* d) { k::sse2::BlendWeightedSum(d, src.data(), n, table, burn); });
    for (bool inverse : {false, true})
        same([&](std::uint32_t* d) { k::portable::BlendBySourceAlpha(d, src.data(), n, inverse); },
             [&](std::uint32_t* d) { k::sse2::BlendBySourceAlpha(d, src.data(), n, inverse); });
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Set up once per process; if it reports 0, every input returns without a check.
    static const int started = skin::engine::InitPixelEngine();
    if (!started) return 0;
    Input in(data, size);
    const int op = in.Byte() % 6;
    const int dstW = in.Range(1, 40), dstH = in.Range(1, 40);
    const int srcW = in.Range(1, 40), srcH = in.Range(1, 40);
    Framed dst(dstW, dstH, in), src(srcW, srcH, in);
    // The copy has to be taken before the operation, as it is what CheckInside compares with.
    const Framed before = dst;
    const int x = in.Range(-50, 50), y = in.Range(-50, 50);
    // Sizes start at -2, so empty and negative rectangles are tried as well.
    const int w = in.Range(-2, 90), h = in.Range(-2, 90);
    const int sx = in.Range(-50, 50), sy = in.Range(-50, 50);
    const int sw = in.Range(-2, 90), sh = in.Range(-2, 90);
    const int mode = in.Range(-1, 26), pattern = in.Range(-1, 8);
    const int step = in.Range(-1, 6), phase = in.Range(-3, 9);
    const bool clipped = in.Byte() & 1;
    RECT clip{in.Range(-10, 50), in.Range(-10, 50), in.Range(-10, 50), in.Range(-10, 50)};
    // The region writes may reach: the clip cut to the image.
    RECT bound{0, 0, dstW, dstH};
    // A clip of -5..50 on an image 20 wide becomes 0..20. A clip whose left is not below its right
    // leaves an empty region, where no change is allowed.
    if (clipped) {
        bound.left = std::max<LONG>(clip.left, 0);
        bound.top = std::max<LONG>(clip.top, 0);
        bound.right = std::min<LONG>(clip.right, dstW);
        bound.bottom = std::min<LONG>(clip.bottom, dstH);
    }
    const RECT* c = clipped ? &clip : nullptr;
    const std::uint32_t colour = in.Word();
    // One mask byte for each source pixel, drawn for every operation though only ApplyAlphaMask
    // reads them.
    std::vector<std::uint8_t> mask(static_cast<size_t>(srcW) * srcH);
    for (auto& m : mask) m = static_cast<std::uint8_t>(in.Byte());
    int dw = w, dh = h;
    switch (op) {
        case 0:
            skin::engine::BlendBlit(dst.pixels(), x, y, w, h, dstW, dstH, src.pixels(), sx, sy,
                                    srcW, srcH, mode, pattern, c, colour, step, phase);
            break;
        case 1:
            skin::engine::BlitScaledBilinear(dst.pixels(), x, y, w, h, dstW, dstH, src.pixels(), sx,
                                             sy, sw, sh, srcW, srcH, mode, pattern, c);
            break;
        case 2:
            skin::engine::BlitScaledBox(dst.pixels(), x, y, w, h, dstW, dstH, src.pixels(), sx, sy,
                                        sw, sh, srcW, srcH, mode, pattern, c);
            break;
        case 3:
            skin::engine::FillRectSolid(dst.pixels(), x, y, w, h, dstW, dstH, c, colour);
            break;
        case 4:
            skin::engine::FillRectAlphaOps(dst.pixels(), x, y, w, h, dstW, dstH, c, mode, pattern,
                                           colour);
            break;
        default:
            // The remainder keeps the sign, so mode -1 stays -1 and 26 becomes 2: this call sees
            // -1..7.
            skin::engine::ApplyAlphaMask(dst.pixels(), x, y, w, h, dstW, dstH, mask.data(), sx, sy,
                                         sw, sh, srcW, srcH, srcW, mode % 8, pattern, c);
            break;
    }
    CheckInside(before, dst, bound, x, y, dw, dh);
    src.CheckGuards();
    // Runs after every operation on whatever input is left; once that is used up, the row length
    // is 0.
    CheckKernels(in);
    return 0;
}
