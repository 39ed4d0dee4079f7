#include "line_matcher.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace linediff {

namespace {

// Sentinels of diagonals a search has not reached: below every x for the search from the start
// (which keeps the furthest x), above every x for the search from the end (which keeps the least).
constexpr int64_t kNotReachedFromStart = std::numeric_limits<int64_t>::min() / 4;
constexpr int64_t kNotReachedFromEnd = std::numeric_limits<int64_t>::max() / 4;

bool SameParity(int64_t a, int64_t b) { return ((a - b) & 1) == 0; }

}  // namespace

LineMatcher::LineMatcher(std::span<const int32_t> first_ids, std::span<const int32_t> second_ids,
                         std::function<bool(size_t, size_t)> equal_lines)
    : first_(first_ids),
      second_(second_ids),
      equal_lines_(std::move(equal_lines)),
      rows_(static_cast<int64_t>(first_ids.size())),
      columns_(static_cast<int64_t>(second_ids.size())) {}

bool LineMatcher::Equal(int64_t x, int64_t y) const {
    const int32_t a = first_[static_cast<size_t>(x)];
    const int32_t b = second_[static_cast<size_t>(y)];
    if (a >= 0 && b >= 0) return a == b;
    return equal_lines_(static_cast<size_t>(x), static_cast<size_t>(y));
}

bool LineMatcher::Charge(uint64_t steps) {
    work_ += steps;
    if (work_ > work_limit_) aborted_ = true;
    return !aborted_;
}

bool LineMatcher::Match(uint64_t work_limit, std::vector<int64_t>* partner_of_second) {
    work_ = 0;
    work_limit_ = work_limit;
    aborted_ = false;
    diagonal_of_cost_.clear();
    if (!SearchFromBothEnds()) return false;
    return Walk(partner_of_second);
}

// A level of the search from the start at `cost` over the diagonals [low, high] (clipped to the
// -cost..cost it can reach), from the level below it, which must be known on [low - 1, high + 1]
// or hold the sentinel where it is not.
LineMatcher::Level LineMatcher::Forward(const Level& previous, int64_t cost, int64_t low,
                                        int64_t high) {
    Level level;
    level.missing = kNotReachedFromStart;
    level.low = std::max(low, -cost);
    level.high = std::min(high, cost);
    level.x.assign(static_cast<size_t>(std::max<int64_t>(level.high - level.low + 1, 0)),
                   kNotReachedFromStart);
    uint64_t steps = 0;
    int64_t first = level.low;
    if (!SameParity(first, cost)) ++first;
    for (int64_t k = first; k <= level.high; k += 2) {
        int64_t x = cost == 0 ? 0 : std::max(previous.at(k + 1), previous.at(k - 1) + 1);
        if (x <= kNotReachedFromStart / 2) continue;
        int64_t y = x - k;
        const int64_t start = x;
        while (x < rows_ && y < columns_ && Equal(x, y)) {
            ++x;
            ++y;
        }
        steps += 1 + static_cast<uint64_t>(x - start);
        level.x[static_cast<size_t>(k - level.low)] = x;
    }
    Charge(steps);
    return level;
}

// As Forward, from the end: level `cost` reaches end_diagonal - cost..end_diagonal + cost and keeps
// the least x of each diagonal.
LineMatcher::Level LineMatcher::Backward(const Level& previous, int64_t cost, int64_t low,
                                         int64_t high) {
    const int64_t end_diagonal = rows_ - columns_;
    Level level;
    level.missing = kNotReachedFromEnd;
    level.low = std::max(low, end_diagonal - cost);
    level.high = std::min(high, end_diagonal + cost);
    level.x.assign(static_cast<size_t>(std::max<int64_t>(level.high - level.low + 1, 0)),
                   kNotReachedFromEnd);
    uint64_t steps = 0;
    int64_t first = level.low;
    if (!SameParity(first, end_diagonal + cost)) ++first;
    for (int64_t k = first; k <= level.high; k += 2) {
        int64_t x = cost == 0 ? rows_ : std::min(previous.at(k - 1), previous.at(k + 1) - 1);
        if (x >= kNotReachedFromEnd / 2) continue;
        int64_t y = x - k;
        const int64_t start = x;
        while (x > 0 && y > 0 && Equal(x - 1, y - 1)) {
            --x;
            --y;
        }
        steps += 1 + static_cast<uint64_t>(start - x);
        level.x[static_cast<size_t>(k - level.low)] = x;
    }
    Charge(steps);
    return level;
}

// Whether some diagonal of [low, high] holds a point of the grid reached by both searches, and the
// highest such diagonal.
bool LineMatcher::Overlap(const Level& forward, const Level& backward, int64_t low, int64_t high,
                          int64_t* highest_diagonal) const {
    for (int64_t k = high; k >= low; --k) {
        const int64_t reach = forward.at(k);
        const int64_t back = backward.at(k);
        if (reach <= kNotReachedFromStart / 2 || back >= kNotReachedFromEnd / 2) continue;
        if (std::max({back, int64_t{0}, k}) <= std::min({reach, rows_, columns_ + k})) {
            *highest_diagonal = k;
            return true;
        }
    }
    return false;
}

bool LineMatcher::SearchFromBothEnds() {
    // The two searches take turns, one level each, until they meet: the total cost is then the sum
    // of their levels, and the level of the search from the start is where the path is split first.
    const int64_t end_diagonal = rows_ - columns_;
    Level none;
    const Level start = Forward(none, 0, 0, 0);
    const Level end = Backward(none, 0, end_diagonal, end_diagonal);
    Level forward = start;
    Level backward = end;
    int64_t reached = 0;
    int64_t back_reached = 0;
    int64_t meeting = 0;
    while (!aborted_) {
        if (Overlap(forward, backward, std::max(forward.low, backward.low),
                    std::min(forward.high, backward.high), &meeting)) {
            break;
        }
        if (reached <= back_reached) {
            ++reached;
            forward = Forward(forward, reached, -reached, reached);
        } else {
            ++back_reached;
            backward = Backward(backward, back_reached, end_diagonal - back_reached,
                                end_diagonal + back_reached);
        }
    }
    if (aborted_) return false;
    distance_ = reached + back_reached;
    diagonal_of_cost_.assign(static_cast<size_t>(distance_ + 1), 0);
    diagonal_of_cost_[static_cast<size_t>(distance_)] = end_diagonal;
    if (distance_ < 2) return true;
    // Split at the level the search from the start reached; both full levels are at hand there.
    return Divide(0, reached, distance_, forward, backward, start.at(0), end.at(end_diagonal));
}

// Finds the path's diagonal at cost `mid` from the two searches' levels there, then the diagonals
// between. reach_low: the search from the start at low_cost on the path's diagonal; reach_high: the
// search from the end at high_cost on the path's diagonal.
bool LineMatcher::Divide(int64_t low_cost, int64_t mid, int64_t high_cost, const Level& forward_mid,
                         const Level& backward_mid, int64_t reach_low, int64_t reach_high) {
    const int64_t low_diagonal = diagonal_of_cost_[static_cast<size_t>(low_cost)];
    const int64_t high_diagonal = diagonal_of_cost_[static_cast<size_t>(high_cost)];
    const int64_t band_low =
        std::max(low_diagonal - (mid - low_cost), high_diagonal - (high_cost - mid));
    const int64_t band_high =
        std::min(low_diagonal + (mid - low_cost), high_diagonal + (high_cost - mid));
    int64_t diagonal = 0;
    if (!Overlap(forward_mid, backward_mid, band_low, band_high, &diagonal)) return false;
    diagonal_of_cost_[static_cast<size_t>(mid)] = diagonal;
    const int64_t reach_mid = forward_mid.at(diagonal);
    const int64_t back_mid = backward_mid.at(diagonal);
    return Solve(low_cost, mid, reach_low, back_mid) &&
           Solve(mid, high_cost, reach_mid, reach_high);
}

bool LineMatcher::Solve(int64_t low_cost, int64_t high_cost, int64_t reach_low,
                        int64_t reach_high) {
    if (high_cost - low_cost <= 1) return true;
    // Between the two known diagonals the path only uses the band reachable from both, so each
    // search runs over that band alone, starting from the single known diagonal. Paths leaving
    // the band are never the chosen one, and what the band misses can only lower the searches'
    // reach, never make a point look cheaper than it is.
    const int64_t low_diagonal = diagonal_of_cost_[static_cast<size_t>(low_cost)];
    const int64_t high_diagonal = diagonal_of_cost_[static_cast<size_t>(high_cost)];
    auto band_low = [&](int64_t h) {
        return std::max(low_diagonal - (h - low_cost), high_diagonal - (high_cost - h));
    };
    auto band_high = [&](int64_t h) {
        return std::min(low_diagonal + (h - low_cost), high_diagonal + (high_cost - h));
    };
    const int64_t mid = low_cost + (high_cost - low_cost) / 2;

    Level forward;
    forward.missing = kNotReachedFromStart;
    forward.low = forward.high = low_diagonal;
    forward.x.assign(1, reach_low);
    for (int64_t h = low_cost + 1; h <= mid && !aborted_; ++h) {
        forward = Forward(forward, h, band_low(h), band_high(h));
    }
    Level backward;
    backward.missing = kNotReachedFromEnd;
    backward.low = backward.high = high_diagonal;
    backward.x.assign(1, reach_high);
    for (int64_t h = high_cost - 1; h >= mid && !aborted_; --h) {
        backward = Backward(backward, distance_ - h, band_low(h), band_high(h));
    }
    if (aborted_) return false;
    return Divide(low_cost, mid, high_cost, forward, backward, reach_low, reach_high);
}

bool LineMatcher::Walk(std::vector<int64_t>* partner_of_second) const {
    partner_of_second->assign(static_cast<size_t>(columns_), -1);
    int64_t x = rows_;
    int64_t y = columns_;
    for (int64_t h = distance_;; --h) {
        while (x > 0 && y > 0 && Equal(x - 1, y - 1)) {
            --x;
            --y;
            (*partner_of_second)[static_cast<size_t>(y)] = x;
        }
        if (h == 0) break;
        if (diagonal_of_cost_[static_cast<size_t>(h - 1)] ==
            diagonal_of_cost_[static_cast<size_t>(h)] + 1) {
            if (y == 0) return false;
            --y;
        } else {
            if (x == 0) return false;
            --x;
        }
    }
    return x == 0 && y == 0;
}

}  // namespace linediff
