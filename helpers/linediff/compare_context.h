// The working object of one comparison: common prefix and suffix trimming, the middle lines of
// both texts, the longest-common-subsequence table and the walk back through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "linediff.h"

namespace linediff {

enum class CompareStatus { kOk, kTooLarge };

// Largest number of table cells a comparison may use: TARVEX_LINEDIFF_MAX_CELLS when set, else
// 2^30 (a quarter of that in bytes, since each cell keeps only its two-bit direction).
uint64_t MaxTableCells();

class CompareContext {
public:
    CompareContext(const char* first, size_t first_length, const char* second,
                   size_t second_length);

    // Runs the whole comparison into lists (which it empties first).
    CompareStatus Compare(LineLists* lists, uint64_t max_cells);

    size_t prefix_length() const { return prefix_length_; }
    size_t prefix_lines() const { return prefix_lines_; }
    size_t suffix_length() const { return suffix_length_; }

private:
    enum Direction : uint8_t { kNone = 0, kLeft = 1, kUp = 2, kDiagonal = 3 };

    struct Text {
        const char* data;
        size_t length;
        std::vector<size_t> line_starts;  // offsets of the middle lines
    };

    void FindCommonPrefix();
    void FindCommonSuffix();
    void SplitMiddleLines(Text& text) const;
    bool LinesEqual(size_t j, size_t i) const;
    void FillTable();
    void EmitPrefixLines(LineLists* lists) const;
    void WalkTable(LineLists* lists) const;
    std::string LineText(const Text& text, size_t index) const;

    Direction direction(size_t j, size_t i) const;
    void set_direction(size_t j, size_t i, Direction d);

    Text texts_[2];
    size_t prefix_length_ = 0;
    size_t prefix_lines_ = 0;
    size_t suffix_length_ = 0;
    size_t rows_ = 0;                  // M: middle lines of the first text
    size_t columns_ = 0;               // K: middle lines of the second text
    std::vector<uint8_t> directions_;  // four cells a byte, row-major
};

// The numbered listing of added, deleted and changed lines of a comparison result.
std::string BuildListing(const LineLists& lists);

}  // namespace linediff
