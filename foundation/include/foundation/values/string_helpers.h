// Small text helpers: splitting, case-blind comparison and search, case copies, and UTF-8 and
// ANSI code page conversion.
#pragma once

#include <list>
#include <string>

namespace vorn {

// Appends the pieces of `text` between separators. Empty pieces stay, except an empty last
// one; an empty text gives false.
bool SplitString(std::string text, std::string separator, std::list<std::string>& pieces);
int CompareNoCase(const char* a, const char* b);
// Offset of the first case-blind occurrence of pattern in text, or -1.
int FindNoCase(const char* text, const char* pattern);
std::string ToLower(const char* text);
std::string ToUpper(const char* text);
// byteCount UTF-8 bytes (-1: up to and with the NUL) into the thread's ANSI code page.
bool Utf8ToAnsi(const char* utf8, int byteCount, std::string& out);
// With out null or *outSize 0: *outSize = the UTF-8 bytes needed (a size query). Otherwise
// writes exactly that many bytes, no terminator; false when they do not fit.
bool AnsiToUtf8(std::string text, char* out, int* outSize);

}  // namespace vorn
