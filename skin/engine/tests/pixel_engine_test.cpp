// Start-up and shutdown of the engine, the over-weight table's cells, and what every operation
// that needs memory does when it cannot have it (the allocator is replaced for these tests).
#include "skin/engine/pixel_engine.h"
#include "skin/engine/blur.h"
#include "skin/engine/row_stretch.h"
#include "skin/engine/ycbcr_images.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "skin/engine/alpha_table.h"
#include "skin/engine/blend_blit.h"
#include "skin/engine/blur.h"
#include "skin/engine/engine_memory.h"
#include "skin/engine/rect_ops.h"
#include "skin/engine/row_stretch.h"
#include "skin/engine/scaled_blit.h"
#include "skin/engine/ycbcr_images.h"

namespace {

using namespace skin::engine;

// An allocator that fails from the n-th request on (counting from 0), and counts what is live.
struct FailingMemory {
    static inline int failFrom = 0;
    static inline int requests = 0;
    static inline int live = 0;
    static void* Allocate(std::size_t bytes) {
        if (requests++ >= failFrom) return nullptr;
        ++live;
        return std::aligned_alloc(16, bytes);
    }
    static void Release(void* p) {
        --live;
        std::free(p);
    }
};

class PixelEngineTest : public ::testing::Test {
protected:
    void TearDown() override {
        SetEngineMemory(nullptr, nullptr);
        FreePixelEngine();
    }
    static void FailFrom(int n) {
        FailingMemory::failFrom = n;
        FailingMemory::requests = 0;
        FailingMemory::live = 0;
        SetEngineMemory(FailingMemory::Allocate, FailingMemory::Release);
    }
};

TEST_F(PixelEngineTest, StartUpBuildsTheOverWeightTable) {
    ASSERT_EQ(InitPixelEngine(), 1);
    const std::int32_t* t = OverWeightTable();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t, skin::AlphaTable());  // one table under both names
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(t) % 16, 0u);
    EXPECT_EQ(t[0], 0);
    for (int d = 0; d < 256; ++d) {
        EXPECT_EQ(t[255 * 256 + d], 32767) << d;
        if (d > 0) {
            EXPECT_EQ(t[d], 0) << d;  // a clear source has no weight
        }
    }
    EXPECT_EQ(t[3 * 256 + 0], 32766);
}

TEST_F(PixelEngineTest, ExactlyFiftyThreeCellsFallOneBelowTheirWholeQuotient) {
    // The reciprocal is rounded before the multiply: where 32767 x 255 s / q is a whole number,
    // the table may hold one less. Those cells are kept as they are.
    ASSERT_EQ(InitPixelEngine(), 1);
    const std::int32_t* t = OverWeightTable();
    int below = 0;
    for (long long s = 0; s < 256; ++s)
        for (long long d = 0; d < 256; ++d) {
            const long long q = 255 * s + d * (255 - s);
            if (q == 0) continue;
            const long long exact = 8355585 * s / q;  // truncated integer quotient
            const long long cell = t[s * 256 + d];
            ASSERT_TRUE(cell == exact || cell == exact - 1) << s << "," << d;
            if (cell == exact - 1) ++below;
        }
    EXPECT_EQ(below, 53);
}

TEST_F(PixelEngineTest, FreeIsIdempotentAndStartUpAgainRebuilds) {
    FreePixelEngine();  // before any start-up
    ASSERT_EQ(InitPixelEngine(), 1);
    FreePixelEngine();
    EXPECT_EQ(OverWeightTable(), nullptr);
    FreePixelEngine();
    ASSERT_EQ(InitPixelEngine(), 1);
    EXPECT_EQ(OverWeightTable()[255 * 256], 32767);
}

TEST_F(PixelEngineTest, StartUpWithoutMemoryAnswersZeroAndLeavesNoTable) {
    FreePixelEngine();
    FailFrom(0);
    EXPECT_EQ(InitPixelEngine(), 0);
    EXPECT_EQ(OverWeightTable(), nullptr);
    FreePixelEngine();
    EXPECT_EQ(FailingMemory::live, 0);
}

TEST_F(PixelEngineTest, OperationsWithoutScratchMemoryDrawNothingAndLeakNothing) {
    ASSERT_EQ(InitPixelEngine(), 1);
    std::vector<std::uint32_t> src(8 * 8, 0xFF336699);
    std::vector<std::uint8_t> mask(8 * 8, 200);
    struct Op {
        const char* name;
        int (*run)(std::uint32_t* dst, const std::uint32_t* src, const std::uint8_t* mask);
    };
    const Op ops[] = {
        {"bilinear copy",
         [](std::uint32_t* d, const std::uint32_t* s, const std::uint8_t*) {
             return BlitScaledBilinear(d, 0, 0, 16, 16, 16, 16, s, 0, 0, 8, 8, 8, 8, 0, 0, nullptr);
         }},
        {"bilinear over",
         [](std::uint32_t* d, const std::uint32_t* s, const std::uint8_t*) {
             return BlitScaledBilinear(d, 0, 0, 16, 16, 16, 16, s, 0, 0, 8, 8, 8, 8, 1, 0, nullptr);
         }},
        {"box",
         [](std::uint32_t* d, const std::uint32_t* s, const std::uint8_t*) {
             return BlitScaledBox(d, 0, 0, 3, 3, 16, 16, s, 0, 0, 8, 8, 8, 8, 1, 0, nullptr);
         }},
        {"scaled mask",
         [](std::uint32_t* d, const std::uint32_t*, const std::uint8_t* m) {
             return ApplyAlphaMask(d, 0, 0, 16, 16, 16, 16, m, 0, 0, 8, 8, 8, 8, 8, 0, 0, nullptr);
         }},
        {"checkerboard",
         [](std::uint32_t* d, const std::uint32_t*, const std::uint8_t*) {
             FillCheckerboard(d, 16, 16, 3, 0xFFFFFFFF, 0xFF000000);
             return 0;
         }},
        {"blur",
         [](std::uint32_t* d, const std::uint32_t*, const std::uint8_t*) {
             // A stripe, so that a blur would change pixels.
             for (int i = 0; i < 16; ++i) d[i * 16 + 8] = 0xFFFFFFFF;
             const int got = GaussianBlur(reinterpret_cast<std::uint8_t*>(d), 4, 0, 0, 16, 16, 16,
                                          16, nullptr, nullptr, nullptr, nullptr, 2.0f, 2.0f);
             if (got == 0)
                 for (int i = 0; i < 16; ++i) d[i * 16 + 8] = 0x01020304;
             return got;
         }},
        {"4:2:2 scaler",
         [](std::uint32_t* d, const std::uint32_t* s, const std::uint8_t*) {
             return ScaleYuyvBilinear(reinterpret_cast<std::uint8_t*>(d), 64, 32, 16,
                                      reinterpret_cast<const std::uint8_t*>(s), 32, 16, 8);
         }},
        {"interlaced 4:2:0",
         [](std::uint32_t* d, const std::uint32_t*, const std::uint8_t* m) {
             // Luma 8 x 8, both chroma planes 4 x 4 from the mask bytes.
             return Interlaced420ToArgbFrame(reinterpret_cast<std::uint8_t*>(d), 64, m, 8, m, 4,
                                             m + 16, 4, 8, 8, 0, 0, 1);
         }},
    };
    for (const Op& op : ops) {
        // Fail each of the operation's requests in turn, until one run needs no more.
        for (int failAt = 0;; ++failAt) {
            SCOPED_TRACE(testing::Message() << op.name << ", request " << failAt << " fails");
            std::vector<std::uint32_t> dst(16 * 16, 0x01020304);
            FailFrom(failAt);
            const int got = op.run(dst.data(), src.data(), mask.data());
            const bool failed = FailingMemory::requests > failAt;
            SetEngineMemory(nullptr, nullptr);
            EXPECT_EQ(FailingMemory::live, 0);
            if (!failed) break;
            EXPECT_EQ(got, 0);
            EXPECT_EQ(dst, std::vector<std::uint32_t>(16 * 16, 0x01020304));
        }
    }
}

}  // namespace
