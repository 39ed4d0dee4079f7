// The value forms of VML attributes: colours, lengths with their units, opacities, flags,
// style declarations and number lists. Each reader is total: text it does not understand gives
// false (or the fallback), never an exception.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vml {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

// A colour: a name of the HTML set (any case), "#rgb" or "#rrggbb"; a trailing part after a
// blank (Visio's " [n]" palette index) is ignored. False for anything else.
bool ParseColour(std::string_view text, Rgb* out);

// A length in pixels (96 per inch): a number with "px", "pt", "in", "cm", "mm", "pc", "em"
// (12 pt) or no unit (pixels, or the units of the coordinate space it stands in). A leading
// '%' is skipped, so "%1pt" reads as 1 pt. False when no number starts the text.
bool ParseLength(std::string_view text, double* px);

// An opacity from 0 to 1: "0.5", "50%", or a 16.16 fixed number "32768f"; `fallback` else.
double ParseOpacity(std::string_view text, double fallback);

// A VML flag: "t", "true", "on", "1" or "f", "false", "off", "0" (any case); `fallback` else.
bool ParseFlag(const std::string* text, bool fallback);

// The value of `property` in a style declaration list ("a:1;b:2"), names any case; empty when
// it is not there.
std::string StyleValue(std::string_view style, std::string_view property);

// Numbers separated by commas and blanks, each possibly with a unit (ParseLength); an empty
// field between two commas is 0. At most `limit` numbers are read.
std::vector<double> ParseNumberList(std::string_view text, std::size_t limit = 1u << 16);

}  // namespace vml
