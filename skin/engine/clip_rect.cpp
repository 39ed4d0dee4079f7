/*
 * Cuts rectangles down to the part that can be drawn and hands the result back through the
 * reference parameters. The three clippers follow one course: refuse empty input, get the drawable
 * area from EffectiveBounds, copy the values into 64-bit locals, trim the edges there, and narrow
 * to int once something is known to remain. In the two blits a cut on one side also moves the
 * other, so source and destination stay matched. ApplyRowPattern has no clip of its own and only
 * shifts a start to the first row of a pattern; the scaled clipper does that step itself. No state
 * is kept between calls.
 */
#include "skin/engine/clip_rect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace skin::engine {

namespace {

using i64 = std::int64_t;

// Half-open like the clip itself: right and bottom are the first column and row outside. The
// 64-bit fields let the callers mix them with int positions without wrapping.
struct Bounds {
    i64 left, top, right, bottom;
};

// The clip rectangle cut to the destination image; false when the clip leaves nothing.
bool EffectiveBounds(int dstW, int dstH, const RECT* clip, Bounds& b) {
    b = Bounds{0, 0, dstW, dstH};
    // No emptiness test is needed here, because the callers have already refused image sizes of
    // zero or less.
    if (clip == nullptr) return true;
    b.left = std::max<i64>(0, clip->left);
    b.top = std::max<i64>(0, clip->top);
    b.right = std::min<i64>(dstW, clip->right);
    b.bottom = std::min<i64>(dstH, clip->bottom);
    return b.left < b.right && b.top < b.bottom;
}

bool FitsInt(i64 v) { return v >= INT32_MIN && v <= INT32_MAX; }

}  // namespace

int ClipBlitRect(int& dx, int& dy, int& w, int& h, int dstW, int dstH, int& sx, int& sy, int& outW,
                 int& outH, int srcW, int srcH, const RECT* clip) {
    if (dstW <= 0 || dstH <= 0 || srcW <= 0 || srcH <= 0) return 0;
    if (dx >= dstW || dy >= dstH || sx >= srcW || sy >= srcH || w <= 0 || h <= 0) return 0;
    Bounds b;
    if (!EffectiveBounds(dstW, dstH, clip, b)) return 0;
    if (dx >= b.right || dy >= b.bottom) return 0;
    i64 X = dx, Y = dy, W = w, H = h, SX = sx, SY = sy;
    if (X < b.left) {
        W -= b.left - X;
        // Whatever is cut from the left of the destination is skipped in the source too. With dx
        // -10, w 50 and sx 5 on an unclipped image, X becomes 0, W 40 and SX 15.
        SX += b.left - X;
        X = b.left;
    }
    if (Y < b.top) {
        H -= b.top - Y;
        SY += b.top - Y;
        Y = b.top;
    }
    if (SX < 0) {
        W += SX;
        // SX is negative here, so subtracting it moves X right: sx -4 drops four columns and
        // starts drawing four pixels later.
        X -= SX;
        SX = 0;
    }
    if (SY < 0) {
        H += SY;
        Y -= SY;
        SY = 0;
    }
    // SX may by now lie past srcW, and X past b.right after the shift above. W then turns zero or
    // negative, and the size test below refuses the blit.
    if (SX + W > srcW) W = srcW - SX;
    if (SY + H > srcH) H = srcH - SY;
    if (X + W > b.right) W = b.right - X;
    if (Y + H > b.bottom) H = b.bottom - Y;
    if (W <= 0 || H <= 0) return 0;
    // The narrowing loses nothing: with W and H positive, X and Y lie inside the bounds and SX and
    // SY inside the source image.
    dx = static_cast<int>(X);
    dy = static_cast<int>(Y);
    sx = static_cast<int>(SX);
    sy = static_cast<int>(SY);
    w = outW = static_cast<int>(W);
    h = outH = static_cast<int>(H);
    return 1;
}

int ClipFillRect(int& dx, int& dy, int& w, int& h, int dstW, int dstH, const RECT* clip) {
    if (dstW <= 0 || dstH <= 0 || w <= 0 || h <= 0 || dx >= dstW || dy >= dstH) return 0;
    Bounds b;
    if (!EffectiveBounds(dstW, dstH, clip, b)) return 0;
    if (dx >= b.right || dy >= b.bottom) return 0;
    i64 X = dx, Y = dy, W = w, H = h;
    // A rectangle that ends exactly on the left or top bound passes this test, but its size is
    // then cut to 0 and refused further down.
    if (X + W < b.left || Y + H < b.top) return 0;
    if (X < b.left) {
        W -= b.left - X;
        X = b.left;
    }
    if (Y < b.top) {
        H -= b.top - Y;
        Y = b.top;
    }
    if (X + W > b.right) W = b.right - X;
    if (Y + H > b.bottom) H = b.bottom - Y;
    if (W <= 0 || H <= 0) return 0;
    dx = static_cast<int>(X);
    dy = static_cast<int>(Y);
    w = static_cast<int>(W);
    h = static_cast<int>(H);
    return 1;
}

int ClipScaledBlitRect(int& dx, int& dy, int& dw, int& dh, int dstW, int dstH, int& sx, int& sy,
                       int& sw, int& sh, int srcW, int srcH, int minSpan, float& scaleX,
                       float& scaleY, float& srcX, float& srcY, int& dstRowStep, int& firstRow,
                       int& rowInc, int pattern, const RECT* clip) {
    if (dstW <= 0 || dstH <= 0 || srcW <= 0 || srcH <= 0) return 0;
    if (dx >= dstW || dy >= dstH || sx >= srcW || sy >= srcH) return 0;
    // Besides setting the smallest size, this keeps the divisors W - minSpan and H - minSpan above
    // zero when the scales are computed.
    if (minSpan >= dw || minSpan >= dh || minSpan >= sw || minSpan >= sh) return 0;
    Bounds b;
    if (!EffectiveBounds(dstW, dstH, clip, b)) return 0;
    if (dx >= b.right || dy >= b.bottom) return 0;
    i64 X = dx, Y = dy, W = dw, H = dh, SX = sx, SY = sy, SW = sw, SH = sh;
    if (b.left >= X + W || b.top >= Y + H || SX + SW <= 0 || SY + SH <= 0) return 0;
    // The scales come from the uncut sizes, before any trimming. Taking them afterwards would
    // change the magnification whenever the clip hides part of the image.
    const float fx = static_cast<float>(SW - minSpan) / static_cast<float>(W - minSpan);
    const float fy = static_cast<float>(SH - minSpan) / static_cast<float>(H - minSpan);
    // The uncut starts are kept because srcX and srcY are measured from them, free of the
    // whole-pixel rounding that SX and SY go through.
    const i64 X0 = X, Y0 = Y, SX0 = SX, SY0 = SY;
    // Left and top edges: the source start moves by the rounded scaled amount.
    if (X < b.left) {
        W -= b.left - X;
        X = b.left;
        // With 10 columns cut and a scale of 0.5, k is 5: the source start moves right by 5 and
        // its width shrinks by 5.
        const i64 k = static_cast<i64>(static_cast<float>(b.left - X0) * fx + 0.5f);
        SW -= k;
        SX += k;
    }
    if (Y < b.top) {
        H -= b.top - Y;
        Y = b.top;
        const i64 k = static_cast<i64>(static_cast<float>(b.top - Y0) * fy + 0.5f);
        SH -= k;
        SY += k;
    }
    // A negative source start moves the destination start by the pixels it takes to reach 0.
    if (SX < 0) {
        // Rounding up makes the first kept pixel sample at 0 or later. With sx -3, a scale of 2
        // and no cut on the left, k is 2 and srcX is 2 * 2 - 3 = 1; one pixel fewer would sample
        // at -1.
        const i64 k = static_cast<i64>(std::ceil(static_cast<float>(-SX) / fx));
        SW += SX;
        SX = 0;
        W -= k;
        X += k;
    }
    if (SY < 0) {
        const i64 k = static_cast<i64>(std::ceil(static_cast<float>(-SY) / fy));
        SH += SY;
        SY = 0;
        H -= k;
        Y += k;
    }
    // Right and bottom edges of the clip shorten the source by the truncated scaled amount.
    if (X + W > b.right) {
        const i64 e = X + W - b.right;
        W = b.right - X;
        // Truncation keeps a source column that is still partly needed: 3 destination columns cut
        // at scale 0.5 remove 1 source column, not 2.
        SW -= static_cast<i64>(static_cast<float>(e) * fx);
        if (SW < 1) return 0;
    }
    if (Y + H > b.bottom) {
        const i64 e = Y + H - b.bottom;
        H = b.bottom - Y;
        SH -= static_cast<i64>(static_cast<float>(e) * fy);
        if (SH < 1) return 0;
    }
    // A source running past its image shortens the destination.
    if (SX + SW > srcW) {
        const i64 e = SX + SW - srcW;
        SW = srcW - SX;
        W -= static_cast<i64>(std::ceil(static_cast<float>(e) / fx));
        if (W < 1) return 0;
    }
    if (SY + SH > srcH) {
        const i64 e = SY + SH - srcH;
        SH = srcH - SY;
        H -= static_cast<i64>(std::ceil(static_cast<float>(e) / fy));
        if (H < 1) return 0;
    }
    // Every size must still be drawable (a zero scale or an emptied side draws nothing).
    if (W < 1 || H < 1 || SW < 1 || SH < 1 || !(fx > 0.0f) || !(fy > 0.0f)) return 0;
    if (!FitsInt(X) || !FitsInt(Y) || !FitsInt(SX) || !FitsInt(SY)) return 0;
    scaleX = fx;
    scaleY = fy;
    srcX = static_cast<float>(X - X0) * fx + static_cast<float>(SX0);
    srcY = static_cast<float>(Y - Y0) * fy + static_cast<float>(SY0);
    firstRow = 0;
    switch (pattern) {
        case kEveryRow:
            dstRowStep = dstW;
            rowInc = 1;
            break;
        case kEvenRows:
        case kOddRows:
            // True when Y has the wrong parity. For even rows Y 5 moves to 6, while for odd rows
            // it stays at 5. H and srcY are not adjusted, so they still count from the row before
            // the move, and firstRow gives the offset of the new dy in that count.
            if ((Y & 1) == (pattern == kEvenRows ? 1 : 0)) {
                Y += 1;
                firstRow = 1;
                if (Y >= b.bottom) return 0;
            }
            dstRowStep = 2 * dstW;
            rowInc = 2;
            break;
        default:
            return 0;
    }
    dx = static_cast<int>(X);
    dy = static_cast<int>(Y);
    dw = static_cast<int>(W);
    dh = static_cast<int>(H);
    sx = static_cast<int>(SX);
    sy = static_cast<int>(SY);
    sw = static_cast<int>(SW);
    sh = static_cast<int>(SH);
    return 1;
}

int ApplyRowPattern(int& dy, int& dstRowStep, int dstW, int effH, int& sy, int& srcRowStep,
                    int srcW, int srcH, int& rowInc, int pattern, int step, int phase) {
    int every;
    i64 advance = 0;
    switch (pattern) {
        case kEveryRow:
            every = 1;
            break;
        case kEvenRows:
        case kOddRows:
            every = 2;
            advance = (dy & 1) == (pattern == kEvenRows ? 1 : 0) ? 1 : 0;
            break;
        case 3:
        case 4:
        case 5:
        case 6:
            every = 4;
            // The target remainder pattern - 3 equals pattern + 1 modulo 4. Pattern 5 with dy 7
            // gives (6 - 3) % 4 = 3, so dy becomes 10, and 10 % 4 is 2.
            advance = ((pattern + 1 - (dy % 4)) % 4 + 4) % 4;
            break;
        case kSteppedRows:
            // A step below 1 names no row at all.
            if (step < 1) return 0;
            every = step;
            // The sum is 64-bit so that step + phase cannot overflow, and the second modulo brings
            // a negative remainder back into 0..step-1. Step 5, phase 2 and dy 9 give 3, so dy
            // becomes 12.
            advance = ((static_cast<i64>(step) + phase - dy % step) % step + step) % step;
            break;
        default:
            return 0;
    }
    if (advance > 0) {
        // Source and destination advance by the same number of rows, so both must still have a row
        // there. A start already on the pattern is not tested and must be inside both images on
        // entry.
        if (dy + advance >= effH || sy + advance >= srcH) return 0;
        dy += static_cast<int>(advance);
        sy += static_cast<int>(advance);
    }
    // A large step can push the product past int: 100000 rows of 30000 pixels is refused here
    // instead of wrapping.
    const i64 dstStep = static_cast<i64>(every) * dstW, srcStep = static_cast<i64>(every) * srcW;
    if (!FitsInt(dstStep) || !FitsInt(srcStep)) return 0;
    dstRowStep = static_cast<int>(dstStep);
    srcRowStep = static_cast<int>(srcStep);
    rowInc = every;
    return 1;
}

}  // namespace skin::engine
