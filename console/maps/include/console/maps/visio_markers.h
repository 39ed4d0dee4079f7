// The texts of Visio VML pages that the page states read and rewrite, apart from any file:
//
// - Markers. Every "fillcolor" after position 0 of a page is looked at: its quoted value (from
//   the first '"' at or after it to the next '"'), converted from UTF-8 to the process code
//   page, is a marker when it holds "ZQ_" after the opening quote: the digits before "ZQ_" are
//   the shape id, "ZQ_..." up to the next ':' the property name, the rest up to the closing
//   quote the raw value, and the value is the raw value without its first three characters,
//   cut before its last '%' (so "%2010.1.1.1%20" gives 10.1.1.1). Every cut is bounds-checked:
//   a raw value of fewer than three characters, or without '%' after them, gives an empty
//   value; a name without ':' runs to the closing quote with an empty raw value.
// - Replacements. A coloured shape's whole attribute, "fillcolor" through its closing quote,
//   is replaced wherever that text occurs by five attributes: outline only, yellow or red,
//   weight "%1pt" ("%3pt" for a linked drawing in error), written as they stand.
// - Paths. Each "m ... e" piece after a "path" is replaced by its longest closed sub-path
//   ("m" through the next "x"); the split of a piece ends at an "m" without an "x" after it,
//   and a piece without any closed sub-path (or longer than kVisioPathLimit) stays as it is.
//
// Pure functions; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One "fillcolor" attribute of a page.
struct VisioMarker {
    std::string attribute;    // the page's text, "fillcolor" through the closing quote
    bool hasBinding = false;  // "ZQ_" stands in the value after the opening quote
    int shapeId = 0;
    std::string name;
    std::string rawValue;
    std::string value;
};

// Reads the attribute whose "fillcolor" stands at `offset` of `page`: false when no closing
// quote follows it (then nothing is a marker there).
bool ReadVisioMarker(const std::string& page, std::size_t offset, VisioMarker& marker);
// The attribute text alone ("fillcolor" through the closing quote) at `offset`; empty when no
// closing quote follows. A view into `page`.
std::string_view VisioAttributeAt(const std::string& page, std::size_t offset);
// The value cut of a raw value: without its first three characters, before its last '%'.
std::string VisioMarkerValue(const std::string& rawValue);

// The text that begins two characters after the end of the first `name` in `text` (past
// `="`) and ends before the next '"'; empty when `name` does not occur, the text is too short
// or no '"' closes the value.
std::string ExtractQuotedValue(const std::string& text, const std::string& name);

// The longest closed sub-path of a path piece (the first of equal lengths); empty when none.
std::string LongestSubpath(const std::string& piece);
// The longest path piece ("m" through "e") converted; longer ones stay as they are.
constexpr std::size_t kVisioPathLimit = 1024 * 1024;
// The shown text of an exported page: every occurrence in the page of a path piece replaced by
// the piece's longest sub-path, in one pass from left to right (replacements are never looked
// at again). A "path" met before the end of the piece looked at last is passed over.
std::string ConvertVmlPageText(const std::string& page);

// Replaces every occurrence of `from` in `text` by `to` (left to right, never inside a
// replacement); the number replaced. An empty `from` replaces nothing.
std::size_t ReplaceAllText(std::string& text, const std::string& from, const std::string& to);

// The replacement attributes.
enum class VisioColour { kWarning, kBoundError, kLinkedError };
std::string VisioColourAttributes(VisioColour colour);

// The pages a drawing may have: vml_1 .. vml_99.
constexpr int kVisioFirstPage = 1;
constexpr int kVisioLastPage = 99;
