// The spring and layered layouts.
#include "flowchart/flow_chart_layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <unordered_map>

namespace flowchart {

// Arranges the boxes of a chart, either by simulated springs or in rows that follow the arrows.
// MakeLayout picks the layout by name, and its Arrange first turns the chart into a Graph of
// indices, works on plain arrays beside it, and writes positions back through Place, which leaves
// locked boxes alone. The spring layout treats boxes as points and so needs a pass over their real
// rectangles afterwards, which uses the overlap test here; boxes that merely touch do not overlap.
// No random numbers are used, so equal input gives equal output.
bool BoxesOverlap(const Box& a, const Box& b) {
    return a.bounds.left < b.bounds.right && b.bounds.left < a.bounds.right &&
           a.bounds.top < b.bounds.bottom && b.bounds.top < a.bounds.bottom;
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// The boxes as indices and the arrows between distinct boxes as index pairs.
struct Graph {
    // Borrowed from the chart, which must not gain or lose boxes while the graph is in use. The
    // position in this list is the index used in edges and in the arrays of both layouts.
    std::vector<Box*> boxes;
    std::vector<std::pair<size_t, size_t>> edges;
    explicit Graph(const FlowChart& chart) {
        std::unordered_map<const Box*, size_t> index;
        for (const auto& b : chart.Boxes()) {
            index[b.get()] = boxes.size();
            boxes.push_back(b.get());
        }
        for (const auto& a : chart.Arrows()) {
            // An arrow from a box to itself would pull on nothing and would be a cycle of its own.
            // Two arrows between the same pair both stay, so they pull twice as hard.
            auto o = index.find(a->origin), d = index.find(a->destination);
            if (o != index.end() && d != index.end() && o->second != d->second)
                edges.emplace_back(o->second, d->second);
        }
    }
};

// Takes the centre and keeps the size. The right and bottom sides come from the rounded corner, so
// rounding cannot change the width: centre 100 and width 45 give left 77.5, rounded to 78, and
// right 123.
void Place(FlowChart& chart, Box* box, double cx, double cy) {
    if (box->locked) return;
    const LONG w = box->Width(), h = box->Height();
    const LONG left = static_cast<LONG>(std::lround(cx - w / 2.0));
    const LONG top = static_cast<LONG>(std::lround(cy - h / 2.0));
    chart.SetBounds(box, RECT{left, top, left + w, top + h});
}

// Each pair repels with length squared over distance, and each arrow pulls with distance squared
// over length, so two joined boxes on their own come to rest one length apart. Locked boxes push
// and pull the others but do not move.
class SpringLayout : public Layout {
public:
    // Up to this many boxes every pair repels; above it only near ones do.
    static constexpr size_t kAllPairs = 300;

    void Arrange(FlowChart& chart) const override {
        Graph g(chart);
        const size_t n = g.boxes.size();
        if (n == 0) return;
        // Values out of range are drawn to the nearest limit, so a setting of 5 still runs 50
        // rounds.
        const int rounds = std::clamp<int>(settings.Long(1, 0, 100), 50, 300);
        const double length = std::clamp<double>(settings.Long(2, 0, 100), 10, 2000);
        const bool fromPlaces = settings.Long(6, 0, 0) != 0;
        std::vector<double> x(n), y(n);
        // The starting circle grows with the root of the count: 25 boxes at length 100 start on a
        // radius of 500. Its centre is at (radius, radius), which keeps the start clear of
        // negative coordinates.
        const double radius = length * std::max(1.0, std::sqrt(static_cast<double>(n)));
        for (size_t i = 0; i < n; ++i) {
            const RECT& r = g.boxes[i]->bounds;
            // A locked box must start from its true place even when the others go on the circle,
            // or it would exert its forces from somewhere it is not.
            if (fromPlaces || g.boxes[i]->locked) {
                x[i] = (r.left + r.right) / 2.0;
                y[i] = (r.top + r.bottom) / 2.0;
            } else {
                x[i] = radius + radius * std::cos(2 * kPi * i / n);
                y[i] = radius + radius * std::sin(2 * kPi * i / n);
            }
        }
        // Two boxes at the same place are pulled apart by their order, not by chance.
        for (size_t i = 0; i < n; ++i) x[i] += static_cast<double>(i % 7) * 0.01;
        std::vector<double> fx(n), fy(n);
        double step = length;
        for (int round = 0; round < rounds; ++round) {
            std::fill(fx.begin(), fx.end(), 0.0);
            std::fill(fy.begin(), fy.end(), 0.0);
            auto repel = [&](size_t i, size_t j) {
                double dx = x[i] - x[j], dy = y[i] - y[j];
                double d2 = dx * dx + dy * dy;
                // Closer than 0.1, the force would grow without bound or divide by zero, so a
                // fixed small offset stands in, with 0.02 as its matching squared length.
                if (d2 < 0.01) dx = 0.1, dy = 0.1, d2 = 0.02;
                const double f = length * length / d2;
                fx[i] += dx * f;
                fy[i] += dy * f;
                fx[j] -= dx * f;
                fy[j] -= dy * f;
            };
            if (n <= kAllPairs) {
                for (size_t i = 0; i < n; ++i)
                    for (size_t j = i + 1; j < n; ++j) repel(i, j);
            } else {
                // Large charts: boxes repel only those within a few preferred lengths (cells of
                // three lengths, each with its eight neighbours), the far ones' push being slight.
                const double cell = 3 * length;
                std::map<std::pair<long, long>, std::vector<size_t>> grid;
                for (size_t i = 0; i < n; ++i)
                    grid[{static_cast<long>(std::floor(x[i] / cell)),
                          static_cast<long>(std::floor(y[i] / cell))}]
                        .push_back(i);
                for (const auto& [key, members] : grid)
                    for (long gy = key.second - 1; gy <= key.second + 1; ++gy)
                        for (long gx = key.first - 1; gx <= key.first + 1; ++gx) {
                            auto other = grid.find({gx, gy});
                            if (other == grid.end()) continue;
                            // Neighbouring cells meet twice, once from each side, and i < j lets
                            // each pair count once. The lookup above uses find because adding
                            // cells would change the grid during the walk.
                            for (size_t i : members)
                                for (size_t j : other->second)
                                    if (i < j) repel(i, j);
                        }
            }
            for (const auto& [a, b] : g.edges) {
                const double dx = x[a] - x[b], dy = y[a] - y[b];
                const double d = std::sqrt(dx * dx + dy * dy) + 1e-9;
                const double f = d / length;
                fx[a] -= dx * f;
                fy[a] -= dy * f;
                fx[b] += dx * f;
                fy[b] += dy * f;
            }
            for (size_t i = 0; i < n; ++i) {
                if (g.boxes[i]->locked) continue;
                const double f = std::sqrt(fx[i] * fx[i] + fy[i] * fy[i]);
                if (f < 1e-9) continue;
                // The force gives the direction, and the distance is capped by step, so strong
                // forces between close boxes cannot fling them away.
                const double move = std::min(f, step);
                x[i] += fx[i] / f * move;
                y[i] += fy[i] / f * move;
            }
            // The cap shrinks by a twentieth each round to let the picture settle, but not below
            // 1. From 100 it gets there after about 90 rounds.
            step = std::max(1.0, step * 0.95);
        }
        for (size_t i = 0; i < n; ++i) Place(chart, g.boxes[i], x[i], y[i]);
        // Has to follow Place, because it compares the rectangles in the chart and not the points
        // in x and y.
        Separate(chart, g.boxes);
        if (settings.Long(3, 0, 0) != 0) KeepInside(chart, g.boxes);
    }

private:
    // Pushes overlapping boxes apart along the axis of the smaller overlap until none overlap.
    static void Separate(FlowChart& chart, const std::vector<Box*>& boxes) {
        constexpr LONG kGap = 10;
        for (int pass = 0; pass < 200; ++pass) {
            bool moved = false;
            for (size_t i = 0; i < boxes.size(); ++i)
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    Box* a = boxes[i];
                    Box* b = boxes[j];
                    if (!BoxesOverlap(*a, *b)) continue;
                    // The later box of a pair gives way unless it is locked. If both are locked
                    // the pair is skipped without setting moved, as it would otherwise keep the
                    // passes going to no effect.
                    Box* mover = b->locked ? a : b;
                    const Box* other = mover == b ? a : b;
                    if (mover->locked) continue;
                    const LONG ox = std::min(a->bounds.right, b->bounds.right) -
                                    std::max(a->bounds.left, b->bounds.left);
                    const LONG oy = std::min(a->bounds.bottom, b->bounds.bottom) -
                                    std::max(a->bounds.top, b->bounds.top);
                    // Sums of two sides are doubled centres, which avoids halves. A tie counts as
                    // right or below, so boxes in the same place still get a direction.
                    const bool rightOf = mover->bounds.left + mover->bounds.right >=
                                         other->bounds.left + other->bounds.right;
                    const bool below = mover->bounds.top + mover->bounds.bottom >=
                                       other->bounds.top + other->bounds.bottom;
                    RECT r = mover->bounds;
                    // With a at 0 to 100 and b at 80 to 180 the overlap ox is 20; if oy is larger,
                    // b moves right by 30 to 110, leaving the gap of 10.
                    if (ox <= oy)
                        OffsetRect(&r, rightOf ? ox + kGap : -(ox + kGap), 0);
                    else
                        OffsetRect(&r, 0, below ? oy + kGap : -(oy + kGap));
                    chart.SetBounds(mover, r);
                    moved = true;
                }
            if (!moved) return;
        }
        // Pushes that went back and forth: place what still overlaps by moving it right past
        // the boxes already placed (locked ones first). A box passes each placed box at most
        // once, so this ends, and nothing overlaps afterwards.
        std::vector<Box*> placed;
        for (Box* b : boxes)
            if (b->locked) placed.push_back(b);
        for (Box* b : boxes) {
            if (b->locked) continue;
            // Moving right past one box can land on another that was already checked, so the list
            // is walked again until a walk finds no overlap.
            for (bool again = true; again;) {
                again = false;
                for (const Box* p : placed)
                    if (BoxesOverlap(*b, *p)) {
                        RECT r = b->bounds;
                        OffsetRect(&r, p->bounds.right + kGap - r.left, 0);
                        chart.SetBounds(b, r);
                        again = true;
                    }
            }
            placed.push_back(b);
        }
    }

    // Shifts the unlocked boxes as one block until its top left corner is 20 inside that of the
    // document, also when it was inside before. The right and bottom edges are not looked at. With
    // a document left of 0 and the leftmost box at -35, dx is 55.
    static void KeepInside(FlowChart& chart, const std::vector<Box*>& boxes) {
        constexpr LONG kMargin = 20;
        LONG left = INT32_MAX, top = INT32_MAX;
        for (const Box* b : boxes)
            if (!b->locked)
                left = std::min(left, b->bounds.left), top = std::min(top, b->bounds.top);
        // Still at its start value when every box is locked, and there is nothing to shift.
        if (left == INT32_MAX) return;
        const RECT ext = chart.DocExtents();
        const LONG dx = ext.left + kMargin - left, dy = ext.top + kMargin - top;
        for (Box* b : boxes) {
            if (b->locked) continue;
            RECT r = b->bounds;
            OffsetRect(&r, dx, dy);
            chart.SetBounds(b, r);
        }
    }
};

// Works in four steps: drop the arrows that close a cycle, give each box a layer below all its
// predecessors, reorder the rows so that joined boxes lie near each other, then set the rows from
// top to bottom.
class LayeredLayout : public Layout {
public:
    void Arrange(FlowChart& chart) const override {
        Graph g(chart);
        const size_t n = g.boxes.size();
        if (n == 0) return;
        std::vector<std::vector<size_t>> out(n), in(n);
        // Depth-first from every box in order; an arrow back to a box still on the walk is left
        // out, so the rest is acyclic.
        std::vector<int> state(n, 0);
        std::vector<std::vector<size_t>> next(n);
        for (const auto& [a, b] : g.edges) next[a].push_back(b);
        for (size_t start = 0; start < n; ++start) {
            if (state[start] != 0) continue;
            // Each entry holds a box and the number of its next arrow to follow. An explicit stack
            // keeps a long chain of boxes from using up the call stack.
            std::vector<std::pair<size_t, size_t>> stack{{start, 0}};
            state[start] = 1;
            while (!stack.empty()) {
                auto& [v, k] = stack.back();
                if (k < next[v].size()) {
                    // Both v and k refer into the stack, so k is advanced before the push below,
                    // which may move the entries; neither is used after it.
                    const size_t w = next[v][k++];
                    // State 1 means still on the walk and 2 means finished. In A to B to C to A
                    // the last arrow meets A in state 1 and is dropped, while an arrow to a
                    // finished box is kept.
                    if (state[w] == 1) continue;  // a back edge
                    out[v].push_back(w);
                    in[w].push_back(v);
                    if (state[w] == 0) {
                        state[w] = 1;
                        stack.emplace_back(w, 0);
                    }
                } else {
                    state[v] = 2;
                    stack.pop_back();
                }
            }
        }
        // Longest path layers, in topological order (Kahn).
        std::vector<size_t> layer(n, 0), indegree(n), order;
        for (size_t v = 0; v < n; ++v) indegree[v] = in[v].size();
        for (size_t v = 0; v < n; ++v)
            if (indegree[v] == 0) order.push_back(v);
        // The list grows while it is walked, hence the index and not an iterator.
        for (size_t i = 0; i < order.size(); ++i)
            for (size_t w : out[order[i]]) {
                // With arrows A to B, B to C and A to C, C first gets layer 1 from A and then 2
                // from B. It joins the order only after its last predecessor, when its layer is
                // final.
                layer[w] = std::max(layer[w], layer[order[i]] + 1);
                if (--indegree[w] == 0) order.push_back(w);
            }
        const size_t layers = *std::max_element(layer.begin(), layer.end()) + 1;
        std::vector<std::vector<size_t>> rows(layers);
        for (size_t v = 0; v < n; ++v) rows[layer[v]].push_back(v);
        std::vector<double> pos(n);
        for (auto& row : rows)
            for (size_t i = 0; i < row.size(); ++i) pos[row[i]] = static_cast<double>(i);
        // Sorts one row by the average position of each box's neighbours: neighbours at 0 and 3
        // give 1.5. A box without neighbours keeps its own position as key, and ties keep their
        // order. Positions are renewed at the end because the next row's averages read them.
        auto sweep = [&](size_t r, const std::vector<std::vector<size_t>>& near) {
            auto& row = rows[r];
            std::vector<double> key(row.size());
            for (size_t i = 0; i < row.size(); ++i) {
                const auto& ns = near[row[i]];
                if (ns.empty()) {
                    key[i] = pos[row[i]];
                    continue;
                }
                double sum = 0;
                for (size_t m : ns) sum += pos[m];
                key[i] = sum / ns.size();
            }
            std::vector<size_t> idx(row.size());
            std::iota(idx.begin(), idx.end(), 0);
            std::stable_sort(idx.begin(), idx.end(),
                             [&](size_t a, size_t b) { return key[a] < key[b]; });
            std::vector<size_t> sorted;
            for (size_t i : idx) sorted.push_back(row[i]);
            row = sorted;
            for (size_t i = 0; i < row.size(); ++i) pos[row[i]] = static_cast<double>(i);
        };
        for (int s = 0; s < 4; ++s) {
            for (size_t r = 1; r < layers; ++r) sweep(r, in);
            // Runs from the last row but one up to row 0, and not at all with a single row;
            // testing before the decrement keeps the unsigned index from wrapping.
            for (size_t r = layers - 1; r-- > 0;) sweep(r, out);
        }
        constexpr LONG kGapX = 40, kGapY = 60;
        const RECT ext = chart.DocExtents();
        LONG y = ext.top + 20;
        for (const auto& row : rows) {
            LONG height = 0;
            for (size_t v : row) height = std::max(height, g.boxes[v]->Height());
            LONG x = ext.left + 20;
            for (size_t v : row) {
                Box* b = g.boxes[v];
                // Boxes are centred on the tallest in their row: in a row 80 high, one of 40
                // starts 20 lower. A locked box stays where it is, yet x still moves on by its
                // width, so its slot is left empty.
                Place(chart, b, x + b->Width() / 2.0, y + height / 2.0);
                x += b->Width() + kGapX;
            }
            y += height + kGapY;
        }
    }
};

}  // namespace

// The name must match exactly, case included. For any other name the result is null, which the
// caller has to test before calling Arrange.
std::unique_ptr<Layout> MakeLayout(const std::string& progId) {
    if (progId == kSpringLayoutProgId) return std::make_unique<SpringLayout>();
    if (progId == kLayeredLayoutProgId) return std::make_unique<LayeredLayout>();
    return nullptr;
}

}  // namespace flowchart
