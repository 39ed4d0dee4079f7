// Block transfers: raster-operation blits, stretching, device-independent bitmaps, alpha
// blending and colour-keyed copies.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "gdi_internal.h"
#include "row_kernels.h"

namespace tarvex::gfx {

namespace {

// The three-operand raster operation applied bit by bit: bit i of the code is the result for
// pattern, source and destination bits (P << 2 | S << 1 | D) == i.
inline std::uint32_t Rop3(std::uint8_t code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    // These codes skip the eight-step loop below. Note the top byte: 0xFF yields white with that
    // byte clear, while the inverting codes 0x55 and 0x33 flip all 32 bits.
    switch (code) {
        case 0xCC:
            return s;
        case 0xF0:
            return p;
        case 0x00:
            return 0;
        case 0xFF:
            return 0x00FFFFFF;
        case 0x88:
            return s & d;
        case 0xEE:
            return s | d;
        case 0x66:
            return s ^ d;
        case 0x55:
            return ~d;
        case 0x5A:
            return p ^ d;
        case 0x33:
            return ~s;
        case 0xAA:
            return d;
        default:
            break;
    }
    // The result is the OR of one mask for each set bit of the code, and each mask selects the
    // pixel bits where P, S and D have that combination. Code 0xB8 has bits 3, 4, 5 and 7 set,
    // which works out as P where the source bit is 0 and D where it is 1.
    std::uint32_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(code & (1 << i))) continue;
        std::uint32_t m = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        r |= m;
    }
    return r;
}

// Compares the code's results for S = 0 with those for S = 1, which lie two bits apart; any
// difference means the source matters. 0x5A gives 0x4C & 0x33 = 0, so no source; 0xCC gives 0xFF &
// 0x33, so it needs one. Callers rely on this to decide whether a source DC or bitmap is looked
// at.
inline bool UsesSource(std::uint8_t c) { return ((c >> 2) ^ c) & 0x33; }
// The same test for the pattern, whose two halves lie four bits apart: 0xF0 gives 0x0F (pattern
// needed), 0x66 gives 0 (not needed).
inline bool UsesPattern(std::uint8_t c) { return ((c >> 4) ^ c) & 0x0F; }

// Sampling positions along one axis: for each destination index, the source index (nearest) or
// the two source indexes and the weight of the first in 1/256 (bilinear); -1 = no source.
struct Axis {
    // Entries are indexed by the offset from the clipped box's edge, not by surface coordinate.
    // Equal i0 and i1 mean a single source pixel, stored with weight 256.
    std::vector<int> i0, i1, w;
};

// floor and lround for values known not to be negative, without calls into the maths library:
// truncation is the floor there, and v - trunc(v) is exact, so halves round up as lround does.
inline int FloorOf(double v) { return static_cast<int>(v); }
inline int RoundOf(double v) {
    const int whole = static_cast<int>(v);
    return v - whole >= 0.5 ? whole + 1 : whole;
}

// dstStart and dstLen describe the whole destination, boxStart and boxLen the clipped piece of it.
// Positions are computed from the whole, so clipping never shifts the sampling. dstLen must be
// above zero, and the box must lie inside the destination so that i stays within 0..dstLen - 1.
// `limit` is the bitmap's size along this axis.
void MakeAxis(Axis& a, int dstStart, int dstLen, int boxStart, int boxLen, int srcStart, int srcLen,
              bool mirror, int limit, bool bilinear) {
    a.i0.resize(boxLen);
    a.i1.resize(boxLen);
    a.w.resize(boxLen);
    double scale = static_cast<double>(srcLen) / dstLen;
    // lo..hi (inclusive) is the part of the source range that exists in the bitmap; lo > hi means
    // that there is none. Only the bilinear branch uses it.
    int lo = std::max(srcStart, 0), hi = std::min(srcStart + srcLen, limit) - 1;
    for (int k = 0; k < boxLen; ++k) {
        int i = boxStart + k - dstStart;
        if (mirror) i = dstLen - 1 - i;
        // Equal lengths map one to one even in bilinear mode, so an unstretched axis is copied
        // exactly and not softened.
        if (srcLen == dstLen) {
            int s = srcStart + i;
            a.i0[k] = a.i1[k] = (s < 0 || s >= limit) ? -1 : s;
            a.w[k] = 256;
            continue;
        }
        if (!bilinear) {
            // Samples at the centre of the destination pixel: shrinking 4 source pixels to 2 gives
            // 0.5 * 2 = 1 and 1.5 * 2 = 3, so pixels 1 and 3 are taken. Only the non-negative part
            // goes through FloorOf; srcStart may be negative and is added afterwards.
            int s = srcStart + FloorOf((i + 0.5) * scale);  // i >= 0
            a.i0[k] = a.i1[k] = (s < 0 || s >= limit) ? -1 : s;
            a.w[k] = 256;
            continue;
        }
        if (lo > hi) {
            a.i0[k] = a.i1[k] = -1;
            a.w[k] = 256;
            continue;
        }
        // The two halves align pixel centres. Stretching 2 source pixels to 4 gives u = -0.25,
        // 0.25, 0.75, 1.25; after the clamp the weights of i0 are 256, 192, 64 and 256.
        double u = srcStart + (i + 0.5) * scale - 0.5;
        // Clamping repeats the edge pixel for positions outside the bitmap, whereas the nearest
        // and one-to-one branches mark them -1 and leave the destination alone. It also keeps u
        // non-negative, which FloorOf needs.
        u = std::clamp(u, static_cast<double>(lo), static_cast<double>(hi));
        int f = FloorOf(u);  // u >= lo >= 0
        int n = std::min(f + 1, hi);
        a.i0[k] = f;
        a.i1[k] = n;
        a.w[k] = RoundOf((1.0 - (u - f)) * 256);
    }
}

// Selects how Transfer combines pixels, and with it which BlitJob field counts: Rop reads `rop`,
// Alpha reads `blend`, Transparent reads `key`.
enum class Mode { Rop, Alpha, Transparent };

// A default-made job is a plain source copy; SetDIBitsToDevice depends on that and sets nothing.
struct BlitJob {
    Mode mode = Mode::Rop;
    std::uint8_t rop = 0xCC;
    BLENDFUNCTION blend{};
    // Compared with the low 24 bits of a source pixel, so it must have its top byte clear to match
    // anything.
    std::uint32_t key = 0;
};

// The common case without sampling tables or region walks: one clip rectangle (box is already
// inside it), and either a pattern copy of a solid brush (or black or white), or an unstretched,
// unmirrored copy or alpha blend from a surface that does not share the destination's storage.
// Returns false, having drawn nothing, for everything else.
// Whether the pixels of two surfaces share memory (either may be stored bottom-up).
bool Overlaps(const Surface& a, const Surface& b) {
    // Without rows, Row(height - 1) would point before the first row, and there is nothing to
    // share anyway.
    if (a.height <= 0 || b.height <= 0) return false;
    // A bottom-up surface has its last row at the lowest address, hence the min and max of the
    // first and last row. The test compares whole address ranges, so two surfaces interleaved in
    // one buffer count as overlapping even if no pixel is shared.
    const std::uint32_t* a0 = std::min(a.Row(0), a.Row(a.height - 1));
    const std::uint32_t* a1 = std::max(a.Row(0), a.Row(a.height - 1)) + a.width;
    const std::uint32_t* b0 = std::min(b.Row(0), b.Row(b.height - 1));
    const std::uint32_t* b1 = std::max(b.Row(0), b.Row(b.height - 1)) + b.width;
    return a0 < b1 && b0 < a1;
}

// True means the transfer is finished, even if nothing was visible; false sends Transfer on to its
// general path. All refusals therefore have to come before the first write, or pixels would be
// combined twice.
bool TransferSimple(DCObject* dst, const Surface& ds, const RECT& box, int x, int y, int cx, int cy,
                    const Surface* src, int sx, int sy, int scx, int scy, bool mirrored,
                    const BlitJob& job, const RowKernels& kernels) {
    // With one band of one span the clip region equals its bounding box, so `box` needs no further
    // clipping. Any other shape has gaps that only the general path respects.
    const std::vector<Band>& bands = dst->Clip().Bands();
    if (bands.size() != 1 || bands[0].spans.size() != 1) return false;
    const int width = box.right - box.left;
    if (!src) {
        if (job.mode != Mode::Rop) return false;
        std::uint32_t value = 0;
        // Only a brush of one colour can be written as a fill; a patterned one needs a lookup for
        // each pixel.
        if (job.rop == 0xF0) {
            BrushPainter bp = MakeBrushPainter(dst, dst->s.brush);
            if (!bp.Solid()) return false;
            value = bp.solid;
        } else if (job.rop == 0xFF) {
            value = 0x00FFFFFF;
        } else if (job.rop != 0x00) {
            return false;
        }
        // rowStep == width also excludes bottom-up surfaces, whose step is negative. A box of 100
        // x 20 pixels covering the full width becomes one fill of 2000 pixels.
        if (width == ds.width && ds.rowStep == width) {
            // Whole rows of a tightly stored top-down surface: one run.
            kernels.fill(ds.Row(box.top), width * (box.bottom - box.top), value);
            return true;
        }
        for (LONG yy = box.top; yy < box.bottom; ++yy)
            kernels.fill(ds.Row(yy) + box.left, width, value);
        return true;
    }
    // From here on source and destination pixels pair up one to one, so a single offset per axis
    // replaces the sampling tables.
    if (mirrored || cx != scx || cy != scy) return false;
    const bool copy = job.mode == Mode::Rop && job.rop == 0xCC;
    if (!copy && job.mode != Mode::Alpha) return false;
    // A source in the destination's own storage may overlap it: the general path copies it first.
    if (src->base == ds.base || Overlaps(*src, ds)) return false;
    // Source column = destination column + dx; only columns and rows inside the source count.
    const int dx = sx - x, dy = sy - y;
    // A destination column c reads source column c + dx, which must lie in 0..width - 1. With x =
    // 10 and sx = -5, dx is -15 and drawing starts at column 15; the five columns before it have
    // no source and keep their pixels.
    const int first = std::max<int>(box.left, -dx),
              last = std::min<int>(box.right, src->width - dx);
    const int top = std::max<int>(box.top, -dy),
              bottom = std::min<int>(box.bottom, src->height - dy);
    // Nothing to draw is success, not a reason to try the general path.
    if (first >= last || top >= bottom) return true;
    int n = last - first;
    int rows = bottom - top;
    // Whole rows of two tightly stored top-down surfaces of one width form one long row.
    if (n == ds.width && n == src->width && ds.rowStep == n && src->rowStep == n) {
        n *= rows;
        rows = 1;
    }
    // The choice below is the one Transfer makes for unstretched blends: without AC_SRC_ALPHA the
    // constant alone weights the pixels; with it, a constant of 255 leaves the source unscaled and
    // allows the shorter kernel.
    const std::uint32_t k = job.blend.SourceConstantAlpha;
    const bool sourceAlpha = (job.blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    for (int yy = top; yy < top + rows; ++yy) {
        std::uint32_t* d = ds.Row(yy) + first;
        const std::uint32_t* s = src->Row(yy + dy) + first + dx;
        if (copy) {
            kernels.copy(d, s, n);
        } else if (!sourceAlpha) {
            kernels.mix(d, s, n, k);
        } else if (k == 255) {
            kernels.over(d, s, n);
        } else {
            kernels.overScaled(d, s, n, k);
        }
    }
    return true;
}

// Destination rectangle (surface coordinates; negative sizes mirror) from the source rectangle
// of `src` (top-down coordinates; null for pattern-only operations).
bool Transfer(DCObject* dst, int x, int y, int cx, int cy, const Surface* src, int sx, int sy,
              int scx, int scy, const BlitJob& job) {
    BitmapObject* db = dst->Target();
    Surface ds = SurfaceOf(db);
    if (!ds.base) return false;
    bool mirrorX = false, mirrorY = false;
    // Normalises a negative width to the same span with a mirror flag: x = 10, cx = -4 becomes x =
    // 6, cx = 4 and covers columns 6 to 9. Everything after these four blocks may assume sizes
    // that are not negative.
    if (cx < 0) {
        x += cx;
        cx = -cx;
        mirrorX = !mirrorX;
    }
    if (cy < 0) {
        y += cy;
        cy = -cy;
        mirrorY = !mirrorY;
    }
    // The flag is toggled, not set, so a negative source size together with a negative destination
    // size cancels out and draws unmirrored.
    if (scx < 0) {
        sx += scx;
        scx = -scx;
        mirrorX = !mirrorX;
    }
    if (scy < 0) {
        sy += scy;
        scy = -scy;
        mirrorY = !mirrorY;
    }
    // Empty transfers succeed without drawing. This must come before MakeAxis, which divides by
    // the destination size.
    if (cx == 0 || cy == 0) return true;
    if (src && (scx == 0 || scy == 0)) return true;
    const Region& clip = dst->Clip();
    RECT cb = clip.Box();
    // Limits the work to the clip's bounding box. The region may still have holes inside it, which
    // the band and span loops below take care of.
    RECT box{std::max<LONG>(x, cb.left), std::max<LONG>(y, cb.top),
             std::min<LONG>(x + cx, cb.right), std::min<LONG>(y + cy, cb.bottom)};
    if (box.left >= box.right || box.top >= box.bottom) return true;
    int bw = box.right - box.left, bh = box.bottom - box.top;
    const RowKernels& kernels = ActiveRowKernels();
    if (TransferSimple(dst, ds, box, x, y, cx, cy, src, sx, sy, scx, scy, mirrorX || mirrorY, job,
                       kernels)) {
        return true;
    }

    // Source: a private copy when it shares storage with the destination.
    Surface s;
    // Declared outside the block because `s` may point into it until the end of the drawing loops.
    std::vector<std::uint32_t> copy;
    if (src) {
        s = *src;
        // The lowest source address lying inside the destination's storage means shared pixels.
        // Without the copy, moving a picture down by one row within a bitmap would write row 1 and
        // then read that new row 1 as the source of row 2. The copy is stored top-down whatever
        // the original order was.
        const std::uint32_t* d0 = db->storage.data();
        const std::uint32_t* d1 = d0 + db->storage.size();
        const std::uint32_t* s0 = std::min(src->Row(0), src->Row(src->height - 1));
        if (s0 >= d0 && s0 < d1) {
            copy.resize(static_cast<size_t>(src->width) * src->height);
            for (int r = 0; r < src->height; ++r)
                std::memcpy(&copy[static_cast<size_t>(r) * src->width], src->Row(r),
                            src->width * 4);
            s.base = copy.data();
            s.rowStep = src->width;
        }
    }
    // The destination DC's stretch mode decides: HALFTONE interpolates, other modes take the
    // nearest pixel. TransparentBlt relies on this being read here.
    bool bilinear = dst->s.stretchMode == HALFTONE;
    // Sampling tables and the blended row live per thread and keep their storage between calls.
    static thread_local Axis ax, ay;
    static thread_local std::vector<std::uint32_t> vrow;
    if (src) {
        // Both tables start at the box's edge, so they are read with xx - box.left and yy -
        // box.top.
        MakeAxis(ax, x, cx, box.left, bw, sx, scx, mirrorX, s.width, bilinear);
        MakeAxis(ay, y, cy, box.top, bh, sy, scy, mirrorY, s.height, bilinear);
    }
    BrushPainter bp = MakeBrushPainter(dst, dst->s.brush);
    bool needP = job.mode == Mode::Rop && UsesPattern(job.rop);
    // Alpha and Transparent always read the source, so callers may pass a null `src` only for
    // raster operations that UsesSource rejects.
    bool needS = job.mode != Mode::Rop || UsesSource(job.rop);
    // Says nothing about rows: they may still be stretched or mirrored, which the `ay` table
    // handles. The shortcuts below therefore test `wy` as well.
    bool straight = src && !mirrorX && cx == scx;
    // Bilinear copies blend each needed source row pair once per destination row.
    bool fastStretch = bilinear && src && job.mode == Mode::Rop && job.rop == 0xCC && !straight;
    // The range of source columns that the visible box needs, so that the vertical blend skips the
    // rest of a wide source.
    int colMin = INT32_MAX, colMax = -1;
    if (fastStretch) {
        for (int k = 0; k < bw; ++k)
            if (ax.i0[k] >= 0) {
                colMin = std::min({colMin, ax.i0[k], ax.i1[k]});
                colMax = std::max({colMax, ax.i0[k], ax.i1[k]});
            }
        // No visible column has a source pixel, so no row can draw anything.
        if (colMax < 0) return true;
    }
    // The vertically blended source row, indexed by source column.
    if (fastStretch && vrow.size() < static_cast<size_t>(colMax) + 1) vrow.resize(colMax + 1);
    for (const Band& band : clip.Bands()) {
        int y0 = std::max<int>(band.top, box.top), y1 = std::min<int>(band.bottom, box.bottom);
        for (int yy = y0; yy < y1; ++yy) {
            std::uint32_t* drow = ds.Row(yy);
            int j = yy - box.top;
            const std::uint32_t *srow0 = nullptr, *srow1 = nullptr;
            int wy = 256;
            if (needS) {
                // Destination rows that fall outside the source bitmap keep their pixels.
                if (ay.i0[j] < 0) continue;
                srow0 = s.Row(ay.i0[j]);
                srow1 = s.Row(ay.i1[j]);
                wy = ay.w[j];
            }
            // The vertical blend is done when the first visible span of a row is met and shared by
            // the row's other spans; rows without a visible span cost nothing.
            bool vrowReady = false;
            for (const Span& sp : band.spans) {
                int x0 = std::max<int>(sp.x0, box.left), x1 = std::min<int>(sp.x1, box.right);
                if (x0 >= x1) continue;
                if (fastStretch) {
                    if (!vrowReady) {
                        // Adding colMin on both sides keeps `vrow` indexed by absolute source
                        // column, as the column tables expect.
                        kernels.lerpRows(vrow.data() + colMin, srow0 + colMin, srow1 + colMin,
                                         colMax - colMin + 1, wy);
                        vrowReady = true;
                    }
                    const int k = x0 - box.left;
                    kernels.lerpColumns(drow + x0, vrow.data(), &ax.i0[k], &ax.i1[k], &ax.w[k],
                                        x1 - x0);
                    continue;
                }
                // A weight of 256 means that the row comes from srow0 alone. An unstretched width
                // with interpolated rows has smaller weights and goes on to the per-pixel loop.
                if (job.mode == Mode::Rop && job.rop == 0xCC && straight && wy >= 256) {
                    // Plain copy: the columns whose source lies inside the source bitmap.
                    int shift = sx - x;  // source column = destination column + shift
                    // Keeps source columns within 0..s.width - 1; columns without a source are not
                    // touched.
                    int first = std::max(x0, -shift), last = std::min(x1, s.width - shift);
                    if (first < last)
                        kernels.copy(drow + first, srow0 + first + shift, last - first);
                    continue;
                }
                if (job.mode == Mode::Alpha && straight && wy >= 256) {
                    int shift = sx - x;
                    int first = std::max(x0, -shift), last = std::min(x1, s.width - shift);
                    if (first >= last) continue;
                    std::uint32_t* d = drow + first;
                    // This `sp` is a pixel pointer that hides the loop's span of the same name;
                    // the span's limits are already in x0 and x1.
                    const std::uint32_t* sp = srow0 + first + shift;
                    const std::uint32_t k = job.blend.SourceConstantAlpha;
                    if (!(job.blend.AlphaFormat & AC_SRC_ALPHA))
                        kernels.mix(d, sp, last - first, k);
                    else if (k == 255)
                        kernels.over(d, sp, last - first);
                    else
                        kernels.overScaled(d, sp, last - first, k);
                    continue;
                }
                if (job.mode == Mode::Rop && job.rop == 0xF0 && bp.Solid()) {
                    kernels.fill(drow + x0, x1 - x0, bp.solid);
                    continue;
                }
                // The general case: other raster operations, colour keys, stretched or mirrored
                // blends and patterned brushes, one pixel at a time.
                for (int xx = x0; xx < x1; ++xx) {
                    int k = xx - box.left;
                    std::uint32_t S = 0;
                    if (needS) {
                        if (ax.i0[k] < 0) continue;
                        if (bilinear) {
                            // Interpolates along both rows first, then between them. On an
                            // unstretched axis the two indexes are equal, so that step has nothing
                            // to mix.
                            std::uint32_t top = Lerp(srow0[ax.i0[k]], srow0[ax.i1[k]], ax.w[k]);
                            std::uint32_t bot = Lerp(srow1[ax.i0[k]], srow1[ax.i1[k]], ax.w[k]);
                            S = Lerp(top, bot, wy);
                        } else {
                            S = srow0[ax.i0[k]];
                        }
                    }
                    // A reference, because the raster operations and blends read the old
                    // destination pixel before replacing it.
                    std::uint32_t& D = drow[xx];
                    switch (job.mode) {
                        case Mode::Rop: {
                            std::uint32_t P = 0;
                            // Where the brush gives no colour for this position, the pattern
                            // operand counts as 0.
                            if (needP && !bp.At(xx, yy, &P)) P = 0;
                            D = Rop3(job.rop, P, S, D);
                            break;
                        }
                        case Mode::Transparent:
                            // The comparison ignores the top byte, but a pixel that passes is
                            // written with it.
                            if ((S & 0xFFFFFF) != job.key) D = S;
                            break;
                        case Mode::Alpha: {
                            std::uint32_t sca = job.blend.SourceConstantAlpha;
                            std::uint32_t out = 0;
                            if (job.blend.AlphaFormat & AC_SRC_ALPHA) {
                                // The source colours are taken as premultiplied, so they are
                                // scaled by the constant alpha only and not by their own alpha. A
                                // channel of 40 with alpha 51 and constant 255 over a destination
                                // of 200 gives 40 + 200 * 204 / 255 = 200.
                                std::uint32_t sa = Div255((S >> 24) * sca);
                                for (int sh = 0; sh < 32; sh += 8) {
                                    std::uint32_t sc = Div255(((S >> sh) & 0xFF) * sca);
                                    std::uint32_t dc = (D >> sh) & 0xFF;
                                    // The limit matters for sources whose colour exceeds their
                                    // alpha: a sum above 255 would otherwise carry into the next
                                    // channel when shifted.
                                    std::uint32_t c =
                                        std::min<std::uint32_t>(255, sc + Div255(dc * (255 - sa)));
                                    out |= c << sh;
                                }
                            } else {
                                // The two weights add up to 255, so no limit is needed: source 100
                                // over destination 200 with constant 51 gives (5100 + 40800) / 255
                                // = 180. The top byte is mixed in the same way.
                                for (int sh = 0; sh < 32; sh += 8) {
                                    std::uint32_t sc = (S >> sh) & 0xFF, dc = (D >> sh) & 0xFF;
                                    out |= Div255(sc * sca + dc * (255 - sca)) << sh;
                                }
                            }
                            D = out;
                            break;
                        }
                    }
                }
            }
        }
    }
    return true;
}

// Fails for a handle that is no DC and for a DC whose target has no pixels. Use the outputs only
// after true, as `out` may have been written even on failure.
bool SourceSurface(HDC h, Surface* out, DCObject** dcOut) {
    DCObject* dc = LookupDC(h);
    if (!dc) return false;
    *out = SurfaceOf(dc->Target());
    *dcOut = dc;
    return out->base != nullptr;
}

// ---- Device-independent bitmaps -----------------------------------------------------------

// Reads rows of a caller's DIB into 32-bit pixels.
struct DibReader {
    // Positive once Open has succeeded; the sign of the header's height survives only in
    // `topDown`.
    int width = 0, height = 0, bpp = 0;
    bool topDown = false;
    size_t stride = 0;
    std::uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
    std::vector<std::uint32_t> palette;
    // Borrowed from the caller, so the reader and any DirectBand surface are valid only as long as
    // that memory is.
    const BYTE* bits = nullptr;

    // Checks the header and prepares masks and palette without reading a pixel. It may stop half
    // way through filling the fields, so the reader is usable only after true.
    bool Open(const BITMAPINFO* info, const void* data, UINT usage) {
        if (!info || !data) return false;
        const BITMAPINFOHEADER& h = info->bmiHeader;
        // A size of 0 is accepted and treated as a plain BITMAPINFOHEADER; larger header versions
        // pass too.
        if (h.biSize < sizeof(BITMAPINFOHEADER) && h.biSize != 0) return false;
        if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN || h.biPlanes > 1)
            return false;
        bpp = h.biBitCount;
        if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
        if (h.biCompression != BI_RGB &&
            !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32)))
            return false;
        width = h.biWidth;
        height = std::abs(h.biHeight);
        topDown = h.biHeight < 0;
        // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
        // so 16 bytes.
        stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
        bits = static_cast<const BYTE*>(data);
        const auto* colours =
            reinterpret_cast<const BYTE*>(info) + (h.biSize ? h.biSize : sizeof(BITMAPINFOHEADER));
        if (bpp == 16 && h.biCompression == BI_RGB) {
            // Uncompressed 16-bit pixels are 5-5-5 by definition; the top bit is unused.
            masks[0] = 0x7C00;
            masks[1] = 0x03E0;
            masks[2] = 0x001F;
        } else if (h.biCompression == BI_BITFIELDS) {
            std::memcpy(masks, colours, sizeof masks);
        }
        if (bpp <= 8) {
            // Only tables of colours are read; DIB_PAL_COLORS tables hold palette indexes instead.
            if (usage != DIB_RGB_COLORS) return false;
            // A count of 0 stands for the full table, and a count beyond it is cut down.
            size_t n =
                h.biClrUsed ? std::min<size_t>(h.biClrUsed, size_t(1) << bpp) : size_t(1) << bpp;
            // The table gets its full size even if the header supplies fewer colours, so every
            // index a pixel can hold is in range. An 8-bit image with 16 colours leaves entries 16
            // to 255 black.
            palette.assign(size_t(1) << bpp, 0);
            for (size_t i = 0; i < n; ++i) {
                const BYTE* q = colours + i * 4;
                palette[i] = q[0] | (q[1] << 8) | (q[2] << 16);
            }
        }
        return true;
    }

    // Whether rows are stored exactly as the pixels they hold (32 bits, the standard masks, on a
    // 4-byte boundary), so that they can be read where they are.
    bool Direct() const {
        // The alignment test is needed because DirectBand reads the caller's bytes as 32-bit
        // values. 24-bit rows or other masks have to be converted by Row.
        return bpp == 32 && masks[0] == 0x00FF0000 && masks[1] == 0x0000FF00 &&
               masks[2] == 0x000000FF && reinterpret_cast<std::uintptr_t>(bits) % 4 == 0;
    }

    // Extracts one colour field and widens it to 0..255 with rounding. With mask 0x7C00 the shift
    // is 10 and m is 31, so a field of 16 gives (4080 + 15) / 31 = 132, and 31 gives 255.
    static std::uint32_t Field(std::uint32_t v, std::uint32_t mask) {
        // __builtin_ctz has no defined result for 0.
        if (!mask) return 0;
        int shift = __builtin_ctz(mask);
        std::uint32_t m = mask >> shift;
        std::uint32_t x = (v >> shift) & m;
        return m == 0xFF ? x : (x * 255 + m / 2) / m;
    }

    // Memory row `m` (as stored) into `out`.
    void Row(int m, std::uint32_t* out) const {
        // `m` counts rows in memory order; turning bottom-up images over is left to the callers.
        const BYTE* r = bits + stride * m;
        for (int x = 0; x < width; ++x) {
            switch (bpp) {
                case 1:
                    // The leftmost pixel is the highest bit: x = 0 reads bit 7 of byte 0, x = 9
                    // reads bit 6 of byte 1.
                    out[x] = palette[(r[x >> 3] >> (7 - (x & 7))) & 1];
                    break;
                case 4:
                    // Even columns sit in the high four bits of a byte, odd ones in the low four.
                    out[x] = palette[(r[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
                    break;
                case 8:
                    out[x] = palette[r[x]];
                    break;
                case 16: {
                    std::uint32_t v = r[x * 2] | (r[x * 2 + 1] << 8);
                    out[x] =
                        (Field(v, masks[0]) << 16) | (Field(v, masks[1]) << 8) | Field(v, masks[2]);
                    break;
                }
                case 24:
                    out[x] = r[x * 3] | (r[x * 3 + 1] << 8) | (r[x * 3 + 2] << 16);
                    break;
                default: {
                    std::uint32_t v = r[x * 4] | (r[x * 4 + 1] << 8) | (r[x * 4 + 2] << 16) |
                                      (static_cast<std::uint32_t>(r[x * 4 + 3]) << 24);
                    // With the standard masks the top byte is kept, so an alpha channel survives;
                    // other masks produce pixels with that byte clear.
                    if (masks[0] == 0x00FF0000 && masks[1] == 0x0000FF00 && masks[2] == 0x000000FF)
                        out[x] = v;
                    else
                        out[x] = (Field(v, masks[0]) << 16) | (Field(v, masks[1]) << 8) |
                                 Field(v, masks[2]);
                }
            }
        }
    }
};

// Scan lines [start, start + lines) counted from the bottom, as a top-down block; *topRow is
// the from-top index of the block's first row within the whole image.
bool LoadBand(const DibReader& rd, UINT start, UINT lines, std::vector<std::uint32_t>& block,
              int* topRow) {
    if (start >= static_cast<UINT>(rd.height)) return false;
    lines = std::min<UINT>(lines, rd.height - start);
    if (lines == 0) return false;
    block.resize(static_cast<size_t>(rd.width) * lines);
    for (UINT k = 0; k < lines; ++k) {
        // Block row k (from the top) is scan line start + lines - 1 - k from the bottom.
        int m = rd.topDown ? static_cast<int>(k) : static_cast<int>(lines - 1 - k);
        // The caller's memory holds just the band, so memory rows count from 0 whatever `start`
        // is.
        rd.Row(m, &block[static_cast<size_t>(k) * rd.width]);
    }
    *topRow = rd.height - static_cast<int>(start + lines);
    return true;
}

// The same band as LoadBand reads it, as a surface over the caller's own rows (rd.Direct()): a
// whole window's pixels are blitted without a copy.
bool DirectBand(const DibReader& rd, UINT start, UINT lines, Surface* band, int* topRow) {
    if (start >= static_cast<UINT>(rd.height)) return false;
    lines = std::min<UINT>(lines, rd.height - start);
    if (lines == 0) return false;
    // The row step of a surface is counted in pixels, the stride in bytes.
    const ptrdiff_t step = static_cast<ptrdiff_t>(rd.stride / 4);
    // Pixels are only read through the surface.
    auto* first = reinterpret_cast<std::uint32_t*>(const_cast<BYTE*>(rd.bits));
    // In a bottom-up block the top row is the last one in memory, so the surface starts there and
    // walks backwards. With 3 lines of 4 pixels the base is first + 8 and the step is -4.
    band->base = rd.topDown ? first : first + step * static_cast<ptrdiff_t>(lines - 1);
    band->width = rd.width;
    band->height = static_cast<int>(lines);
    band->rowStep = rd.topDown ? step : -step;
    *topRow = rd.height - static_cast<int>(start + lines);
    return true;
}

}  // namespace

}  // namespace tarvex::gfx

using namespace tarvex::gfx;

BOOL BitBlt(HDC hdst, int x, int y, int cx, int cy, HDC hsrc, int sx, int sy, DWORD rop) {
    DCObject* dst = LookupDC(hdst);
    if (!dst) return FALSE;
    BlitJob job;
    // The operation code is the third byte of the DWORD: SRCCOPY, 0x00CC0020, gives 0xCC.
    job.rop = static_cast<std::uint8_t>((rop >> 16) & 0xFF);
    // Mirroring is left to StretchBlt; here a negative size is an error.
    if (cx < 0 || cy < 0) return FALSE;
    // The source handle is not even looked up when the operation ignores it, so it may be null.
    if (!UsesSource(job.rop))
        return Transfer(dst, dst->DX(x), dst->DY(y), cx, cy, nullptr, 0, 0, 0, 0, job) ? TRUE
                                                                                       : FALSE;
    Surface s;
    DCObject* src;
    if (!SourceSurface(hsrc, &s, &src)) return FALSE;
    // Passing the destination size as the source size makes this an unstretched transfer. Each
    // position is converted by its own DC, since the two may have different origins. Source and
    // destination may be the same DC; Transfer copies shared pixels first.
    return Transfer(dst, dst->DX(x), dst->DY(y), cx, cy, &s, src->DX(sx), src->DY(sy), cx, cy, job)
               ? TRUE
               : FALSE;
}

// Sizes of either sign are passed on, and Transfer turns them into mirroring. Interpolation
// follows the destination DC's stretch mode, not the source's.
BOOL StretchBlt(HDC hdst, int x, int y, int cx, int cy, HDC hsrc, int sx, int sy, int scx, int scy,
                DWORD rop) {
    DCObject* dst = LookupDC(hdst);
    if (!dst) return FALSE;
    BlitJob job;
    job.rop = static_cast<std::uint8_t>((rop >> 16) & 0xFF);
    if (!UsesSource(job.rop))
        return Transfer(dst, dst->DX(x), dst->DY(y), cx, cy, nullptr, 0, 0, 0, 0, job) ? TRUE
                                                                                       : FALSE;
    Surface s;
    DCObject* src;
    if (!SourceSurface(hsrc, &s, &src)) return FALSE;
    return Transfer(dst, dst->DX(x), dst->DY(y), cx, cy, &s, src->DX(sx), src->DY(sy), scx, scy,
                    job)
               ? TRUE
               : FALSE;
}

BOOL PatBlt(HDC h, int x, int y, int cx, int cy, DWORD rop) {
    DCObject* dc = LookupDC(h);
    if (!dc) return FALSE;
    BlitJob job;
    job.rop = static_cast<std::uint8_t>((rop >> 16) & 0xFF);
    // There is no source to read, and Transfer must not get a null one with such an operation.
    if (UsesSource(job.rop)) return FALSE;
    return Transfer(dc, dc->DX(x), dc->DY(y), cx, cy, nullptr, 0, 0, 0, 0, job) ? TRUE : FALSE;
}

// Returns the number of scan lines taken from the caller's block, not the rows that became
// visible, and 0 on failure.
int SetDIBitsToDevice(HDC h, int x, int y, DWORD cx, DWORD cy, int sx, int sy, UINT start,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
    DCObject* dc = LookupDC(h);
    DibReader rd;
    if (!dc || !rd.Open(info, bits, usage)) return 0;
    std::vector<std::uint32_t> block;
    int topRow = 0;
    Surface s;
    if (rd.Direct()) {
        if (!DirectBand(rd, start, lines, &s, &topRow)) return 0;
    } else {
        if (!LoadBand(rd, start, lines, block, &topRow)) return 0;
        // The block's size tells how many lines are left after LoadBand cut the count to the
        // image.
        s = Surface{block.data(), rd.width, static_cast<int>(block.size() / rd.width), rd.width};
    }
    const int bandLines = s.height;
    // Larger values would turn negative as int, and Transfer would take them for a mirrored copy.
    int w = static_cast<int>(std::min<DWORD>(cx, 0x7FFFFFFF)),
        hgt = static_cast<int>(std::min<DWORD>(cy, 0x7FFFFFFF));
    // Destination row 0 shows the image row (from the top) height - sy - hgt.
    int srcTop = rd.height - sy - hgt - topRow;
    BlitJob job;
    // Rows outside the band have no source and stay untouched, so an image can be sent in bands
    // with unchanged destination arguments. For height 100, sy 0, 100 rows and the band starting
    // at 10 with 20 lines, topRow is 70 and srcTop is -70: the block lands on destination rows 70
    // to 89.
    if (!Transfer(dc, dc->DX(x), dc->DY(y), w, hgt, &s, sx, srcTop, w, hgt, job)) return 0;
    return bandLines;
}

int StretchDIBits(HDC h, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    DCObject* dc = LookupDC(h);
    if (!dc) return 0;
    BlitJob job;
    job.rop = static_cast<std::uint8_t>((rop >> 16) & 0xFF);
    // Pattern-only operations never look at `bits` or `info`, so both may be null here.
    if (!UsesSource(job.rop))
        return Transfer(dc, dc->DX(x), dc->DY(y), cx, cy, nullptr, 0, 0, 0, 0, job) ? 1 : 0;
    DibReader rd;
    if (!rd.Open(info, bits, usage)) return 0;
    std::vector<std::uint32_t> block;
    int topRow = 0;
    Surface s;
    if (rd.Direct()) {
        // The whole image is one band, so topRow is 0 and plays no part in srcTop.
        if (!DirectBand(rd, 0, rd.height, &s, &topRow)) return 0;
    } else {
        if (!LoadBand(rd, 0, rd.height, block, &topRow)) return 0;
        s = Surface{block.data(), rd.width, rd.height, rd.width};
    }
    // Source rows are counted from the bottom of the image.
    int srcTop = rd.height - sy - scy;
    // Transfer adds a negative height to the start itself. With height 10, sy 2 and scy -4 the
    // start is 8 and becomes 4, the same rows 4 to 7 that scy = 4 selects, but mirrored.
    if (scy < 0) srcTop = rd.height - sy;
    if (!Transfer(dc, dc->DX(x), dc->DY(y), cx, cy, &s, sx, srcTop, scx, scy, job)) return 0;
    // The requested source height, whatever clipping left visible.
    return std::abs(scy);
}

BOOL AlphaBlend(HDC hdst, int x, int y, int cx, int cy, HDC hsrc, int sx, int sy, int scx, int scy,
                BLENDFUNCTION blend) {
    DCObject* dst = LookupDC(hdst);
    Surface s;
    DCObject* src;
    if (!dst || !SourceSurface(hsrc, &s, &src)) return FALSE;
    // Mirrored blends are refused, unlike in StretchBlt.
    if (blend.BlendOp != AC_SRC_OVER || cx < 0 || cy < 0 || scx < 0 || scy < 0) return FALSE;
    int dsx = src->DX(sx), dsy = src->DY(sy);
    // The source rectangle must lie inside the source bitmap.
    if (dsx < 0 || dsy < 0 || dsx + scx > s.width || dsy + scy > s.height) return FALSE;
    BlitJob job;
    job.mode = Mode::Alpha;
    // The whole structure goes along: AlphaFormat decides later whether the source's own alpha
    // counts, SourceConstantAlpha applies either way.
    job.blend = blend;
    return Transfer(dst, dst->DX(x), dst->DY(y), cx, cy, &s, dsx, dsy, scx, scy, job) ? TRUE
                                                                                      : FALSE;
}

BOOL GdiAlphaBlend(HDC d, int x, int y, int cx, int cy, HDC s, int sx, int sy, int scx, int scy,
                   BLENDFUNCTION b) {
    return AlphaBlend(d, x, y, cx, cy, s, sx, sy, scx, scy, b);
}

BOOL TransparentBlt(HDC hdst, int x, int y, int cx, int cy, HDC hsrc, int sx, int sy, int scx,
                    int scy, UINT transparent) {
    DCObject* dst = LookupDC(hdst);
    Surface s;
    DCObject* src;
    if (!dst || !SourceSurface(hsrc, &s, &src)) return FALSE;
    if (cx < 0 || cy < 0 || scx < 0 || scy < 0) return FALSE;
    int dsx = src->DX(sx), dsy = src->DY(sy);
    if (dsx < 0 || dsy < 0 || dsx + scx > s.width || dsy + scy > s.height) return FALSE;
    BlitJob job;
    job.mode = Mode::Transparent;
    // The key is converted from a COLORREF because Transfer compares it with stored pixels.
    job.key = PixelOf(transparent);
    // Transfer reads the stretch mode from the DC, so it is changed there for the call and put
    // back whether or not the transfer succeeds. Do not add a return in between.
    int saved = dst->s.stretchMode;
    dst->s.stretchMode = COLORONCOLOR;  // a colour key survives only without interpolation
    bool ok = Transfer(dst, dst->DX(x), dst->DY(y), cx, cy, &s, dsx, dsy, scx, scy, job);
    dst->s.stretchMode = saved;
    return ok ? TRUE : FALSE;
}

BOOL GdiTransparentBlt(HDC d, int x, int y, int cx, int cy, HDC s, int sx, int sy, int scx, int scy,
                       UINT t) {
    return TransparentBlt(d, x, y, cx, cy, s, sx, sy, scx, scy, t);
}

int GetDIBits(HDC, HBITMAP hb, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
    auto* b = LookupAs<BitmapObject>(hb, Kind::Bitmap);
    if (!b || !info || usage != DIB_RGB_COLORS) return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    // Without a buffer this is a query. A bit count of 0 asks for the bitmap's own description and
    // gets a bottom-up 32-bit header; otherwise only the image size for the requested format is
    // filled in.
    if (!bits) {
        if (h.biBitCount == 0) {
            h.biWidth = b->width;
            h.biHeight = b->height;
            h.biPlanes = 1;
            h.biBitCount = 32;
            h.biCompression = BI_RGB;
            h.biSizeImage = static_cast<DWORD>(b->width * 4 * b->height);
        } else {
            h.biSizeImage =
                static_cast<DWORD>(((static_cast<size_t>(h.biWidth) * h.biBitCount + 31) / 32) * 4 *
                                   std::abs(h.biHeight));
        }
        return b->height;
    }
    // Pixels are written in these two depths only, so no colour table has to be produced.
    if (h.biBitCount != 32 && h.biBitCount != 24) return 0;
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return 0;
    Surface s = SurfaceOf(b);
    bool topDown = h.biHeight < 0;
    size_t stride = ((static_cast<size_t>(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    // If the requested width exceeds the bitmap's, the extra columns of the output are left as
    // they were.
    int w = std::min<int>(h.biWidth, s.width);
    if (start >= static_cast<UINT>(s.height)) return 0;
    // The count is limited by the request, the rows left in the bitmap and the height in the
    // caller's header, which bounds the buffer. A bitmap of 50 rows asked for 100 lines from 40
    // yields 10.
    UINT n = std::min<UINT>(lines, s.height - start);
    n = std::min<UINT>(n, static_cast<UINT>(std::abs(h.biHeight)));
    for (UINT k = 0; k < n; ++k) {
        // Output row k: scan line start + k from the bottom (bottom-up), or from the top.
        int srcRow =
            topDown ? static_cast<int>(start + k) : s.height - 1 - static_cast<int>(start + k);
        // The first line fetched goes to the start of the buffer, whatever `start` is.
        BYTE* out = static_cast<BYTE*>(bits) + stride * k;
        const std::uint32_t* in = s.Row(srcRow);
        if (h.biBitCount == 32) {
            std::memcpy(out, in, w * 4);
        } else {
            for (int x = 0; x < w; ++x) {
                // Byte order is blue, green, red. Padding bytes up to the stride are not written.
                out[x * 3] = in[x] & 0xFF;
                out[x * 3 + 1] = (in[x] >> 8) & 0xFF;
                out[x * 3 + 2] = (in[x] >> 16) & 0xFF;
            }
        }
    }
    return static_cast<int>(n);
}

int SetDIBits(HDC, HBITMAP hb, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage) {
    auto* b = LookupAs<BitmapObject>(hb, Kind::Bitmap);
    DibReader rd;
    if (!b || !rd.Open(info, bits, usage)) return 0;
    Surface s = SurfaceOf(b);
    if (start >= static_cast<UINT>(s.height)) return 0;
    // Never more rows than the bitmap has above `start` or the caller's image contains.
    UINT n = std::min<UINT>(lines, std::min<UINT>(s.height - start, rd.height));
    // Row writes the full width of the DIB, so the buffer has that size even when the bitmap is
    // narrower and only `w` pixels are copied.
    std::vector<std::uint32_t> row(rd.width);
    int w = std::min(rd.width, s.width);
    for (UINT k = 0; k < n; ++k) {
        int m = static_cast<int>(k);  // memory row k of the caller's block
        // The first memory row is the top of a top-down block but the bottom of a bottom-up one.
        // For a bitmap of 10 rows, start 0 and n = 4, memory row 0 lands on surface row 6 if
        // top-down and on row 9 if bottom-up.
        int fromBottom =
            rd.topDown ? static_cast<int>(start + n - 1 - k) : static_cast<int>(start + k);
        rd.Row(m, row.data());
        std::memcpy(s.Row(s.height - 1 - fromBottom), row.data(), w * 4);
    }
    return static_cast<int>(n);
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    if (!header || header->biWidth <= 0 || header->biHeight == 0 || header->biHeight == INT32_MIN)
        return nullptr;
    // `header` gives the size only; the layout of `bits` is described by `info`. The sign of the
    // height does not matter for the new bitmap.
    HBITMAP b = CreateCompatibleBitmap(dc, header->biWidth, std::abs(header->biHeight));
    if (!b) return nullptr;
    // Without CBM_INIT, or with either pointer null, the bitmap is returned as
    // CreateCompatibleBitmap made it.
    if ((init & CBM_INIT) && bits && info) {
        if (SetDIBits(dc, b, 0, static_cast<UINT>(std::abs(header->biHeight)), bits, info, usage) ==
            0) {
            // A bitmap that could not be filled is deleted here, since the caller gets null and
            // could not free it.
            DeleteObject(b);
            return nullptr;
        }
    }
    return b;
}
