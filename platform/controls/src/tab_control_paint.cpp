// Painting the tab control: the tabs (selected one raised), their images and texts, the focus
// rectangle and the frame of the display area.
#include <algorithm>
#include <string>
#include <vector>
#include "control_util.h"
#include "platform/controls.h"
#include "platform/header_controls.h"
#include "platform/image_list.h"
#include "tab_control_state.h"

namespace tarvex::controls::tab_control {
namespace {

void Paint(Tab& t) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(t.hwnd, &ps);
    RECT client;
    GetClientRect(t.hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(dc, t.font ? t.font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    bool buttons = (Style(t) & TCS_BUTTONS) != 0;
    if (!buttons) {
        RECT frame{client.left, TabAreaHeight(t), client.right, client.bottom};
        DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    }
    for (size_t i = 0; i < t.items.size(); ++i) {
        const TabItem& item = t.items[i];
        RECT r = item.rect;
        bool selected = static_cast<int>(i) == t.cursel;
        if (buttons) {
            DrawEdge(dc, &r, selected ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        } else {
            if (selected) InflateRect(&r, 2, 2);
            DrawEdge(dc, &r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        }
        RECT image, text;
        ItemParts(t, dc, item, &image, &text);
        UINT align = DT_LEFT;
        if (!IsRectEmpty(&image)) {
            ImageList_Draw(t.images, item.image, dc, image.left, image.top, ILD_TRANSPARENT);
            text.right = std::max(text.right, item.rect.right);
        } else {
            text = item.rect;  // the text alone, centred
            align = DT_CENTER;
        }
        DrawText(dc, item.text.c_str(), -1, &text,
                 align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (static_cast<int>(i) == t.focus && GetFocus() == t.hwnd) {
            RECT f = item.rect;
            InflateRect(&f, -2, -2);
            DrawFocusRect(dc, &f);
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(t.hwnd, &ps);
}

}  // namespace

LRESULT OnPaint(Tab* t) {
    Paint(*t);
    return 0;
}

}  // namespace tarvex::controls::tab_control
