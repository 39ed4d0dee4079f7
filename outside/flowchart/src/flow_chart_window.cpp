// The chart window: a short procedure handing each message to a handler named after it. Its
// state (a shared FlowChartHost) is made on WM_NCCREATE and let go on WM_NCDESTROY. Events go
// synchronously to the host's sink; a handler that carries on after raising one checks that
// the window still lives.
#include <algorithm>
#include <cmath>

#include "flow_chart_host.h"
#include "flowchart/flow_chart_layout.h"
#include "flowchart/flow_chart_paint.h"
#include "flowchart/flow_chart_window.h"
#include "flowchart/lane_table.h"
#include "lane_table_dispatch.h"
#include "platform/control_factory.h"
#include "platform/dialog_codes.h"
#include "platform/messages.h"

namespace flowchart {

// The overview window and the layout objects live in their own files.
bool RegisterOverviewClass();
bool RegisterLayoutProgIds();

namespace {

// The window's extra bytes have room for one pointer, so they hold the address of a shared_ptr on
// the heap. It is null before WM_NCCREATE and again after WM_NCDESTROY, and callers must check for
// that.
std::shared_ptr<FlowChartHost>* HostSlot(HWND hwnd) {
    return reinterpret_cast<std::shared_ptr<FlowChartHost>*>(GetWindowLongPtr(hwnd, 0));
}

// Runs before every message is handled. A null result sends the message on to DefWindowProc, which
// is also how WM_NCCREATE's counterpart, WM_NCDESTROY, gets its default handling.
FlowChartHost* FlowChartStateFor(HWND hwnd, UINT msg, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* slot = new std::shared_ptr<FlowChartHost>(std::make_shared<FlowChartHost>());
        (*slot)->window = hwnd;
        // Takes the size from the creation data, so the chart has a usable client size before the
        // first WM_SIZE.
        if (const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
            cs != nullptr && cs->cx > 0 && cs->cy > 0)
            (*slot)->chart.SetClientSize(cs->cx, cs->cy);
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(slot));
    }
    std::shared_ptr<FlowChartHost>* slot = HostSlot(hwnd);
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE.
    if (slot == nullptr) return nullptr;
    // Others may still share the host, for instance a handler further up the stack. Clearing the
    // window and the sink tells them that the window is gone; the host itself goes with its last
    // reference.
    if (msg == WM_NCDESTROY) {
        (*slot)->window = nullptr;
        (*slot)->sink.reset();
        SetWindowLongPtr(hwnd, 0, 0);
        delete slot;
        return nullptr;
    }
    return slot->get();
}

// The words are read as signed, since a captured mouse can be left of or above the window: 0xFFFB
// must be -5, not 65531.
POINT ClientPoint(LPARAM lp) {
    return POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
}

// Modifier bits of the key event: Shift 1, Ctrl 2, Alt 4.
int Modifiers() {
    // A negative state means the key is down. The bits add up, so Shift with Ctrl gives 3.
    return (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
           (GetKeyState(VK_MENU) < 0 ? 4 : 0);
}

// The handle (0..7, clockwise from the top-left) of a selected box under a client point; -1.
int HandleAt(const FlowChart& chart, const Box& box, POINT client) {
    const POINT a = chart.DocToClient(POINT{box.bounds.left, box.bounds.top});
    const POINT b = chart.DocToClient(POINT{box.bounds.right, box.bounds.bottom});
    const LONG cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2;
    const POINT handles[8] = {{a.x, a.y}, {cx, a.y}, {b.x, a.y}, {b.x, cy},
                              {b.x, b.y}, {cx, b.y}, {a.x, b.y}, {a.x, cy}};
    // Accepts one pixel more on each side than the painted square. When the handles of a tiny box
    // overlap, the lowest number wins.
    for (int i = 0; i < 8; ++i)
        if (std::abs(client.x - handles[i].x) <= kHandleHalf + 1 &&
            std::abs(client.y - handles[i].y) <= kHandleHalf + 1)
            return i;
    return -1;
}

// Whether a client point is on the border band of a box (where an arrow drag starts).
bool OnBorder(const FlowChart& chart, const Box& box, POINT client) {
    const POINT a = chart.DocToClient(POINT{box.bounds.left, box.bounds.top});
    const POINT b = chart.DocToClient(POINT{box.bounds.right, box.bounds.bottom});
    constexpr LONG kBand = 4;
    // Below 12 client pixels in either direction the bands would leave little or no middle, so the
    // whole box is then for moving. Zooming out can bring a box under this limit.
    if (b.x - a.x < 3 * kBand || b.y - a.y < 3 * kBand) return false;
    // For a box from 100 to 200 the left band is 100 to 103 and the right one starts at 196. A
    // point just outside, let in by the hit test's slack, also counts as border.
    return client.x - a.x < kBand || b.x - client.x <= kBand || client.y - a.y < kBand ||
           b.y - client.y <= kBand;
}

// The event's point: offsets from the item's left/top for items, document coordinates else.
std::vector<COleVariant> ClickArgs(const std::shared_ptr<FlowChartHost>& host, ItemRef item,
                                   int button, POINT doc) {
    std::vector<COleVariant> args;
    POINT at = doc;
    // An item comes first in the list, followed by button, x and y; for the ground there are only
    // these three. A press at (55,42) on a box at (40,30) reports 15 and 12.
    if (item) {
        const RECT r = item.box != nullptr ? item.box->bounds : item.arrow->Bounds();
        at = POINT{doc.x - r.left, doc.y - r.top};
        args.push_back(ItemObject(host, item));
    }
    args.push_back(COleVariant(button));
    args.push_back(COleVariant(static_cast<int>(at.x)));
    args.push_back(COleVariant(static_cast<int>(at.y)));
    return args;
}

// Paints the chart, then the rubber band or the dotted line of a new arrow on top. That overlay is
// drawn from the drag state in each paint, so a repaint is enough to move or remove it.
LRESULT OnPaint(HWND hwnd, FlowChartHost& host) {
    host.dueInFull = false;
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    PaintChart(host.chart, dc, ChartView::Of(host.chart), ps.rcPaint, true);
    if (host.drag == DragMode::RubberBand || host.drag == DragMode::DrawArrow) {
        // The start is kept in document units and mapped here, so it stays on its place in the
        // chart if the view scrolls during the drag.
        const POINT from = host.chart.DocToClient(host.dragStartDoc);
        HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
        HGDIOBJ oldPen = SelectObject(dc, pen),
                oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        if (host.drag == DragMode::RubberBand) {
            Rectangle(dc, std::min(from.x, host.dragNowClient.x),
                      std::min(from.y, host.dragNowClient.y),
                      std::max(from.x, host.dragNowClient.x) + 1,
                      std::max(from.y, host.dragNowClient.y) + 1);
        } else {
            MoveToEx(dc, from.x, from.y, nullptr);
            LineTo(dc, host.dragNowClient.x, host.dragNowClient.y);
        }
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        // Deleted only after the old pen is back in the DC.
        DeleteObject(pen);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT OnSize(HWND hwnd, FlowChartHost& host, LPARAM lp) {
    const int width = LOWORD(lp), height = HIWORD(lp);
    // A minimised window reports zero; the chart then keeps its last real size.
    if (width > 0 && height > 0) host.chart.SetClientSize(width, height);
    InvalidateRect(hwnd, nullptr, FALSE);
    host.Changed();
    return 0;
}

// Handles a press of the left (0) or right (1) button. It tries the handles of selected boxes,
// then a locked item, then the ground, then a free item, and leaves a drag mode behind for
// OnMouseMove and OnLButtonUp. Only the left button starts a drag.
LRESULT OnButtonDown(HWND hwnd, const std::shared_ptr<FlowChartHost>& host, int button, LPARAM lp) {
    SetFocus(hwnd);
    FlowChart& chart = host->chart;
    const POINT client = ClientPoint(lp);
    const POINT doc = chart.ClientToDoc(client);
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // Handles come before the hit test because half of each lies outside its box, where the test
    // could find another item or the ground.
    if (button == 0)
        for (Box* b : chart.SelectedBoxes())
            if (!b->locked && (host->resizeHandle = HandleAt(chart, *b, client)) >= 0) {
                host->drag = DragMode::Resize;
                host->dragBox = b->serial;
                // The starting bounds serve twice: each mouse move computes the new size from
                // them, and a refused resize goes back to them.
                host->resizeStart = b->bounds;
                host->dragStartDoc = host->dragLastDoc = doc;
                host->dragMoved = false;
                SetCapture(hwnd);
                return 0;
            }
    // Three client pixels in document units, at least 1: zoom 100 gives 3, zoom 50 gives 6, and
    // zoom 400 gives 0, raised to 1.
    const int slack = std::max(1, 3 * 100 / chart.Zoom());
    const ItemRef hit = chart.HitTest(doc, slack);
    // A locked item is told of the press (the host decides what a click on it does), but it is
    // neither selected nor dragged.
    if ((hit.box != nullptr && hit.box->locked) || (hit.arrow != nullptr && hit.arrow->locked)) {
        host->Raise(hit.box != nullptr ? 20 : 18, ClickArgs(host, hit, button, doc));
        return 0;
    }
    if (!hit) {
        // With Ctrl the selection stays, so the rubber band that follows adds to it.
        if (!ctrl) chart.ClearSelection();
        host->Changed();
        // A background table under the point takes the press as an item (33), else the ground.
        if (const LaneTable* table = LaneTableAt(chart, doc))
            host->Raise(33, {LaneTableObject(host, table), COleVariant(button),
                             COleVariant(static_cast<int>(doc.x - table->bounds.left)),
                             COleVariant(static_cast<int>(doc.y - table->bounds.top))});
        else
            host->Raise(16, ClickArgs(host, hit, button, doc));
        // The sink may have destroyed the window during the event, and capture must not be set for
        // it then.
        if (!IsWindow(hwnd) || button != 0) return 0;
        host->drag = DragMode::RubberBand;
        host->dragStartDoc = doc;
        host->dragNowClient = client;
        SetCapture(hwnd);
        return 0;
    }
    // Decided before any event is raised, while the box is surely there and where the user pressed
    // it.
    const bool border =
        button == 0 && hit.box != nullptr && !ctrl && OnBorder(chart, *hit.box, client);
    // The events below can delete the item and leave hit's pointer dangling. The serial is kept so
    // that the item can be looked up again without touching it.
    const std::uint64_t serial = hit.box != nullptr ? hit.box->serial : hit.arrow->serial;
    // Ctrl on a selected item takes it out of the selection. A press without Ctrl on a selected
    // item changes nothing, so a group can be dragged by any of its members; any other press
    // selects the item and raises 2.
    if (ctrl && button == 0 && chart.IsSelected(hit)) {
        chart.Deselect(hit);
    } else if (!chart.IsSelected(hit)) {
        if (!ctrl) chart.ClearSelection();
        chart.Select(hit);
        host->Raise(2, {ItemObject(host, hit)});
        if (!IsWindow(hwnd)) return 0;
        // Raising the next event needs the item itself, so a handler of 2 that deleted it ends the
        // press here.
        if (hit.box != nullptr ? chart.BoxBySerial(serial) == nullptr
                               : chart.ArrowBySerial(serial) == nullptr)
            return 0;
    }
    host->Changed();
    host->Raise(hit.box != nullptr ? 20 : 18, ClickArgs(host, hit, button, doc));
    if (!IsWindow(hwnd) || button != 0) return 0;
    // The item may be gone after the event.
    if (hit.box != nullptr && chart.BoxBySerial(serial) != hit.box) return 0;
    if (hit.arrow != nullptr && chart.ArrowBySerial(serial) != hit.arrow) return 0;
    // A press on the border draws an arrow from this box, anywhere else it moves the selection.
    // dragBox names the arrow's source and is 0 when an arrow was hit.
    host->drag = border ? DragMode::DrawArrow : DragMode::Move;
    host->dragBox = hit.box != nullptr ? hit.box->serial : 0;
    host->dragStartDoc = host->dragLastDoc = doc;
    host->dragNowClient = client;
    // Set by the first real movement. OnLButtonUp raises no move events without it, so a plain
    // click stays a click.
    host->dragMoved = false;
    // Capture brings the moves and the button release here even when the mouse leaves the window.
    SetCapture(hwnd);
    return 0;
}

// Follows a drag started by OnButtonDown. Moves and resizes change the chart at once, and the host
// is asked only on release; for the other modes the new mouse point and a repaint are enough.
LRESULT OnMouseMove(HWND hwnd, FlowChartHost& host, LPARAM lp) {
    if (host.drag == DragMode::None) return 0;
    FlowChart& chart = host.chart;
    const POINT client = ClientPoint(lp);
    const POINT doc = chart.ClientToDoc(client);
    host.dragNowClient = client;
    switch (host.drag) {
        case DragMode::Move: {
            // The step since the last move, not since the start, because the items have already
            // moved that far.
            const LONG dx = doc.x - host.dragLastDoc.x, dy = doc.y - host.dragLastDoc.y;
            if (dx != 0 || dy != 0) {
                chart.MoveItems(chart.Selection(), dx, dy);
                host.dragLastDoc = doc;
                host.dragMoved = true;
            }
            break;
        }
        case DragMode::Resize: {
            Box* box = chart.BoxBySerial(host.dragBox);
            if (box == nullptr) break;
            // Starts from the bounds at the press each time, so limits reached on the way do not
            // add up and the edge follows the mouse back.
            RECT r = host.resizeStart;
            const LONG dx = doc.x - host.dragStartDoc.x, dy = doc.y - host.dragStartDoc.y;
            const int h = host.resizeHandle;
            // Numbers run clockwise from the top-left: 0, 6 and 7 lie on the left side, 2, 3 and 4
            // on the right, 0 to 2 on top and 4 to 6 at the bottom. So 1 and 5 change only the
            // height, 3 and 7 only the width.
            if (h == 0 || h == 6 || h == 7) r.left += dx;
            if (h == 2 || h == 3 || h == 4) r.right += dx;
            if (h == 0 || h == 1 || h == 2) r.top += dy;
            if (h == 4 || h == 5 || h == 6) r.bottom += dy;
            // Size bounds (setting 90: minimum width, height, maximum width, height).
            const Settings& s = box->settings;
            const LONG minW = std::max<LONG>(1, s.Long(90, 1, 1)),
                       minH = std::max<LONG>(1, s.Long(90, 2, 1));
            const LONG maxW = s.Long(90, 3, 0), maxH = s.Long(90, 4, 0);
            LONG w = std::max(r.right - r.left, minW), hh = std::max(r.bottom - r.top, minH);
            // A maximum of 0 or less means no limit, and one below the minimum gives way to it:
            // minimum 50 with maximum 30 gives 50.
            if (maxW > 0) w = std::min(w, std::max(maxW, minW));
            if (maxH > 0) hh = std::min(hh, std::max(maxH, minH));
            // The edge opposite the handle stays put. Dragging the left edge of a box from 100 to
            // 200 by 150 gives left 250 and width -50; with a minimum of 1 the width becomes 1 and
            // the left 199.
            if (h == 0 || h == 6 || h == 7)
                r.left = r.right - w;
            else
                r.right = r.left + w;
            if (h == 0 || h == 1 || h == 2)
                r.top = r.bottom - hh;
            else
                r.bottom = r.top + hh;
            chart.SetBounds(box, r);
            host.dragMoved = true;
            break;
        }
        default:
            break;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    host.Changed();
    return 0;
}

// Ends the drag: moved items are put to the host, an arrow is made, or boxes in the band are
// selected. Each event may delete items or the window, so both are checked again after it.
LRESULT OnLButtonUp(HWND hwnd, const std::shared_ptr<FlowChartHost>& host, LPARAM lp) {
    const DragMode mode = host->drag;
    if (mode == DragMode::None) return 0;
    // ReleaseCapture sends WM_CAPTURECHANGED at once, and its handler resets the drag. The mode is
    // therefore copied first and the state cleared before the capture is let go.
    host->drag = DragMode::None;
    if (GetCapture() == hwnd) ReleaseCapture();
    FlowChart& chart = host->chart;
    const POINT client = ClientPoint(lp);
    const POINT doc = chart.ClientToDoc(client);
    switch (mode) {
        case DragMode::Move:
        case DragMode::Resize: {
            if (!host->dragMoved) break;
            // Serials, not pointers: the host's answers may delete items.
            std::vector<std::uint64_t> boxes;
            if (mode == DragMode::Resize)
                boxes.push_back(host->dragBox);
            else
                for (Box* b : chart.SelectedBoxes()) boxes.push_back(b->serial);
            std::vector<std::uint64_t> arrows;
            for (Arrow* a : chart.SelectedArrows()) arrows.push_back(a->serial);
            // Each moved box may be refused by the host (95: box, dx, dy, handle, allow), then it
            // goes back.
            const LONG dx = doc.x - host->dragStartDoc.x, dy = doc.y - host->dragStartDoc.y;
            // Distances are for the whole drag, from the press to the release. A box that an
            // earlier answer deleted or locked is passed over.
            for (std::uint64_t serial : boxes) {
                Box* b = chart.BoxBySerial(serial);
                if (b == nullptr || b->locked) continue;
                if (!host->Ask(95, {BoxObject(host, b), COleVariant(static_cast<int>(dx)),
                                    COleVariant(static_cast<int>(dy)),
                                    COleVariant(host->resizeHandle), COleVariant::Bool(true)})) {
                    if (!IsWindow(hwnd)) return 0;
                    if ((b = chart.BoxBySerial(serial)) == nullptr) continue;
                    // A refused resize gets its old bounds back; a refused move is undone for this
                    // box alone, and the others keep their new places.
                    if (mode == DragMode::Resize)
                        chart.SetBounds(b, host->resizeStart);
                    else
                        chart.MoveItems({ItemRef{b, nullptr}}, -dx, -dy);
                    continue;
                }
                if (!IsWindow(hwnd)) return 0;
                // Looked up again because the host may have deleted the box while saying yes.
                if ((b = chart.BoxBySerial(serial)) == nullptr) continue;
                host->Raise(1, {BoxObject(host, b)});
                if (!IsWindow(hwnd)) return 0;
            }
            // Arrows are not asked for, only reported with 7 if they still exist.
            for (std::uint64_t serial : arrows) {
                if (Arrow* a = chart.ArrowBySerial(serial)) host->Raise(7, {ArrowObject(host, a)});
                if (!IsWindow(hwnd)) return 0;
            }
            // Raised once after all items, even when the host refused some of them.
            host->Raise(65, {});
            break;
        }
        case DragMode::DrawArrow: {
            // No slack here: the release must be on the target itself. Released on the ground, an
            // arrow, a locked box or the source box, the drag makes nothing.
            const ItemRef target = chart.HitTest(doc, 0);
            Box* from = chart.BoxBySerial(host->dragBox);
            if (from == nullptr || target.box == nullptr || target.box == from ||
                target.box->locked)
                break;
            Arrow* arrow = chart.AddArrow(from, target.box);
            host->Raise(8, {ArrowObject(host, arrow)});
            if (!IsWindow(hwnd)) return 0;
            host->Raise(65, {});
            break;
        }
        case DragMode::RubberBand: {
            const RECT band{
                std::min(host->dragStartDoc.x, doc.x), std::min(host->dragStartDoc.y, doc.y),
                std::max(host->dragStartDoc.x, doc.x), std::max(host->dragStartDoc.y, doc.y)};
            // Less than 2 units in both directions counts as a click on the ground and selects
            // nothing.
            if (band.right - band.left < 2 && band.bottom - band.top < 2) break;
            for (const auto& b : chart.Boxes()) {
                RECT meet{};
                // Selects only boxes wholly inside the band, where the overlap equals the box.
                // With a band from 0 to 100, a box from 20 to 80 is taken and one from 50 to 120
                // is not. Arrows are left alone, and no selection event is raised.
                if (!b->locked && IntersectRect(&meet, &band, &b->bounds) &&
                    EqualRect(&meet, &b->bounds))
                    chart.Select(ItemRef{b.get(), nullptr});
            }
            break;
        }
        default:
            break;
    }
    // Reached after a drag that came to nothing too, since the dotted overlay must still be
    // painted away.
    if (IsWindow(hwnd)) {
        InvalidateRect(hwnd, nullptr, FALSE);
        host->Changed();
    }
    return 0;
}

// The second press of a double click comes as this message in place of WM_LBUTTONDOWN. Anywhere
// but on an unlocked box it is therefore passed on as an ordinary press, so that fast clicks are
// not lost.
LRESULT OnLButtonDblClk(HWND hwnd, const std::shared_ptr<FlowChartHost>& host, LPARAM lp) {
    FlowChart& chart = host->chart;
    const POINT doc = chart.ClientToDoc(ClientPoint(lp));
    const ItemRef hit = chart.HitTest(doc, std::max(1, 300 / chart.Zoom()));
    if (hit.box == nullptr || hit.box->locked) return OnButtonDown(hwnd, host, 0, lp);
    host->Raise(21, ClickArgs(host, hit, 0, doc));
    return 0;
}

// Drops the drag when another window takes the mouse; a later button release then finds no drag
// and does nothing.
LRESULT OnCaptureChanged(FlowChartHost& host) {
    host.drag = DragMode::None;
    return 0;
}

// Every key is reported to the host first. Only Delete has an action of its own, and it runs after
// that event, on the selection the host left.
LRESULT OnKeyDown(HWND hwnd, const std::shared_ptr<FlowChartHost>& host, WPARAM wp) {
    host->Raise(67, {COleVariant(static_cast<int>(wp)), COleVariant(Modifiers())});
    if (!IsWindow(hwnd) || wp != VK_DELETE) return 0;
    // Each selected item is asked for (9 boxes, 10 arrows) and deleted only when allowed.
    // Serials, not pointers: deleting a box deletes its arrows, and the host may delete too.
    std::vector<std::pair<bool, std::uint64_t>> selection;
    for (const ItemRef& item : host->chart.Selection())
        selection.emplace_back(item.box != nullptr,
                               item.box != nullptr ? item.box->serial : item.arrow->serial);
    for (const auto& [isBox, serial] : selection) {
        FlowChart& chart = host->chart;
        ItemRef item{isBox ? chart.BoxBySerial(serial) : nullptr,
                     isBox ? nullptr : chart.ArrowBySerial(serial)};
        // The item may be gone already, for instance an arrow that went with its box earlier in
        // this loop. Locked items are not even asked for.
        if (!item || (item.box != nullptr && item.box->locked) ||
            (item.arrow != nullptr && item.arrow->locked))
            continue;
        const bool allow =
            host->Ask(isBox ? 9 : 10, {ItemObject(host, item), COleVariant::Bool(true)});
        if (!IsWindow(hwnd)) return 0;
        if (!allow) continue;
        if (isBox) {
            // Looked up once more, since the host may have deleted the item itself while
            // answering.
            if (Box* b = chart.BoxBySerial(serial)) chart.DeleteBox(b);
        } else if (Arrow* a = chart.ArrowBySerial(serial)) {
            chart.DeleteArrow(a);
        }
    }
    host->Changed();
    host->Raise(65, {});
    return 0;
}

LRESULT OnMouseWheel(HWND hwnd, FlowChartHost& host, WPARAM wp) {
    FlowChart& chart = host.chart;
    const int notches = GET_WHEEL_DELTA_WPARAM(wp) / 120;
    // One notch is 40 client pixels at any zoom: 40 document units at 100%, 20 at 200% and 80 at
    // 50%.
    const LONG step = 40 * 100 / chart.Zoom();
    if (LOWORD(wp) & MK_SHIFT)
        chart.SetScroll(chart.ScrollX() - notches * step, chart.ScrollY());
    else
        chart.SetScroll(chart.ScrollX(), chart.ScrollY() - notches * step);
    // Turning the wheel away from the user gives positive notches, which lower the scroll position
    // and show what lies further up, or further left with Shift.
    InvalidateRect(hwnd, nullptr, FALSE);
    host.Changed();
    return 0;
}

// The caller passes the address of its own shared_ptr in lParam, and the result tells whether it
// was filled. The dispatch object is made from the shared host, not from the window.
LRESULT OnGetControlDispatch(HWND hwnd, LPARAM lp) {
    auto* out = reinterpret_cast<std::shared_ptr<IDispatch>*>(lp);
    std::shared_ptr<FlowChartHost>* slot = HostSlot(hwnd);
    if (out == nullptr || slot == nullptr) return 0;
    *out = MakeChartDispatch(*slot);
    return 1;
}

LRESULT OnSetControlSink(FlowChartHost& host, LPARAM lp) {
    const auto* sink = reinterpret_cast<const std::shared_ptr<IDispatch>*>(lp);
    // A null lParam or an empty pointer takes the sink away; the former sink is replaced, not
    // added to.
    host.sink = sink != nullptr ? *sink : nullptr;
    return 1;
}

LRESULT FlowChartWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    FlowChartHost* state = FlowChartStateFor(hwnd, msg, lp);
    if (state == nullptr) return DefWindowProc(hwnd, msg, wp, lp);
    // Handlers that raise events hold the host: the sink may destroy the window.
    std::shared_ptr<FlowChartHost> host = *HostSlot(hwnd);
    switch (msg) {
        case WM_PAINT:
            return OnPaint(hwnd, *host);
        // Says the background is done. OnPaint fills the whole update area itself, and erasing
        // first would only make it flicker.
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            return OnSize(hwnd, *host, lp);
        case WM_LBUTTONDOWN:
            return OnButtonDown(hwnd, host, 0, lp);
        case WM_RBUTTONDOWN:
            return OnButtonDown(hwnd, host, 1, lp);
        case WM_MOUSEMOVE:
            return OnMouseMove(hwnd, *host, lp);
        case WM_LBUTTONUP:
            return OnLButtonUp(hwnd, host, lp);
        case WM_LBUTTONDBLCLK:
            return OnLButtonDblClk(hwnd, host, lp);
        case WM_CAPTURECHANGED:
            return OnCaptureChanged(*host);
        case WM_KEYDOWN:
            return OnKeyDown(hwnd, host, wp);
        case WM_MOUSEWHEEL:
            return OnMouseWheel(hwnd, *host, wp);
        // In a dialog, keys such as Tab, Enter and the arrows would otherwise go to dialog
        // navigation and not reach OnKeyDown.
        case WM_GETDLGCODE:
            return DLGC_WANTALLKEYS;
        case WM_GETCONTROLDISPATCH:
            return OnGetControlDispatch(hwnd, lp);
        case WM_SETCONTROLSINK:
            return OnSetControlSink(*host, lp);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

}  // namespace

namespace {
bool g_registered = false;
}  // namespace

// Safe to call repeatedly: after a success, later calls return true at once. The steps stop at the
// first failure, and the flag then stays false.
bool RegisterFlowChartClasses() {
    if (g_registered) return true;
    g_registered = [] {
        WNDCLASS wc{};
        // The global style lets other modules create the window by its class name; CS_DBLCLKS is
        // what makes WM_LBUTTONDBLCLK arrive.
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
        wc.lpfnWndProc = FlowChartWindowProc;
        // Room for the one pointer that HostSlot reads at offset 0.
        wc.cbWndExtra = sizeof(void*);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kFlowChartClassName;
        CLSID id{};
        return RegisterClass(&wc) != 0 && ClsidFromString(kFlowChartClassId, &id) &&
               AfxRegisterControlClass(id, kFlowChartClassName) && RegisterOverviewClass() &&
               RegisterLayoutProgIds();
    }();
    return g_registered;
}

// Takes back everything the registration made, the overview's class and the layouts included. The
// windows must be destroyed first, because UnregisterClass fails for a class that still has any.
void UnregisterFlowChartClasses() {
    CLSID id{};
    if (ClsidFromString(kFlowChartClassId, &id)) AfxUnregisterControlClass(id);
    if (ClsidFromString(kOverviewClassId, &id)) AfxUnregisterControlClass(id);
    UnregisterClass(kFlowChartClassName, nullptr);
    UnregisterClass(kOverviewClassName, nullptr);
    // A null second argument in place of a factory withdraws the ProgID.
    AfxRegisterProgId(kSpringLayoutProgId, nullptr);
    AfxRegisterProgId(kLayeredLayoutProgId, nullptr);
    g_registered = false;
}

// Gives null for anything but a live chart window. The pointer belongs to the window's host, so it
// must not be kept past an event that could destroy the window.
FlowChart* FlowChartOf(HWND window) {
    char name[32] = {};
    // The class name is compared before the slot is read, because another class may keep something
    // quite different at offset 0.
    if (window == nullptr || !IsWindow(window) || GetClassName(window, name, sizeof name) == 0 ||
        std::string(name) != kFlowChartClassName)
        return nullptr;
    std::shared_ptr<FlowChartHost>* slot = HostSlot(window);
    return slot != nullptr ? &(*slot)->chart : nullptr;
}

// The host of a chart window, for the overview.
std::shared_ptr<FlowChartHost> HostOfChartWindow(HWND window) {
    if (FlowChartOf(window) == nullptr) return nullptr;
    // The check above has already shown that the slot is there. Returning the shared pointer lets
    // the caller keep the host alive after the window has gone.
    return *HostSlot(window);
}

}  // namespace flowchart
