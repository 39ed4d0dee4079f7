// Gaussian blur of a region of an 8-bit-per-channel image, in place: columns first, then rows,
// with an integer kernel and clamp-to-edge extension. Images have 1 byte a pixel (a mask or
// shadow plane) or 4 (32-bit pixels, alpha last, blurred premultiplied). Runs of equal values
// are summed in one step through prefix sums of the kernel, so flat areas cost one step a run.
#pragma once

#include <cstddef>
#include <cstdint>

namespace skin::engine {

// Blurs the region (x0, y0, width, height), clipped to the image; the four outputs (any may be
// null) receive the clipped region. A radius r > 0 blurs its direction with a kernel that falls
// to 1/255 of its peak at |r| + 1 pixels; 0, below or not a number leaves it alone. Gives 1, or
// 0 when nothing could be done: no image, bytes per pixel not 1 or 4, an image size that is not
// positive, a radius beyond 65535, or no memory for the scratch lines.
int GaussianBlur(std::uint8_t* image, int bytesPerPixel, int x0, int y0, int width, int height,
                 int imageWidth, int imageHeight, int* outX, int* outY, int* outWidth,
                 int* outHeight, float radiusX, float radiusY);

// The weights of a Gaussian of deviation `sigma`: 2H + 1 of them, the centre 255 and the one at
// distance i truncate(exp(-i^2 / (2 sigma^2)) x 255), all in single precision, H the smallest
// distance where it falls to 1/255. Gives the centre entry and stores H and the array (given back
// with ReleaseAligned by the caller); null (and nothing stored) when it cannot be allocated.
std::int32_t* BuildGaussianKernel(float sigma, int* halfWidth, std::int32_t** array);

// For each of the n values at line[0], line[stride], ...: how many positions from it to the end
// of its run of equal values (itself included).
void BuildRunLengths(const std::uint8_t* line, int n, int stride, std::int32_t* runs);

// Copy a column segment (count pixels down from (x, y0)) or a row segment (count pixels right
// from (x0, y)) into a packed line, and back.
void ReadImageColumn(const std::uint8_t* image, int imageWidth, std::uint8_t* line, int x, int y0,
                     int count, int bytesPerPixel);
void ReadImageRow(const std::uint8_t* image, int imageWidth, std::uint8_t* line, int y, int x0,
                  int count, int bytesPerPixel);
void WriteImageColumn(std::uint8_t* image, int imageWidth, const std::uint8_t* line, int x, int y0,
                      int count, int bytesPerPixel);
void WriteImageRow(std::uint8_t* image, int imageWidth, const std::uint8_t* line, int y, int x0,
                   int count, int bytesPerPixel);

// 4-byte pixels only (others are left alone): colour bytes b := truncate(b x (alpha / 255)),
// and back, b := min(255, truncate(b x (255 / alpha))) for alpha other than 0 and 255; the
// factors in single precision.
void PremultiplyLine(std::uint8_t* line, int count, int bytesPerPixel);
void UnpremultiplyLine(std::uint8_t* line, int count, int bytesPerPixel);

// out = truncate(a + b) limited to 0..255 (not-a-number gives 0).
void AddFloatPlanesClamped(const float* a, const float* b, std::uint8_t* out, int width,
                           int height);

// The line kernels above in the engine's two builds (pixel_kernels.h), 4-byte pixels and n
// floats: `portable`, and `sse2` one pixel's channels or four floats a vector; the same bits.
// The blur's passes themselves sum in 64 bits and stay plain.
namespace portable {
void PremultiplyLine(std::uint8_t* line, int count);
void UnpremultiplyLine(std::uint8_t* line, int count);
void AddFloatsClamped(const float* a, const float* b, std::uint8_t* out, std::ptrdiff_t n);
}  // namespace portable

#if defined(__SSE2__) && !defined(TARVEX_SKIN_SCALAR)
#define TARVEX_SKIN_HAS_SSE2_BLUR_LINES 1
namespace sse2 {
void PremultiplyLine(std::uint8_t* line, int count);
void UnpremultiplyLine(std::uint8_t* line, int count);
void AddFloatsClamped(const float* a, const float* b, std::uint8_t* out, std::ptrdiff_t n);
}  // namespace sse2
namespace blur_active = sse2;
#else
namespace blur_active = portable;
#endif

}  // namespace skin::engine
