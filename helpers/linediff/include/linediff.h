// Line comparison of two texts: the exports and their result types.
//
// Texts are byte buffers with their lengths; the byte at the given length must be a NUL. Lines end
// with LF; a CR before the LF belongs to the line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct LineEntry {
    std::string text;  // the line with its line end
    int32_t kind = 0;  // 0: common to both texts, 1: only in the text of this list
};

// Element 0 holds the lines of the first text, element 1 those of the second.
using LineLists = std::array<std::vector<LineEntry>, 2>;

extern "C" {
// Fills both lists (emptied first). Texts whose comparison table would exceed the configured
// limit are refused: both lists are left empty, which no real comparison produces.
void CompareText(const char* first, int32_t first_length, const char* second, int32_t second_length,
                 LineLists* lists);
// Replaces *listing with the numbered listing of added, deleted and changed lines.
void GetCompareText(const char* first, int32_t first_length, const char* second,
                    int32_t second_length, std::string* listing);
}
