/*
 * Turns RGB images into packed 4:2:2, turns packed or planar YCbCr into opaque 32-bit RGB, and
 * re-lays YCbCr pictures, walking rows here and leaving the pixel work to row kernels. The public
 * routines check their arguments and then share loops: `ForwardImage` and `ForwardFields` drive a
 * `ForwardRow`, while the 4:2:0 routines pass `Interlaced420Schedule` a step that finds its
 * destination through a small lambda. The planar 4:2:2, weave and split routines loop for
 * themselves. Kernels check nothing, so the split of a width into groups and tail made here is
 * what bounds their reads. Checks and scratch allocation come before the first write, so a result
 * of 0 leaves the destination untouched.
 */
#include "skin/engine/ycbcr_images.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "skin/engine/engine_memory.h"
#include "skin/engine/span_form.h"
#include "skin/engine/ycbcr_kernels.h"

namespace skin::engine {

namespace {

using std::ptrdiff_t;

// Adding 1 and clearing bit 0 rounds up to a whole pixel pair: 7 gives 8, 8 stays 8. This is also
// the length of an alpha row.
int EvenPixels(int width) { return (width + 1) & ~1; }
// Two pixels share four bytes, so a width of 7 takes 16 bytes, not 14.
int PackedBytes(int width) { return 2 * EvenPixels(width); }

template <typename T>
T* ImageRow(T* base, int pitch, int row) {
    // The cast comes before the multiplication, so the offset is computed in pointer width and
    // does not overflow `int` on a large image. The pitch counts elements of T, which are bytes in
    // every use here.
    return base + static_cast<ptrdiff_t>(pitch) * row;
}

// Row r of an image of `height` rows, counted from the bottom when `bottomUp` is set.
template <typename T>
T* RowFrom(T* base, int pitch, int row, int height, int bottomUp) {
    // With height 4 and `bottomUp` set, row 0 maps to 3 and row 3 to 0. Callers splitting an image
    // into fields must pass the height of the buffer being flipped, which can be the field's and
    // not the frame's.
    return ImageRow(base, pitch, bottomUp ? height - 1 - row : row);
}

// Covers just two pointers and the size. Routines with more planes test the others beside this
// call, and pitches are not checked at all.
bool Usable(const void* a, const void* b, int width, int height) {
    return a && b && width > 0 && height > 0;
}

// One RGB source row to packed 4:2:2 (and alpha when given).
struct ForwardRow {
    // 4 selects the 32-bit kernels; any other value takes the three-byte path below.
    int bytesPerPixel;
    int matrix;
    int blueFirst;

    void operator()(std::uint8_t* dst, std::uint8_t* alpha, const std::uint8_t* src,
                    int width) const {
        // The split for 32-bit pixels depends on the width alone, and both kernels take the same
        // blocks and tail; only the 32-bit path can deliver alpha.
        if (bytesPerPixel == 4) {
            const SpanForm s = PixelSpan(width);
            if (alpha)
                RgbToYuy2AlphaRow(dst, alpha, src, s.blocks, s.tail, matrix, blueFirst);
            else
                RgbToYuy2Row(dst, src, s.blocks, s.tail, matrix, blueFirst);
            return;
        }
        // Groups of four pixels read 16 bytes at a time: the last one to seven pixels go through
        // the tail, so no group reads past the row.
        const int groups = std::max(0, (3 * width - 4) / 12);
        // Group g reads bytes 12g to 12g + 15, so the last group needs four bytes beyond its own
        // twelve. Width 6 has 18 bytes: (18 - 4) / 12 = 1 group, tail 2. Width 5 has 15 bytes, too
        // few for one 16-byte read: 11 / 12 = 0 groups, tail 5. The tail stays within the kernel's
        // bits 4, 2 and 1.
        Rgb24RowToYuyv(dst, src, groups, width - 4 * groups, matrix, blueFirst);
    }
};

// A null `alpha` means that no alpha is wanted, not that the call fails; a routine that must
// deliver alpha has to reject null before coming here. Only the source row is flipped by
// `bottomUp`.
int ForwardImage(const ForwardRow& row, std::uint8_t* dst, int dstPitch, std::uint8_t* alpha,
                 int alphaPitch, const std::uint8_t* src, int srcPitch, int width, int height,
                 int bottomUp) {
    if (!Usable(dst, src, width, height)) return 0;
    for (int r = 0; r < height; ++r)
        row(ImageRow(dst, dstPitch, r), alpha ? ImageRow(alpha, alphaPitch, r) : nullptr,
            RowFrom(src, srcPitch, r, height, bottomUp), width);
    return 1;
}

// Both fields need (height + 1) / 2 rows, since an odd height fills an extra row in each: height 5
// gives two pairs, then source row 4 in row 2 of both fields. Flipping uses the full frame height,
// so with `bottomUp` and height 5 field 0 starts with source row 4 and field 1 with row 3.
int ForwardFields(const ForwardRow& row, std::uint8_t* dst0, int pitch0, std::uint8_t* alpha0,
                  int alphaPitch0, std::uint8_t* dst1, int pitch1, std::uint8_t* alpha1,
                  int alphaPitch1, const std::uint8_t* src, int srcPitch, int width, int height,
                  int bottomUp, bool withAlpha) {
    if (!Usable(dst0, src, width, height) || !dst1) return 0;
    // `withAlpha` is a flag of its own so that a missing alpha plane is refused here instead of
    // being taken as a wish for no alpha.
    if (withAlpha && (!alpha0 || !alpha1)) return 0;
    const int pairs = height / 2;
    for (int k = 0; k < pairs; ++k) {
        row(ImageRow(dst0, pitch0, k), withAlpha ? ImageRow(alpha0, alphaPitch0, k) : nullptr,
            RowFrom(src, srcPitch, 2 * k, height, bottomUp), width);
        row(ImageRow(dst1, pitch1, k), withAlpha ? ImageRow(alpha1, alphaPitch1, k) : nullptr,
            RowFrom(src, srcPitch, 2 * k + 1, height, bottomUp), width);
    }
    if (height & 1) {
        // The last row belongs to field 0; field 1 gets a copy so both fields have equal height.
        std::uint8_t* last = ImageRow(dst0, pitch0, pairs);
        row(last, withAlpha ? ImageRow(alpha0, alphaPitch0, pairs) : nullptr,
            RowFrom(src, srcPitch, height - 1, height, bottomUp), width);
        // Copies the converted row, so it must follow the call that fills `last`. The length is
        // that of the rounded-up pair row, which keeps the doubled last pixel of an odd width.
        std::memcpy(ImageRow(dst1, pitch1, pairs), last, PackedBytes(width));
        if (withAlpha)
            std::memcpy(ImageRow(alpha1, alphaPitch1, pairs), ImageRow(alpha0, alphaPitch0, pairs),
                        EvenPixels(width));
    }
    return 1;
}

// The schedule of an interlaced 4:2:0 picture: per field F = height / 2 luma rows served by
// (F + 1) / 2 chroma rows. `step(kind, field, k)` handles chroma row k of a field and its field
// rows 2k and (unless the kind is LastSingle) 2k + 1. Needs F >= 3.
template <typename Step>
void Interlaced420Schedule(int height, Step step) {
    // Height 6 gives 3 field rows and 2 chroma rows: First covers field rows 0 and 1, LastSingle
    // row 2. Height 8 gives 4 and 2: First, then LastPair for rows 2 and 3. Height 10 gives 5 and
    // 3, which adds one Middle step.
    const int fieldRows = height / 2;
    const int chromaRows = (fieldRows + 1) / 2;
    for (int f = 0; f < 2; ++f) step(ChromaStep::First, f, 0);
    // Chroma rows 0 and `chromaRows` - 1 are left out because Middle reads the rows on both sides
    // of k, and these two lack a neighbour. With two chroma rows the loop does not run.
    for (int k = 1; k <= chromaRows - 2; ++k)
        for (int f = 0; f < 2; ++f) step(ChromaStep::Middle, f, k);
    // An even number of field rows leaves two for the last chroma row, an odd number leaves one.
    // No kind reads a chroma row after the last.
    const ChromaStep last = fieldRows % 2 == 0 ? ChromaStep::LastPair : ChromaStep::LastSingle;
    for (int f = 0; f < 2; ++f) step(last, f, chromaRows - 1);
}

// Six rows give three per field and so two chroma rows. With fewer there would be a single chroma
// row: First would read a row 1 that does not exist, and the last step would handle row 0 again
// and read the row before it.
constexpr int kMinInterlacedHeight = 6;

struct PlanarSource {
    const std::uint8_t* y;
    int yPitch;
    const std::uint8_t* cb;
    int cbPitch;
    const std::uint8_t* cr;
    int crPitch;

    bool Usable() const { return y && cb && cr; }
    // Chroma row k of field f, its neighbours in the field two plane rows away.
    ChromaRows FieldCb(int f, int k) const {
        // Rows of the two fields alternate in the plane, so row k = 1 of field 1 is plane row 3
        // and its neighbours are rows 1 and 5. A step of one pitch would blend chroma of the other
        // field, which was taken at another moment.
        return {ImageRow(cb, cbPitch, 2 * k + f), 2 * static_cast<ptrdiff_t>(cbPitch)};
    }
    ChromaRows FieldCr(int f, int k) const {
        return {ImageRow(cr, crPitch, 2 * k + f), 2 * static_cast<ptrdiff_t>(crPitch)};
    }
};

void PlanarRow(std::uint32_t* dst, const std::uint8_t* y, const std::uint8_t* cb,
               const std::uint8_t* cr, int width, int matrix, int blueFirst) {
    // Subtracting 1 keeps the tail at 1 to 8 and never 0, as the kernel expects: width 8 gives 0
    // groups and tail 8, width 9 gives 1 group and tail 1.
    const int groups = (width - 1) >> 3;
    PlanarRowToArgb(dst, y, cb, cr, groups, width - groups * 8, matrix, blueFirst);
}

// Interlaced 4:2:0 to RGB: `out(field, fieldRow)` gives the destination row.
template <typename Out>
int Interlaced420ToArgb(const PlanarSource& s, int width, int height, int matrix, int blueFirst,
                        Out out) {
    if (!s.Usable() || width <= 0 || height < kMinInterlacedHeight) return 0;
    // One chroma sample serves two pixels, with an odd last pixel getting its own. For width 7
    // this is 4 samples and 16 scratch bytes: Cb even at 0, Cb odd at 4, Cr even at 8, Cr odd at
    // 12.
    const int samples = (width + 1) / 2;
    // Two upsampled rows of each plane: Cb even, Cb odd, Cr even, Cr odd.
    ScratchArray<std::uint8_t> scratch(4 * static_cast<std::size_t>(samples));
    if (!scratch) return 0;
    std::uint8_t* cbOut = scratch.get();
    std::uint8_t* crOut = cbOut + 2 * samples;
    const SpanForm span = ByteSpan(samples);
    Interlaced420Schedule(height, [&](ChromaStep kind, int f, int k) {
        // `samples` is the distance between the even and odd output rows and must match the layout
        // used to read them back below. Each step overwrites the scratch rows, so its luma rows
        // are converted before the next step runs.
        ycbcr_active::UpsampleChroma(kind, cbOut, crOut, samples, s.FieldCb(f, k), s.FieldCr(f, k),
                                     span.blocks, span.tail);
        // LastSingle fills the even rows only; the odd ones still hold an earlier step's chroma
        // and must not be used.
        const int rows = kind == ChromaStep::LastSingle ? 1 : 2;
        for (int i = 0; i < rows; ++i) {
            const int fieldRow = 2 * k + i;
            // Luma rows of the fields alternate as well: field 1, k = 1, i = 1 is field row 3 and
            // plane row 7.
            PlanarRow(out(f, fieldRow), ImageRow(s.y, s.yPitch, 2 * fieldRow + f),
                      cbOut + i * samples, crOut + i * samples, width, matrix, blueFirst);
        }
    });
    return 1;
}

// Interlaced 4:2:0 to packed 4:2:2: `out(field)` gives field row 0 and the step between rows.
template <typename Out>
int Interlaced420ToYuy2(const PlanarSource& s, int width, int height, Out out) {
    if (!s.Usable() || width <= 0 || height < kMinInterlacedHeight) return 0;
    // The span covers pixels here, not chroma samples as in `Interlaced420ToArgb`, because the
    // kernel interpolates and packs in one pass and needs no scratch rows.
    const SpanForm span = ByteSpan(width);
    Interlaced420Schedule(height, [&](ChromaStep kind, int f, int k) {
        auto [base, step] = out(f);
        const int fieldRow = 2 * k;
        // `step` places both this pair's first row and the odd row the kernel writes after it, so
        // one call serves woven and separate fields alike.
        ycbcr_active::PackChromaRows(kind, base + step * fieldRow, step,
                                     ImageRow(s.y, s.yPitch, 2 * fieldRow + f),
                                     2 * static_cast<ptrdiff_t>(s.yPitch), s.FieldCb(f, k),
                                     s.FieldCr(f, k), span.blocks, span.tail);
    });
    return 1;
}

}  // namespace

int Rgb32ToYuy2Alpha(std::uint8_t* dst, int dstPitch, std::uint8_t* alpha, int alphaPitch,
                     const std::uint8_t* src, int srcPitch, int width, int height, int matrix,
                     int bottomUp, int blueFirst) {
    // `ForwardImage` would take null as a request without alpha and report success.
    if (!alpha) return 0;
    return ForwardImage({4, matrix, blueFirst}, dst, dstPitch, alpha, alphaPitch, src, srcPitch,
                        width, height, bottomUp);
}

int Rgb32ToYuy2AlphaFields(std::uint8_t* dst0, int pitch0, std::uint8_t* alpha0, int alphaPitch0,
                           std::uint8_t* dst1, int pitch1, std::uint8_t* alpha1, int alphaPitch1,
                           const std::uint8_t* src, int srcPitch, int width, int height, int matrix,
                           int bottomUp, int blueFirst) {
    return ForwardFields({4, matrix, blueFirst}, dst0, pitch0, alpha0, alphaPitch0, dst1, pitch1,
                         alpha1, alphaPitch1, src, srcPitch, width, height, bottomUp, true);
}

int Rgb32ToYuy2(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
                int height, int matrix, int bottomUp, int blueFirst) {
    return ForwardImage({4, matrix, blueFirst}, dst, dstPitch, nullptr, 0, src, srcPitch, width,
                        height, bottomUp);
}

int Rgb32ToYuy2Fields(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1, int pitch1,
                      const std::uint8_t* src, int srcPitch, int width, int height, int matrix,
                      int bottomUp, int blueFirst) {
    return ForwardFields({4, matrix, blueFirst}, dst0, pitch0, nullptr, 0, dst1, pitch1, nullptr, 0,
                         src, srcPitch, width, height, bottomUp, false);
}

int Rgb24ToYuy2(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
                int height, int matrix, int bottomUp, int blueFirst) {
    return ForwardImage({3, matrix, blueFirst}, dst, dstPitch, nullptr, 0, src, srcPitch, width,
                        height, bottomUp);
}

int Rgb24ToYuy2Fields(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1, int pitch1,
                      const std::uint8_t* src, int srcPitch, int width, int height, int matrix,
                      int bottomUp, int blueFirst) {
    return ForwardFields({3, matrix, blueFirst}, dst0, pitch0, nullptr, 0, dst1, pitch1, nullptr, 0,
                         src, srcPitch, width, height, bottomUp, false);
}

int Yuy2FieldsToArgbFrame(std::uint8_t* dst, int dstPitch, const std::uint8_t* first,
                          int firstPitch, const std::uint8_t* second, int secondPitch, int width,
                          int height, int matrix, int blueFirst) {
    if (!Usable(dst, first, width, height) || !second) return 0;
    const int length = PackedBytes(width);
    // An odd pixel's chroma is averaged with the next pair's, which the last pair lacks, so the
    // end of the row goes through the tail. Width 8 has 16 bytes: 0 groups, tail 16. Width 9
    // rounds up to 20 bytes: 1 group, tail 4, ten pixels in all. The tail is 4, 8, 12 or 16.
    const int groups = (length - 4) >> 4;
    const int tail = length - 16 * groups;
    for (int r = 0; r < height; ++r) {
        // Height 5 reads rows 0 to 2 of `first` and rows 0 and 1 of `second`.
        const std::uint8_t* src =
            r & 1 ? ImageRow(second, secondPitch, r / 2) : ImageRow(first, firstPitch, r / 2);
        YuyvRowToArgbOpaque(ImageRow(dst, dstPitch, r), src, groups, tail, matrix, blueFirst);
    }
    return 1;
}

int Interlaced420ToArgbFrame(std::uint8_t* dst, int dstPitch, const std::uint8_t* y, int yPitch,
                             const std::uint8_t* cb, int cbPitch, const std::uint8_t* cr,
                             int crPitch, int width, int height, int matrix, int bottomUp,
                             int blueFirst) {
    if (!dst) return 0;
    return Interlaced420ToArgb({y, yPitch, cb, cbPitch, cr, crPitch}, width, height, matrix,
                               blueFirst, [&](int f, int fieldRow) {
                                   // Weaves the field row into its frame row first and flips
                                   // afterwards: at height 8, field 1 row 0 is frame row 1,
                                   // written to row 6 when `bottomUp` is set.
                                   return reinterpret_cast<std::uint32_t*>(
                                       RowFrom(dst, dstPitch, 2 * fieldRow + f, height, bottomUp));
                               });
}

int Interlaced420ToArgbFields(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1, int pitch1,
                              const std::uint8_t* y, int yPitch, const std::uint8_t* cb,
                              int cbPitch, const std::uint8_t* cr, int crPitch, int width,
                              int height, int matrix, int bottomUp, int blueFirst) {
    if (!dst0 || !dst1) return 0;
    const int fieldRows = height / 2;
    return Interlaced420ToArgb({y, yPitch, cb, cbPitch, cr, crPitch}, width, height, matrix,
                               blueFirst, [&](int f, int fieldRow) {
                                   std::uint8_t* base = f ? dst1 : dst0;
                                   // Each field is its own image, so it is flipped within its own
                                   // height: with 4 field rows, row 0 goes to row 3 of the same
                                   // buffer.
                                   return reinterpret_cast<std::uint32_t*>(RowFrom(
                                       base, f ? pitch1 : pitch0, fieldRow, fieldRows, bottomUp));
                               });
}

int Planar422ToArgbFrame(std::uint8_t* dst, int dstPitch, const std::uint8_t* y, int yPitch,
                         const std::uint8_t* cb, int cbPitch, const std::uint8_t* cr, int crPitch,
                         int width, int height, int matrix, int bottomUp, int blueFirst) {
    if (!Usable(dst, y, width, height) || !cb || !cr) return 0;
    for (int r = 0; r < height; ++r)
        PlanarRow(reinterpret_cast<std::uint32_t*>(RowFrom(dst, dstPitch, r, height, bottomUp)),
                  ImageRow(y, yPitch, r), ImageRow(cb, cbPitch, r), ImageRow(cr, crPitch, r), width,
                  matrix, blueFirst);
    return 1;
}

int Planar422ToArgbFields(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1, int pitch1,
                          const std::uint8_t* y, int yPitch, const std::uint8_t* cb, int cbPitch,
                          const std::uint8_t* cr, int crPitch, int width, int height, int matrix,
                          int bottomUp, int blueFirst) {
    if (!Usable(dst0, y, width, height) || !dst1 || !cb || !cr) return 0;
    const int pairs = height / 2;
    for (int k = 0; k < pairs; ++k) {
        for (int f = 0; f < 2; ++f) {
            const int r = 2 * k + f;
            // The flip uses `pairs`, the height of one field, while r addresses the source in
            // frame rows.
            std::uint8_t* row = RowFrom(f ? dst1 : dst0, f ? pitch1 : pitch0, k, pairs, bottomUp);
            PlanarRow(reinterpret_cast<std::uint32_t*>(row), ImageRow(y, yPitch, r),
                      ImageRow(cb, cbPitch, r), ImageRow(cr, crPitch, r), width, matrix, blueFirst);
        }
    }
    return 1;
}

int Interlaced420ToYuy2Frame(std::uint8_t* dst, int dstPitch, const std::uint8_t* y, int yPitch,
                             const std::uint8_t* cb, int cbPitch, const std::uint8_t* cr,
                             int crPitch, int width, int height) {
    if (!dst) return 0;
    return Interlaced420ToYuy2({y, yPitch, cb, cbPitch, cr, crPitch}, width, height, [&](int f) {
        // Both fields share the frame: field f starts at row f and advances two pitches, leaving
        // the rows between to the other field.
        return std::pair{ImageRow(dst, dstPitch, f), 2 * static_cast<ptrdiff_t>(dstPitch)};
    });
}

int Interlaced420ToYuy2Fields(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1, int pitch1,
                              const std::uint8_t* y, int yPitch, const std::uint8_t* cb,
                              int cbPitch, const std::uint8_t* cr, int crPitch, int width,
                              int height) {
    if (!dst0 || !dst1) return 0;
    return Interlaced420ToYuy2({y, yPitch, cb, cbPitch, cr, crPitch}, width, height, [&](int f) {
        // Separate buffers hold consecutive field rows, so the step is a single pitch.
        return std::pair{f ? dst1 : dst0, static_cast<ptrdiff_t>(f ? pitch1 : pitch0)};
    });
}

int Planar422ToYuy2(std::uint8_t* dst, int dstPitch, const std::uint8_t* y, int yPitch,
                    const std::uint8_t* cb, int cbPitch, const std::uint8_t* cr, int crPitch,
                    int width, int height) {
    if (!Usable(dst, y, width, height) || !cb || !cr) return 0;
    const SpanForm span = ByteSpan(width);
    for (int r = 0; r < height; ++r)
        PackPlanarRow(ImageRow(dst, dstPitch, r), ImageRow(y, yPitch, r), ImageRow(cb, cbPitch, r),
                      ImageRow(cr, crPitch, r), span.blocks, span.tail);
    return 1;
}

int Planar422ToYuy2Fields(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1, int pitch1,
                          const std::uint8_t* y, int yPitch, const std::uint8_t* cb, int cbPitch,
                          const std::uint8_t* cr, int crPitch, int width, int height) {
    if (!Usable(dst0, y, width, height) || !dst1 || !cb || !cr) return 0;
    const SpanForm span = ByteSpan(width);
    // Ties a source row r to its three planes, so the pairs and the odd last row are packed alike.
    auto pack = [&](std::uint8_t* out, int r) {
        PackPlanarRow(out, ImageRow(y, yPitch, r), ImageRow(cb, cbPitch, r),
                      ImageRow(cr, crPitch, r), span.blocks, span.tail);
    };
    const int pairs = height / 2;
    for (int k = 0; k < pairs; ++k) {
        pack(ImageRow(dst0, pitch0, k), 2 * k);
        pack(ImageRow(dst1, pitch1, k), 2 * k + 1);
    }
    if (height & 1) {
        pack(ImageRow(dst0, pitch0, pairs), height - 1);
        // Reads back the row just packed into field 0, so the order of these two statements
        // matters.
        std::memcpy(ImageRow(dst1, pitch1, pairs), ImageRow(dst0, pitch0, pairs),
                    PackedBytes(width));
    }
    return 1;
}

int WeaveFields(std::uint8_t* dst, int dstPitch, const std::uint8_t* first, int firstPitch,
                const std::uint8_t* second, int secondPitch, int width, int height,
                int bytesPerPixel) {
    if (!Usable(dst, first, width, height) || !second || bytesPerPixel <= 0) return 0;
    // Widened before multiplying so the product is not formed in `int`. Unlike `PackedBytes` it
    // does not round: width 7 at 2 bytes copies 14.
    const std::size_t bytes = static_cast<std::size_t>(width) * bytesPerPixel;
    for (int i = 0; i < height / 2; ++i) {
        // `memcpy` requires that the frame and the field buffers do not overlap, so weaving in
        // place is not possible.
        std::memcpy(ImageRow(dst, dstPitch, 2 * i), ImageRow(first, firstPitch, i), bytes);
        std::memcpy(ImageRow(dst, dstPitch, 2 * i + 1), ImageRow(second, secondPitch, i), bytes);
    }
    return 1;
}

int SplitFields(std::uint8_t* first, int firstPitch, std::uint8_t* second, int secondPitch,
                const std::uint8_t* frame, int framePitch, int width, int height,
                int bytesPerPixel) {
    if (!Usable(first, frame, width, height) || !second || bytesPerPixel <= 0) return 0;
    const std::size_t bytes = static_cast<std::size_t>(width) * bytesPerPixel;
    for (int i = 0; i < height / 2; ++i) {
        // The inverse of the copies in `WeaveFields`: splitting a frame of even height and weaving
        // the fields restores the same pixel bytes. Padding beyond the row's bytes is not carried
        // over.
        std::memcpy(ImageRow(first, firstPitch, i), ImageRow(frame, framePitch, 2 * i), bytes);
        std::memcpy(ImageRow(second, secondPitch, i), ImageRow(frame, framePitch, 2 * i + 1),
                    bytes);
    }
    return 1;
}

}  // namespace skin::engine
