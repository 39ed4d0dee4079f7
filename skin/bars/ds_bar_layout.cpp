#include "skin/bars/ds_bar_layout.h"

#include <algorithm>
#include <cstdlib>

#include "platform/messages.h"

namespace skin::bars {

namespace {

bool Contains(const CRect& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool IsRealBar(const DockRowModel& model, int index) {
    return model.Kind(index) == RowEntry::kBar && model.Visible(index);
}

}  // namespace

DWORD CalcEdgeBits(UINT dockBarId, bool firstInRow) {
    if (!IsDockedId(dockBarId)) return 0;
    DWORD bits = 0;
    const bool horz = IsHorzDockId(dockBarId);
    // One edge between two neighbours: the later bar carries it.
    if (!firstInRow) bits |= horz ? DSCBS_EDGELEFT : DSCBS_EDGETOP;
    switch (dockBarId) {
        case kDockBarTop:
            bits |= DSCBS_EDGEBOTTOM;
            break;
        case kDockBarBottom:
            bits |= DSCBS_EDGETOP;
            break;
        case kDockBarLeft:
            bits |= DSCBS_EDGERIGHT;
            break;
        case kDockBarRight:
            bits |= DSCBS_EDGELEFT;
            break;
        default:
            break;
    }
    return bits;
}

bool GetEdgeRect(DWORD style, int cxEdge, UINT dockBarId, const CRect& window, UINT hitCode,
                 CRect* out) {
    if (!(style & DSCBS_SHOWEDGES)) {
        *out = CRect();
        return true;
    }
    const bool horz = IsHorzDockId(dockBarId);
    const bool vert = IsVertDockId(dockBarId);
    CRect r = window;
    switch (hitCode) {
        case kHitLeft:
            if (!(style & DSCBS_EDGELEFT)) return false;
            r.right = r.left + cxEdge;
            if (horz) r.top += cxEdge, r.bottom -= cxEdge;
            break;
        case kHitRight:
            if (!(style & DSCBS_EDGERIGHT)) return false;
            r.left = r.right - cxEdge;
            if (horz) r.top += cxEdge, r.bottom -= cxEdge;
            break;
        case kHitTop:
            if (!(style & DSCBS_EDGETOP)) return false;
            r.bottom = r.top + cxEdge;
            if (vert) r.left += cxEdge, r.right -= cxEdge;
            break;
        case kHitBottom:
            if (!(style & DSCBS_EDGEBOTTOM)) return false;
            r.top = r.bottom - cxEdge;
            if (vert) r.left += cxEdge, r.right -= cxEdge;
            break;
        default:
            break;
    }
    *out = r;
    return true;
}

UINT EdgeHitTest(DWORD style, int cxEdge, UINT dockBarId, const CRect& window, POINT point) {
    if (!IsDockedId(dockBarId)) return HTCLIENT;
    for (UINT code : {kHitLeft, kHitTop, kHitRight, kHitBottom}) {
        CRect edge;
        if (GetEdgeRect(style, cxEdge, dockBarId, window, code, &edge) && Contains(edge, point))
            return code;
    }
    return HTCLIENT;
}

CRect NcCalcClientRect(DWORD style, int cxEdge, const CRect& rect) {
    CRect r = rect;
    if (!(style & DSCBS_SHOWEDGES)) return r;
    if (style & DSCBS_EDGELEFT) r.left += cxEdge;
    if (style & DSCBS_EDGETOP) r.top += cxEdge;
    if (style & DSCBS_EDGERIGHT) r.right -= cxEdge;
    if (style & DSCBS_EDGEBOTTOM) r.bottom -= cxEdge;
    return r;
}

RowInfo GetRowInfo(const DockRowModel& model, int index) {
    RowInfo row;
    const int count = model.Count();
    if (index < 0 || index >= count || model.Kind(index) == RowEntry::kEmpty) return row;
    row.first = index;
    while (row.first > 0 && model.Kind(row.first - 1) != RowEntry::kEmpty) --row.first;
    row.last = index;
    while (row.last + 1 < count && model.Kind(row.last + 1) != RowEntry::kEmpty) ++row.last;
    return row;
}

std::vector<int> GetRowSizingBars(const DockRowModel& model, const RowInfo& row) {
    std::vector<int> bars;
    for (int i = row.first; i <= row.last && i < model.Count(); ++i)
        if (IsRealBar(model, i) && model.Sizable(i)) bars.push_back(i);
    return bars;
}

bool NegotiateSpace(DockRowModel& model, int self, int total) {
    const RowInfo row = GetRowInfo(model, self);
    if (row.last < row.first) return false;
    int minTotal = 0, actual = 0, available = total;
    std::vector<int> sizable;
    for (int i = row.first; i <= row.last && i < model.Count(); ++i) {
        if (!IsRealBar(model, i)) continue;
        const bool isSizable = model.Sizable(i);
        minTotal += isSizable ? model.MinLength(i) : model.Length(i);
        if (minTotal > total) {
            if (i < self) {
                // The row breaks after the bar that overflows; the layout runs again.
                model.InsertEmpty(i + 1);
                return false;
            }
            if (i == self) {
                model.SetLength(self, model.MinLength(self));
                return true;
            }
            model.InsertEmpty(i);
            break;
        }
        if (isSizable) {
            actual += model.Length(i);
            sizable.push_back(i);
        } else {
            available -= model.Length(i);
        }
    }
    int delta = available - actual;
    if (sizable.size() == 1) {
        if (delta != 0) {
            model.SetKeepSize(sizable[0], false);
            model.SetLength(sizable[0], model.Length(sizable[0]) + delta);
        }
        return true;
    }
    // Only lengths are shared: across the row every bar keeps its own width, so a bar shown
    // beside a wider one, or after it, is never left at the other's width.
    while (delta != 0) {
        const int step = delta < 0 ? -1 : 1;
        bool changed = false;
        for (int i : sizable) {
            if (delta == 0) break;
            if (delta < 0 && model.Length(i) <= model.MinLength(i)) continue;
            if (model.KeepSize(i)) continue;
            model.SetLength(i, model.Length(i) + step);
            delta -= step;
            changed = true;
        }
        if (!changed) break;
    }
    for (int i : sizable) model.SetKeepSize(i, false);
    return true;
}

bool AlignControlBars(DockRowModel& model, int self) {
    const RowInfo row = GetRowInfo(model, self);
    bool moved = false;
    int pos = 0;
    for (int i = row.first; i <= row.last && i < model.Count(); ++i) {
        if (!IsRealBar(model, i)) continue;
        const CRect window = model.Rect(i);
        CRect rect = window;
        const bool horz = model.Horizontal();
        if (model.Sizable(i)) {
            const int length = model.Length(i), width = model.Width(i);
            rect.right = rect.left + (horz ? length : width);
            rect.bottom = rect.top + (horz ? width : length);
        }
        const int leading = horz ? rect.left : rect.top;
        if (model.KeepPosition(i)) {
            if (rect != window) {
                model.Move(i, rect);
                moved = true;
            }
            pos = leading;
            continue;
        }
        if (leading != pos) {
            if (horz)
                rect.OffsetRect(pos - leading, 0);
            else
                rect.OffsetRect(0, pos - leading);
            model.Move(i, rect);
            moved = true;
        }
        pos += horz ? rect.Width() : rect.Height();
    }
    return moved;
}

void SideTrackRange(const std::vector<TrackLength>& bars, int self, bool trailingEdge, int pos,
                    int* posMin, int* posMax) {
    *posMin = *posMax = pos;
    const int count = static_cast<int>(bars.size());
    if (self < 0 || self >= count) return;
    const int edge = self + (trailingEdge ? 1 : 0);
    // An edge at an end of the row has bars on one side only: it cannot move.
    if (edge <= 0 || edge >= count) return;
    for (int k = 0; k < count; ++k) {
        const int spare = bars[k].length - bars[k].minLength;
        if (k < edge)
            *posMin -= spare;
        else
            *posMax += spare;
    }
}

bool ApplySideDelta(std::vector<TrackLength>& bars, int self, bool trailingEdge, int delta) {
    const int count = static_cast<int>(bars.size());
    if (delta == 0 || self < 0 || self >= count) return false;
    // An edge at an end of the row has no bars beyond it to trade length with.
    const int edge = self + (trailingEdge ? 1 : 0);
    if (edge <= 0 || edge >= count) return false;
    int growing = self;
    bool before = !trailingEdge;  // the shrinking bars lie before the growing one
    if (!trailingEdge && delta > 0) growing = self - 1;
    if (trailingEdge && delta < 0) growing = self + 1;
    if (growing != self) before = !before;
    if (growing < 0 || growing >= count) return false;
    const int amount = std::abs(delta);
    bars[growing].length += amount;
    int left = amount;
    for (int j = before ? growing - 1 : growing + 1; left > 0 && j >= 0 && j < count;
         j += before ? -1 : 1) {
        const int give = std::clamp(bars[j].length - bars[j].minLength, 0, left);
        bars[j].length -= give;
        left -= give;
    }
    return true;
}

void WidthTrackRange(const std::vector<TrackWidth>& bars, int self, bool trailingEdge, int pos,
                     int* posMin, int* posMax) {
    *posMin = *posMax = pos;
    if (self < 0 || self >= static_cast<int>(bars.size())) return;
    int smallest = bars[self].minWidth, largest = bars[self].maxWidth;
    for (const TrackWidth& b : bars) {
        smallest = std::max(smallest, b.minWidth);
        largest = std::min(largest, b.maxWidth);
    }
    const int shrink = bars[self].width - smallest;
    const int grow = largest - bars[self].width;
    if (!trailingEdge) {
        *posMin -= grow;
        *posMax += shrink;
    } else {
        *posMin -= shrink;
        *posMax += grow;
    }
}

}  // namespace skin::bars
