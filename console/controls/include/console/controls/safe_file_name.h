// A text made into one file name: each backslash, slash, colon, asterisk, question mark,
// double quote, apostrophe, less-than, greater-than and vertical bar becomes "-", and so does
// every control character, so that a title or sheet name can never name another folder. A name
// of dots only ("", ".", "..") becomes "-".
#pragma once

#include <string>

std::string MakeSafeFileName(const std::string& text);
