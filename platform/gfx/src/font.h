// Fonts: face names matched to installed fonts through fontconfig, FreeType rasterising with
// grayscale anti-aliasing, metrics in the platform's terms and a glyph cache per font.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi.h"

namespace tarvex::gfx {

struct Glyph {
    int advance = 0;        // unrotated advance in whole pixels
    int left = 0, top = 0;  // bitmap origin relative to the pen position (top: up from baseline)
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;  // width x height, 0..255
};

struct FontFace;

struct FontInstance {
    LOGFONT lf{};
    std::string familyName;  // what GetTextFace reports
    int em = 0;              // pixels per em
    TEXTMETRIC tm{};
    int underlinePos = 0, underlineThickness = 1;  // pixels below the baseline
    int strikePos = 0, strikeThickness = 1;        // pixels above the baseline
    double cosA = 1, sinA = 0;                     // escapement
    bool rotated = false;
    std::vector<std::shared_ptr<FontFace>> faces;  // primary first, then fallbacks
    std::vector<void*> sizes;                      // FT_Size per face
    // Bold asked for: a face that is not bold itself is emboldened when its glyphs are drawn.
    bool boldWanted = false;
    bool synthItalic = false, mono = false;
    std::unordered_map<char32_t, Glyph> cache;

    ~FontInstance();
    // The glyph of a code point (from the first face that has it); valid until the instance dies.
    const Glyph& GlyphOf(char32_t c);
    int Advance(char32_t c) { return GlyphOf(c).advance; }
};

// All font work happens under this lock (FreeType objects are not shared across threads).
std::recursive_mutex& FontLock();

std::shared_ptr<FontInstance> MakeFontInstance(const LOGFONT& lf);

}  // namespace tarvex::gfx
