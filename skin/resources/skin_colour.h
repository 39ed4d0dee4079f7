// The colour a skin key names, for drawing code that has a colour of its own to fall back on.
#pragma once

#include <cstdint>

#include "skin/resources/skin_store.h"

namespace skin {

// The skin's colour for `key` (0xAARRGGBB), or `fallback` when the skin has none.
inline std::uint32_t SkinColour(const char* key, std::uint32_t fallback = 0) {
    GetSkinColor(key, &fallback);
    return fallback;
}

}  // namespace skin
