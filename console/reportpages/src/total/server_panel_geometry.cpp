#include "console/reportpages/total/server_panel_geometry.h"

#include <algorithm>

#include "platform/messages.h"

namespace server_panel {

namespace {

int Trunc(double v) { return static_cast<int>(v); }

RECT Moved(RECT r, const Geometry& g) {
    return RECT{r.left + g.horizontalOffset, r.top + g.verticalOffset, r.right + g.horizontalOffset,
                r.bottom + g.verticalOffset};
}

RECT Shifted(RECT r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// W and H of the layout: the content's least size, less the bars that show.
int Width(const Geometry& g) {
    return std::max(kMinWidth, g.clientWidth) - (g.verticalBar ? kBarSize : 0);
}
int Height(const Geometry& g) {
    return std::max(kMinHeight, g.clientHeight) - (g.horizontalBar ? kBarSize : 0);
}

}  // namespace

int ListPart(int rows, int rowHeight) { return rows > 0 ? rows * rowHeight + 24 : 0; }

int ContentHeight(int clientHeight, int rows, int rowHeight) {
    return Trunc(0.95 * std::max(kMinHeight, clientHeight) + 18) + ListPart(rows, rowHeight);
}

ChildRects LayoutChildren(const Geometry& g) {
    const int W = Width(g), H = Height(g);
    const int a = (W - 9) / 2, b = (W - 12) / 3;
    ChildRects r;
    r.health = Moved(RECT{a + 9, 13, a + 6 + b, Trunc(3 + 0.3 * H) - 13}, g);
    const int healthHeight = r.health.bottom - r.health.top;
    r.numeric = RECT{r.health.right, r.health.top + healthHeight / 3, r.health.left + a - 6,
                     r.health.bottom - 3};
    const int D = Trunc(Trunc(9 + 0.3 * H) + 0.05 * H);
    r.cpu = Moved(RECT{6, D + 3, b, Trunc(D + 0.3 * H) - 20}, g);
    r.physicalMemory = Shifted(r.cpu, b + 3, 0);
    r.memory = Shifted(r.cpu, 2 * (b + 3), 0);
    const int E = Trunc(Trunc(Trunc(12 + 0.3 * H) + 0.05 * H) + 0.3 * H);
    r.disks = Moved(RECT{3, E, W - 3, Trunc(E + 0.3 * H)}, g);
    if (g.rows > 0) {
        const int top = Trunc(15 + 0.65 * H) + (r.disks.bottom - r.disks.top);
        r.list = Moved(RECT{3, top, W - 3, top + g.rows * g.rowHeight + 24}, g);
        r.columnWidth = (r.list.right - r.list.left) / 4;
    }
    r.verticalBar = RECT{g.clientWidth - kBarSize, 0, g.clientWidth, g.clientHeight};
    r.horizontalBar = RECT{0, g.clientHeight - kBarSize, g.clientWidth - kBarSize, g.clientHeight};
    return r;
}

Boxes LayoutBoxes(const Geometry& g) {
    const int W = Width(g), H = Height(g);
    const int a = (W - 9) / 2, b = (W - 12) / 3;
    Boxes boxes;
    const RECT info{3, 3, 3 + a, Trunc(0.3 * H + 3)};
    const int h1 = info.bottom - info.top, w1 = info.right - info.left;
    const int labelLeft = Trunc(info.left + 3 + 0.1 * w1);
    const int labelTop = Trunc(info.top + 0.14 * h1);
    const RECT label{labelLeft, labelTop, Trunc(labelLeft + 0.28 * w1),
                     Trunc(labelTop + 0.14 * h1)};
    const RECT bar{3, h1 + 6, 3 + a, Trunc(h1 + 6 + 0.05 * H)};
    const int hb = bar.bottom - bar.top;
    const RECT cpu{3, h1 + hb + 9, 3 + b, h1 + hb + 9 + Trunc(0.3 * H)};
    boxes.info = Moved(info, g);
    boxes.health = Shifted(boxes.info, w1 + 3, 0);
    boxes.firstLabel = Moved(label, g);
    boxes.labelStep = Trunc(0.14 * h1);
    boxes.pingTime = Moved(bar, g);
    boxes.pingRate = Shifted(boxes.pingTime, (bar.right - bar.left) + 3, 0);
    boxes.cpu = Moved(cpu, g);
    boxes.physicalMemory = Shifted(boxes.cpu, b + 3, 0);
    boxes.memory = Shifted(boxes.cpu, 2 * (b + 3), 0);
    return boxes;
}

RECT LabelRow(const Boxes& boxes, int row) {
    return Shifted(boxes.firstLabel, 0, row * boxes.labelStep);
}

RECT ValueRow(const Boxes& boxes, int row) {
    RECT r = LabelRow(boxes, row);
    const int width = r.right - r.left;
    r.left += width + 10;
    r.right += width + 10 + 50;
    return r;
}

RECT BarCaption(const RECT& bar) {
    return RECT{bar.left, bar.top, bar.left + (bar.right - bar.left) / 2, bar.bottom};
}

RECT BarValue(const RECT& bar) {
    const RECT half = BarCaption(bar);
    const int width = half.right - half.left;
    return RECT{half.right + 3, bar.top, half.right + 3 + width, bar.bottom};
}

RECT UsageCaption(const RECT& box) {
    return RECT{box.left, box.bottom - 17, box.right, box.bottom - 2};
}

int ClampVertical(int offset, int clientHeight, int contentHeight) {
    if (clientHeight - offset > contentHeight) offset = clientHeight - contentHeight;
    return std::min(offset, 0);
}

int ClampHorizontal(int offset, int clientWidth) {
    if (clientWidth - offset - kBarSize > 671) offset = clientWidth - 688;
    return std::min(offset, 0);
}

Range VerticalRange(int clientHeight, int rows, int rowHeight, int previousMaximum, int offset) {
    const int h = clientHeight;
    Range r;
    r.shown = h < kMinHeight || rows > 0;
    const int content =
        Trunc(0.95 * std::max(kMinHeight, h) + 18 - kBarSize) + ListPart(rows, rowHeight);
    r.page = std::max(h - kBarSize, 0);
    r.maximum = std::max(content, r.page);
    if (!r.shown)
        offset = 0;
    else if (previousMaximum != 0)
        offset = offset * content / previousMaximum;
    if (h - offset > content) offset = h - content;
    r.offset = std::min(offset, 0);
    return r;
}

Range HorizontalRange(int clientWidth, int previousMaximum, int offset) {
    Range r;
    if (clientWidth >= kMinWidth) return r;
    r.shown = true;
    r.page = std::max(clientWidth - kBarSize, 0);
    r.maximum = std::max(670, r.page);
    if (previousMaximum != 0) offset = offset * 670 / previousMaximum;
    r.offset = offset;
    return r;
}

Range InitialVerticalRange(int clientHeight) {
    const int n = std::max(kMinHeight, clientHeight) - kBarSize;
    return Range{true, n, std::max(n, 0), 0};
}

Range InitialHorizontalRange(int clientWidth) {
    const int n = std::max(kMinWidth, clientWidth) - kBarSize;
    return Range{false, n, std::max(n, 0), 0};
}

int WheelOffset(int offset, int delta, int clientHeight, int contentHeight) {
    return ClampVertical(offset + kWheelStep * (delta / 120), clientHeight, contentHeight);
}

int VerticalScrollOffset(int offset, int code, int position, int clientHeight, int contentHeight) {
    switch (code) {
        case SB_LINEUP:
            offset += 1;
            break;
        case SB_LINEDOWN:
            offset -= 1;
            break;
        case SB_PAGEUP:
        case SB_TOP:
            offset += clientHeight;
            break;
        case SB_PAGEDOWN:
        case SB_BOTTOM:
            offset -= clientHeight;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            offset = -position;
            break;
        default:
            break;
    }
    return ClampVertical(offset, clientHeight, contentHeight);
}

int HorizontalScrollOffset(int offset, int code, int position, int clientWidth) {
    switch (code) {
        case SB_LINELEFT:
            offset += 1;
            break;
        case SB_LINERIGHT:
            offset -= 1;
            break;
        case SB_PAGELEFT:
            offset += clientWidth;
            break;
        case SB_PAGERIGHT:
            offset -= clientWidth;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            offset = -position;
            break;
        default:
            break;
    }
    return ClampHorizontal(offset, clientWidth);
}

SIZE PictureSize(int clientWidth, int clientHeight, bool horizontalBar, int rows, int rowHeight) {
    const int s = horizontalBar ? kBarSize : 0;
    return SIZE{clientWidth - kBarSize, Trunc(0.95 * std::max(kMinHeight, clientHeight) + 18 - s) +
                                            ListPart(rows, rowHeight)};
}

}  // namespace server_panel
