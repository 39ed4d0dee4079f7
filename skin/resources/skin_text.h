// The value syntax of skin configuration texts and the small text helpers the layout and
// resource readers share: parenthesised and plain number lists, colour, pair and rectangle
// values, splitting at a character or a set of them, comma fields, quoted names, path parts
// and multibyte-aware wrappers.
//
// Every parser is lenient: it never reports a syntax error, takes what it finds and leaves the
// rest at zero. Texts are 8-bit multibyte texts of the process code page: searches for a
// character (the path helpers' backslash and dot) never match the second byte of a double-byte
// character, and bounded copies never split one. Outputs are strings, so nothing is written
// past a buffer; the limits below are where over-long parts are cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi.h"

namespace skin {

constexpr std::size_t kMaxToken = 511;     // one number of a list (a 512-byte token buffer)
constexpr std::size_t kMaxListItem = 127;  // one item of a string list (128-byte buffers)
constexpr std::size_t kMaxPath = 259;      // a path part (260-byte buffers)
constexpr std::size_t kMaxModelName = 16;  // a dialog model's name

// ---- Number lists ------------------------------------------------------------------------------
// "(1, 2 ,3)": the values after the first "(", blanks and tabs dropped, stored at each comma
// and at ")" (which ends the list); a token still open when the text ends is not stored; an
// empty token stores 0. At most n values. The number stored; -1 for a null text or array.
int ParseParenIntList(const char* text, int* values, int n);
int ParseParenFloatList(const char* text, float* values, int n);
// The same with texts, blanks kept ("(A, B)" gives "A" and " B"); items cut at kMaxListItem.
int ParseParenStringList(const char* text, std::string* items, int n);
// "10, 20,30": no parentheses; stops once n values are stored; at the end of the text a pending
// token is stored while fewer than n are (an empty text gives one 0). The number stored, -1
// for null arguments.
int ParseIntList(const char* text, int* values, int n);

// ---- Values ------------------------------------------------------------------------------------
// "(a, r, g, b)" -> a<<24 | (b&255)<<16 | (g&255)<<8 | (r&255); missing numbers 0. The out form
// leaves `out` alone for null arguments; the value form gives 0.
void ParseColorValue(const char* text, std::uint32_t* out);
std::uint32_t ParseColorValueOf(const char* text);
// "(x, y)" as a point or a size; "(l, t, r, b)" as a rectangle; missing numbers 0.
void ParsePairValue(const char* text, POINT* out);
POINT ParsePairValueOf(const char* text);
void ParseRectValue(const char* text, RECT* out);
RECT ParseRectValueOf(const char* text);

// Integer conversion as atoi (leading blanks, optional sign, digits; 0 for no number), held at
// the ends of the int range; float as atof in the "C" notation. A null text leaves `out` alone
// (the value forms give 0).
void TextToInt(const char* text, int* out);
int TextToIntOf(const char* text);
void TextToFloat(const char* text, float* out);
float TextToFloatOf(const char* text);

// ---- Splitting and fields ----------------------------------------------------------------------
// Before the first `c`: the characters that are not blanks or tabs go to `first`; after it the
// blanks and tabs are skipped and the remainder goes to `rest` unchanged. Without a `c`, `rest`
// stays empty.
void SplitAtChar(const char* text, std::string* first, std::string* rest, char c);
// The same with any of `delimiters` in place of `c`.
void SplitAtDelimiters(const char* text, std::string* first, std::string* rest,
                       std::string_view delimiters);
// 0 for an empty text; else 1 plus the `c`s followed by another character.
int CountFields(const char* text, char c);
// A `c` followed by another character closes a field (at most n fields; the walk stops at the
// n-th such `c`); tabs are dropped, blanks kept; a `c` ending the text stays in the last field.
// The number of fields written.
int SplitFields(const char* text, std::string* fields, int n, char c);
// The text with every `from` replaced by `to` (multibyte characters left whole).
std::string ReplaceChar(const char* source, char from, char to);
// The characters strictly between the first `open` and the next `close` after it; empty when
// either is missing.
std::string ExtractBetween(const char* text, char open, char close);
// Non-overlapping occurrences (0 for an empty pattern); the index of the first, -1 for none.
int CountOccurrences(const char* text, const char* pattern);
int FindText(const char* text, const char* pattern);

// ---- Paths (backslash separated) ---------------------------------------------------------------
// Parts longer than kMaxPath are refused: the result is empty.
// Before the last backslash; empty without one.
std::string GetFolderOfPath(const char* path);
// After the last backslash (the whole path without one); without `keepExtension` everything
// from the last dot on is dropped.
std::string GetFileNameOfPath(const char* path, bool keepExtension);
// Between the last backslash and the last dot behind it (to the end without such a dot);
// empty when the path has no backslash.
std::string GetFileTitleOfPath(const char* path);
// After the last dot; empty without one.
std::string GetFileExtensionOfPath(const char* path);
// The source without a leading backslash, without a backslash followed by another one (a run
// keeps its last) and without a trailing one, cut at `size` characters. 1.
int CollapseBackslashes(const char* source, std::string* target, std::size_t size);

// ---- Multibyte wrappers ------------------------------------------------------------------------
// Case-insensitive comparison (ASCII letters folded, double-byte characters compared whole):
// <0, 0, >0.
int CompareNoCase(const char* a, const char* b);
// The byte offset of the last `c` that starts a character, -1 for none.
int FindLastChar(const char* text, char c);
// `count` copies of `c`.
std::string FillText(char c, std::size_t count);
// At most `limit` bytes of the text, never splitting a multibyte character.
std::string CopyBounded(const char* text, std::size_t limit);
// The first `limit` bytes compared as strncmp does, a multibyte character that starts before
// the limit compared whole: <0, 0, >0.
int CompareBounded(const char* a, const char* b, std::size_t limit);
// A dialog model's name: at most kMaxModelName bytes.
std::string CopyModelName(const char* text);

}  // namespace skin
