/*
 * Two scaled copies of 32-bit images, one interpolating between neighbouring pixels and one
 * averaging the area a pixel covers. Both clip into a Geometry, turn its scale and start into
 * column and row tables, then work row by row: a vertical pass into a scratch row, a horizontal
 * pass into the destination or a line that BlendRow composes. The bilinear copy first looks in a
 * per-thread store of its last small result, and refills that store while it samples. The box copy
 * must limit its counts after building them, because its row loop walks the source by those
 * counts.
 */
#include "skin/engine/scaled_blit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "skin/engine/blend_blit.h"
#include "skin/engine/box_kernels.h"
#include "skin/engine/clip_rect.h"
#include "skin/engine/engine_memory.h"
#include "skin/engine/pixel_kernels.h"

namespace skin::engine {

namespace {

// Left (upper) weight v and first sample u of a source position, limited so that u + 1 stays in
// an image of `size` samples: past the end all weight goes to the last sample.
void Tap(float x, int size, std::int64_t& u, std::uint32_t& v) {
    // The cast drops the fraction: x = 2.25 gives u = 2, left = 0.75 and v = 49151, so sample 2
    // gets three quarters. A slightly negative x gives left above 1, which the clamp turns into
    // full weight on sample 0.
    u = static_cast<std::int64_t>(x);
    const float left = static_cast<float>(u + 1) - x;
    v = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(left * 65535.0f + 0.5f), 0, 65535));
    if (u < 0) u = 0;
    if (u > size - 2) {
        u = size - 2;
        v = 0;
    }
}

// Starts as the caller's rectangles and is overwritten by clipping, so the fields are meaningful
// only after Clip has returned true. dstRowStep counts pixels, not bytes; firstRow and rowInc
// choose the destination rows that are visited.
struct Geometry {
    int dx, dy, dw, dh, sx, sy, sw, sh;
    float scaleX, scaleY, srcX, srcY;
    int dstRowStep, firstRow, rowInc;
};

bool Clip(Geometry& g, int dstW, int dstH, int srcW, int srcH, int minSpan, int pattern,
          const RECT* clip) {
    return ClipScaledBlitRect(g.dx, g.dy, g.dw, g.dh, dstW, dstH, g.sx, g.sy, g.sw, g.sh, srcW,
                              srcH, minSpan, g.scaleX, g.scaleY, g.srcX, g.srcY, g.dstRowStep,
                              g.firstRow, g.rowInc, pattern, clip) != 0;
}

// The sampled rows of the last small bilinear stretch made on the thread, with all they depend
// on: the clipped geometry (not where it went), the source image's pointer and size and a copy
// of the block of source pixels the stretch read. A stretch of the same geometry whose block
// still holds the same pixels takes its rows from here and only stores or blends them: a grid
// stretches one frame image to the same size for every cell of a frame.
struct StretchRows {
    bool valid = false;
    const std::uint32_t* src = nullptr;
    int srcW = 0, srcH = 0;
    Geometry g{};
    int first = 0, span = 0, rowLow = 0, rowHigh = 0;  // the source block read
    std::vector<std::uint32_t> block;                  // its pixels, row after row
    std::vector<std::uint32_t> rows;                   // dw x dh sampled pixels

    // Leaves out dx, dy and dstRowStep, which decide only where rows land. The floats are compared
    // exactly, since the kept rows stand in for a fresh stretch only when the sample positions are
    // the same.
    static bool SameSampling(const Geometry& a, const Geometry& b) {
        return a.sx == b.sx && a.sy == b.sy && a.sw == b.sw && a.sh == b.sh && a.dw == b.dw &&
               a.dh == b.dh && a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.srcX == b.srcX &&
               a.srcY == b.srcY && a.firstRow == b.firstRow && a.rowInc == b.rowInc;
    }
    bool Holds(const std::uint32_t* source, int width, int height, const Geometry& geometry,
               int left, int columns, int low, int high) const {
        // The sizes are matched before pixels are compared, so the loop below indexes the kept
        // block with the layout it was stored in.
        if (!valid || source != src || width != srcW || height != srcH || left != first ||
            columns != span || low != rowLow || high != rowHigh || !SameSampling(geometry, g))
            return false;
        const std::size_t bytes = static_cast<std::size_t>(span) * 4;
        for (int r = rowLow; r <= rowHigh; ++r) {
            const std::uint32_t* kept = block.data() + static_cast<std::size_t>(r - rowLow) * span;
            if (std::memcmp(kept, source + static_cast<std::ptrdiff_t>(r) * srcW + first, bytes))
                return false;
        }
        return true;
    }
    // Keeps the block for a stretch about to be made; false when the memory cannot be had.
    bool Keep(const std::uint32_t* source, int width, int height, const Geometry& geometry,
              int left, int columns, int low, int high) {
        // Cleared before the buffers change and not set again here: the caller sets it once the
        // rows are filled, so a stretch that gives up halfway leaves nothing to be reused.
        valid = false;
        try {
            // A failed allocation costs only the reuse; the caller goes on and samples without
            // keeping.
            block.resize(static_cast<std::size_t>(columns) * (high - low + 1));
            rows.resize(static_cast<std::size_t>(geometry.dw) * geometry.dh);
        } catch (const std::bad_alloc&) {
            return false;
        }
        src = source;
        srcW = width;
        srcH = height;
        g = geometry;
        first = left;
        span = columns;
        rowLow = low;
        rowHigh = high;
        for (int r = low; r <= high; ++r)
            std::memcpy(block.data() + static_cast<std::size_t>(r - low) * columns,
                        source + static_cast<std::ptrdiff_t>(r) * width + left,
                        static_cast<std::size_t>(columns) * 4);
        return true;
    }
};

// Limit on dw x dh of a kept stretch: 256 x 256 = 65536 pixels still qualifies, 257 x 256 does
// not.
constexpr std::size_t kKeptStretchPixels = std::size_t{1} << 16;
// One store per thread, so no lock is needed; its buffers stay allocated between calls.
thread_local StretchRows t_lastStretch;

}  // namespace

void BuildBilinearTables(std::uint32_t* colWeights, std::int32_t* colOffsets,
                         std::uint32_t* rowWeights, std::int32_t* rowIndices, int dw, int dh,
                         int sx, int sy, int sw, int sh, int srcW, int srcH, float scaleX,
                         float scaleY, float srcX, float srcY, int bytesPerSample) {
    std::int64_t u;
    std::uint32_t v;
    float x = srcX;
    for (int i = 0; i < dw; ++i) {
        // Positions are summed step by step, so entry i carries the rounding of i additions and
        // can differ in its last bits from srcX + i x scaleX.
        if (i > 0) x += scaleX;
        // When the source rectangle reaches the image's edge, the last column is pinned to the
        // last sample, whatever the summed position drifted to. The sum is made in 64 bits so that
        // sx + sw cannot overflow.
        if (i == dw - 1 && static_cast<std::int64_t>(sx) + sw >= srcW) {
            u = srcW - 2;
            v = 0;
        } else {
            Tap(x, srcW, u, v);
        }
        // With v = 49151 the word is 0x4000BFFF: 16384 for the right sample above 49151 for the
        // left.
        colWeights[i] = ((65535u - v) << 16) | v;
        colOffsets[i] = static_cast<std::int32_t>(u * bytesPerSample);
    }
    float y = srcY;
    for (int i = 0; i < dh; ++i) {
        if (i > 0) y += scaleY;
        if (i == dh - 1 && static_cast<std::int64_t>(sy) + sh >= srcH) {
            u = srcH - 2;
            v = 0;
        } else {
            Tap(y, srcH, u, v);
        }
        rowWeights[i] = v | (v << 16);
        rowIndices[i] = static_cast<std::int32_t>(u);
    }
}

// Looks up the kept rows first and otherwise samples, with each visited row needing one vertical
// and one horizontal pass. The vertical result is reused while row index and weight stay the same.
int BlitScaledBilinear(std::uint32_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                       const std::uint32_t* src, int sx, int sy, int sw, int sh, int srcW, int srcH,
                       int mode, int pattern, const RECT* clip) {
    if (dst == nullptr || src == nullptr) return 0;
    Geometry g{dx, dy, dw, dh, sx, sy, sw, sh, 0, 0, 0, 0, 0, 0, 0};
    if (!Clip(g, dstW, dstH, srcW, srcH, 1, pattern, clip)) return 0;
    // Tested after clipping, so an unknown mode answers 1 for a visible rectangle but 0 for one
    // that is clipped away.
    if (mode < 0 || mode > 6) return 1;
    ScratchArray<std::uint32_t> colWeights(g.dw), rowWeights(g.dh);
    ScratchArray<std::int32_t> colOffsets(g.dw), rowIndices(g.dh);
    if (!colWeights || !rowWeights || !colOffsets || !rowIndices) return 0;
    BuildBilinearTables(colWeights.get(), colOffsets.get(), rowWeights.get(), rowIndices.get(),
                        g.dw, g.dh, g.sx, g.sy, g.sw, g.sh, srcW, srcH, g.scaleX, g.scaleY, g.srcX,
                        g.srcY, 4);
    // The rows are sampled in two passes over the source columns in use: the upper and lower
    // rows blended once per row entry, then each destination column from its two neighbours.
    int first = colOffsets[0] / 4, last = first;
    for (int i = 0; i < g.dw; ++i) {
        first = std::min(first, colOffsets[i] / 4);
        last = std::max(last, colOffsets[i] / 4);
    }
    // One more than the distance for the inclusive range, and one more for the right neighbour of
    // the last column: left samples 3 to 7 need source columns 3 to 8, a span of 6.
    const int span = last - first + 2;
    std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(g.dy) * dstW + g.dx;
    // Only visited rows count towards the block. If there are none, rowLow stays above rowHigh and
    // the stretch is not kept.
    int rowLow = INT_MAX, rowHigh = -1;
    for (int row = g.firstRow; row < g.dh; row += g.rowInc) {
        rowLow = std::min(rowLow, rowIndices[row]);
        rowHigh = std::max(rowHigh, rowIndices[row] + 1);
    }
    StretchRows& kept = t_lastStretch;
    // The bounds are tested because keeping and comparing read the whole block straight from the
    // source image.
    const bool keepable = static_cast<std::size_t>(g.dw) * g.dh <= kKeptStretchPixels &&
                          first >= 0 && rowLow >= 0 && rowLow <= rowHigh && rowHigh < srcH;
    if (keepable && kept.Holds(src, srcW, srcH, g, first, span, rowLow, rowHigh)) {
        for (int row = g.firstRow; row < g.dh; row += g.rowInc) {
            // Kept rows are stored under their destination row number, with gaps where the row
            // pattern skips. Those gaps are never read, as firstRow and rowInc are part of the
            // match.
            const std::uint32_t* sampled = kept.rows.data() + static_cast<std::size_t>(row) * g.dw;
            if (mode == 0)
                std::memcpy(out, sampled, static_cast<std::size_t>(g.dw) * 4);
            else
                BlendRow(out, sampled, g.dw, mode);
            // Moves on only when another row follows, so the pointer is not pushed past the image
            // after the last one.
            if (row + g.rowInc < g.dh) out += g.dstRowStep;
        }
        return 1;
    }
    // The block is kept before the destination is written, which may be the source itself.
    const bool keeping = keepable && kept.Keep(src, srcW, srcH, g, first, span, rowLow, rowHigh);
    ScratchArray<kernels::StretchColumn> columns(g.dw);
    ScratchArray<std::uint16_t> vertical(static_cast<std::size_t>(span) * 4);
    ScratchArray<std::uint32_t> line(mode == 0 ? 0 : g.dw);
    if (!columns || !vertical || !line) return 0;
    for (int i = 0; i < g.dw; ++i) {
        const auto wl = static_cast<std::uint16_t>(colWeights[i] & 0xFFFF),
                   wr = static_cast<std::uint16_t>(colWeights[i] >> 16);
        // Four copies of each weight, one per channel of the left and the right pixel. The offset
        // becomes a pixel index relative to first, because the vertical pass starts its output
        // there.
        columns[i] =
            kernels::StretchColumn{{wl, wl, wl, wl, wr, wr, wr, wr}, colOffsets[i] / 4 - first};
    }
    // With at least two source rows no index is -1, so the first visited row is computed.
    std::int64_t cachedRow = -1;
    std::uint32_t cachedWeight = 0;
    for (int row = g.firstRow; row < g.dh; row += g.rowInc) {
        if (rowIndices[row] != cachedRow || rowWeights[row] != cachedWeight) {
            cachedRow = rowIndices[row];
            cachedWeight = rowWeights[row];
            const std::uint32_t* top = src + static_cast<std::ptrdiff_t>(cachedRow) * srcW + first;
            kernels::active::StretchVertical(top, top + srcW, span, cachedWeight & 0xFFFF,
                                             vertical.get());
        }
        // Mode 0 samples straight into the destination; blending needs the old destination pixels,
        // so the other modes sample into a scratch line.
        std::uint32_t* sampled = mode == 0 ? out : line.get();
        kernels::active::StretchHorizontal(vertical.get(), columns.get(), g.dw, sampled);
        if (keeping)
            std::memcpy(kept.rows.data() + static_cast<std::size_t>(row) * g.dw, sampled,
                        static_cast<std::size_t>(g.dw) * 4);
        if (mode != 0) BlendRow(out, line.get(), g.dw, mode);
        if (row + g.rowInc < g.dh) out += g.dstRowStep;
    }
    // Set only after the last row is stored, which completes what Keep began.
    kept.valid = keeping;
    return 1;
}

// The count includes the pixel where the next step begins, so a caller advances by count - 1. Step
// 2.5 from fraction 0.25 gives first 0.75, one full pixel, last 0.75 and count 3. A step ending
// exactly on a boundary still counts the next pixel, with share 0.
int BoxCoverageStep(BoxCoverage& pair, float& fraction, float step) {
    // The step ends inside the current source pixel: 0.5 from fraction 0.25 gives both shares 0.5,
    // count 1 and a new fraction of 0.75.
    if (step < 1.0f && step < 1.0f - fraction) {
        pair.first = step;
        pair.last = step;
        fraction = fraction + step;
        return 1;
    }
    pair.first = 1.0f - fraction;
    float r = step - (1.0f - fraction);
    const float k = std::floor(r);
    r = r - k;
    pair.last = r;
    fraction = r;
    return static_cast<int>(k) + 2;
}

void BuildBoxCoverage(BoxCoverage* pairs, int* counts, int n, float step, float startFraction) {
    float f = startFraction;
    for (int i = 0; i < n; ++i) counts[i] = BoxCoverageStep(pairs[i], f, step);
    if (n > 0) {
        // The last entry normally ends on the boundary and counts a pixel beyond it with share 0.
        // Step 2 from fraction 0 gives count 3, which becomes 2 with a full last share.
        counts[n - 1] = std::max(1, counts[n - 1] - 1);
        pairs[n - 1].last = 1.0f;
    }
}

// Follows the first pixel k of each entry as the readers do. Counts 3, 3, 3 with size 6 start at
// 0, 2 and 4, so the last is cut to 2.
void LimitBoxReach(int* counts, int n, int size) {
    std::int64_t k = 0;
    for (int i = 0; i < n; ++i) {
        const std::int64_t room = size - k;
        counts[i] = static_cast<int>(
            std::clamp<std::int64_t>(counts[i], 1, std::max<std::int64_t>(room, 1)));
        k += counts[i] - 1;
        if (k > size - 1) k = size - 1;
    }
}

int BlitScaledBox(std::uint32_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                  const std::uint32_t* src, int sx, int sy, int sw, int sh, int srcW, int srcH,
                  int mode, int pattern, const RECT* clip) {
    if (dst == nullptr || src == nullptr) return 0;
    Geometry g{dx, dy, dw, dh, sx, sy, sw, sh, 0, 0, 0, 0, 0, 0, 0};
    if (!Clip(g, dstW, dstH, srcW, srcH, 0, pattern, clip)) return 0;
    if (mode < 0 || mode > 6) return 1;
    // Reciprocals turn weighted sums into averages: at scale 2.5 the shares add up to 2.5, and the
    // factor is 0.4.
    const float invX = 1.0f / g.scaleX, invY = 1.0f / g.scaleY;
    alignas(16) const float scaleX4[4] = {invX, invX, invX, invX};
    alignas(16) const float scaleY4[4] = {invY, invY, invY, invY};
    ScratchArray<BoxCoverage> colPairs(g.dw), rowPairs(g.dh);
    ScratchArray<int> colCounts(g.dw), rowCounts(g.dh);
    ScratchArray<float> sums(static_cast<std::size_t>(g.sw) * 4);
    ScratchArray<std::uint32_t> line(mode == 0 ? 0 : g.dw);
    if (!colPairs || !rowPairs || !colCounts || !rowCounts || !sums || !line) return 0;
    // Only the fractional start goes into the coverages; the whole-pixel start is applied through
    // g.sx and g.sy in the source pointer.
    BuildBoxCoverage(colPairs.get(), colCounts.get(), g.dw, g.scaleX, g.srcX - std::trunc(g.srcX));
    BuildBoxCoverage(rowPairs.get(), rowCounts.get(), g.dh, g.scaleY, g.srcY - std::trunc(g.srcY));
    // Limited to the clipped source size rather than the image's, since sums has room for just
    // g.sw columns.
    LimitBoxReach(colCounts.get(), g.dw, g.sw);
    LimitBoxReach(rowCounts.get(), g.dh, g.sh);
    const std::uint32_t* source = src + static_cast<std::ptrdiff_t>(g.sy) * srcW + g.sx;
    std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(g.dy) * dstW + g.dx;
    // The first source row of each destination row: consecutive rows share their boundary row.
    std::int64_t sourceRow = 0;
    int row = 0;
    // Rows skipped at the top still use up source rows, so their counts must be walked.
    for (; row < g.firstRow; ++row) sourceRow += rowCounts[row] - 1;
    for (; row < g.dh; row += g.rowInc) {
        BoxSumColumnsFast(sums.get(), source + sourceRow * srcW, g.sw, srcW * 4, rowPairs[row],
                          scaleY4, rowCounts[row]);
        std::uint32_t* target = mode == 0 ? out : line.get();
        BoxResolveRow(target, g.dw, sums.get(), colPairs.get(), colCounts.get(), scaleX4);
        if (mode != 0) BlendRow(out, line.get(), g.dw, mode);
        // Steps over the rows the pattern leaves out as well: with rowInc 2 and counts 3 and 3 the
        // source moves 4 rows.
        for (int k = 0; k < g.rowInc && row + k < g.dh; ++k) sourceRow += rowCounts[row + k] - 1;
        if (row + g.rowInc < g.dh) out += g.dstRowStep;
    }
    return 1;
}

}  // namespace skin::engine
