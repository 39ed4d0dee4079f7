// The font dialog's rules apart from its window: the faces offered, sizes in points against
// LOGFONT heights, styles against weight and slant, the effect colours.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi.h"

namespace tarvex::font_choice {

// The faces the dialog offers (bytes in the process code page), sorted, with `initial` added
// when it is not empty and not among them (compared without case).
std::vector<std::string> OfferedFaces(std::string_view initial);

// The sizes the size list offers, in points.
std::span<const int> OfferedSizes();

// A typed size in tenths of a point: digits with at most one decimal ("10", " 10.5 "); false for
// anything else or a size outside 1..1638 points.
bool ParsePointSize(std::string_view text, int& tenths);
// "10" or "10.5" for a size in tenths.
std::string PointSizeText(int tenths);

// The LOGFONT height of a size in tenths (negative: the character height at 96 dpi), and the
// size in tenths of a height (either sign), rounded to the nearest tenth.
LONG HeightFromTenths(int tenths);
int TenthsFromHeight(LONG height);

// Styles in list order: 0 regular, 1 italic, 2 bold, 3 bold italic.
int StyleOf(LONG weight, bool italic);
LONG WeightOfStyle(int style);
bool ItalicOfStyle(int style);

// The effect colours of the colour box, with their names in English and Chinese (UTF-8).
struct EffectColour {
    COLORREF colour;
    const char* english;
    const char* chinese;
};
std::span<const EffectColour> EffectColours();

// The face name cut to fit a LOGFONT (at most 31 bytes), never in the middle of a UTF-8
// character when the process code page is UTF-8.
std::string FitFaceName(std::string_view face);

}  // namespace tarvex::font_choice
