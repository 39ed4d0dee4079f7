// The skin toolkit against its peers on the same work, in the same run: fills, copies, alpha
// composition and bilinear stretching of 1920 x 1080 pixels against pixman; TGA decoding against
// stb_image; lookups among 200 keys that share their first letters against std::unordered_map.
#include <pixman.h>
#include <stb/stb_image.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_compare.h"
#include "foundation/containers/hash_table.h"
#include "skin/engine/alpha_table.h"
#include "skin/engine/pixel_ops.h"
#include "skin/image/image_library.h"

namespace {

constexpr int kW = 1920, kH = 1080;

void Pixels(benchmark::State& st, int w, int h) {
    st.SetItemsProcessed(static_cast<int64_t>(st.iterations()) * w * h);
}

std::vector<std::uint32_t> Gradient(int w, int h, bool translucent) {
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t a = translucent ? static_cast<std::uint32_t>((x + y) & 255) : 255;
            px[static_cast<size_t>(y) * w + x] = a << 24 |
                                                 static_cast<std::uint32_t>(x & 255) << 16 |
                                                 static_cast<std::uint32_t>(y & 255) << 8 | 0x40;
        }
    return px;
}

// ---- the physical limit -----------------------------------------------------------------------
// A fill and a copy of a whole 1080p surface are bound by memory bandwidth: memset and memcpy of
// the same bytes, in the same process, are the fastest any side can be.

void MemsetFill(benchmark::State& st) {
    std::vector<std::uint32_t> dst(static_cast<size_t>(kW) * kH);
    for (auto _ : st) {
        std::memset(dst.data(), 0x5a, dst.size() * 4);
        benchmark::ClobberMemory();
    }
    Pixels(st, kW, kH);
}

void MemcpyCopy(benchmark::State& st) {
    std::vector<std::uint32_t> src = Gradient(kW, kH, false),
                               dst(static_cast<size_t>(kW) * kH, 0xFF808080);
    for (auto _ : st) {
        std::memcpy(dst.data(), src.data(), dst.size() * 4);
        benchmark::ClobberMemory();
    }
    Pixels(st, kW, kH);
}

// ---- ours -------------------------------------------------------------------------------------

void OursFill(benchmark::State& st) {
    std::vector<std::uint32_t> dst(static_cast<size_t>(kW) * kH);
    for (auto _ : st) {
        skin::FillPixels(dst.data(), 0, 0, kW, kH, nullptr, 0xFF0AC81E, kH, kW);
        benchmark::DoNotOptimize(dst.data());
    }
    Pixels(st, kW, kH);
}

void OursBlit(benchmark::State& st, int mode) {
    std::vector<std::uint32_t> src = Gradient(kW, kH, mode == 1),
                               dst(static_cast<size_t>(kW) * kH, 0xFF808080);
    for (auto _ : st) {
        skin::BlitPixels(kW, kH, dst.data(), 0, 0, kW, kH, src.data(), 0, 0, kW, kH, kW, kH, mode,
                         nullptr);
        benchmark::DoNotOptimize(dst.data());
    }
    Pixels(st, kW, kH);
}

void OursStretch(benchmark::State& st) {
    std::vector<std::uint32_t> src = Gradient(8, 8, false), dst(static_cast<size_t>(kW) * kH);
    for (auto _ : st) {
        skin::BlitPixels(kW, kH, dst.data(), 0, 0, kW, kH, src.data(), 0, 0, 8, 8, 8, 8, 0,
                         nullptr);
        benchmark::DoNotOptimize(dst.data());
    }
    Pixels(st, kW, kH);
}

// ---- pixman -----------------------------------------------------------------------------------

struct Pix {
    std::vector<std::uint32_t> mem;
    pixman_image_t* img;
    Pix(int w, int h, std::vector<std::uint32_t> pixels) : mem(std::move(pixels)) {
        img = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, mem.data(), w * 4);
    }
    ~Pix() { pixman_image_unref(img); }
};

void PixmanFill(benchmark::State& st) {
    Pix dst(kW, kH, std::vector<std::uint32_t>(static_cast<size_t>(kW) * kH));
    pixman_color_t c{0x0a0a, 0xc8c8, 0x1e1e, 0xffff};
    pixman_rectangle16_t r{0, 0, static_cast<uint16_t>(kW), static_cast<uint16_t>(kH)};
    for (auto _ : st) pixman_image_fill_rectangles(PIXMAN_OP_SRC, dst.img, &c, 1, &r);
    Pixels(st, kW, kH);
}

void PixmanBlit(benchmark::State& st, int mode) {
    std::vector<std::uint32_t> pixels = Gradient(kW, kH, mode == 1);
    if (mode == 1)  // pixman composes premultiplied pixels
        for (std::uint32_t& p : pixels) {
            std::uint32_t a = p >> 24;
            p = a << 24 | (((p >> 16) & 255) * a / 255) << 16 | (((p >> 8) & 255) * a / 255) << 8 |
                ((p & 255) * a / 255);
        }
    Pix src(kW, kH, std::move(pixels)),
        dst(kW, kH, std::vector<std::uint32_t>(static_cast<size_t>(kW) * kH, 0xFF808080));
    for (auto _ : st)
        pixman_image_composite32(mode == 1 ? PIXMAN_OP_OVER : PIXMAN_OP_SRC, src.img, nullptr,
                                 dst.img, 0, 0, 0, 0, 0, 0, kW, kH);
    Pixels(st, kW, kH);
}

void PixmanStretch(benchmark::State& st) {
    Pix src(8, 8, Gradient(8, 8, false)),
        dst(kW, kH, std::vector<std::uint32_t>(static_cast<size_t>(kW) * kH));
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(7.0 / (kW - 1)),
                                pixman_double_to_fixed(7.0 / (kH - 1)));
    pixman_image_set_transform(src.img, &t);
    pixman_image_set_filter(src.img, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(src.img, PIXMAN_REPEAT_PAD);
    for (auto _ : st)
        pixman_image_composite32(PIXMAN_OP_SRC, src.img, nullptr, dst.img, 0, 0, 0, 0, 0, 0, kW,
                                 kH);
    Pixels(st, kW, kH);
}

// ---- TGA decoding ------------------------------------------------------------------------------

std::string PackedTga() {
    // 256 x 256, 32 bits, run-length packed, rows bottom first: runs of 16 and raw stretches.
    std::string out(18, '\0');
    out[2] = 10;
    out[12] = 0, out[13] = 1, out[14] = 0, out[15] = 1;
    out[16] = 32;
    out[17] = 8;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; x += 16) {
            if ((x / 16 + y) % 2) {
                out.push_back(static_cast<char>(0x80 | 15));
                out.append(
                    {static_cast<char>(x), static_cast<char>(y), 0x40, static_cast<char>(0xFF)});
            } else {
                out.push_back(15);
                for (int i = 0; i < 16; ++i)
                    out.append({static_cast<char>(x + i), static_cast<char>(y), 0x20,
                                static_cast<char>(0xFF)});
            }
        }
    return out;
}

void OursTga(benchmark::State& st) {
    std::string tga = PackedTga();
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    for (auto _ : st) {
        skin::DecodeTgaMemory(reinterpret_cast<const unsigned char*>(tga.data()), tga.size(),
                              pixels, w, h);
        benchmark::DoNotOptimize(pixels.data());
    }
    Pixels(st, 256, 256);
}

void StbTga(benchmark::State& st) {
    std::string tga = PackedTga();
    for (auto _ : st) {
        int w, h, n;
        unsigned char* p = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(tga.data()),
                                                 static_cast<int>(tga.size()), &w, &h, &n, 4);
        benchmark::DoNotOptimize(p);
        stbi_image_free(p);
    }
    Pixels(st, 256, 256);
}

// ---- key lookups -------------------------------------------------------------------------------

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    const char* families[] = {"COLOR_", "CHECKBOX_", "SCROLLBAR_", "TITLEBAR_"};
    for (int i = 0; i < 200; ++i)
        keys.push_back(std::string(families[i % 4]) + "KEY_" + std::to_string(i));
    return keys;
}

std::uint32_t FirstCharHash(const void* key) {
    int c = static_cast<signed char>(*static_cast<const char*>(key));
    return static_cast<std::uint32_t>(c % 32);
}

int Equal(const void* a, const void* b) {
    return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b)) == 0;
}

void OursLookup(benchmark::State& st) {
    std::vector<std::string> keys = Keys();
    vorn::HashTable* table =
        vorn::HashTableCreate(32, &FirstCharHash, &Equal, nullptr, nullptr, nullptr);
    for (std::size_t i = 0; i < keys.size(); ++i)
        vorn::HashTableInsert(table, keys[i].c_str(), reinterpret_cast<void*>(i + 1));
    for (auto _ : st)
        for (const std::string& key : keys)
            benchmark::DoNotOptimize(vorn::HashTableSearch(table, key.c_str()));
    vorn::HashTableDestroy(table, 0);
    st.SetItemsProcessed(static_cast<int64_t>(st.iterations()) * 200);
}

void MapLookup(benchmark::State& st) {
    std::vector<std::string> keys = Keys();
    std::unordered_map<std::string, std::size_t> map;
    for (std::size_t i = 0; i < keys.size(); ++i) map.emplace(keys[i], i + 1);
    for (auto _ : st)
        for (const std::string& key : keys) benchmark::DoNotOptimize(map.find(key));
    st.SetItemsProcessed(static_cast<int64_t>(st.iterations()) * 200);
}

void Register() {
    // Fills and copies of a whole 1080p surface run at the memory's speed: their goal is at least
    // 0.95 of memset's and memcpy's rate for the same bytes, with pixman printed beside (on some
    // machines its copy beats a plain memcpy of the same bytes). The stretch within a fifth of
    // pixman (as the platform's). AlphaOver composes straight (not premultiplied) alpha with a
    // table weight per pixel and exact rounding, about twice pixman's arithmetic per pixel: half
    // its rate.
    tarvex_bench::SetGoal("fill_1920x1080", "memset", 0.95);
    tarvex_bench::SetGoal("copy_1920x1080", "memcpy", 0.95);
    tarvex_bench::SetGoal("alpha_over_1920x1080", "pixman", 0.5);
    tarvex_bench::SetGoal("stretch_8x8_to_1920x1080", "pixman", 0.8);
    // The pixel work in turns of every side, 0.1 s each, wall time: five turns, and nine for the
    // fill and the copy, whose single turns at the memory's speed swing the most (as the
    // platform's do).
    using tarvex_bench::RegisterInTurns;
    const auto shape = [](benchmark::internal::Benchmark* b) { b->MinTime(0.1); };
    constexpr int kLimitTurns = 9;
    RegisterInTurns("fill_1920x1080",
                    {{"ours", OursFill}, {"pixman", PixmanFill}, {"memset", MemsetFill}}, shape,
                    kLimitTurns);
    RegisterInTurns("copy_1920x1080",
                    {{"ours", [](benchmark::State& st) { OursBlit(st, 0); }},
                     {"pixman", [](benchmark::State& st) { PixmanBlit(st, 0); }},
                     {"memcpy", MemcpyCopy}},
                    shape, kLimitTurns);
    RegisterInTurns("alpha_over_1920x1080",
                    {{"ours", [](benchmark::State& st) { OursBlit(st, 1); }},
                     {"pixman", [](benchmark::State& st) { PixmanBlit(st, 1); }}},
                    shape);
    RegisterInTurns("stretch_8x8_to_1920x1080", {{"ours", OursStretch}, {"pixman", PixmanStretch}},
                    shape);
    benchmark::RegisterBenchmark("tga_decode_256x256_rle/ours", OursTga);
    benchmark::RegisterBenchmark("tga_decode_256x256_rle/stb_image", StbTga);
    benchmark::RegisterBenchmark("lookup_200_keys/ours", OursLookup);
    benchmark::RegisterBenchmark("lookup_200_keys/unordered_map", MapLookup);
}

}  // namespace

int main(int argc, char** argv) {
    skin::BuildAlphaTable();
    skin::LoadImageCodecs();
    Register();
    return tarvex_bench::RunComparisons(argc, argv);
}
