// The server total report panel's arithmetic, apart from its window: the content size, the
// children's rectangles, the boxes it paints, the scroll ranges and the clamping of its offsets.
// Every rectangle is in client coordinates (origin 0, 0) and already moved by the offsets.
//
// The panel's content is 688 pixels wide and C high: C = trunc(0.95 x max(552, client height)
// + 18), plus rows x row height + 24 when the interface list has rows. Offsets are <= 0 (0 shows
// the content's top or left edge).
#pragma once

#include "platform/win_types.h"

namespace server_panel {

constexpr int kMinWidth = 687;   // below it the horizontal bar shows
constexpr int kMinHeight = 552;  // below it the vertical bar shows
constexpr int kBarSize = 17;
constexpr int kWheelStep = 24;  // pixels per wheel notch

// What the layout depends on.
struct Geometry {
    int clientWidth = 0;
    int clientHeight = 0;
    int rows = 0;       // rows of the interface list
    int rowHeight = 0;  // of the interface list
    bool verticalBar = false;
    bool horizontalBar = false;
    int horizontalOffset = 0;
    int verticalOffset = 0;
};

// The list part of the content: rows x row height + 24 with rows, else 0.
int ListPart(int rows, int rowHeight);
// C: the content's height for a client height.
int ContentHeight(int clientHeight, int rows, int rowHeight);

struct ChildRects {
    RECT health{}, numeric{}, cpu{}, physicalMemory{}, memory{}, disks{};
    RECT list{};          // (0, 0, 0, 0) without rows
    int columnWidth = 0;  // of each of the list's four columns; 0 without rows
    RECT verticalBar{}, horizontalBar{};
};
ChildRects LayoutChildren(const Geometry& g);

// The boxes the panel paints around its charts.
struct Boxes {
    RECT info{}, health{};        // box 1 and 2
    RECT firstLabel{};            // the first label row of box 1; further rows follow below
    int labelStep = 0;            // from one label row to the next
    RECT pingTime{}, pingRate{};  // the two title bars
    RECT cpu{}, physicalMemory{}, memory{};  // boxes 3 to 5
};
Boxes LayoutBoxes(const Geometry& g);
// The label row `row` (0 to 3) of box 1, and its value rectangle.
RECT LabelRow(const Boxes& boxes, int row);
RECT ValueRow(const Boxes& boxes, int row);
// The left half of a title bar, and the part its value is written in.
RECT BarCaption(const RECT& bar);
RECT BarValue(const RECT& bar);
// The caption strip of a usage box: 17 to 2 pixels above its bottom.
RECT UsageCaption(const RECT& box);

// A scroll bar's settings as the panel gives them.
struct Range {
    bool shown = false;
    int maximum = 0;
    int page = 0;
    int offset = 0;  // the panel's new offset (the bar's position is its negation)
};
// The vertical range for the client height; `previousMaximum` is the bar's kept maximum.
Range VerticalRange(int clientHeight, int rows, int rowHeight, int previousMaximum, int offset);
// The horizontal range for the client width (hidden from 687 pixels on, offset 0 then).
Range HorizontalRange(int clientWidth, int previousMaximum, int offset);
// The initial ranges the panel's bars get when it is made.
Range InitialVerticalRange(int clientHeight);
Range InitialHorizontalRange(int clientWidth);

// Offsets after a scroll step: the content never leaves a gap below its end (vertical: C, the
// content height; horizontal: 688) nor above or left of its start.
int ClampVertical(int offset, int clientHeight, int contentHeight);
int ClampHorizontal(int offset, int clientWidth);
// The vertical offset after a wheel turn of `delta` (120 a notch; up moves the content down).
int WheelOffset(int offset, int delta, int clientHeight, int contentHeight);
// The offset after a scroll-bar code (SB_LINEUP ... SB_BOTTOM) and the bar's position.
int VerticalScrollOffset(int offset, int code, int position, int clientHeight, int contentHeight);
int HorizontalScrollOffset(int offset, int code, int position, int clientWidth);

// The exported picture: w - 17 wide and trunc(0.95 x max(552, h) + 18 - s) + the list part
// high, s = 17 with the horizontal bar.
SIZE PictureSize(int clientWidth, int clientHeight, bool horizontalBar, int rows, int rowHeight);

}  // namespace server_panel
