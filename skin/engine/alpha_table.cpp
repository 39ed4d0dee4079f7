#include "skin/engine/alpha_table.h"

#include "skin/engine/engine_memory.h"

namespace skin {

namespace {
std::int32_t* g_table = nullptr;
}

int BuildOverWeightTable() {
    if (g_table == nullptr) {
        g_table =
            static_cast<std::int32_t*>(engine::AllocateAligned(256 * 256 * sizeof(std::int32_t)));
        if (g_table == nullptr) return 0;
    }
    for (int s = 0; s < 256; ++s)
        for (int d = 0; d < 256; ++d) {
            if (s == 0 && d == 0) {
                g_table[0] = 0;
                continue;
            }
            double c = 8355585.0 * s;
            double q = 255.0 * s + static_cast<double>(d) * (255 - s);
            g_table[s * 256 + d] = static_cast<std::int32_t>(c * (1.0 / q));
        }
    return 1;
}

void BuildAlphaTable() { BuildOverWeightTable(); }

void FreeAlphaTable() {
    engine::ReleaseAligned(g_table);
    g_table = nullptr;
}

const std::int32_t* AlphaTable() { return g_table; }

const std::int32_t* OverWeightTable() { return g_table; }

}  // namespace skin
