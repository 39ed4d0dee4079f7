// The header control's state and what its files share: the window procedure, geometry and
// the mouse (sizing and dragging items) in header_control.cpp, painting in
// header_control_paint.cpp, the HDM_ messages in header_control_messages.cpp.
#pragma once

#include <string>
#include <vector>

#include "platform/header_controls.h"
#include "platform/image_list.h"
#include "platform/window.h"

namespace tarvex::controls::header_control {

constexpr int kDividerSlop = 4;  // pixels on each side of a divider that grab it
constexpr int kImageGap = 6;     // between an item's image and its text

struct HeaderItem {
    std::string text;
    int width = 0;
    int fmt = HDF_LEFT | HDF_STRING;
    LPARAM lParam = 0;
    int image = -1;  // index in the image list (HDF_IMAGE)
};

struct Header {
    HWND hwnd = nullptr;
    std::vector<HeaderItem> items;
    std::vector<int> order;  // order[position] = item index
    HFONT font = nullptr;
    int tracking = -1;    // item whose divider is being dragged
    int trackOffset = 0;  // pointer x minus the divider at the press
    int trackStartWidth = 0;
    int trackWidth = 0;
    int pressed = -1;  // item pressed (as a button, or to be dragged)
    bool pressedInside = false;
    POINT pressPoint{0, 0};
    bool dragAsked = false;  // HDN_BEGINDRAG went out for this press
    int dragging = -1;       // item being dragged to another place (HDS_DRAGDROP)
    int dragX = 0;           // pointer x while dragging
    HIMAGELIST images = nullptr;
};

// ---- header_control.cpp ------------------------------------------------------------------
int PositionOf(const Header& h, int index);
RECT ItemRect(const Header& h, int index);
UINT HitTest(const Header& h, POINT pt, int* item);
LRESULT Notify(const Header& h, UINT code, int item, int button, HDITEMA* pitem);
void Redraw(const Header& h);
int FontHeight(const Header& h);
void EndTrack(Header& h, bool commit);

// ---- header_control_paint.cpp ------------------------------------------------------------
int DropPosition(const Header& h, int x);
LRESULT OnPaint(Header* h);

// ---- header_control_messages.cpp ---------------------------------------------------------
bool SetItem(Header& h, int index, const HDITEMA& in, bool notify);
LRESULT OnInsertItem(Header* h, WPARAM wp, LPARAM lp);
LRESULT OnDeleteItem(Header* h, WPARAM wp);
LRESULT OnGetItem(Header* h, WPARAM wp, LPARAM lp);
LRESULT OnSetItem(Header* h, WPARAM wp, LPARAM lp);
LRESULT OnLayout(Header* h, HWND hwnd, LPARAM lp);
LRESULT OnHitTest(Header* h, LPARAM lp);
LRESULT OnGetItemRect(Header* h, WPARAM wp, LPARAM lp);
LRESULT OnOrderToIndex(Header* h, WPARAM wp);
LRESULT OnGetOrderArray(Header* h, WPARAM wp, LPARAM lp);
LRESULT OnSetOrderArray(Header* h, WPARAM wp, LPARAM lp);
LRESULT OnSetImageList(Header* h, WPARAM wp, LPARAM lp);

}  // namespace tarvex::controls::header_control
