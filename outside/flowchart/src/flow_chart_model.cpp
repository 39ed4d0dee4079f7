// The chart model: items, groups, selection, the view's arithmetic and the grid index.
#include <algorithm>
#include <cmath>

#include "flowchart/flow_chart.h"

namespace flowchart {

// Values are keyed by the pair of id and index, so one id can hold a separate value per index. The
// fallback is returned only when the pair is absent; a stored value comes back as it is, whatever
// its type.
COleVariant Settings::Get(int id, int index, COleVariant fallback) const {
    auto it = values_.find({id, index});
    return it != values_.end() ? it->second : fallback;
}

// The fallback covers two cases: no entry for the pair, and an entry that ToLong cannot convert.
// Callers therefore can't tell a missing setting from one of an unsuitable type.
LONG Settings::Long(int id, int index, LONG fallback) const {
    auto it = values_.find({id, index});
    if (it == values_.end()) return fallback;
    LONG value = fallback;
    bool on = false;
    // A flag reads as 1 or 0 (its stored form is -1 for true).
    if (it->second.vt() == VT_BOOL && it->second.ToBool(&on)) return on ? 1 : 0;
    if (it->second.ToLong(&value)) return value;
    return fallback;
}

// The fallback of 1000 differs from 37, so a box without this setting is not text only.
bool Box::TextOnly() const { return settings.Long(9, 0, 1000) == 37; }
// An absent setting counts as shown, because the fallback is 1; a stored 0 or false hides the
// picture.
bool Box::PictureShown() const { return settings.Long(52, 0, 1) != 0; }

// The box around the points, grown so that the pen and the head fit in as well. Points (10,10) and
// (50,30) with pen width 2 and a head widen by 2 + 8 = 10, giving (0,0)-(60,40). An arrow without
// points gives an empty rectangle with no widening.
RECT Arrow::Bounds() const {
    if (points.empty()) return RECT{0, 0, 0, 0};
    RECT r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINT& p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    // A pen width of 0 or less counts as 1, so even a horizontal or vertical line gets a rectangle
    // with some area.
    const LONG widen = std::max(penWidth, 1) + (head != kArrowHeadNone ? 8 : 0);
    InflateRect(&r, widen, widen);
    return r;
}

// Projects p onto the line through a and b, with t as the position along it: 0 at a, 1 at b.
// Clamping t makes points beyond an end measure to that end. For a (0,0), b (10,0) and p (14,3), t
// is 1.4, clamped to 1, and the distance is 5.
double DistanceToSegment(POINT p, POINT a, POINT b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = 0;
    // When a and b coincide there is nothing to project on; t stays 0 and the result is the
    // distance to a, without a division by zero.
    if (length2 > 0) t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    const double x = a.x + t * dx - p.x, y = a.y + t * dy - p.y;
    return std::sqrt(x * x + y * y);
}

FlowChart::FlowChart() = default;
FlowChart::~FlowChart() = default;

// The chart owns the box and the caller gets a plain pointer, which holds until DeleteBox or
// ClearAll. Growing or reordering boxes_ moves the owning pointers, not the boxes. Width and
// height are raised to at least 1.
Box* FlowChart::AddBox(LONG left, LONG top, LONG width, LONG height) {
    auto box = std::make_unique<Box>();
    box->serial = NextSerial();
    box->bounds = RECT{left, top, left + std::max<LONG>(width, 1), top + std::max<LONG>(height, 1)};
    box->font = font;
    box->textColour = textColour;
    // The lookup entry must be made before the move below, which leaves the local pointer empty.
    boxBySerial_[box->serial] = box.get();
    boxes_.push_back(std::move(box));
    Changed();
    return boxes_.back().get();
}

// Both ends must be live boxes of this chart; a null end or a box held by another chart gives
// nullptr and adds nothing. The same box may serve as both ends.
Arrow* FlowChart::AddArrow(Box* origin, Box* destination) {
    if (origin == nullptr || destination == nullptr || BoxBySerial(origin->serial) != origin ||
        BoxBySerial(destination->serial) != destination)
        return nullptr;
    auto arrow = std::make_unique<Arrow>();
    arrow->serial = NextSerial();
    arrow->origin = origin;
    arrow->destination = destination;
    arrow->font = font;
    arrow->textColour = textColour;
    arrowBySerial_[arrow->serial] = arrow.get();
    arrows_.push_back(std::move(arrow));
    // Route computes the first points and also calls Changed, so no separate call is needed here.
    Route(arrows_.back().get());
    return arrows_.back().get();
}

// A linear search by the caller's id, not the serial. Where several boxes share an id, the first
// in stored order wins, and SendToBack can change which one that is.
Box* FlowChart::FindBox(LONG id) const {
    for (const auto& b : boxes_)
        if (b->id == id) return b.get();
    return nullptr;
}

Arrow* FlowChart::FindArrow(LONG id) const {
    for (const auto& a : arrows_)
        if (a->id == id) return a.get();
    return nullptr;
}

Box* FlowChart::BoxBySerial(std::uint64_t serial) const {
    auto it = boxBySerial_.find(serial);
    return it != boxBySerial_.end() ? it->second : nullptr;
}

Arrow* FlowChart::ArrowBySerial(std::uint64_t serial) const {
    auto it = arrowBySerial_.find(serial);
    return it != arrowBySerial_.end() ? it->second : nullptr;
}

Group* FlowChart::GroupBySerial(std::uint64_t serial) const {
    for (const auto& g : groups_)
        if (g->serial == serial) return g.get();
    return nullptr;
}

// Leaves the call to Changed to its caller, unlike Deselect.
void FlowChart::Unselect(const Box* box) {
    std::erase_if(selection_, [box](const ItemRef& r) { return r.box == box; });
}

void FlowChart::Unselect(const Arrow* arrow) {
    std::erase_if(selection_, [arrow](const ItemRef& r) { return r.arrow == arrow; });
}

// The arrow is looked up by address before anything is read from it, so a pointer this chart
// doesn't hold simply gives false. The selection, the groups and the serial map hold plain
// pointers and are cleared first; erasing from arrows_ destroys the arrow.
bool FlowChart::DeleteArrow(Arrow* arrow) {
    auto it = std::find_if(arrows_.begin(), arrows_.end(),
                           [arrow](const auto& a) { return a.get() == arrow; });
    if (it == arrows_.end()) return false;
    Unselect(arrow);
    for (auto& g : groups_) std::erase(g->arrows, arrow);
    arrowBySerial_.erase(arrow->serial);
    arrows_.erase(it);
    Changed();
    return true;
}

// Arrows at either end of the box go with it. If the box is the master of a group, the group is
// dissolved, but its attached items stay in the chart.
bool FlowChart::DeleteBox(Box* box) {
    auto it =
        std::find_if(boxes_.begin(), boxes_.end(), [box](const auto& b) { return b.get() == box; });
    if (it == boxes_.end()) return false;
    // Collected first because DeleteArrow erases from arrows_, which would upset a loop running
    // over it. An arrow from the box to itself is listed once.
    std::vector<Arrow*> linked;
    for (const auto& a : arrows_)
        if (a->origin == box || a->destination == box) linked.push_back(a.get());
    for (Arrow* a : linked) DeleteArrow(a);
    Unselect(box);
    if (box->group != nullptr) {
        Group* g = box->group;
        // Members must lose their link before the group is destroyed; otherwise attachedTo would
        // dangle and Attach would refuse them from then on.
        for (Box* b : g->boxes) b->attachedTo = nullptr;
        for (Arrow* a : g->arrows) a->attachedTo = nullptr;
        std::erase_if(groups_, [g](const auto& p) { return p.get() == g; });
    }
    // Apart from being a master, the box may itself be attached to another box's group, which has
    // to forget it too.
    for (auto& g : groups_) std::erase(g->boxes, box);
    boxBySerial_.erase(box->serial);
    boxes_.erase(it);
    Changed();
    return true;
}

// Exchanges the contents of two charts without copying items. Boxes, arrows and groups keep their
// addresses, so the pointers among them and in the maps and selections stay valid on the other
// side.
void FlowChart::Swap(FlowChart& other) {
    std::swap(boxes_, other.boxes_);
    std::swap(arrows_, other.arrows_);
    std::swap(boxBySerial_, other.boxBySerial_);
    std::swap(arrowBySerial_, other.arrowBySerial_);
    std::swap(groups_, other.groups_);
    std::swap(selection_, other.selection_);
    std::swap(extents_, other.extents_);
    std::swap(zoom_, other.zoom_);
    std::swap(scrollX_, other.scrollX_);
    std::swap(scrollY_, other.scrollY_);
    std::swap(backColour, other.backColour);
    std::swap(textColour, other.textColour);
    std::swap(font, other.font);
    std::swap(backgroundPath, other.backgroundPath);
    std::swap(backgroundImage, other.backgroundImage);
    std::swap(backgroundMode, other.backgroundMode);
    std::swap(toolTips, other.toolTips);
    std::swap(settings, other.settings);
    // Both counters go on from the higher one: with 12 and 40, both become 40. Neither chart falls
    // back behind the serials of the items it has just received.
    serial_ = other.serial_ = std::max(serial_, other.serial_);
    // The client size is not exchanged, so each chart must fit its new scroll position and zoom to
    // its own window.
    ClampScroll();
    other.ClampScroll();
    Changed();
    other.Changed();
}

// Removes the contents but leaves extents, zoom, scroll position, colours and settings as they
// are.
void FlowChart::ClearAll() {
    selection_.clear();
    tables.clear();
    groups_.clear();
    arrows_.clear();
    boxes_.clear();
    arrowBySerial_.clear();
    boxBySerial_.clear();
    Changed();
}

std::vector<Arrow*> FlowChart::IncomingArrows(const Box* box) const {
    std::vector<Arrow*> out;
    for (const auto& a : arrows_)
        if (a->destination == box) out.push_back(a.get());
    return out;
}

std::vector<Arrow*> FlowChart::OutgoingArrows(const Box* box) const {
    std::vector<Arrow*> out;
    for (const auto& a : arrows_)
        if (a->origin == box) out.push_back(a.get());
    return out;
}

// The start of boxes_ is the back: HitTest tries the boxes from the end. The rotation moves this
// box to the start and keeps the order of the others, so A, B, C with C sent back becomes C, A, B.
void FlowChart::SendToBack(Box* box) {
    auto it =
        std::find_if(boxes_.begin(), boxes_.end(), [box](const auto& b) { return b.get() == box; });
    if (it == boxes_.end()) return;
    std::rotate(boxes_.begin(), it, it + 1);
    Changed();
}

// Accepts corners in either order: left 50 and right 20 become 20 and 50. The swap must come
// before the minimum size of 1, or a reversed rectangle would shrink to one unit. Arrows linked to
// the box are routed again, which replaces their points.
void FlowChart::SetBounds(Box* box, RECT r) {
    if (r.right < r.left) std::swap(r.left, r.right);
    if (r.bottom < r.top) std::swap(r.top, r.bottom);
    r.right = std::max(r.right, r.left + 1);
    r.bottom = std::max(r.bottom, r.top + 1);
    box->bounds = r;
    for (const auto& a : arrows_)
        if (a->origin == box || a->destination == box) Route(a.get());
    Changed();
}

// Works in three stages: gather the boxes to move, shift them, then adjust the arrows. Each box
// moves once, even if it is listed twice or is both selected and attached to a selected master.
void FlowChart::MoveItems(const std::vector<ItemRef>& items, LONG dx, LONG dy) {
    if (dx == 0 && dy == 0) return;
    std::vector<Box*> boxes;
    std::vector<Arrow*> arrows;
    // Refuses null, locked and already gathered boxes. As a locked master never enters the list,
    // it doesn't bring its attached items along either.
    auto addBox = [&](Box* b) {
        if (b != nullptr && !b->locked && std::find(boxes.begin(), boxes.end(), b) == boxes.end())
            boxes.push_back(b);
    };
    for (const ItemRef& r : items) {
        addBox(r.box);
        if (r.arrow != nullptr && !r.arrow->locked) arrows.push_back(r.arrow);
    }
    // Attached items follow their master, once.
    for (size_t i = 0; i < boxes.size(); ++i)
        if (Group* g = boxes[i]->group) {
            // This appends to the list being walked, hence the loop by index. An attached box that
            // is itself a master brings its own items in turn, and the duplicate check ends the
            // walk if groups refer to each other in a circle.
            for (Box* b : g->boxes) addBox(b);
            for (Arrow* a : g->arrows)
                if (!a->locked) arrows.push_back(a);
        }
    // All boxes must be in their new places before the arrows are handled, since Route reads the
    // bounds of both ends.
    for (Box* b : boxes) OffsetRect(&b->bounds, dx, dy);
    for (const auto& a : arrows_) {
        const bool o = std::find(boxes.begin(), boxes.end(), a->origin) != boxes.end();
        const bool d = std::find(boxes.begin(), boxes.end(), a->destination) != boxes.end();
        const bool picked = std::find(arrows.begin(), arrows.end(), a.get()) != arrows.end();
        if ((o && d) || (picked && (o || d || a->origin == nullptr))) {
            // Shifting the points keeps the arrow's shape when both its boxes move by the same
            // amount, whereas Route would rebuild it.
            for (POINT& p : a->points) {
                p.x += dx;
                p.y += dy;
            }
        } else if (o || d) {
            Route(a.get());
        }
    }
    Changed();
}

namespace {

POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Where the line from the centre of `r` towards `to` leaves the rectangle.
POINT EdgePoint(const RECT& r, POINT to) {
    const POINT c = CentreOf(r);
    const double dx = to.x - c.x, dy = to.y - c.y;
    // Coinciding centres give no direction, so the centre itself is returned.
    if (dx == 0 && dy == 0) return c;
    const double hw = (r.right - r.left) / 2.0, hh = (r.bottom - r.top) / 2.0;
    // The fraction of the way to `to` at which a vertical side is reached; ty does the same for a
    // horizontal side. 1e300 means that side is never reached and avoids dividing by zero.
    const double tx = dx != 0 ? hw / std::fabs(dx) : 1e300;
    const double ty = dy != 0 ? hh / std::fabs(dy) : 1e300;
    // The nearer side wins, and the limit of 1.0 stops at `to` if it lies inside the rectangle.
    // For (0,0)-(100,50) and `to` (250,25), the centre is (50,25), tx is 50/200 = 0.25, and the
    // line leaves at (100,25).
    const double t = std::min({tx, ty, 1.0});
    return POINT{static_cast<LONG>(std::lround(c.x + dx * t)),
                 static_cast<LONG>(std::lround(c.y + dy * t))};
}

}  // namespace

// Rebuilds the points from the bounds of the two boxes, discarding what was there: two points for
// a straight arrow, four for a curve. With an end missing, the existing points are kept. It must
// run again after a change to an end, a box's bounds or the style.
void FlowChart::Route(Arrow* arrow) {
    if (arrow->origin == nullptr || arrow->destination == nullptr) return;
    const RECT& from = arrow->origin->bounds;
    const RECT& to = arrow->destination->bounds;
    const POINT a = EdgePoint(from, CentreOf(to));
    const POINT b = EdgePoint(to, CentreOf(from));
    arrow->points.clear();
    arrow->points.push_back(a);
    if (arrow->style == kArrowStyleCurve) {
        // Two control points a third of the way along, bent off the straight line.
        const LONG nx = -(b.y - a.y) / 6, ny = (b.x - a.x) / 6;
        arrow->points.push_back(POINT{a.x + (b.x - a.x) / 3 + nx, a.y + (b.y - a.y) / 3 + ny});
        arrow->points.push_back(
            POINT{a.x + 2 * (b.x - a.x) / 3 + nx, a.y + 2 * (b.y - a.y) / 3 + ny});
    }
    arrow->points.push_back(b);
    Changed();
}

// A null box or one from another chart is ignored and the arrow keeps its former origin.
void FlowChart::SetOrigin(Arrow* arrow, Box* box) {
    if (box == nullptr || BoxBySerial(box->serial) != box) return;
    arrow->origin = box;
    Route(arrow);
}

void FlowChart::SetDestination(Arrow* arrow, Box* box) {
    if (box == nullptr || BoxBySerial(box->serial) != box) return;
    arrow->destination = box;
    Route(arrow);
}

// A box is master of at most one group, so a second call returns the existing one. Group and
// master point at each other, and DeleteBox relies on that link to find the group.
Group* FlowChart::CreateGroup(Box* master) {
    if (master == nullptr || BoxBySerial(master->serial) != master) return nullptr;
    if (master->group != nullptr) return master->group;
    auto g = std::make_unique<Group>();
    g->serial = NextSerial();
    g->master = master;
    master->group = g.get();
    groups_.push_back(std::move(g));
    Changed();
    return groups_.back().get();
}

Group* FlowChart::FindGroup(LONG masterId) const {
    for (const auto& g : groups_)
        if (g->master != nullptr && g->master->id == masterId) return g.get();
    return nullptr;
}

// An item can be attached to one group at a time, and a master not to its own. The link is kept on
// both sides, attachedTo in the item and the list in the group, so both must change together. If
// the item names both a box and an arrow, the box is used.
bool FlowChart::Attach(Group* group, ItemRef item) {
    if (group == nullptr) return false;
    if (item.box != nullptr) {
        if (item.box == group->master || item.box->attachedTo != nullptr) return false;
        item.box->attachedTo = group;
        group->boxes.push_back(item.box);
    } else if (item.arrow != nullptr) {
        if (item.arrow->attachedTo != nullptr) return false;
        item.arrow->attachedTo = group;
        group->arrows.push_back(item.arrow);
    } else {
        return false;
    }
    Changed();
    return true;
}

// Gives false and changes nothing when the item is attached to a different group or to none.
bool FlowChart::Detach(Group* group, ItemRef item) {
    if (group == nullptr) return false;
    if (item.box != nullptr && item.box->attachedTo == group) {
        item.box->attachedTo = nullptr;
        std::erase(group->boxes, item.box);
    } else if (item.arrow != nullptr && item.arrow->attachedTo == group) {
        item.arrow->attachedTo = nullptr;
        std::erase(group->arrows, item.arrow);
    } else {
        return false;
    }
    Changed();
    return true;
}

// The boxes come in the order in which they were selected.
std::vector<Box*> FlowChart::SelectedBoxes() const {
    std::vector<Box*> out;
    for (const ItemRef& r : selection_)
        if (r.box != nullptr) out.push_back(r.box);
    return out;
}

std::vector<Arrow*> FlowChart::SelectedArrows() const {
    std::vector<Arrow*> out;
    for (const ItemRef& r : selection_)
        if (r.arrow != nullptr) out.push_back(r.arrow);
    return out;
}

bool FlowChart::IsSelected(ItemRef item) const {
    return std::find(selection_.begin(), selection_.end(), item) != selection_.end();
}

// Keeps the selection free of empty references, duplicates and items of other charts. The item's
// serial is read for the check, so the pointer must refer to an item that still exists.
void FlowChart::Select(ItemRef item) {
    if (!item || IsSelected(item)) return;
    if (item.box != nullptr && BoxBySerial(item.box->serial) != item.box) return;
    if (item.arrow != nullptr && ArrowBySerial(item.arrow->serial) != item.arrow) return;
    selection_.push_back(item);
    Changed();
}

void FlowChart::Deselect(ItemRef item) {
    std::erase(selection_, item);
    Changed();
}

void FlowChart::SetDocExtents(LONG left, LONG top, LONG right, LONG bottom) {
    extents_ = RECT{left, top, std::max(right, left + 1), std::max(bottom, top + 1)};
    ClampScroll();
    Changed();
}

// The lower limit also keeps zoom_ from being zero, which ClampScroll and ClientToDoc divide by.
// The visible area changes with the zoom, so the scroll position is fitted again.
void FlowChart::SetZoom(int percent) {
    zoom_ = std::clamp(percent, 10, 1000);
    ClampScroll();
    Changed();
}

void FlowChart::SetScroll(LONG x, LONG y) {
    scrollX_ = x;
    scrollY_ = y;
    ClampScroll();
    Changed();
}

void FlowChart::ClampScroll() {
    // The view never starts before the document nor runs past its far edge (when it is larger
    // than the view).
    const LONG viewW = client_.cx * 100 / zoom_, viewH = client_.cy * 100 / zoom_;
    // The order matters: the far edge is applied first and the near edge last, so a document
    // smaller than the view sits at its left edge. With extents 0 to 1000, a client width of 500
    // and zoom 200, the view covers 250 and scrollX_ may reach 750; at zoom 25 it covers 2000 and
    // scrollX_ is 0.
    scrollX_ = std::max(std::min(scrollX_, extents_.right - viewW), extents_.left);
    scrollY_ = std::max(std::min(scrollY_, extents_.bottom - viewH), extents_.top);
}

void FlowChart::SetClientSize(int width, int height) {
    client_ = SIZE{std::max(width, 1), std::max(height, 1)};
    ClampScroll();
    Changed();
}

// Scroll offsets are in document units, so they are subtracted before scaling: x 150 with scroll
// 50 at zoom 200 gives 200.
POINT FlowChart::DocToClient(POINT doc) const {
    return POINT{static_cast<LONG>(std::lround((doc.x - scrollX_) * zoom_ / 100.0)),
                 static_cast<LONG>(std::lround((doc.y - scrollY_) * zoom_ / 100.0))};
}

// Reverses DocToClient up to rounding. At zoom 10 with no scroll, document x 104 maps to client
// 10, which maps back to 100.
POINT FlowChart::ClientToDoc(POINT client) const {
    return POINT{static_cast<LONG>(std::lround(client.x * 100.0 / zoom_)) + scrollX_,
                 static_cast<LONG>(std::lround(client.y * 100.0 / zoom_)) + scrollY_};
}

RECT FlowChart::ViewRect() const {
    const POINT a = ClientToDoc(POINT{0, 0});
    const POINT b = ClientToDoc(POINT{client_.cx, client_.cy});
    return RECT{a.x, a.y, b.x, b.y};
}

// Takes the smaller of the two zooms so that both dimensions fit. A client of 800 by 600 and a
// rectangle of 400 by 600 give 200 and 100, hence 100. The zoom must be set before ClampScroll,
// which may then shift the requested corner to stay within the document.
void FlowChart::SetViewRect(RECT doc) {
    const LONG w = std::max<LONG>(doc.right - doc.left, 1),
               h = std::max<LONG>(doc.bottom - doc.top, 1);
    const int zx = static_cast<int>(client_.cx * 100 / w),
              zy = static_cast<int>(client_.cy * 100 / h);
    zoom_ = std::clamp(std::min(zx, zy), 10, 1000);
    scrollX_ = doc.left;
    scrollY_ = doc.top;
    ClampScroll();
    Changed();
}

void FlowChart::FitToWindow() { SetViewRect(extents_); }

// Covers box bounds and arrow points, without the allowance for pen and head that Arrow::Bounds
// adds. The first rectangle is taken whole, so the initial zeros don't pull the origin into the
// result; an empty chart returns those zeros. Points are given a size of 1 because UnionRect
// ignores empty rectangles.
RECT FlowChart::ItemExtents() const {
    RECT r{0, 0, 0, 0};
    bool any = false;
    auto widen = [&](const RECT& b) {
        if (!any) {
            r = b;
            any = true;
            return;
        }
        UnionRect(&r, &r, &b);
    };
    for (const auto& b : boxes_) widen(b->bounds);
    for (const auto& a : arrows_)
        for (const POINT& p : a->points) widen(RECT{p.x, p.y, p.x + 1, p.y + 1});
    return r;
}

namespace {

// Packs both cell numbers into one key. Going through 32 unsigned bits keeps a negative cy from
// spreading its sign over cx: (1, -1) becomes 0x00000001FFFFFFFF.
std::uint64_t CellKey(LONG cx, LONG cy) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
           static_cast<std::uint32_t>(cy);
}

// Rounds down for negative values as well. With a cell of 100, -1 and -100 fall in cell -1 and
// -101 in cell -2; plain division would put -1 in cell 0 together with 1.
LONG CellOf(LONG v, LONG cell) { return v >= 0 ? v / cell : -((-v + cell - 1) / cell); }

}  // namespace

// Files each item under the grid cells its rectangle touches, for ItemsIn to look up. A change
// that leaves revision_ as it was goes unnoticed here, and queries would go on using the old
// cells.
void FlowChart::RebuildIndex() const {
    if (indexRevision_ == revision_) return;
    // Each cell's list is emptied but kept, so that a rebuild after a small change (a drag step)
    // fills the lists it had instead of allocating them all again.
    for (auto& [key, list] : cells_) list.clear();
    indexed_.clear();
    indexed_.reserve(arrows_.size() + boxes_.size());
    // Cells store positions in indexed_, arrows before boxes and each in stored order. Sorting
    // positions in ItemsIn thereby restores that order.
    for (const auto& a : arrows_) indexed_.push_back(ItemRef{nullptr, a.get()});
    for (const auto& b : boxes_) indexed_.push_back(ItemRef{b.get(), nullptr});
    for (std::uint32_t i = 0; i < indexed_.size(); ++i) {
        const ItemRef& r = indexed_[i];
        RECT b = r.box != nullptr ? r.box->bounds : r.arrow->Bounds();
        // Box texts may hang below the box.
        if (r.box != nullptr) InflateRect(&b, 40, 0), b.bottom += 30;
        const LONG x0 = CellOf(b.left, kCell), x1 = CellOf(b.right, kCell);
        const LONG y0 = CellOf(b.top, kCell), y1 = CellOf(b.bottom, kCell);
        // A huge item is listed in a bounded number of cells: the rest of it is found by the
        // fallback scan below.
        if (static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1) > 4096) {
            // One shared list for items over the limit: 64 by 64 cells is still filed normally, 65
            // by 64 lands here. ItemsIn must read this list for any rectangle.
            cells_[CellKey(INT32_MIN, INT32_MIN)].push_back(i);
            continue;
        }
        for (LONG y = y0; y <= y1; ++y)
            for (LONG x = x0; x <= x1; ++x) cells_[CellKey(x, y)].push_back(i);
    }
    indexRevision_ = revision_;
}

// Gathers candidates, not exact matches: an item is reported if it shares a cell with the
// rectangle, even if it lies outside it. Callers do their own precise test. Results are appended
// to the vectors, and either pointer may be null to skip that kind.
void FlowChart::ItemsIn(const RECT& doc, std::vector<Arrow*>* arrows,
                        std::vector<Box*>* boxes) const {
    RebuildIndex();
    std::vector<std::uint32_t> hits;
    auto take = [&](std::uint64_t key) {
        auto it = cells_.find(key);
        if (it != cells_.end()) hits.insert(hits.end(), it->second.begin(), it->second.end());
    };
    const LONG x0 = CellOf(doc.left, kCell), x1 = CellOf(doc.right, kCell);
    const LONG y0 = CellOf(doc.top, kCell), y1 = CellOf(doc.bottom, kCell);
    if (static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1) >
        static_cast<long long>(cells_.size())) {
        // When the rectangle spans more cells than the map holds, reading the whole map is less
        // work than probing for each cell. The shared list of huge items is part of the map and so
        // is included.
        for (const auto& [key, list] : cells_) hits.insert(hits.end(), list.begin(), list.end());
    } else {
        for (LONG y = y0; y <= y1; ++y)
            for (LONG x = x0; x <= x1; ++x) take(CellKey(x, y));
        take(CellKey(INT32_MIN, INT32_MIN));
    }
    // An item spanning several cells turns up once per cell. Sorting brings the repeats together
    // for unique and puts the items back in stored order, which HitTest needs.
    std::sort(hits.begin(), hits.end());
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    for (std::uint32_t i : hits) {
        const ItemRef& r = indexed_[i];
        if (r.arrow != nullptr && arrows != nullptr) arrows->push_back(r.arrow);
        if (r.box != nullptr && boxes != nullptr) boxes->push_back(r.box);
    }
}

// Slack, in document units, widens the reach for arrows, while a box must contain the point
// itself. An empty reference means nothing was hit.
ItemRef FlowChart::HitTest(POINT doc, int slack) const {
    std::vector<Arrow*> arrows;
    std::vector<Box*> boxes;
    ItemsIn(RECT{doc.x - slack, doc.y - slack, doc.x + slack + 1, doc.y + slack + 1}, &arrows,
            &boxes);
    // Arrows are drawn over the boxes, so they are hit first.
    Arrow* best = nullptr;
    // The limit shrinks to the best distance so far, so the nearest arrow wins; with slack 3 it
    // starts at 3.5. On a tie the arrow stored later is taken.
    double bestDistance = slack + 0.5;
    for (Arrow* a : arrows)
        for (size_t i = 1; i < a->points.size(); ++i) {
            const double d = DistanceToSegment(doc, a->points[i - 1], a->points[i]);
            if (d <= bestDistance) {
                bestDistance = d;
                best = a;
            }
        }
    if (best != nullptr) return ItemRef{nullptr, best};
    // Walked from the end because later boxes lie in front. PtInRect leaves out the right and
    // bottom edges, so of two boxes that share an edge just one contains a point on it.
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
        if (PtInRect(&(*it)->bounds, doc)) return ItemRef{*it, nullptr};
    return ItemRef{};
}

}  // namespace flowchart
