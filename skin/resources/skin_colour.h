// The colour a skin key names, for drawing code that has a colour of its own to fall back on.
// Painting code looks colours up on every paint: SkinColour holds one reference of each key in
// the skin cache however often it is called (GetSkinColorKept), and reads the store each time,
// so a new skin shows at the next paint.
#pragma once

#include <cstdint>

#include "skin/resources/skin_store.h"

namespace skin {

// A colour key with the colour drawn when the skin has none.
struct SkinColourKey {
    const char* key;
    std::uint32_t fallback;
};

// The keys the toolkit's controls paint with.
inline constexpr SkinColourKey kDialogBackColour{"COLOR_DIALOG_BACK_A", 0xFFF0F0F0};
inline constexpr SkinColourKey kStaticTextColour{"COLOR_STATIC_TEXT", 0xFF000000};
inline constexpr SkinColourKey kDisabledTextColour{"COLOR_TEXT_DISABLE", 0xFF808080};
inline constexpr SkinColourKey kMenuTextColour{"COLOR_MENU_TEXT", 0xFF000000};
inline constexpr SkinColourKey kFrameBackColour{"COLOR_FRAME_BACK_A", 0xFFE4E8E4};
// The edges a control bar draws around itself.
inline constexpr SkinColourKey kBarEdgeColour{"MAINFRAME_BACK", 0xFF808080};
inline constexpr SkinColourKey kGroupBoxDeepColour{"COLOR_GROUPBOX_DEEP", 0};
inline constexpr SkinColourKey kGroupBoxShallowColour{"COLOR_GROUPBOX_SHALLOW", 0};
inline constexpr SkinColourKey kDialogFaceColour{"COLOR_DIALOG_BACK", 0xFFF0F0F0};
// The text fields (the dialogs' fields and the lists' in-place field): faces, text, borders.
// A skin without them leaves 0, as the fields always drew.
inline constexpr SkinColourKey kEditBorderColour{"COLOR_EDIT_BORDER", 0};
inline constexpr SkinColourKey kEditBackColour{"COLOR_EDIT_BACK", 0};
inline constexpr SkinColourKey kEditReadOnlyBackColour{"COLOR_EDIT_READ_ONLY_BACK", 0};
inline constexpr SkinColourKey kEditTextColour{"COLOR_EDIT_TEXT", 0};
inline constexpr SkinColourKey kListEditBorderColour{"COLOR_LCEDIT_BORDER", 0};
inline constexpr SkinColourKey kListEditInnerBorderColour{"COLOR_LCEDIT_BORDER2", 0};
// The combo box's face.
inline constexpr SkinColourKey kComboBorderColour{"COMBOBOX_BORDER", 0xFF8A9AAA};
inline constexpr SkinColourKey kComboBackColour{"COMBOBOX_BACK", 0xFFFFFFFF};
inline constexpr SkinColourKey kComboDisabledBackColour{"COMBOBOX_DISABLED_BACK", 0xFFFFFFFF};

// The skin's colour for `key` (0xAARRGGBB), or `fallback` when the skin has none.
inline std::uint32_t SkinColour(const char* key, std::uint32_t fallback = 0) {
    GetSkinColorKept(key, &fallback);
    return fallback;
}
inline std::uint32_t SkinColour(const SkinColourKey& colour) {
    return SkinColour(colour.key, colour.fallback);
}

}  // namespace skin
