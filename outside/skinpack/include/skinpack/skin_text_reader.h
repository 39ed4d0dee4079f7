// The one reader of the skin's text files: the section files (key, blank, value per line) and
// the dialog layout file (models and their items in BEGIN/END blocks). Skinpack serves its
// sections with it; tools that read a skin folder directly use it too. It works on text in
// memory; the file forms only read the file first.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace skinpack {

// Longest line the readers take at once; a longer line is read in pieces of this length, each
// piece taken as a line of its own.
constexpr std::size_t kMaxLineLength = 511;

// Splits at the first blank or tab: `head` is what comes before it, `tail` what follows it (with
// no further blanks skipped). Without a blank or tab the whole text is the head.
void SplitAtDelimiters(std::string_view text, std::string_view& head, std::string_view& tail);

// A section file: for each line longer than one character (carriage returns and line feeds
// removed), the key is the text before the first blank or tab and the value what follows;
// a value holding "//" more than once is cut at its first "//" (one "//", as in an address,
// stays). Lines with an empty key or value are left out. Pairs arrive in file order.
using PairSink = std::function<void(std::string_view key, std::string_view value)>;
void ReadSectionText(std::string_view text, const PairSink& sink);
// The same from a file; false when it cannot be read.
bool ReadSectionFile(const std::string& path, const PairSink& sink);

// A layout file: lines holding "//" anywhere, and lines of at most one character, are comments.
// "BEGIN" and "END" (case-sensitive first word) open and close a block of items; any other line
// is "<word> <name> <numbers>" (the word is free): outside a block a model, inside one an item of
// the last model. Lines without a name or without numbers are left out. An item before any model
// stops the read with false.
using LayoutSink = std::function<void(bool model, std::string_view name, std::string_view numbers)>;
bool ReadLayoutText(std::string_view text, const LayoutSink& sink);
// False also when the file cannot be read.
bool ReadLayoutFile(const std::string& path, const LayoutSink& sink);

// The whole file, or false.
bool ReadWholeFile(const std::string& path, std::string& out);

}  // namespace skinpack
