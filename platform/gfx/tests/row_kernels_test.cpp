/*
 * Holds the SSE2 row kernels to the output of the scalar ones, which serve as the reference. The
 * tests build repeatable pixel rows from a seed and pass one kernel call as a lambda to a helper,
 * which runs it with the scalar and then the SSE2 table on two copies of one destination. Guard
 * words around both copies expose writes just outside the span. The helper dereferences the SSE2
 * table unchecked, so both tests first skip when it is null.
 */
#include "row_kernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using tarvex::gfx::RowKernels;

namespace {

constexpr std::uint32_t kCanary = 0xDEADBEEF;
constexpr int kGuard = 4;  // canary words on each side of a span

// Pixels with the values that take special paths: clear, opaque, saturating, random.
std::vector<std::uint32_t> Pixels(int n, std::uint32_t seed) {
    std::vector<std::uint32_t> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        std::uint32_t p = seed ^ (seed >> 15) * 2654435761u;
        // Results 0 to 3 pick a special pixel, while 4 and 5 keep the mixed value. The shift skips
        // the lowest seed bits, which repeat quickly in a generator of this kind.
        switch ((seed >> 8) % 6) {
            case 0:
                p = 0;
                break;
            case 1:
                p |= 0xFF000000u;
                break;
            case 2:
                p &= 0x00FFFFFFu;
                break;
            case 3:
                p = 0xFFFFFFFFu;
                break;
            default:
                break;
        }
        v[static_cast<size_t>(i)] = p;
    }
    return v;
}

// A destination span with canaries around it.
struct Guarded {
    // For 3 pixels this holds 11 words: canaries at 0 to 3, pixels at 4 to 6, canaries at 7 to 10.
    // An empty row still has 8 canaries, so span() points inside the buffer.
    explicit Guarded(const std::vector<std::uint32_t>& content) {
        words.assign(content.size() + 2 * kGuard, kCanary);
        std::copy(content.begin(), content.end(), words.begin() + kGuard);
    }
    std::uint32_t* span() { return words.data() + kGuard; }
    std::vector<std::uint32_t> words;
};

// Runs one kernel call both ways on the same inputs and compares every word, canaries included.
void ExpectSame(const std::string& what, int n, const std::vector<std::uint32_t>& destination,
                const std::function<void(const RowKernels&, std::uint32_t*)>& call) {
    Guarded scalar(destination), fast(destination);
    call(tarvex::gfx::ScalarRowKernels(), scalar.span());
    call(*tarvex::gfx::Sse2RowKernels(), fast.span());
    // The scalar guards are checked against the constant because the loop below only compares the
    // two buffers, and an overrun that both kernels make alike would pass there.
    for (int g = 0; g < kGuard; ++g) {
        ASSERT_EQ(scalar.words[g], kCanary) << what << " n " << n;
        ASSERT_EQ(scalar.words[scalar.words.size() - 1 - g], kCanary) << what << " n " << n;
    }
    for (size_t i = 0; i < scalar.words.size(); ++i) {
        ASSERT_EQ(fast.words[i], scalar.words[i])
            << what << " n " << n << " word " << static_cast<long>(i) - kGuard;
    }
}

TEST(RowKernelsTest, Sse2KernelsGiveTheScalarPixelsAtEveryLength) {
    if (tarvex::gfx::Sse2RowKernels() == nullptr) GTEST_SKIP() << "no SSE2 kernels in this build";
    // Covers the empty row, rows shorter than a four-pixel register and every remainder after
    // whole registers.
    for (int n = 0; n <= 67; ++n) {
        const auto source = Pixels(n, 17u + static_cast<std::uint32_t>(n));
        const auto other = Pixels(n, 991u * static_cast<std::uint32_t>(n + 1));
        const auto destination = Pixels(n, 7u + 3u * static_cast<std::uint32_t>(n));
        ExpectSame("fill", n, destination,
                   [&](const RowKernels& k, std::uint32_t* d) { k.fill(d, n, 0x80336699u); });
        ExpectSame("copy", n, destination,
                   [&](const RowKernels& k, std::uint32_t* d) { k.copy(d, source.data(), n); });
        ExpectSame("over", n, destination,
                   [&](const RowKernels& k, std::uint32_t* d) { k.over(d, source.data(), n); });
        for (std::uint32_t alpha : {0u, 1u, 128u, 254u, 255u}) {
            const std::string a = " alpha " + std::to_string(alpha);
            ExpectSame("over scaled" + a, n, destination,
                       [&](const RowKernels& k, std::uint32_t* d) {
                           k.overScaled(d, source.data(), n, alpha);
                       });
            ExpectSame("mix" + a, n, destination, [&](const RowKernels& k, std::uint32_t* d) {
                k.mix(d, source.data(), n, alpha);
            });
        }
        // Weights go up to 256 inclusive, unlike alpha, so 255 and 256 are separate cases.
        for (int w : {0, 1, 64, 128, 200, 255, 256}) {
            ExpectSame("lerp rows weight " + std::to_string(w), n, destination,
                       [&](const RowKernels& k, std::uint32_t* d) {
                           k.lerpRows(d, source.data(), other.data(), n, w);
                       });
        }
        // Columns sampled from a wider row; some outputs have no source and stay untouched.
        const auto row = Pixels(2 * n + 3, 4242u + static_cast<std::uint32_t>(n));
        std::vector<int> first(static_cast<size_t>(n)), second(first.size()), weight(first.size());
        std::uint32_t seed = 99u + static_cast<std::uint32_t>(n);
        for (int i = 0; i < n; ++i) {
            seed = seed * 1103515245u + 12345u;
            // About one column in thirteen gets -1, meaning no source. The second index stays
            // valid even then and is drawn separately, so the two need not be neighbours.
            first[static_cast<size_t>(i)] =
                (seed >> 9) % 13 == 0 ? -1 : static_cast<int>((seed >> 4) % row.size());
            second[static_cast<size_t>(i)] = static_cast<int>((seed >> 12) % row.size());
            weight[static_cast<size_t>(i)] = static_cast<int>((seed >> 20) % 257);
        }
        ExpectSame("lerp columns", n, destination, [&](const RowKernels& k, std::uint32_t* d) {
            k.lerpColumns(d, row.data(), first.data(), second.data(), weight.data(), n);
        });
    }
}

// Long runs take the string-store and library-copy paths: lengths around where they start, from
// every alignment of the destination.
TEST(RowKernelsTest, LongFillsAndCopiesGiveTheScalarPixels) {
    if (tarvex::gfx::Sse2RowKernels() == nullptr) GTEST_SKIP() << "no SSE2 kernels in this build";
    for (int n : {511, 512, 513, 1027, 4099}) {
        // Three extra pixels keep the copy's reads in bounds: at offset 3 it reads words 3 to n +
        // 2.
        const auto source = Pixels(n + 3, 5u + static_cast<std::uint32_t>(n));
        for (int offset = 0; offset < 4; ++offset) {
            // The row grows with the offset so that a run of n words starting there ends right
            // before the trailing canaries.
            const auto destination = Pixels(n + offset, 11u * static_cast<std::uint32_t>(n));
            const int length = n;
            ExpectSame("long fill", n, destination, [&](const RowKernels& k, std::uint32_t* d) {
                k.fill(d + offset, length, 0x80336699u);
            });
            ExpectSame("long copy", n, destination, [&](const RowKernels& k, std::uint32_t* d) {
                k.copy(d + offset, source.data() + offset, length);
            });
        }
    }
}

}  // namespace
