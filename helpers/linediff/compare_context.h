// The working object of one comparison: common prefix and suffix trimming, the middle lines of
// both texts and their pairing. The pairing is the one the walk back through the full
// longest-common-subsequence table yields; it is normally computed by LineMatcher in memory linear
// in the texts, and by the table itself only as a fallback (or on request, to check the other).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "linediff.h"

namespace linediff {

enum class CompareStatus { kOk, kTooLarge };

// How the middle lines are paired; both give the same result.
enum class PairingMethod {
    kLinear,  // LineMatcher; refused (kTooLarge) when its steps exceed the limit
    kTable,   // the full table of directions and the walk back through it; refused when its
              // cells exceed the limit
};

// Largest number of table cells a comparison may use: TARVEX_LINEDIFF_MAX_CELLS when set, else
// 2^30 (a quarter of that in bytes, since each cell keeps only its two-bit direction). The same
// figure bounds the steps of the linear pairing before it gives way to the table.
uint64_t MaxTableCells();

class CompareContext {
public:
    CompareContext(const char* first, size_t first_length, const char* second,
                   size_t second_length);

    // Runs the whole comparison into lists (which it empties first).
    CompareStatus Compare(LineLists* lists, uint64_t max_cells,
                          PairingMethod method = PairingMethod::kLinear);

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
    // Ids of the middle lines of both texts: lines with equal non-negative ids are equal, lines
    // with different ones differ; -1 marks a line that LinesEqual must compare in full.
    void LineIds(std::vector<int32_t>* first, std::vector<int32_t>* second) const;
    bool PairLinear(uint64_t max_steps, std::vector<int64_t>* partner_of_second) const;
    void EmitPairs(const std::vector<int64_t>& partner_of_second, LineLists* lists) const;
    void FillTable();
    void EmitPrefixLines(LineLists* lists) const;
    void WalkTable(LineLists* lists) const;
    std::string LineText(const Text& text, size_t index) const;

    Direction direction(size_t j, size_t i) const;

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
