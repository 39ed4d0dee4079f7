// Text helpers shared by the record and template code.
#pragma once

#include <cstddef>
#include <list>
#include <string>

// Removes every element equal to `text`.
void RemoveTextFromList(std::list<std::string>& list, const std::string& text);
// The first (last) n characters; the whole text when it is shorter, empty for n <= 0.
std::string LeftText(const std::string& text, int n);
std::string RightText(const std::string& text, int n);
// Every occurrence of `pattern` replaced; the search resumes after each replacement, so a
// replacement that holds the pattern ends. An empty pattern leaves the text as it is.
std::string ReplaceAll(const std::string& text, const std::string& pattern,
                       const std::string& replacement);
// Appends the non-empty pieces between separators (the list is not emptied first).
void SplitText(const std::string& text, char separator, std::list<std::string>& out);
// Percent-decodes `text` into `output` (room `outputSize` bytes, NUL included): "%" and two
// hexadecimal digits become one byte (a non-hex digit counts as 0); a "%" without two
// characters after it stays as it is. Returns the decoded length (also in `length`); 0 with an
// empty output for a null output; the output is cut at the room.
int PercentDecode(const char* text, char* output, std::size_t outputSize, int& length);
std::string PercentDecode(const std::string& text);
