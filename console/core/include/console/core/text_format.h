// Fills a text of the text table that holds printf-style conversions ("Sound on %s: %s") with
// the values the caller has, checked: a text is data, and a translation may hold a conversion
// the code never meant (%n, %x, a fourth %s), so the text is never handed to printf.
//
// Each conversion takes the next value when it fits its type: %s a text; %d, %i, %u, %ld, %lu
// an integer. "%%" is a percent sign. A conversion that does not fit the next value, one with
// no value left, or any other conversion is kept in the text as it stands; a value no
// conversion takes is left out. Flags and widths (%-8s, %3d) are kept literally too: the
// console's texts use none.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

using TextFormatValue = std::variant<std::string_view, std::int64_t>;

std::string FormatText(std::string_view pattern, std::initializer_list<TextFormatValue> values);
