// Skin lookups for the frame's windows while they compose a paint: colours, fonts and images by
// key, drawn into the paint's CDSBufferDC. Each lookup keeps one reference of its key in the skin
// cache for the process (an image is decoded once, not once per paint) and gives back every
// further one, so repaints neither reload images nor pile up references.
//
// User-interface thread only (the store has its own lock; the drawing is the caller's).
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "skin/resources/skin_colour.h"

class CDSBufferDC;

namespace frame_skin {

// The colour keys the frame's windows paint with.
inline constexpr skin::SkinColourKey kMainFrameBack{"MAINFRAME_BACK", 0xFFC4CCC4};
inline constexpr skin::SkinColourKey kMainFrameBorder{"MAINFRAME_BORDER", 0xFF8A9AAA};
// The face of a pane or page inside its border.
inline constexpr skin::SkinColourKey kPaneFace{"EDIT_TEXT", 0xFFECF0EC};
inline constexpr skin::SkinColourKey kMainMenuText{"MAINMENU_TEXT", 0xFF000000};
inline constexpr skin::SkinColourKey kHomePageBack{"HOMEPAGE_BACK", 0xFFFFFFFF};

// The colour of `key` as a pixel word, or `fallback` when the skin has none (skin::SkinColour).
std::uint32_t Colour(const char* key, std::uint32_t fallback);
std::uint32_t Colour(const skin::SkinColourKey& colour);
// The font of `key`, or null when the skin has none.
HFONT Font(const char* key);
// The size of the image of `key`.
SIZE ImageSize(const char* key);
// The image of `key` into `rect` by its layout mode.
void DrawImage(CDSBufferDC& buffer, const char* key, const RECT& rect);
// The image of `key` at its own size with its top-left corner at (x, y).
void DrawImageAt(CDSBufferDC& buffer, const char* key, int x, int y);

}  // namespace frame_skin
