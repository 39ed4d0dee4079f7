// Pairs the lines of two sequences along a longest common subsequence, choosing among equally long
// ones exactly as the walk back through the full comparison table does: from the last lines
// backwards, equal lines are paired at once; otherwise a line of the first sequence is passed over
// only when that keeps strictly more lines common than passing over the line of the second.
//
// The work grows with the number of differing lines D (about (M + K) * D steps for M and K lines)
// and the memory with M + K + D, never with M * K.
//
// How: the cost of reaching a point (x, y) of the edit grid from its start is the number of lines
// passed over. The chosen path crosses each cost level on one diagonal: the highest diagonal that
// holds a point of that level lying on some cheapest path. A search from both ends finds the total
// cost and that diagonal at the middle level; divide and conquer over the cost levels then finds
// the others, each step running the furthest-reaching searches from its two known diagonals only
// over the band of diagonals the path can use between them. The walk back needs nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace linediff {

class LineMatcher {
public:
    // Lines with equal non-negative ids are equal and lines with different non-negative ids differ;
    // a pair where either id is negative is decided by equal_lines(first_index, second_index).
    LineMatcher(std::span<const int32_t> first_ids, std::span<const int32_t> second_ids,
                std::function<bool(size_t, size_t)> equal_lines);

    // Fills partner_of_second with, for every line of the second sequence, the index of the line of
    // the first it is paired with, or -1. Returns false (and leaves the vector unspecified) when
    // the search would take more than work_limit steps.
    bool Match(uint64_t work_limit, std::vector<int64_t>* partner_of_second);

    // Steps taken by the last Match: diagonals visited plus lines compared.
    uint64_t work() const { return work_; }

private:
    // One cost level of a search. Only the diagonals [low, high] the level can reach are kept;
    // every other diagonal reads as `missing`, the search's sentinel for "not reached".
    struct Level {
        int64_t low = 0;
        int64_t high = -1;
        int64_t missing = 0;
        std::vector<int64_t> x;
        int64_t at(int64_t k) const {
            return k < low || k > high ? missing : x[static_cast<size_t>(k - low)];
        }
    };

    bool Equal(int64_t x, int64_t y) const;
    bool Charge(uint64_t steps);
    Level Forward(const Level& previous, int64_t cost, int64_t low, int64_t high);
    Level Backward(const Level& previous, int64_t cost, int64_t low, int64_t high);
    bool Overlap(const Level& forward, const Level& backward, int64_t low, int64_t high,
                 int64_t* highest_diagonal) const;
    bool SearchFromBothEnds();
    bool Divide(int64_t low_cost, int64_t mid, int64_t high_cost, const Level& forward_mid,
                const Level& backward_mid, int64_t reach_low, int64_t reach_high);
    bool Solve(int64_t low_cost, int64_t high_cost, int64_t reach_low, int64_t reach_high);
    bool Walk(std::vector<int64_t>* partner_of_second) const;

    std::span<const int32_t> first_;
    std::span<const int32_t> second_;
    std::function<bool(size_t, size_t)> equal_lines_;
    int64_t rows_ = 0;     // M
    int64_t columns_ = 0;  // K
    int64_t distance_ = 0;
    std::vector<int64_t> diagonal_of_cost_;
    uint64_t work_ = 0;
    uint64_t work_limit_ = 0;
    bool aborted_ = false;
};

}  // namespace linediff
