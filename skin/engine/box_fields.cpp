/*
 * Shrinks an image by area averaging, with a variant for destination row patterns that skip rows.
 * The blit clips first, builds column and row coverage tables, then for each drawn row sums the
 * covered source rows into float quadruples and resolves those horizontally into pixels. When rows
 * are skipped, the vertical sum takes every second covered row, so that a destination row draws on
 * a single field of the source.
 */
#include <algorithm>
#include <cmath>

#include "skin/engine/box_kernels.h"
#include "skin/engine/clip_rect.h"
#include "skin/engine/engine_memory.h"
#include "skin/engine/scaled_blit.h"

namespace skin::engine {

void AccumulateFieldRows(float* acc, const std::uint32_t* src, int sw, int pitch,
                         const BoxCoverage& pair, int count, bool fromFirst) {
    // The rows of one field among those covered: 0, 2, 4 ... or 1, 3, 5 ...; a field with no
    // covered row takes the first one.
    int first = fromFirst ? 0 : 1;
    // With one covered row and fromFirst false, the start would be row 1, which does not exist.
    if (first >= count) first = 0;
    float total = 0.0f;
    for (int r = first; r < count; r += 2)
        total += r == 0 ? pair.first : r == count - 1 ? pair.last : 1.0f;
    // Dividing by the weight actually used yields an average whichever field is taken. With 5
    // rows, first 0.5 and last 0.25, the even field weighs 1.75 and the odd one 2. A total of 0
    // gives zeros.
    const float inverse = total > 0.0f ? 1.0f / total : 0.0f;
    for (int k = 0; k < sw; ++k)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int r = first; r < count; r += 2) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    reinterpret_cast<const unsigned char*>(src) +
                    static_cast<std::ptrdiff_t>(pitch) * r);
                const float v = static_cast<float>((row[k] >> (8 * c)) & 255);
                const float w = r == 0 ? pair.first : r == count - 1 ? pair.last : 1.0f;
                sum = sum + v * w;
            }
            acc[k * 4 + c] = sum * inverse;
        }
}

int BlitScaledBoxFields(std::uint32_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                        const std::uint32_t* src, int sx, int sy, int sw, int sh, int srcW,
                        int srcH, int pattern) {
    if (dst == nullptr || src == nullptr) return 0;
    float scaleX = 0, scaleY = 0, srcX = 0, srcY = 0;
    int dstRowStep = 0, firstRow = 0, rowInc = 0;
    if (!ClipScaledBlitRect(dx, dy, dw, dh, dstW, dstH, sx, sy, sw, sh, srcW, srcH, 0, scaleX,
                            scaleY, srcX, srcY, dstRowStep, firstRow, rowInc, pattern, nullptr))
        return 0;
    const float invX = 1.0f / scaleX, invY = 1.0f / scaleY;
    // One copy per channel, as the kernels index the scale by channel.
    alignas(16) const float scaleX4[4] = {invX, invX, invX, invX};
    alignas(16) const float scaleY4[4] = {invY, invY, invY, invY};
    ScratchArray<BoxCoverage> colPairs(dw), rowPairs(dh);
    ScratchArray<int> colCounts(dw), rowCounts(dh);
    ScratchArray<float> sums(static_cast<std::size_t>(sw) * 4);
    if (!colPairs || !rowPairs || !colCounts || !rowCounts || !sums) return 0;
    BuildBoxCoverage(colPairs.get(), colCounts.get(), dw, scaleX, srcX - std::trunc(srcX));
    BuildBoxCoverage(rowPairs.get(), rowCounts.get(), dh, scaleY, srcY - std::trunc(srcY));
    // BoxResolveRow walks the sums by these counts, so their reach has to stay within the sw
    // columns that were summed; the row counts likewise bound the source rows read.
    LimitBoxReach(colCounts.get(), dw, sw);
    LimitBoxReach(rowCounts.get(), dh, sh);
    const std::uint32_t* source = src + static_cast<std::ptrdiff_t>(sy) * srcW + sx;
    std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(dy) * dstW + dx;
    std::int64_t sourceRow = 0;
    int row = 0;
    // Neighbouring boxes share their boundary row, so each advances the source by its count less
    // one: counts 3 and 4 start at rows 0 and 2, and the next box at 5.
    for (; row < firstRow; ++row) sourceRow += rowCounts[row] - 1;
    for (; row < dh; row += rowInc) {
        const std::uint32_t* rows = source + sourceRow * srcW;
        if (rowInc == 1) {
            BoxSumColumnsFast(sums.get(), rows, sw, srcW * 4, rowPairs[row], scaleY4,
                              rowCounts[row]);
        } else {
            // Compares the parity of the destination row with that of the first covered source
            // row. Row 2 over source row 5 differs, so the sum starts one row on, at source row 6.
            const bool sameParity = ((row & 1) == ((sy + sourceRow) & 1));
            AccumulateFieldRows(sums.get(), rows, sw, srcW * 4, rowPairs[row], rowCounts[row],
                                sameParity);
        }
        BoxResolveRow(out, dw, sums.get(), colPairs.get(), colCounts.get(), scaleX4);
        // Skipped destination rows still use up their source rows; the bound on row + k keeps the
        // last step inside rowCounts.
        for (int k = 0; k < rowInc && row + k < dh; ++k) sourceRow += rowCounts[row + k] - 1;
        // Not advanced after the last row, so the pointer is never moved beyond the image.
        if (row + rowInc < dh) out += dstRowStep;
    }
    return 1;
}

}  // namespace skin::engine
