#include "console/frame/frame_skin_drawing.h"

#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_store.h"

namespace frame_skin {

namespace {

// Gives back the reference a lookup just took unless it is the only one (colours have a lookup
// of their own that takes none: skin::SkinColour).
void KeepOneReference(int section, const char* key) {
    if (skin::SkinCacheCount(section, key) > 1) skin::ReleaseSkinResource(section, key);
}

}  // namespace

std::uint32_t Colour(const char* key, std::uint32_t fallback) {
    return skin::SkinColour(key, fallback);
}

std::uint32_t Colour(const skin::SkinColourKey& colour) { return skin::SkinColour(colour); }

HFONT Font(const char* key) {
    HFONT font = nullptr;
    if (skin::GetSkinFont(key, &font)) KeepOneReference(skin::kFontConfig, key);
    return font;
}

SIZE ImageSize(const char* key) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    SIZE size{0, 0};
    if (skin::GetSkinImage(key, &pixels, &info) && info != nullptr) {
        size = SIZE{info->width, info->height};
        KeepOneReference(skin::kBufferConfig, key);
    }
    return size;
}

void DrawImage(CDSBufferDC& buffer, const char* key, const RECT& rect) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    if (!skin::GetSkinImage(key, &pixels, &info)) return;
    skin::DrawSkinImage(&buffer, pixels, info, rect.left, rect.top, rect.right, rect.bottom);
    KeepOneReference(skin::kBufferConfig, key);
}

void DrawImageAt(CDSBufferDC& buffer, const char* key, int x, int y) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    if (!skin::GetSkinImage(key, &pixels, &info) || info == nullptr) return;
    skin::DrawSkinImage(&buffer, pixels, info, x, y, x + info->width, y + info->height);
    KeepOneReference(skin::kBufferConfig, key);
}

}  // namespace frame_skin
