// The geometry of the skinned control bars, kept apart from the windows so that each rule can be
// checked on its own: which sizing edges a bar has and where they lie, how a dock row shares its
// length between its sizable bars, how a row is packed edge to edge, and how an edge drag moves
// the lengths of a row.
//
// A dock bar's list holds rows of entries separated by empty slots; an entry below 0x10000 is a
// placeholder (the id of a bar that floated and will come back), not a bar. The row algorithms
// walk that list through `DockRowModel`, so the real dock bar and a plain table in the tests go
// through the same code. They walk by index and read the count again after every insertion: a
// split inserts an empty slot into the list being walked.
#pragma once

#include <vector>

#include "platform/geometry.h"
#include "platform/win_types.h"

namespace skin::bars {

// Sizing style bits of a skinned control bar.
constexpr DWORD DSCBS_EDGELEFT = 0x1;
constexpr DWORD DSCBS_EDGERIGHT = 0x2;
constexpr DWORD DSCBS_EDGETOP = 0x4;
constexpr DWORD DSCBS_EDGEBOTTOM = 0x8;
constexpr DWORD DSCBS_EDGEALL = 0xF;
constexpr DWORD DSCBS_CALCEDGES = 0x10;
constexpr DWORD DSCBS_SHOWEDGES = 0x20;
constexpr DWORD DSCBS_OWNMINIFRAME = 0x40;
constexpr DWORD DSCBS_MINIFRAMECAPTION = 0x80;
constexpr DWORD DSCBS_GRIPPER = 0x100;
constexpr DWORD DSCBS_NODRAG = 0x400;
constexpr DWORD DSCBS_KEEPPOSITION = 0x800;
constexpr DWORD DSCBS_MINSIZE = 0x1000;
constexpr DWORD DSCBS_MAXSIZE = 0x2000;
constexpr DWORD DSCBS_SIZECHILD = 0x4000;
constexpr DWORD DSCBS_NOTABS = 0x20000;

// The dock bars' control ids, by side.
constexpr UINT kDockBarTop = 0xE81B;
constexpr UINT kDockBarLeft = 0xE81C;
constexpr UINT kDockBarRight = 0xE81D;
constexpr UINT kDockBarBottom = 0xE81E;

// Hit-test codes of the edges and corners.
constexpr UINT kHitLeft = 10, kHitRight = 11, kHitTop = 12, kHitTopLeft = 13, kHitTopRight = 14,
               kHitBottom = 15, kHitBottomLeft = 16, kHitBottomRight = 17;

inline bool IsDockedId(UINT id) { return id >= kDockBarTop && id <= kDockBarBottom; }
inline bool IsHorzDockId(UINT id) { return id == kDockBarTop || id == kDockBarBottom; }
inline bool IsVertDockId(UINT id) { return id == kDockBarLeft || id == kDockBarRight; }

// The edge bits of a bar docked in `dockBarId` (the four bits only): the leading edge when it is
// not the first sizable bar of its row, and the edge facing the frame's centre. None floating.
DWORD CalcEdgeBits(UINT dockBarId, bool firstInRow);

// The rectangle of edge `hitCode` of a bar with `style` whose window is `window` (screen):
// without DSCBS_SHOWEDGES an empty rectangle and true; a missing edge bit gives false; a code
// that is not an edge gives the whole window.
bool GetEdgeRect(DWORD style, int cxEdge, UINT dockBarId, const CRect& window, UINT hitCode,
                 CRect* out);
// The edge under `point` (screen), tried left, top, right, bottom; HTCLIENT when none or when
// the bar is not docked.
UINT EdgeHitTest(DWORD style, int cxEdge, UINT dockBarId, const CRect& window, POINT point);
// The client rectangle a bar with `style` keeps of `rect`: with DSCBS_SHOWEDGES less cxEdge on
// each side whose edge bit is set.
CRect NcCalcClientRect(DWORD style, int cxEdge, const CRect& rect);

// ---- Rows of a dock bar
// --------------------------------------------------------------------------

enum class RowEntry { kEmpty, kPlaceholder, kBar };

// The list of one dock bar as the row algorithms see it. Lengths run along the row (width in a
// horizontal dock bar, height in a vertical one); widths across it.
class DockRowModel {
public:
    virtual ~DockRowModel() = default;
    // Whether the dock bar lays its rows out left to right (top or bottom side).
    virtual bool Horizontal() const = 0;
    virtual int Count() const = 0;
    virtual RowEntry Kind(int index) const = 0;
    virtual bool Visible(int index) const = 0;
    // A skinned control bar: it has minimum and current lengths the row shares.
    virtual bool Sizable(int index) const = 0;
    // A sizable bar's length and width in its orientation's size; another bar's window length.
    virtual int Length(int index) const = 0;
    virtual void SetLength(int index, int length) = 0;
    virtual int Width(int index) const = 0;
    virtual int MinLength(int index) const = 0;
    virtual bool KeepSize(int index) const = 0;
    virtual void SetKeepSize(int index, bool keep) = 0;
    virtual bool KeepPosition(int index) const = 0;
    // The bar's window rectangle relative to the dock bar; a sizable bar's with its own
    // orientation's size.
    virtual CRect Rect(int index) const = 0;
    virtual void Move(int index, const CRect& rect) = 0;
    // Inserts an empty slot before `index` (at the end when index == Count()).
    virtual void InsertEmpty(int index) = 0;
};

struct RowInfo {
    int first = -1, last = -2;  // the row's first and last index; an empty row has last < first
};
// The row holding `index`: from after the preceding empty slot to before the next one.
RowInfo GetRowInfo(const DockRowModel& model, int index);
// The indexes of the row's real, visible, sizable bars in row order.
std::vector<int> GetRowSizingBars(const DockRowModel& model, const RowInfo& row);

// Shares `total` between the bars of the row of `self` (the bar asking): lengths only, each bar
// keeps its own width. False when the row was split before `self` (the caller's layout runs
// again on the new rows).
bool NegotiateSpace(DockRowModel& model, int self, int total);
// Packs the row of `self` edge to edge from 0; bars with DSCBS_KEEPPOSITION keep their place.
// True when a bar moved.
bool AlignControlBars(DockRowModel& model, int self);

// ---- Edge drags
// ----------------------------------------------------------------------------------

struct TrackLength {
    int length;
    int minLength;
};
// The range of a side drag (an edge across the row) of the bar at `self` in `bars`: both ends
// start at `pos`; the bars before the edge lower the minimum by their spare length, the others
// raise the maximum. A bottom or right edge lies after the bar.
void SideTrackRange(const std::vector<TrackLength>& bars, int self, bool trailingEdge, int pos,
                    int* posMin, int* posMax);
// Moves the edge by `delta`: the bar on the growing side grows by |delta|, the bars beyond the
// edge give up length one after the other down to their minimums. An edge at the row's end (the
// leading edge of the first bar, the trailing edge of the last) has no neighbour to trade with:
// nothing changes and the result is false.
bool ApplySideDelta(std::vector<TrackLength>& bars, int self, bool trailingEdge, int delta);

struct TrackWidth {
    int width;
    int minWidth;
    int maxWidth;
};
// The range of a width drag (an edge along the row): the row may become as narrow as its widest
// minimum and as wide as its narrowest maximum; `self` is the dragged bar's index in `bars`.
// A top or left edge grows towards smaller coordinates.
void WidthTrackRange(const std::vector<TrackWidth>& bars, int self, bool trailingEdge, int pos,
                     int* posMin, int* posMax);

}  // namespace skin::bars
