/*
 * Checks the Gaussian blur and its building blocks: the kernel, run lengths, premultiplied lines
 * and summed float planes. The main check compares the blur of run-filled lines with a slow direct
 * convolution that takes its weights from the same kernel builder, so the kernel's own values are
 * pinned separately by a table. Other tests fix the contract at the borders: which radii switch a
 * direction off, which arguments are refused with 0, and how a region is cut to the image. Where
 * the SSE2 line kernels are compiled in, they must give the same bytes as the portable ones.
 */
#include "skin/engine/blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "skin/engine/engine_memory.h"

namespace {

using namespace skin::engine;

// weights holds 2 * half + 1 entries, but divisor sums only the first 2 * half of them. For radius
// 1 that is 1 + 63 + 255 + 63 = 382, without the last 1.
struct KernelCase {
    float radius;
    int half;
    std::vector<int> weights;  // -H .. H
    int divisor;               // taps -H .. H - 1
};

// The kernel a blur radius makes: c = |r| + 1, sigma so that the curve meets 1/255 at c.
std::vector<int> KernelFor(float radius, int* half) {
    const float c = std::fabs(radius) + 1.0f;
    // Solves exp(-c * c / (2 * sigma * sigma)) = 1/255 for sigma. Radius 1 gives c = 2 and sigma
    // of about 0.60, so the weight one step from the centre is 255 * 0.25 = 63.8, which the table
    // below lists as 63.
    const float sigma = std::sqrt(c * c / (2.0f * std::log(255.0f)));
    std::int32_t* array = nullptr;
    std::int32_t* centre = BuildGaussianKernel(sigma, half, &array);
    EXPECT_NE(centre, nullptr);
    // The weights are copied from the start of the array, not from the centre pointer, and before
    // the array is released.
    std::vector<int> w(array, array + 2 * *half + 1);
    skin::engine::ReleaseAligned(array);
    return w;
}

// The row for -1 matches the row for 1 because KernelFor takes the absolute value. GaussianBlur
// itself treats a negative radius as no blur, as a later test shows.
TEST(BlurTest, KernelsOfSmallRadiiHaveTheKnownWeights) {
    const KernelCase kCases[] = {
        {1.0f, 2, {1, 63, 255, 63, 1}, 382},
        {2.0f, 3, {0, 21, 137, 255, 137, 21, 0}, 571},
        {-1.0f, 2, {1, 63, 255, 63, 1}, 382},
    };
    for (const KernelCase& c : kCases) {
        SCOPED_TRACE(c.radius);
        int half = -1;
        const std::vector<int> w = KernelFor(c.radius, &half);
        EXPECT_EQ(half, c.half);
        EXPECT_EQ(w, c.weights);
        int divisor = 0;
        for (int i = 0; i < 2 * half; ++i) divisor += w[i];
        EXPECT_EQ(divisor, c.divisor);
    }
}

// The blur of one line by direct convolution over the taps -H .. H - 1 with clamped edges.
std::vector<std::uint8_t> DirectBlur(const std::vector<std::uint8_t>& line, float radius) {
    int half = 0;
    const std::vector<int> w = KernelFor(radius, &half);
    const int n = static_cast<int>(line.size());
    std::int64_t divisor = 0;
    for (int i = 0; i < 2 * half; ++i) divisor += w[i];
    std::vector<std::uint8_t> out(n);
    for (int k = 0; k < n; ++k) {
        std::int64_t sum = 0;
        // The loop stops before +half, so the window reaches one pixel further to the left than to
        // the right. Including the last weight would disagree with the divisor above.
        for (int o = -half; o < half; ++o) sum += w[o + half] * line[std::clamp(k + o, 0, n - 1)];
        out[k] = static_cast<std::uint8_t>(sum / divisor);
    }
    return out;
}

TEST(BlurTest, RunLengthBlurEqualsDirectConvolution) {
    // A fixed seed makes a failing line reproducible.
    std::mt19937 rng(166);
    for (float radius : {1.0f, 2.0f, 3.5f, 7.0f, 20.0f}) {
        for (int n : {1, 2, 3, 9, 40, 100}) {
            SCOPED_TRACE(::testing::Message() << "r=" << radius << " n=" << n);
            // Runs of random lengths, the shape of shadows and glows.
            std::vector<std::uint8_t> line;
            // Runs are 1 to 6 pixels long, and the inner condition cuts the last one so that the
            // line holds exactly n pixels.
            while (static_cast<int>(line.size()) < n) {
                const std::uint8_t v = std::uint8_t(rng());
                for (int run = 1 + rng() % 6; run > 0 && static_cast<int>(line.size()) < n; --run)
                    line.push_back(v);
            }
            std::vector<std::uint8_t> image = line;
            int x = -1, y = -1, w = -1, h = -1;
            // The vertical radius of 0 switches that pass off, so only the horizontal one is
            // compared. Small n with radius 20 makes the window much wider than the line, which
            // puts most taps on the clamped edges.
            ASSERT_EQ(GaussianBlur(image.data(), 1, 0, 0, n, 1, n, 1, &x, &y, &w, &h, radius, 0.0f),
                      1);
            EXPECT_EQ(image, DirectBlur(line, radius));
            // The same line as a column, blurred by the vertical pass.
            std::vector<std::uint8_t> column = line;
            ASSERT_EQ(GaussianBlur(column.data(), 1, 0, 0, 1, n, 1, n, nullptr, nullptr, nullptr,
                                   nullptr, 0.0f, radius),
                      1);
            // The horizontal result was just checked against the direct one, so it serves as the
            // reference for the vertical pass.
            EXPECT_EQ(column, image);
        }
    }
}

// With equal samples the weighted sum is 173 * divisor, which divides back to exactly 173. Any
// mismatch between the taps summed and the divisor would show here, also at radius 30, where the
// window exceeds the 17 x 11 image.
TEST(BlurTest, FlatRegionStaysUnchanged) {
    for (float radius : {0.5f, 1.0f, 4.0f, 30.0f}) {
        std::vector<std::uint8_t> image(17 * 11, 173);
        ASSERT_EQ(GaussianBlur(image.data(), 1, 0, 0, 17, 11, 17, 11, nullptr, nullptr, nullptr,
                               nullptr, radius, radius),
                  1);
        for (std::uint8_t v : image) ASSERT_EQ(v, 173) << radius;
    }
}

TEST(BlurTest, RadiusOfZeroOrBelowLeavesItsDirectionAlone) {
    // A vertical stripe: a horizontal blur spreads it, a vertical one cannot change it.
    const int w = 9, h = 5;
    std::vector<std::uint8_t> stripe(w * h, 0);
    for (int y = 0; y < h; ++y) stripe[y * w + 4] = 200;
    // NaN counts as off and the call still returns 1, whereas an infinite radius is refused in a
    // later test.
    for (float off : {0.0f, -3.0f, NAN}) {
        std::vector<std::uint8_t> image = stripe;
        ASSERT_EQ(GaussianBlur(image.data(), 1, 0, 0, w, h, w, h, nullptr, nullptr, nullptr,
                               nullptr, off, 3.0f),
                  1);
        // Each column of the stripe is constant, so the active vertical pass cannot alter it. The
        // second call can therefore go on with the same image.
        EXPECT_EQ(image, stripe);
        ASSERT_EQ(GaussianBlur(image.data(), 1, 0, 0, w, h, w, h, nullptr, nullptr, nullptr,
                               nullptr, 3.0f, off),
                  1);
        EXPECT_NE(image, stripe);
        // Column 3 is the stripe's left neighbour. At radius 3 the weight one step away is 180 of
        // a divisor near 763, so it receives about 180 * 200 / 763 = 47.
        EXPECT_GT(image[3], 0);
    }
}

// The first two rows of fields are the region asked for and the region reported.
struct ClipCase {
    int x0, y0, width, height;
    int x, y, w, h;
};

// A region that misses the image is no error: the call returns 1 and reports an empty size at a
// clamped origin. For x0 = 20 in a width of 10 that is x = 10, w = 0, while h keeps its 5. In the
// last case x0 + width is 4294966000, beyond a 32-bit int, so a plain sum would wrap.
TEST(BlurTest, RegionIsClippedToTheImageAndReported) {
    const int iw = 10, ih = 8;
    const ClipCase kCases[] = {
        {-5, -5, 20, 20, 0, 0, 10, 8}, {8, 6, 10, 10, 8, 6, 2, 2},
        {20, 0, 5, 5, 10, 0, 0, 5},    {3, 2, -4, 3, 3, 2, 0, 3},
        {2, 2, 3, 3, 2, 2, 3, 3},      {2147483000, 0, 2147483000, 2, 10, 0, 0, 2},
    };
    std::mt19937 rng(5);
    for (const ClipCase& c : kCases) {
        SCOPED_TRACE(::testing::Message()
                     << c.x0 << "," << c.y0 << " " << c.width << "x" << c.height);
        std::vector<std::uint8_t> image(iw * ih * 4);
        for (auto& v : image) v = std::uint8_t(rng());
        const std::vector<std::uint8_t> before = image;
        int x, y, w, h;
        ASSERT_EQ(GaussianBlur(image.data(), 4, c.x0, c.y0, c.width, c.height, iw, ih, &x, &y, &w,
                               &h, 2.0f, 2.0f),
                  1);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        // Nothing outside the clipped region changes.
        for (int py = 0; py < ih; ++py)
            for (int px = 0; px < iw; ++px)
                if (px < x || px >= x + w || py < y || py >= y + h) {
                    // When the reported width is 0, each pixel counts as outside, so this compares
                    // the whole image.
                    for (int b = 0; b < 4; ++b)
                        ASSERT_EQ(image[(py * iw + px) * 4 + b], before[(py * iw + px) * 4 + b]);
                }
    }
}

// Covers a null image, 3 bytes per pixel, an image width of 0, an infinite radius and a huge
// finite one. The last check shows that refusal comes before the first write.
TEST(BlurTest, RefusesWhatItCannotBlur) {
    std::vector<std::uint8_t> image(16, 7);
    EXPECT_EQ(GaussianBlur(nullptr, 1, 0, 0, 4, 4, 4, 4, nullptr, nullptr, nullptr, nullptr, 1, 1),
              0);
    EXPECT_EQ(
        GaussianBlur(image.data(), 3, 0, 0, 4, 4, 4, 4, nullptr, nullptr, nullptr, nullptr, 1, 1),
        0);
    EXPECT_EQ(
        GaussianBlur(image.data(), 1, 0, 0, 4, 4, 0, 4, nullptr, nullptr, nullptr, nullptr, 1, 1),
        0);
    EXPECT_EQ(GaussianBlur(image.data(), 1, 0, 0, 4, 4, 4, 4, nullptr, nullptr, nullptr, nullptr,
                           INFINITY, 1),
              0);
    EXPECT_EQ(GaussianBlur(image.data(), 1, 0, 0, 4, 4, 4, 4, nullptr, nullptr, nullptr, nullptr,
                           1e9f, 1),
              0);
    EXPECT_EQ(image, std::vector<std::uint8_t>(16, 7));
}

TEST(BlurTest, PremultipliedPassKeepsOpaqueAndClearPixelsUndivided) {
    // An opaque red line: alpha stays 255, colour is blurred straight (no division).
    std::vector<std::uint8_t> line(6 * 4);
    for (int i = 0; i < 6; ++i) {
        line[4 * i + 2] = i < 3 ? 255 : 0;
        line[4 * i + 3] = 255;
    }
    std::vector<std::uint8_t> red(6);
    for (int i = 0; i < 6; ++i) red[i] = line[4 * i + 2];
    ASSERT_EQ(GaussianBlur(line.data(), 4, 0, 0, 6, 1, 6, 1, nullptr, nullptr, nullptr, nullptr,
                           1.0f, 0.0f),
              1);
    // The edge between 255 and 0 becomes 255, 255, 212, 42, 0, 0. Pixel 2, for instance, gets 255
    // * (1 + 63 + 255) / 382 = 212.9, truncated.
    const auto expected = DirectBlur(red, 1.0f);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(line[4 * i + 3], 255);
        EXPECT_EQ(line[4 * i + 2], expected[i]);
    }
}

TEST(BlurTest, PremultiplyAndBackFollowTheFloatFactors) {
    std::uint8_t px[8] = {200, 100, 50, 128, 10, 20, 30, 0};
    PremultiplyLine(px, 2, 4);
    // Truncated, not rounded: 200 * 128 / 255 = 100.4 gives 100, and 100 gives 50.
    EXPECT_EQ(px[0], static_cast<int>(200 * (128 / 255.0f)));
    EXPECT_EQ(px[1], static_cast<int>(100 * (128 / 255.0f)));
    EXPECT_EQ(px[4], 0);
    UnpremultiplyLine(px, 2, 4);
    // The round trip loses what truncation dropped: 100 * 255 / 128 is 199.2, hence the tolerance
    // of 2.
    EXPECT_NEAR(px[0], 200, 2);
    EXPECT_NEAR(px[2], 50, 2);
    std::uint8_t bright[4] = {250, 250, 250, 100};
    UnpremultiplyLine(bright, 1, 4);
    // 250 * 255 / 100 is 637, which would wrap to 125 in a byte.
    EXPECT_EQ(bright[0], 255);  // limited, not wrapped
}

// Each entry counts the equal samples from its own position to the end of the run, so a reader
// that enters in the middle of a run still gets the right remainder.
TEST(BlurTest, RunLengthsCountToTheEndOfEachRun) {
    const std::uint8_t line[] = {5, 5, 5, 9, 1, 1};
    std::int32_t runs[6];
    BuildRunLengths(line, 6, 1, runs);
    const std::int32_t expected[] = {3, 2, 1, 1, 2, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(runs[i], expected[i]);
}

TEST(BlurTest, FloatPlanesAddWithTruncationAndLimits) {
    const float a[] = {-3.5f, 200.7f, 10.9f, NAN, 254.99f};
    const float b[] = {1.0f, 100.0f, 0.0f, 1.0f, 0.0f};
    std::uint8_t out[5];
    AddFloatPlanesClamped(a, b, out, 5, 1);
    // 254.99 gives 254, where rounding would give 255. NaN gives 0.
    const std::uint8_t expected[] = {0, 255, 10, 0, 254};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(out[i], expected[i]) << i;
}

#if defined(TARVEX_SKIN_HAS_SSE2_BLUR_LINES)

// Every colour byte against every alpha both ways, and sums at the limits (NaN, infinities,
// just under 0 and 255), in both builds.
TEST(BlurTest, VectorLineKernelsMatchPortableBitForBit) {
    // One pixel for each pair of alpha and colour, 65536 in all. Colours above their alpha are
    // included, so dividing back also reaches the upper limit.
    std::vector<std::uint8_t> line(256 * 256 * 4);
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c) {
            std::uint8_t* px = line.data() + 4 * (a * 256 + c);
            px[0] = static_cast<std::uint8_t>(c);
            px[1] = static_cast<std::uint8_t>(255 - c);
            px[2] = static_cast<std::uint8_t>(c / 2);
            px[3] = static_cast<std::uint8_t>(a);
        }
    for (auto kernel : {0, 1}) {
        std::vector<std::uint8_t> plain = line, vector = line;
        (kernel ? portable::UnpremultiplyLine : portable::PremultiplyLine)(plain.data(), 65536);
        (kernel ? sse2::UnpremultiplyLine : sse2::PremultiplyLine)(vector.data(), 65536);
        EXPECT_EQ(plain, vector) << (kernel ? "unpremultiply" : "premultiply");
    }
    // Infinity plus -infinity makes a second NaN, 300 - 44 lands on 256, and 3e9 exceeds a signed
    // 32-bit integer. Eleven values are no multiple of four, so a kernel working on four floats at
    // a time has some left over.
    const float a[] = {NAN,    INFINITY, -INFINITY, -0.5f, 0.5f, 254.99f,
                       255.0f, 300.0f,   1.0f,      17.7f, 3e9f};
    const float b[] = {1.0f, -INFINITY, 0.0f, 0.4f, 0.0f, 0.0f, 0.0f, -44.0f, 0.0f, 0.3f, 0.0f};
    constexpr std::ptrdiff_t n = sizeof a / sizeof a[0];
    // The extra byte at the end keeps its 0xA5 only if neither kernel writes past n.
    std::uint8_t plain[n + 1], vector[n + 1];
    std::memset(plain, 0xA5, sizeof plain);
    std::memset(vector, 0xA5, sizeof vector);
    portable::AddFloatsClamped(a, b, plain, n);
    sse2::AddFloatsClamped(a, b, vector, n);
    EXPECT_EQ(0, std::memcmp(plain, vector, sizeof plain));
    EXPECT_EQ(vector[n], 0xA5);
}

#endif

}  // namespace
