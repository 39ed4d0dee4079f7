// Regions as bands of spans, the shapes they are made from, and the region calls.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "gdi_internal.h"

namespace tarvex::gfx {

Region::Region(const RECT& r) {
    if (r.left < r.right && r.top < r.bottom)
        bands_.push_back({r.top, r.bottom, {{r.left, r.right}}});
}

Region Region::FromRowSpans(int top, const std::vector<std::vector<Span>>& rows) {
    Region out;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].empty()) continue;
        int y = top + static_cast<int>(i);
        out.bands_.push_back({y, y + 1, rows[i]});
    }
    out.Coalesce();
    return out;
}

Region Region::FromBands(std::vector<Band> bands) {
    Region out;
    out.bands_ = std::move(bands);
    out.Coalesce();
    return out;
}

Region Region::Eroded(int w, int h) const {
    // Across: every span loses w pixels at each end.
    std::vector<Band> bands;
    for (const Band& b : bands_) {
        Band nb{b.top, b.bottom, {}};
        for (const Span& s : b.spans) {
            long long x0 = static_cast<long long>(s.x0) + w, x1 = static_cast<long long>(s.x1) - w;
            if (x0 < x1) nb.spans.push_back({static_cast<int>(x0), static_cast<int>(x1)});
        }
        if (!nb.spans.empty()) bands.push_back(std::move(nb));
    }
    Region across = FromBands(std::move(bands));
    // Down: keep a pixel when the 2h + 1 rows around it all hold it. Windows of doubling length
    // (rows y .. y + k - 1) are combined by their binary decomposition.
    long long n = 2LL * h + 1;
    Region acc, pow = across;
    bool have = false;
    long long k = 1, shift = 0;
    while (n > 0) {
        if (n & 1) {
            Region s = pow;
            s.Offset(0, static_cast<int>(-shift));
            acc = have ? Combine(acc, s, RGN_AND) : s;
            have = true;
            shift += k;
        }
        n >>= 1;
        if (n) {
            Region s = pow;
            s.Offset(0, static_cast<int>(-k));
            pow = Combine(pow, s, RGN_AND);
            k *= 2;
        }
    }
    acc.Offset(0, h);
    return acc;
}

RECT Region::Box() const {
    if (bands_.empty()) return {0, 0, 0, 0};
    RECT r{bands_.front().spans.front().x0, bands_.front().top, bands_.front().spans.back().x1,
           bands_.back().bottom};
    for (const Band& b : bands_) {
        r.left = std::min<LONG>(r.left, b.spans.front().x0);
        r.right = std::max<LONG>(r.right, b.spans.back().x1);
    }
    return r;
}

int Region::Complexity() const {
    if (bands_.empty()) return NULLREGION;
    return (bands_.size() == 1 && bands_[0].spans.size() == 1) ? SIMPLEREGION : COMPLEXREGION;
}

int Region::BandAt(int y) const {
    auto it = std::upper_bound(bands_.begin(), bands_.end(), y,
                               [](int v, const Band& b) { return v < b.bottom; });
    if (it == bands_.end() || y < it->top) return -1;
    return static_cast<int>(it - bands_.begin());
}

bool Region::Contains(int x, int y) const {
    int b = BandAt(y);
    if (b < 0) return false;
    for (const Span& s : bands_[b].spans)
        if (x >= s.x0 && x < s.x1) return true;
    return false;
}

bool Region::Intersects(const RECT& r) const {
    if (r.left >= r.right || r.top >= r.bottom) return false;
    for (const Band& b : bands_) {
        if (b.bottom <= r.top || b.top >= r.bottom) continue;
        for (const Span& s : b.spans)
            if (s.x0 < r.right && s.x1 > r.left) return true;
    }
    return false;
}

void Region::Offset(int dx, int dy) {
    for (Band& b : bands_) {
        b.top += dy;
        b.bottom += dy;
        for (Span& s : b.spans) {
            s.x0 += dx;
            s.x1 += dx;
        }
    }
}

bool Region::operator==(const Region& o) const {
    if (bands_.size() != o.bands_.size()) return false;
    for (size_t i = 0; i < bands_.size(); ++i) {
        const Band &a = bands_[i], &b = o.bands_[i];
        if (a.top != b.top || a.bottom != b.bottom || a.spans.size() != b.spans.size())
            return false;
        for (size_t j = 0; j < a.spans.size(); ++j)
            if (a.spans[j].x0 != b.spans[j].x0 || a.spans[j].x1 != b.spans[j].x1) return false;
    }
    return true;
}

std::vector<RECT> Region::Rects() const {
    std::vector<RECT> out;
    for (const Band& b : bands_)
        for (const Span& s : b.spans) out.push_back({s.x0, b.top, s.x1, b.bottom});
    return out;
}

void Region::Coalesce() {
    std::vector<Band> out;
    for (Band& b : bands_) {
        if (b.spans.empty() || b.top >= b.bottom) continue;
        if (!out.empty() && out.back().bottom == b.top &&
            out.back().spans.size() == b.spans.size() &&
            std::equal(b.spans.begin(), b.spans.end(), out.back().spans.begin(),
                       [](const Span& p, const Span& q) { return p.x0 == q.x0 && p.x1 == q.x1; })) {
            out.back().bottom = b.bottom;
        } else {
            out.push_back(std::move(b));
        }
    }
    bands_ = std::move(out);
}

namespace {

// Spans of a and b on one band combined by a boolean operation on "inside a", "inside b".
std::vector<Span> CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, int mode) {
    std::vector<int> xs;
    for (const Span& s : a) xs.insert(xs.end(), {s.x0, s.x1});
    for (const Span& s : b) xs.insert(xs.end(), {s.x0, s.x1});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    auto inside = [](const std::vector<Span>& v, int x) {
        for (const Span& s : v)
            if (x >= s.x0 && x < s.x1) return true;
        return false;
    };
    std::vector<Span> out;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        bool ia = inside(a, xs[i]), ib = inside(b, xs[i]);
        bool in = false;
        switch (mode) {
            case RGN_AND:
                in = ia && ib;
                break;
            case RGN_OR:
                in = ia || ib;
                break;
            case RGN_XOR:
                in = ia != ib;
                break;
            case RGN_DIFF:
                in = ia && !ib;
                break;
            default:
                in = ia;
                break;
        }
        if (!in) continue;
        if (!out.empty() && out.back().x1 == xs[i])
            out.back().x1 = xs[i + 1];
        else
            out.push_back({xs[i], xs[i + 1]});
    }
    return out;
}

// Whether rectangle `outer` holds all of `inner`.
bool Holds(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

}  // namespace

Region Region::Combine(const Region& a, const Region& b, int mode) {
    if (mode == RGN_COPY) return a;
    // An empty side, or a rectangle holding the other side whole, gives one of the two as it
    // is: a window's update region taking a rectangle it already holds, or the client area
    // cut to a part of it, needs no bands split and joined again.
    if (b.Empty()) return mode == RGN_AND ? Region() : a;
    if (a.Empty()) return mode == RGN_OR || mode == RGN_XOR ? b : Region();
    const bool aRect = a.Complexity() == SIMPLEREGION, bRect = b.Complexity() == SIMPLEREGION;
    if (mode == RGN_AND) {
        if (aRect && bRect) {
            const Band &p = a.bands_[0], &q = b.bands_[0];
            return Region(RECT{std::max(p.spans[0].x0, q.spans[0].x0), std::max(p.top, q.top),
                               std::min(p.spans[0].x1, q.spans[0].x1),
                               std::min(p.bottom, q.bottom)});
        }
        if (aRect && Holds(a.Box(), b.Box())) return b;
        if (bRect && Holds(b.Box(), a.Box())) return a;
    } else if (mode == RGN_OR) {
        if (aRect && Holds(a.Box(), b.Box())) return a;
        if (bRect && Holds(b.Box(), a.Box())) return b;
    } else if (mode == RGN_DIFF) {
        const RECT p = a.Box(), q = b.Box();
        if (q.right <= p.left || p.right <= q.left || q.bottom <= p.top || p.bottom <= q.top)
            return a;
        if (bRect && Holds(q, p)) return Region();
    }
    std::vector<int> ys;
    for (const Band& x : a.bands_) ys.insert(ys.end(), {x.top, x.bottom});
    for (const Band& x : b.bands_) ys.insert(ys.end(), {x.top, x.bottom});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    Region out;
    static const std::vector<Span> none;
    size_t ia = 0, ib = 0;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        int y0 = ys[i], y1 = ys[i + 1];
        while (ia < a.bands_.size() && a.bands_[ia].bottom <= y0) ++ia;
        while (ib < b.bands_.size() && b.bands_[ib].bottom <= y0) ++ib;
        const std::vector<Span>& sa =
            (ia < a.bands_.size() && a.bands_[ia].top <= y0) ? a.bands_[ia].spans : none;
        const std::vector<Span>& sb =
            (ib < b.bands_.size() && b.bands_[ib].top <= y0) ? b.bands_[ib].spans : none;
        if (sa.empty() && sb.empty()) continue;
        std::vector<Span> spans = CombineSpans(sa, sb, mode);
        if (!spans.empty()) out.bands_.push_back({y0, y1, std::move(spans)});
    }
    out.Coalesce();
    return out;
}

// ---- Shapes -------------------------------------------------------------------------------

Region EllipseRegion(int left, int top, int right, int bottom, int lo, int hi) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    int y0 = std::max(top, lo), y1 = std::min(bottom, hi);
    std::vector<std::vector<Span>> rows(static_cast<size_t>(std::max(0, y1 - y0)));
    double a = (static_cast<double>(right) - left) / 2.0,
           b = (static_cast<double>(bottom) - top) / 2.0;
    if (a <= 0 || b <= 0) return Region();
    double cx = (static_cast<double>(left) + right) / 2.0,
           cy = (static_cast<double>(top) + bottom) / 2.0;
    for (int y = y0; y < y1; ++y) {
        double dy = (y + 0.5 - cy) / b;
        double t = 1.0 - dy * dy;
        if (t < 0) continue;
        double half = a * std::sqrt(t);
        int x0 = static_cast<int>(std::ceil(cx - half - 0.5));
        int x1 = static_cast<int>(std::floor(cx + half - 0.5)) + 1;
        x0 = std::max(x0, left);
        x1 = std::min(x1, right);
        if (x0 < x1) rows[y - y0].push_back({x0, x1});
    }
    return Region::FromRowSpans(y0, rows);
}

Region RoundRectRegion(int left, int top, int right, int bottom, int ew, int eh, int lo, int hi) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    int y0 = std::max(top, lo), y1 = std::min(bottom, hi);
    std::vector<std::vector<Span>> rows(static_cast<size_t>(std::max(0, y1 - y0)));
    long long wmax = static_cast<long long>(right) - left,
              hmax = static_cast<long long>(bottom) - top;
    double a = std::min<long long>(std::llabs(ew), wmax) / 2.0,
           b = std::min<long long>(std::llabs(eh), hmax) / 2.0;
    for (int y = y0; y < y1; ++y) {
        int x0 = left, x1 = right;
        double yc = y + 0.5;
        double cy = -1;
        if (b > 0 && yc < top + b)
            cy = top + b;
        else if (b > 0 && yc > bottom - b)
            cy = bottom - b;
        if (cy >= 0 && a > 0) {
            double dy = (yc - cy) / b;
            double t = 1.0 - dy * dy;
            if (t < 0) continue;
            double half = a * std::sqrt(t);
            x0 = static_cast<int>(std::ceil(left + a - half - 0.5));
            x1 = static_cast<int>(std::floor(right - a + half - 0.5)) + 1;
            x0 = std::max(x0, left);
            x1 = std::min(x1, right);
        }
        if (x0 < x1) rows[y - y0].push_back({x0, x1});
    }
    return Region::FromRowSpans(y0, rows);
}

namespace {

// A polygon edge from its upper end (x0, y0) down to (x1, y1); dir is +1 when the outline runs
// downwards along it, -1 when upwards.
struct PolyEdge {
    double x0, y0, x1, y1;
    int dir;
};

// Where an edge crosses a row's centre line, in the order crossings are taken: by x, then by
// direction (the order of the pair (x, dir)).
struct Crossing {
    double x;
    int dir;
    std::uint32_t edge;
    int pixel;  // PixelAtOrRight(x)
};

bool Before(const Crossing& a, const Crossing& b) {
    return a.x < b.x || (a.x == b.x && a.dir < b.dir);
}

// The first pixel whose centre lies at or right of x (kept within +-2^30).
int PixelAtOrRight(double x) {
    constexpr double kLimit = 1 << 30;
    return static_cast<int>(std::clamp(std::ceil(x - 0.5), -kLimit, kLimit));
}

// Sorts crossings given in the order of the row above: few of them move from one row to the
// next, so an insertion sort mostly finishes in one pass. Outlines whose edges cross a lot
// (a noisy chart area) would make it quadratic: past a budget of moves the rest is sorted
// outright.
void SortCrossings(std::vector<Crossing>& xs) {
    const std::size_t budget = 4 * xs.size() + 64;
    std::size_t moves = 0;
    for (std::size_t i = 1; i < xs.size(); ++i) {
        if (!Before(xs[i], xs[i - 1])) continue;
        const Crossing c = xs[i];
        std::size_t j = i;
        while (j > 0 && Before(c, xs[j - 1]) && moves <= budget) {
            xs[j] = xs[j - 1];
            --j;
            ++moves;
        }
        xs[j] = c;
        if (moves > budget) {
            std::sort(xs.begin(), xs.end(), Before);
            return;
        }
    }
}

}  // namespace

void PolygonRowSpans(const std::vector<std::pair<double, double>>& pts,
                     const std::vector<int>& counts, int fillMode, int lo, int hi,
                     const std::function<void(int y, const std::vector<Span>& spans)>& emit) {
    // The edge table: every edge that is not horizontal, by its top. An edge with a coordinate
    // that is not a number (or infinite) has no place on any row and is left out.
    std::vector<PolyEdge> edges;
    size_t start = 0;
    for (int c : counts) {
        for (int i = 0; i < c; ++i) {
            auto p = pts[start + i];
            auto q = pts[start + (i + 1) % c];
            if (!std::isfinite(p.first) || !std::isfinite(p.second) || !std::isfinite(q.first) ||
                !std::isfinite(q.second) || p.second == q.second)
                continue;
            if (p.second < q.second)
                edges.push_back({p.first, p.second, q.first, q.second, 1});
            else
                edges.push_back({q.first, q.second, p.first, p.second, -1});
        }
        start += c;
    }
    if (edges.empty()) return;
    std::sort(edges.begin(), edges.end(),
              [](const PolyEdge& a, const PolyEdge& b) { return a.y0 < b.y0; });
    double ymax = edges.front().y1;
    for (const PolyEdge& e : edges) ymax = std::max(ymax, e.y1);
    const int top = static_cast<int>(
        std::clamp(std::floor(edges.front().y0), static_cast<double>(lo), static_cast<double>(hi)));
    const int bottom = static_cast<int>(
        std::clamp(std::ceil(ymax) + 1, static_cast<double>(lo), static_cast<double>(hi)));

    // A row holds the edges with y0 <= centre < y1: an edge enters at the first row whose centre
    // reaches its top and leaves at the first whose centre reaches its bottom. The active list
    // keeps the order of the last row's crossings, so that the next row's sort has little to do.
    std::vector<std::uint32_t> active;
    std::vector<Crossing> xs;
    std::vector<int> tally;
    std::vector<Span> row;
    std::size_t next = 0;
    auto add = [&row](int x0, int x1) {
        if (x0 >= x1) return;
        if (!row.empty() && row.back().x1 >= x0)
            row.back().x1 = std::max(row.back().x1, x1);
        else
            row.push_back({x0, x1});
    };
    for (int y = top; y < bottom; ++y) {
        const double yc = y + 0.5;
        std::size_t kept = 0;
        for (std::uint32_t a : active)
            if (yc < edges[a].y1) active[kept++] = a;
        active.resize(kept);
        for (; next < edges.size() && edges[next].y0 <= yc; ++next)
            if (yc < edges[next].y1) active.push_back(static_cast<std::uint32_t>(next));
        if (active.empty()) {
            if (next == edges.size()) break;
            // Nothing until the next edge's top: go to the row just above it.
            const double ahead = std::floor(edges[next].y0 - 0.5) - 1;
            if (ahead > y + 1) y = static_cast<int>(std::min<double>(ahead, bottom)) - 1;
            continue;
        }
        xs.resize(active.size());
        int left = 0, right = 0;
        for (std::size_t i = 0; i < active.size(); ++i) {
            const PolyEdge& e = edges[active[i]];
            // A vertical edge (a chart's columns are mostly such) is at x0: the quotient below
            // is 0 there, so this is the same value without the division.
            double x = e.x0 == e.x1 ? e.x0 : e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
            if (std::isnan(x)) x = HUGE_VAL;  // an overflow: keeps the order total
            const int px = PixelAtOrRight(x);
            xs[i] = {x, e.dir, active[i], px};
            left = i == 0 ? px : std::min(left, px);
            right = i == 0 ? px : std::max(right, px);
        }
        row.clear();
        // A pixel is inside when the crossings at or left of its centre wind around it (add up
        // to other than 0) or, alternating, are odd in number; ties among crossings at one x
        // leave that unchanged. Where the crossings are many against the row's width in pixels
        // (a noisy chart area has thousands in a few hundred pixels) they are tallied per pixel
        // instead of sorted.
        const long long width = static_cast<long long>(right) - left;
        if (xs.size() > 16 && width <= 8 * static_cast<long long>(xs.size())) {
            tally.assign(static_cast<std::size_t>(width) + 1, 0);
            for (const Crossing& c : xs) tally[c.pixel - left] += c.dir;
            int winding = 0, crossed = 0, from = 0;
            bool inside = false;
            for (int p = 0; p <= width; ++p) {
                winding += tally[p];
                crossed += tally[p] & 1;  // each crossing adds +-1: the parity of the count
                const bool in = fillMode == WINDING ? winding != 0 : (crossed & 1) != 0;
                if (in && !inside) from = p;
                if (!in && inside) add(left + from, left + p);
                inside = in;
            }
        } else {
            SortCrossings(xs);
            for (std::size_t i = 0; i < xs.size(); ++i) active[i] = xs[i].edge;
            if (fillMode == WINDING) {
                int winding = 0;
                int start = 0;
                for (const Crossing& c : xs) {
                    int before = winding;
                    winding += c.dir;
                    if (before == 0 && winding != 0)
                        start = c.pixel;
                    else if (before != 0 && winding == 0)
                        add(start, c.pixel);
                }
            } else {
                for (size_t i = 0; i + 1 < xs.size(); i += 2) add(xs[i].pixel, xs[i + 1].pixel);
            }
        }
        if (!row.empty()) emit(y, row);
    }
}

Region PolygonRegion(const std::vector<std::pair<double, double>>& pts,
                     const std::vector<int>& counts, int fillMode, int lo, int hi) {
    if (pts.empty()) return Region();
    int top = hi;
    std::vector<std::vector<Span>> rows;
    PolygonRowSpans(pts, counts, fillMode, lo, hi, [&](int y, const std::vector<Span>& spans) {
        if (rows.empty()) top = y;
        rows.resize(static_cast<size_t>(y - top) + 1);
        rows.back() = spans;
    });
    return Region::FromRowSpans(top, rows);
}

}  // namespace tarvex::gfx

// ---- Region calls -------------------------------------------------------------------------

using namespace tarvex::gfx;

namespace {

RegionObject* R(HRGN h) { return LookupAs<RegionObject>(h, Kind::Region); }

HRGN MakeRegion(Region rgn) {
    auto* o = new RegionObject;
    o->rgn = std::move(rgn);
    Register(o);
    return reinterpret_cast<HRGN>(static_cast<GdiObject*>(o));
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    return MakeRegion(Region(RECT{left, top, right, bottom}));
}

HRGN CreateRectRgnIndirect(const RECT* r) {
    return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
    return MakeRegion(RoundRectRegion(left, top, right, bottom, width, height));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    return MakeRegion(EllipseRegion(left, top, right, bottom));
}

HRGN CreateEllipticRgnIndirect(const RECT* r) {
    return r ? CreateEllipticRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    if (!points || count < 0) return nullptr;
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < count; ++i) pts.push_back({double(points[i].x), double(points[i].y)});
    return MakeRegion(count >= 3 ? PolygonRegion(pts, {count}, fillMode) : Region());
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
    RegionObject* d = R(dst);
    RegionObject* ra = R(a);
    if (!d || !ra || mode < RGN_AND || mode > RGN_COPY) return ERROR;
    if (mode == RGN_COPY) {
        d->rgn = ra->rgn;
    } else {
        RegionObject* rb = R(b);
        if (!rb) return ERROR;
        d->rgn = Region::Combine(ra->rgn, rb->rgn, mode);
    }
    return d->rgn.Complexity();
}

BOOL SetRectRgn(HRGN h, int left, int top, int right, int bottom) {
    RegionObject* r = R(h);
    if (!r) return FALSE;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    r->rgn = Region(RECT{left, top, right, bottom});
    return TRUE;
}

int OffsetRgn(HRGN h, int dx, int dy) {
    RegionObject* r = R(h);
    if (!r) return ERROR;
    r->rgn.Offset(dx, dy);
    return r->rgn.Complexity();
}

int GetRgnBox(HRGN h, LPRECT box) {
    RegionObject* r = R(h);
    if (!r || !box) return ERROR;
    *box = r->rgn.Box();
    return r->rgn.Complexity();
}

BOOL EqualRgn(HRGN a, HRGN b) {
    RegionObject *ra = R(a), *rb = R(b);
    if (!ra || !rb) return ERROR;
    return ra->rgn == rb->rgn ? TRUE : FALSE;
}

BOOL PtInRegion(HRGN h, int x, int y) {
    RegionObject* r = R(h);
    return r && r->rgn.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN h, const RECT* rect) {
    RegionObject* r = R(h);
    if (!r || !rect) return FALSE;
    RECT n = *rect;
    if (n.left > n.right) std::swap(n.left, n.right);
    if (n.top > n.bottom) std::swap(n.top, n.bottom);
    return r->rgn.Intersects(n) ? TRUE : FALSE;
}

DWORD GetRegionData(HRGN h, DWORD size, void* data) {
    RegionObject* r = R(h);
    if (!r) return 0;
    std::vector<RECT> rects = r->rgn.Rects();
    DWORD need = static_cast<DWORD>(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    if (!data) return need;
    if (size < need) return 0;
    RGNDATAHEADER head{sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(rects.size()),
                       static_cast<DWORD>(rects.size() * sizeof(RECT)), r->rgn.Box()};
    std::memcpy(data, &head, sizeof head);
    if (!rects.empty())
        std::memcpy(static_cast<char*>(data) + sizeof head, rects.data(),
                    rects.size() * sizeof(RECT));
    return need;
}
