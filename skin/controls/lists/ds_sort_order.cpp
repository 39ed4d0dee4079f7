#include "skin/controls/ds_sort_order.h"

#include <algorithm>
#include <cstddef>

// How the passes come out (the passes run as a fixed network of neighbour comparisons: a pass
// without an exchange makes every later pass one too, so where the sort stops changes nothing).
//
// Descending: rows of different tags never trade places, and neither does a NaN or a block with
// anything, so every run of neighbouring rows of one comparable tag stays in its place and is
// sorted stably, greatest first. Two empty values always trade: a run of k empty values ending
// at position e is rotated by one (head to tail) in each of the first n-e passes, after which
// the shrinking bound reverses its first k-1 rows.
//
// Ascending: any two rows trade unless the first is less than the second, so every pass moves
// the new row's kind to the front: position p ends up holding the kind (one tag; the empty
// values; each NaN or block alone) of input row n-1-p, and each kind fills its positions in an
// order of its own. Empty values keep their input order. Within a tag the values end ascending;
// a row joins at the head of the rows equal to it, and every later row greater than a value
// rotates that value's rows by one (last to front).

namespace {

using vorn::VariableData;

bool IsEmpty(const VariableData& key) { return key.GetType() == VariableData::kEmpty; }

// A NaN or a block: never less than anything nor anything less than it.
bool IsUnordered(const VariableData& key) { return !IsEmpty(key) && !(key <= key); }

// Counts over 0 .. size-1 with prefix sums and the search for the k-th set slot.
class Fenwick {
public:
    explicit Fenwick(int size) : m_tree(static_cast<std::size_t>(size) + 1, 0) {}
    void Add(int index, int delta) {
        for (int i = index + 1; i < static_cast<int>(m_tree.size()); i += i & -i) {
            m_tree[static_cast<std::size_t>(i)] += delta;
        }
    }
    // Sum over 0 .. index-1.
    int Prefix(int index) const {
        int sum = 0;
        for (int i = index; i > 0; i -= i & -i) sum += m_tree[static_cast<std::size_t>(i)];
        return sum;
    }
    // The smallest index whose prefix through it exceeds k (k counts from 0).
    int FindKth(int k) const {
        int position = 0;
        int step = 1;
        while (step * 2 < static_cast<int>(m_tree.size())) step *= 2;
        for (; step > 0; step /= 2) {
            const int next = position + step;
            if (next < static_cast<int>(m_tree.size()) &&
                m_tree[static_cast<std::size_t>(next)] <= k) {
                position = next;
                k -= m_tree[static_cast<std::size_t>(next)];
            }
        }
        return position;
    }

private:
    std::vector<int> m_tree;
};

std::vector<int> DescendingOrder(const std::vector<VariableData>& keys) {
    const int n = static_cast<int>(keys.size());
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    auto key = [&](int row) -> const VariableData& { return keys[static_cast<std::size_t>(row)]; };
    int start = 0;
    while (start < n) {
        const VariableData& first = key(start);
        int end = start + 1;
        if (IsEmpty(first)) {
            while (end < n && IsEmpty(key(end))) ++end;
            const int k = end - start;
            if (k >= 2) {
                auto begin = order.begin() + start;
                std::rotate(begin, begin + (n - (end - 1)) % k, begin + k);
                std::reverse(begin, begin + k - 1);
            }
        } else if (!IsUnordered(first)) {
            while (end < n && key(end).GetType() == first.GetType() && !IsUnordered(key(end))) {
                ++end;
            }
            std::stable_sort(order.begin() + start, order.begin() + end,
                             [&](int a, int b) { return key(b) < key(a); });
        }
        start = end;
    }
    return order;
}

int Wrap(int value, int m) { return (value % m + m) % m; }

// One value of a tag in the ascending order: its rows in a circle read from `start`.
struct EqualRun {
    std::vector<int> insertAt;  // index in the circle each row was inserted at, in arrival order
    std::vector<int> rows;      // rows in arrival order
    int start = 0;
    int greaterSeen = 0;  // rows greater than the value that had arrived at its last change
};

std::vector<int> AscendingOrder(const std::vector<VariableData>& keys) {
    const int n = static_cast<int>(keys.size());
    auto key = [&](int row) -> const VariableData& { return keys[static_cast<std::size_t>(row)]; };

    // Kinds: one per tag with an order (the empty values among them), and each NaN or block
    // alone (kind -1: the row fills its own mirrored position).
    std::vector<int> kindOf(static_cast<std::size_t>(n));
    std::vector<int> tagKind(16, -1);
    int kinds = 0;
    std::vector<std::vector<int>> kindRows;
    for (int row = 0; row < n; ++row) {
        const VariableData& k = key(row);
        int kind = -1;
        if (!IsUnordered(k) && k.GetType() >= 0 && k.GetType() < static_cast<int>(tagKind.size())) {
            int& slot = tagKind[static_cast<std::size_t>(k.GetType())];
            if (slot < 0) {
                slot = kinds++;
                kindRows.emplace_back();
            }
            kind = slot;
            kindRows[static_cast<std::size_t>(kind)].push_back(row);
        }
        kindOf[static_cast<std::size_t>(row)] = kind;
    }

    // Each kind's rows in the order they fill its positions.
    std::vector<std::vector<int>> filled(static_cast<std::size_t>(kinds));
    for (int kind = 0; kind < kinds; ++kind) {
        std::vector<int>& rows = kindRows[static_cast<std::size_t>(kind)];
        if (rows.size() == 1 || IsEmpty(key(rows.front()))) {
            filled[static_cast<std::size_t>(kind)] = std::move(rows);
            continue;
        }
        // Rank the values, equal values sharing a rank (indices into rows).
        const int count = static_cast<int>(rows.size());
        std::vector<int> sorted(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) sorted[static_cast<std::size_t>(i)] = i;
        auto rowKey = [&](int i) -> const VariableData& {
            return key(rows[static_cast<std::size_t>(i)]);
        };
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](int a, int b) { return rowKey(a) < rowKey(b); });
        std::vector<int> rankOf(static_cast<std::size_t>(count));
        int ranks = 0;
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            if (i > 0 && rowKey(sorted[i - 1]) < rowKey(sorted[i])) ++ranks;
            rankOf[static_cast<std::size_t>(sorted[i])] = ranks;
        }
        ++ranks;
        // Arrivals in input order: count the greater rows seen so far, turn the value's circle
        // back by the greater rows since its last change, insert the row before the start.
        std::vector<EqualRun> runs(static_cast<std::size_t>(ranks));
        Fenwick arrived(ranks);
        int seen = 0;
        for (int i = 0; i < count; ++i) {
            const int rank = rankOf[static_cast<std::size_t>(i)];
            EqualRun& run = runs[static_cast<std::size_t>(rank)];
            const int greater = seen - arrived.Prefix(rank + 1);
            const int m = static_cast<int>(run.rows.size());
            if (m > 0) run.start = Wrap(run.start - (greater - run.greaterSeen), m);
            run.insertAt.push_back(run.start);
            run.rows.push_back(rows[static_cast<std::size_t>(i)]);
            run.greaterSeen = greater;
            arrived.Add(rank, 1);
            ++seen;
        }
        std::vector<int>& out = filled[static_cast<std::size_t>(kind)];
        for (int rank = 0; rank < ranks; ++rank) {
            EqualRun& run = runs[static_cast<std::size_t>(rank)];
            const int m = static_cast<int>(run.rows.size());
            const int greater = seen - arrived.Prefix(rank + 1);
            run.start = Wrap(run.start - (greater - run.greaterSeen), m);
            // Place the insertions last to first: each takes the free slot its index names.
            std::vector<int> circle(static_cast<std::size_t>(m));
            Fenwick free(m);
            for (int i = 0; i < m; ++i) free.Add(i, 1);
            for (int i = m - 1; i >= 0; --i) {
                const int slot = free.FindKth(run.insertAt[static_cast<std::size_t>(i)]);
                circle[static_cast<std::size_t>(slot)] = run.rows[static_cast<std::size_t>(i)];
                free.Add(slot, -1);
            }
            for (int i = 0; i < m; ++i) {
                out.push_back(circle[static_cast<std::size_t>((run.start + i) % m)]);
            }
        }
    }

    std::vector<int> order(static_cast<std::size_t>(n));
    std::vector<std::size_t> next(static_cast<std::size_t>(kinds), 0);
    for (int p = 0; p < n; ++p) {
        const int mirrored = n - 1 - p;
        const int kind = kindOf[static_cast<std::size_t>(mirrored)];
        order[static_cast<std::size_t>(p)] =
            kind < 0
                ? mirrored
                : filled[static_cast<std::size_t>(kind)][next[static_cast<std::size_t>(kind)]++];
    }
    return order;
}

}  // namespace

bool DSSortKeyLess(const vorn::VariableData& first, const vorn::VariableData& second) {
    if (IsEmpty(first) && IsEmpty(second)) return true;
    return first < second;
}

std::vector<int> DSBubbleSortPasses(int n,
                                    const std::function<bool(int first, int second)>& exchange) {
    std::vector<int> order;
    if (n <= 0) return order;
    order.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    for (int bound = n - 1; bound >= 1; --bound) {
        bool exchanged = false;
        for (int j = 0; j < bound; ++j) {
            auto& a = order[static_cast<std::size_t>(j)];
            auto& b = order[static_cast<std::size_t>(j) + 1];
            if (exchange(a, b)) {
                std::swap(a, b);
                exchanged = true;
            }
        }
        if (!exchanged) break;
    }
    return order;
}

std::vector<int> DSColumnSortOrder(const std::vector<vorn::VariableData>& keys, bool descending) {
    return descending ? DescendingOrder(keys) : AscendingOrder(keys);
}
