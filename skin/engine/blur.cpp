/*
 * Blurs a region of an image in place. Each direction whose radius is above zero gets its own
 * pass, which copies a line into scratch memory, convolves it channel by channel and copies the
 * result back. The kernel is built once per direction and reduced to prefix sums, so a run of
 * equal bytes is weighted with one subtraction. 32-bit pixels are premultiplied before a line is
 * convolved and unpremultiplied after it, by line kernels chosen at compile time. Allocations come
 * before the first pixel is written. The clamped addition of float planes stands apart from the
 * blur.
 */
#include "skin/engine/blur.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "skin/engine/engine_memory.h"
#include "skin/engine/float_math.h"

namespace skin::engine {

namespace {

constexpr float kMaxRadius = 65535.0f;

// The kernel of one pass and its prefix sums P(t), t = -H .. H (P(-H) = 0, P(t + 1) = P(t) +
// K[t]); the blur's window is the taps -H .. H - 1 and its divisor P(H).
struct PassKernel {
    // Indexed from 0, so weights[0] is tap -H and weights[H] the centre.
    AlignedArray<std::int32_t> weights;
    // 64 bits because prefix differences times byte values, summed over a wide window, can outgrow
    // 32.
    AlignedArray<std::int64_t> prefix;
    int half = 0;
    float reach = 0;  // |r| + 1 it was built for

    std::int64_t P(int t) const { return prefix[t + half]; }
    std::int64_t Divisor() const { return P(half); }

    bool Build(float radius) {
        // Inverts the reach formula of BuildGaussianKernel: radius 1 gives reach 2 and a sigma of
        // about 0.60, from which that function arrives back at a reach of about 2.
        const float reachFor = FloatAbs(radius) + 1.0f;
        // sigma such that the Gaussian falls to 1/255 of its peak at distance `reach`.
        const float sigma = std::sqrt(reachFor * reachFor / (2.0f * FloatLog(255.0f)));
        std::int32_t* array = nullptr;
        int h = 0;
        if (!BuildGaussianKernel(sigma, &h, &array)) return false;
        weights.reset(array);
        prefix = AllocateArray<std::int64_t>(2 * static_cast<std::size_t>(h) + 1);
        if (!prefix) {
            weights.reset();
            return false;
        }
        half = h;
        reach = reachFor;
        prefix[0] = 0;
        // The weight at +H never enters the sums, so P(H) is exactly the total of the 2H taps in
        // the window; dividing by it leaves flat areas unchanged.
        for (int t = 1; t <= 2 * h; ++t) prefix[t] = prefix[t - 1] + weights[t - 1];
        return true;
    }
};

// One channel of a line of n values (stride apart) into `out`, through its run table.
void BlurChannel(const std::uint8_t* in, std::uint8_t* out, int n, int stride, const PassKernel& k,
                 std::int32_t* runs) {
    BuildRunLengths(in, n, stride, runs);
    const int h = k.half;
    const std::int64_t first = in[0], last = in[static_cast<std::ptrdiff_t>(n - 1) * stride];
    const std::int64_t divisor = k.Divisor();
    // `out` must not overlap `in`, since later positions still read the original values.
    for (int i = 0; i < n; ++i) {
        // Taps below a lie before the line and take its first value; taps from b on take the last.
        // With H = 2 and n = 5, i = 0 gives a = 0 and b = 2, so two taps repeat the first value; i
        // = 4 gives a = -2 and b = 0, so two taps take the last.
        const int a = std::max(-i, -h), b = std::min(h, n - 1 - i);
        std::int64_t sum = first * (k.P(a) - k.P(-h));
        for (int t = a; t < b;) {
            const int at = i + t;
            // A run can go on past the window, hence the cut at b.
            const int end = std::min(t + runs[at], b);
            sum += static_cast<std::int64_t>(in[static_cast<std::ptrdiff_t>(at) * stride]) *
                   (k.P(end) - k.P(t));
            t = end;
        }
        sum += last * (k.P(h) - k.P(b));
        // The division truncates. No weight is negative, so the average cannot leave 0..255 and
        // the cast loses nothing.
        out[static_cast<std::ptrdiff_t>(i) * stride] = static_cast<std::uint8_t>(sum / divisor);
    }
}

void BlurLine(const std::uint8_t* in, std::uint8_t* out, int n, int bytesPerPixel,
              const PassKernel& k, std::int32_t* runs) {
    // Overwrites the input line, so `in` has to be writable scratch that is refilled for each
    // line. Premultiplying keeps the colour of transparent pixels from bleeding into their
    // neighbours.
    if (bytesPerPixel == 4) PremultiplyLine(const_cast<std::uint8_t*>(in), n, 4);
    for (int c = 0; c < bytesPerPixel; ++c) BlurChannel(in + c, out + c, n, bytesPerPixel, k, runs);
    // Divides by the blurred alpha, which the loop above has just written as channel 3.
    if (bytesPerPixel == 4) UnpremultiplyLine(out, n, 4);
}

bool Wanted(float radius) { return radius > 0.0f; }  // false for not-a-number too

}  // namespace

std::int32_t* BuildGaussianKernel(float sigma, int* halfWidth, std::int32_t** array) {
    const float twoSigmaSq = 2.0f * sigma * sigma;
    const float reach = std::sqrt(twoSigmaSq * FloatLog(255.0f));
    const int h = static_cast<int>(FloatCeil(reach));
    if (!(h >= 0 && h <= 2 * static_cast<int>(kMaxRadius))) return nullptr;
    auto* k = static_cast<std::int32_t*>(
        AllocateAligned((2 * static_cast<std::size_t>(h) + 1) * sizeof(std::int32_t)));
    if (!k) return nullptr;
    std::int32_t* centre = k + h;
    centre[0] = 255;
    for (int i = 1; i <= h; ++i) {
        const float x = static_cast<float>(i * i);
        // For radius 1, twoSigmaSq is about 0.72, so the weight next to the centre is exp(-1.385)
        // x 255, about 63.8, stored as 63.
        centre[i] = centre[-i] = static_cast<std::int32_t>(FloatExp(-x / twoSigmaSq) * 255.0f);
    }
    *halfWidth = h;
    *array = k;
    return centre;
}

void BuildRunLengths(const std::uint8_t* line, int n, int stride, std::int32_t* runs) {
    // Walks backwards because each count extends the one to its right: 5 5 5 7 gives 3 2 1 1. The
    // index test comes first so that nothing past the last value is read.
    for (int i = n - 1; i >= 0; --i) {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i) * stride;
        runs[i] = i + 1 < n && line[at] == line[at + stride] ? runs[i + 1] + 1 : 1;
    }
}

void ReadImageColumn(const std::uint8_t* image, int imageWidth, std::uint8_t* line, int x, int y0,
                     int count, int bytesPerPixel) {
    // Nothing is checked here; the caller passes coordinates already clipped to the image. Offsets
    // are formed in ptrdiff_t so that they are not limited to the range of int on 64-bit targets.
    const std::ptrdiff_t pitch = static_cast<std::ptrdiff_t>(imageWidth) * bytesPerPixel;
    for (int i = 0; i < count; ++i)
        std::memcpy(line + i * bytesPerPixel,
                    image + (y0 + i) * pitch + static_cast<std::ptrdiff_t>(x) * bytesPerPixel,
                    bytesPerPixel);
}

void ReadImageRow(const std::uint8_t* image, int imageWidth, std::uint8_t* line, int y, int x0,
                  int count, int bytesPerPixel) {
    const std::ptrdiff_t pitch = static_cast<std::ptrdiff_t>(imageWidth) * bytesPerPixel;
    // A row is contiguous, so one copy does; the column versions need one per pixel.
    std::memcpy(line, image + y * pitch + static_cast<std::ptrdiff_t>(x0) * bytesPerPixel,
                static_cast<std::size_t>(count) * bytesPerPixel);
}

void WriteImageColumn(std::uint8_t* image, int imageWidth, const std::uint8_t* line, int x, int y0,
                      int count, int bytesPerPixel) {
    const std::ptrdiff_t pitch = static_cast<std::ptrdiff_t>(imageWidth) * bytesPerPixel;
    for (int i = 0; i < count; ++i)
        std::memcpy(image + (y0 + i) * pitch + static_cast<std::ptrdiff_t>(x) * bytesPerPixel,
                    line + i * bytesPerPixel, bytesPerPixel);
}

void WriteImageRow(std::uint8_t* image, int imageWidth, const std::uint8_t* line, int y, int x0,
                   int count, int bytesPerPixel) {
    const std::ptrdiff_t pitch = static_cast<std::ptrdiff_t>(imageWidth) * bytesPerPixel;
    std::memcpy(image + y * pitch + static_cast<std::ptrdiff_t>(x0) * bytesPerPixel, line,
                static_cast<std::size_t>(count) * bytesPerPixel);
}

namespace portable {

void PremultiplyLine(std::uint8_t* line, int count) {
    for (int i = 0; i < count; ++i) {
        std::uint8_t* px = line + 4 * i;
        const float factor = static_cast<float>(px[3]) / 255.0f;
        // Truncation makes the round trip lossy: colour 200 at alpha 128 becomes 100, and
        // unpremultiplying gives 199.
        for (int c = 0; c < 3; ++c)
            px[c] = static_cast<std::uint8_t>(static_cast<float>(px[c]) * factor);
    }
}

void UnpremultiplyLine(std::uint8_t* line, int count) {
    for (int i = 0; i < count; ++i) {
        std::uint8_t* px = line + 4 * i;
        // Alpha 0 would divide by zero, and alpha 255 would multiply by 1.
        if (px[3] == 0 || px[3] == 255) continue;
        const float factor = 255.0f / static_cast<float>(px[3]);
        // The limit is applied as int, before narrowing: colour 160 at alpha 128 gives 318, which
        // would wrap to 62 as a byte.
        for (int c = 0; c < 3; ++c)
            px[c] = static_cast<std::uint8_t>(
                std::min(255, static_cast<int>(static_cast<float>(px[c]) * factor)));
    }
}

void AddFloatsClamped(const float* a, const float* b, std::uint8_t* out, std::ptrdiff_t n) {
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const float sum = a[i] + b[i];
        // The comparisons come before the cast because converting a float outside the byte range
        // is undefined. Not-a-number fails both and ends at 0.
        out[i] = sum >= 255.0f ? 255 : sum > 0.0f ? static_cast<std::uint8_t>(sum) : 0;
    }
}

}  // namespace portable

void PremultiplyLine(std::uint8_t* line, int count, int bytesPerPixel) {
    if (bytesPerPixel == 4) blur_active::PremultiplyLine(line, count);
}

void UnpremultiplyLine(std::uint8_t* line, int count, int bytesPerPixel) {
    if (bytesPerPixel == 4) blur_active::UnpremultiplyLine(line, count);
}

void AddFloatPlanesClamped(const float* a, const float* b, std::uint8_t* out, int width,
                           int height) {
    // The planes are taken as one run of floats with no gaps between rows; a negative size counts
    // as 0, so nothing is written.
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(std::max(width, 0)) * std::max(height, 0);
    blur_active::AddFloatsClamped(a, b, out, n);
}

int GaussianBlur(std::uint8_t* image, int bytesPerPixel, int x0, int y0, int width, int height,
                 int imageWidth, int imageHeight, int* outX, int* outY, int* outWidth,
                 int* outHeight, float radiusX, float radiusY) {
    if (!image || (bytesPerPixel != 1 && bytesPerPixel != 4) || imageWidth <= 0 || imageHeight <= 0)
        return 0;
    // Infinity is refused here too, whereas a radius of 0, below 0 or not a number passes and
    // merely skips its direction.
    if ((Wanted(radiusX) && radiusX > kMaxRadius) || (Wanted(radiusY) && radiusY > kMaxRadius))
        return 0;
    // The region, clipped to the image in 64 bits so that no sum wraps.
    const std::int64_t left = std::clamp<std::int64_t>(x0, 0, imageWidth);
    const std::int64_t top = std::clamp<std::int64_t>(y0, 0, imageHeight);
    // The far edge is measured from the unclipped x0: x0 = -3 with width 10 keeps columns 0 to 6,
    // not 0 to 9. The lower limit `left` keeps the width from going negative.
    const std::int64_t right = std::clamp<std::int64_t>(
        static_cast<std::int64_t>(x0) + std::max(width, 0), left, imageWidth);
    const std::int64_t bottom = std::clamp<std::int64_t>(
        static_cast<std::int64_t>(y0) + std::max(height, 0), top, imageHeight);
    const int rx = static_cast<int>(left), ry = static_cast<int>(top);
    const int rw = static_cast<int>(right - left), rh = static_cast<int>(bottom - top);
    // Stored before any memory is requested, so the outputs are set even if an allocation then
    // fails; the argument checks above return without touching them.
    if (outX) *outX = rx;
    if (outY) *outY = ry;
    if (outWidth) *outWidth = rw;
    if (outHeight) *outHeight = rh;
    if (rw == 0 || rh == 0) return 1;

    // Both passes share one pair of line buffers, so these are sized for the longer side.
    const int longest = std::max(rw, rh);
    ScratchArray<std::int32_t> runs(static_cast<std::size_t>(longest));
    ScratchArray<std::uint8_t> lines(2 * static_cast<std::size_t>(longest) * bytesPerPixel);
    if (!runs || !lines) return 0;
    std::uint8_t* in = lines.get();
    std::uint8_t* out = in + static_cast<std::size_t>(longest) * bytesPerPixel;
    // Both kernels before the first pixel changes: a failure leaves the image as it was.
    PassKernel vertical, horizontal;
    if (Wanted(radiusY) && !vertical.Build(radiusY)) return 0;
    if (Wanted(radiusX) && !horizontal.Build(radiusX)) return 0;
    if (Wanted(radiusY)) {
        for (int x = rx; x < rx + rw; ++x) {
            ReadImageColumn(image, imageWidth, in, x, ry, rh, bytesPerPixel);
            BlurLine(in, out, rh, bytesPerPixel, vertical, runs.get());
            WriteImageColumn(image, imageWidth, out, x, ry, rh, bytesPerPixel);
        }
    }
    // Works on the bytes the column pass left. Each pass truncates, so swapping the two could
    // change the result.
    if (Wanted(radiusX)) {
        for (int y = ry; y < ry + rh; ++y) {
            ReadImageRow(image, imageWidth, in, y, rx, rw, bytesPerPixel);
            BlurLine(in, out, rw, bytesPerPixel, horizontal, runs.get());
            WriteImageRow(image, imageWidth, out, y, rx, rw, bytesPerPixel);
        }
    }
    return 1;
}

}  // namespace skin::engine
