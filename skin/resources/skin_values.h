// Parsers of the skin's value texts. Each is total: any text gives a value (malformed numbers
// read as 0), and over-long parts are cut to the limits below, never written past a buffer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace skin {

// Limits of the parts of a value text; longer parts are cut.
constexpr std::size_t kMaxNumberText = 31;   // one number of a list
constexpr std::size_t kMaxIdText = 15;       // a dialog or control id
constexpr std::size_t kMaxFaceName = 31;     // a font's face name
constexpr std::size_t kMaxColourText = 511;  // one number of a colour

// A decimal integer: optional blanks and tabs, optional sign, digits; the first other character
// ends it; no digits is 0. Values beyond 32 bits are held at the nearest end of the range.
int ReadDecimal(std::string_view text);

// "any text (A, B, C, D)" -> A<<24 | (D&255)<<16 | (C&255)<<8 | (B&255). No "(" gives 0; a number
// still open when the text ends without ")" is dropped (0); a fifth number is not read.
std::uint32_t ParseColorValue(std::string_view text);

// BufferConfig: "\"path\", mode[, m1, m2[, m3, m4]]". Counts other than 0, 1, 3 and 5 set nothing.
struct BufferValue {
    std::string path;  // between the first two quotes, blanks and tabs removed
    int mode = 0;
    int margin[4] = {0, 0, 0, 0};
    int count = 0;  // how many values the list held
};
BufferValue ParseBufferValue(std::string_view text);

// FontConfig: "height, escapement, weight, \"face\"".
struct FontValue {
    int height = 0;
    int escapement = 0;
    int weight = 0;
    std::string face;
};
FontValue ParseFontValue(std::string_view text);

// ArrayConfig: "id x, y, w, h". `ok` is false when the id or the numbers are empty.
struct ModelValue {
    bool ok = false;
    std::string id;
    int rect[4] = {0, 0, 0, 0};
};
ModelValue ParseModelValue(std::string_view text);

}  // namespace skin
