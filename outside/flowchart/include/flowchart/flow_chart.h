// The flow-chart control's model: a chart of boxes and arrows with groups, a selection, a
// document area, zoom and scroll, and a store of numbered settings per item. The window classes
// "FlowChart" and "Overview" (flow_chart_window.h) draw and edit it; the automation objects
// (flow_chart_dispatch.h) call the same members by id.
//
// Coordinates: document units are pixels at zoom 100. A client point is
// (doc - scroll) * zoom / 100, rounded to the nearest pixel. Item ids (`Box::Id`, `Arrow::Id`)
// are the caller's numbers (0 until set); every item also has a serial of its own, unique for the
// chart's life, by which automation objects find it again (a deleted item answers an error).
//
// One thread: the window's. Nothing is locked.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi.h"
#include "platform/image_codecs.h"
#include "platform/ole_variant.h"

namespace flowchart {

// A font as the chart's font objects hold it: size in points.
struct ChartFont {
    std::string name = "Tahoma";
    double size = 8.0;
    int weight = 400;
    int charset = 1;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool operator==(const ChartFont&) const = default;
};

// Numbered settings that the control stores and reads back: (id, index) -> value; index 0 for a
// plain setting, the index argument for an indexed one.
class Settings {
public:
    void Put(int id, int index, const COleVariant& value) { values_[{id, index}] = value; }
    // The stored value, or `fallback` when none was set.
    COleVariant Get(int id, int index = 0, COleVariant fallback = COleVariant()) const;
    bool Has(int id, int index = 0) const { return values_.count({id, index}) != 0; }
    LONG Long(int id, int index, LONG fallback) const;
    const std::map<std::pair<int, int>, COleVariant>& All() const { return values_; }
    void Clear() { values_.clear(); }

private:
    std::map<std::pair<int, int>, COleVariant> values_;
};

class Arrow;
class Group;
class LaneTable;  // lane_table.h

// Where a box's picture came from, so a saved chart names it again (never a file path: pictures
// from files are given by the console at each load).
struct PictureSource {
    std::string module;  // a module name for the platform loader ("ardd.dll"); empty for a file
    std::string name;    // the resource name, or the file path
};

class Box {
public:
    std::uint64_t serial = 0;
    LONG id = 0;
    std::string key;
    std::string text;
    RECT bounds{0, 0, 0, 0};
    bool locked = false;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF fillColour = RGB(255, 255, 255);
    bool ownFont = false;
    ChartFont font;
    std::intptr_t userData = 0;
    Settings settings;
    PictureSource pictureSource;
    std::shared_ptr<tarvex::Image> picture;
    Group* group = nullptr;  // the group this box is master of, if any
    Group* attachedTo = nullptr;

    LONG Width() const { return bounds.right - bounds.left; }
    LONG Height() const { return bounds.bottom - bounds.top; }
    // Display mode (setting 9): 37 text only, anything else picture with the text below.
    bool TextOnly() const;
    bool PictureShown() const;  // setting 52, on unless set to 0
};

// Segment styles (`Style`) and heads (`ArrowHead`).
constexpr int kArrowStylePolyline = 1;
constexpr int kArrowStyleCurve = 3;
constexpr int kArrowHeadNone = 0;
constexpr int kArrowHeadTriangle = 2;

class Arrow {
public:
    std::uint64_t serial = 0;
    LONG id = 0;
    COleVariant tag;
    std::intptr_t userData = 0;
    Box* origin = nullptr;
    Box* destination = nullptr;
    std::vector<POINT> points;  // document units, the first at the origin, the last at the end
    int penWidth = 1;
    COLORREF colour = RGB(0, 0, 0);
    int penStyle = PS_SOLID;
    int style = kArrowStylePolyline;
    int head = kArrowHeadTriangle;
    std::string text;
    COLORREF textColour = RGB(0, 0, 0);
    bool locked = false;
    bool ownFont = false;
    ChartFont font;
    Settings settings;
    Group* attachedTo = nullptr;

    // The box of the points, widened by the pen.
    RECT Bounds() const;
};

// A group: items attached to a master box follow it when it moves.
class Group {
public:
    std::uint64_t serial = 0;
    Box* master = nullptr;
    std::vector<Box*> boxes;
    std::vector<Arrow*> arrows;
    Settings settings;
};

// An item of a selection or a deletion: a box or an arrow.
struct ItemRef {
    Box* box = nullptr;
    Arrow* arrow = nullptr;
    explicit operator bool() const { return box != nullptr || arrow != nullptr; }
    bool operator==(const ItemRef&) const = default;
};

class FlowChart {
public:
    FlowChart();
    ~FlowChart();
    FlowChart(const FlowChart&) = delete;
    FlowChart& operator=(const FlowChart&) = delete;

    // ---- items ----
    // A new box (document units) at the top of the z-order; width and height below 1 become 1.
    Box* AddBox(LONG left, LONG top, LONG width, LONG height);
    // A new arrow between two boxes of this chart, routed straight; null for a box of another
    // chart or none.
    Arrow* AddArrow(Box* origin, Box* destination);
    // The first box / arrow (in creation order) with that id; null when none.
    Box* FindBox(LONG id) const;
    Arrow* FindArrow(LONG id) const;
    Box* BoxBySerial(std::uint64_t serial) const;
    Arrow* ArrowBySerial(std::uint64_t serial) const;
    Group* GroupBySerial(std::uint64_t serial) const;
    // Removes a box (with its arrows and any group it masters) or an arrow. False when it is not
    // this chart's.
    bool DeleteBox(Box* box);
    bool DeleteArrow(Arrow* arrow);
    void ClearAll();

    const std::vector<std::unique_ptr<Box>>& Boxes() const { return boxes_; }
    const std::vector<std::unique_ptr<Arrow>>& Arrows() const { return arrows_; }
    const std::vector<std::unique_ptr<Group>>& Groups() const { return groups_; }
    std::vector<Arrow*> IncomingArrows(const Box* box) const;
    std::vector<Arrow*> OutgoingArrows(const Box* box) const;
    // Moves a box to the bottom of the z-order (drawn first, hit last).
    void SendToBack(Box* box);

    // Sets a box's bounds (normalised, at least 1 by 1) and re-routes its arrows.
    void SetBounds(Box* box, RECT bounds);
    // Moves boxes (and arrows whose both ends move, or that are selected) by a document offset;
    // items attached to a moved master move with it. Locked items stay.
    void MoveItems(const std::vector<ItemRef>& items, LONG dx, LONG dy);
    // Straight route: the centres' line cut at both boxes' edges (style 3 adds two middle points
    // for a curve).
    void Route(Arrow* arrow);
    void SetOrigin(Arrow* arrow, Box* box);
    void SetDestination(Arrow* arrow, Box* box);

    // ---- groups ----
    // The group mastered by `box`, made when it has none.
    Group* CreateGroup(Box* master);
    // The group whose master box has that id; null when none.
    Group* FindGroup(LONG masterId) const;
    bool Attach(Group* group, ItemRef item);
    bool Detach(Group* group, ItemRef item);

    // ---- selection ----
    const std::vector<ItemRef>& Selection() const { return selection_; }
    std::vector<Box*> SelectedBoxes() const;
    std::vector<Arrow*> SelectedArrows() const;
    bool IsSelected(ItemRef item) const;
    void Select(ItemRef item);  // adds to the selection
    void Deselect(ItemRef item);
    void ClearSelection() {
        selection_.clear();
        Changed();
    }

    // ---- view ----
    // Document area; the right/bottom at least left/top + 1.
    void SetDocExtents(LONG left, LONG top, LONG right, LONG bottom);
    RECT DocExtents() const { return extents_; }
    int Zoom() const { return zoom_; }
    // 10..1000 percent.
    void SetZoom(int percent);
    void ZoomIn() { SetZoom(zoom_ + kZoomStep); }
    void ZoomOut() { SetZoom(zoom_ - kZoomStep); }
    static constexpr int kZoomStep = 10;
    LONG ScrollX() const { return scrollX_; }
    LONG ScrollY() const { return scrollY_; }
    // Kept inside the document area (never before its left/top).
    void SetScroll(LONG x, LONG y);
    // The client size the view rectangle and fitting work with (the window sets it).
    void SetClientSize(int width, int height);
    SIZE ClientSize() const { return client_; }
    POINT DocToClient(POINT doc) const;
    POINT ClientToDoc(POINT client) const;
    // The document rectangle shown in the client area; setting one scrolls to its corner and
    // zooms so it fits.
    RECT ViewRect() const;
    void SetViewRect(RECT doc);
    // Zooms so the whole document area fits the client, scrolled to its corner.
    void FitToWindow();
    // The smallest rectangle holding every box and arrow point; empty when there are none.
    RECT ItemExtents() const;

    // ---- looks ----
    COLORREF backColour = RGB(255, 255, 255);
    COLORREF textColour = RGB(0, 0, 0);
    ChartFont font;
    std::string backgroundPath;  // given by the console; not stored in chart files
    std::shared_ptr<tarvex::Image> backgroundImage;
    int backgroundMode = 0;  // 0 centred, 1 tiled, 2 stretched over the document, 3 top-left
    bool toolTips = false;
    Settings settings;
    // Background tables (lane_table.h), drawn behind the boxes; not stored in chart files.
    std::vector<std::shared_ptr<LaneTable>> tables;

    // ---- hit tests (document units) ----
    // The nearest arrow within `slack` units (arrows are drawn over boxes), else the topmost box
    // under the point (locked ones too); an empty reference when nothing is there.
    ItemRef HitTest(POINT doc, int slack = 3) const;
    // The items whose bounds meet a document rectangle, bottom of the z-order first: arrows
    // first, then boxes. Served from a grid index rebuilt after changes.
    void ItemsIn(const RECT& doc, std::vector<Arrow*>* arrows, std::vector<Box*>* boxes) const;

    // Every change (items, looks, view) moves the revision; the window repaints on it.
    std::uint64_t Revision() const { return revision_; }
    void Changed() { ++revision_; }

    // The serial the next item gets.
    std::uint64_t NextSerial() { return ++serial_; }
    // Serials of this chart start after `last` (a chart read to replace another).
    void StartSerialsAfter(std::uint64_t last) { serial_ = std::max(serial_, last); }
    std::uint64_t LastSerial() const { return serial_; }
    // Exchanges items, groups, selection, looks, settings, document area, zoom and scroll with
    // `other`; the client sizes stay, and both revisions move.
    void Swap(FlowChart& other);

private:
    void Unselect(const Box* box);
    void Unselect(const Arrow* arrow);
    void ClampScroll();
    void RebuildIndex() const;

    std::vector<std::unique_ptr<Box>> boxes_;
    std::vector<std::unique_ptr<Arrow>> arrows_;
    // Items by serial, for the lookups automation objects make at every call.
    std::unordered_map<std::uint64_t, Box*> boxBySerial_;
    std::unordered_map<std::uint64_t, Arrow*> arrowBySerial_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::vector<ItemRef> selection_;
    RECT extents_{0, 0, 1000, 800};
    int zoom_ = 100;
    LONG scrollX_ = 0, scrollY_ = 0;
    SIZE client_{400, 300};
    std::uint64_t revision_ = 1;
    std::uint64_t serial_ = 0;

    // The grid index: cells of kCell document units, each listing the items that meet it.
    static constexpr LONG kCell = 256;
    mutable std::uint64_t indexRevision_ = 0;
    mutable std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
    mutable std::vector<ItemRef> indexed_;  // arrows then boxes, in drawing order
};

// Distance from a point to a segment, in document units.
double DistanceToSegment(POINT p, POINT a, POINT b);

}  // namespace flowchart
