// Blits whose source and destination rectangles differ in size: bilinear sampling (enlarging
// and moderate shrinking; the rectangles' corners meet) and the box filter (each destination
// pixel averages the source area it covers). Both clip with ClipScaledBlitRect, build their
// per-column and per-row tables once per call and then store each row (mode 0) or compose it
// with blend modes 1-6; other modes draw nothing and still answer 1. 0 for null images, failed
// clipping or scratch memory that cannot be had.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

namespace skin::engine {

int BlitScaledBilinear(std::uint32_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                       const std::uint32_t* src, int sx, int sy, int sw, int sh, int srcW, int srcH,
                       int mode, int pattern, const RECT* clip);
int BlitScaledBox(std::uint32_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                  const std::uint32_t* src, int sx, int sy, int sw, int sh, int srcW, int srcH,
                  int mode, int pattern, const RECT* clip);

// The bilinear tables of a clipped scaled blit. A column weight word holds the left sample's
// weight in its low half and the right one's in its high half (they add up to 65535); a column
// offset is the byte offset of the left sample (bytesPerSample x column); a row weight word holds
// the upper row's weight in both halves; a row index is the upper row. No entry names a sample
// past the source image's last two columns or rows.
void BuildBilinearTables(std::uint32_t* colWeights, std::int32_t* colOffsets,
                         std::uint32_t* rowWeights, std::int32_t* rowIndices, int dw, int dh,
                         int sx, int sy, int sw, int sh, int srcW, int srcH, float scaleX,
                         float scaleY, float srcX, float srcY, int bytesPerSample);

// One box-filter coverage: the share of the first and the last source pixel a destination
// pixel touches (the ones between count fully).
struct BoxCoverage {
    float first;
    float last;
};

// Fills `pair` for the next destination pixel and returns how many source pixels it touches;
// `fraction` is the part of the current source pixel already used and is carried on.
int BoxCoverageStep(BoxCoverage& pair, float& fraction, float step);
// n coverages from the start fraction; the last one never reaches past its final source pixel.
void BuildBoxCoverage(BoxCoverage* pairs, int* counts, int n, float step, float startFraction);

// The box-filter copy of interlaced images: like BlitScaledBox in mode 0 without a clip, but
// with row pattern 1 or 2 each destination row averages only the covered source rows of one
// field (every second row, the one whose parity matches the destination row's).
int BlitScaledBoxFields(std::uint32_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                        const std::uint32_t* src, int sx, int sy, int sw, int sh, int srcW,
                        int srcH, int pattern);
// The vertical pass of one field: every second of `count` covered rows from the first
// (fromFirst) or the second, weighted as in the box filter (first and last partial) and divided
// by the weights taken; a field with no covered row takes the first one.
void AccumulateFieldRows(float* acc, const std::uint32_t* src, int sw, int pitch,
                         const BoxCoverage& pair, int count, bool fromFirst);
// Cuts coverage counts so that the pixels they read stay within `size` (float sums may reach one
// pixel further than the clipped source).
void LimitBoxReach(int* counts, int n, int size);

}  // namespace skin::engine
