// Painting the Edit control: background from the owner's WM_CTLCOLOR..., the visible lines with
// the selection highlighted, the password character for ES_PASSWORD, a rich edit's colours.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "control_util.h"
#include "edit_state.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/controls.h"
#include "platform/edit.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace tarvex::controls::edit_box {
namespace {

HBRUSH ColourBrush(Edit* e, HDC dc) {
    if (e->rich) {
        // Its own colour, read-only or not; the text greys only when disabled.
        const COLORREF back = e->ownBackground ? e->background : GetSysColor(COLOR_WINDOW);
        SetTextColor(dc, GetSysColor(IsWindowEnabled(e->hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        SetBkColor(dc, back);
        return e->ownBackground ? nullptr : GetSysColorBrush(COLOR_WINDOW);
    }
    bool grey = e->readOnly() || !IsWindowEnabled(e->hwnd);
    UINT msg = grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    SetTextColor(dc, GetSysColor(IsWindowEnabled(e->hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(dc, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    HBRUSH brush = nullptr;
    if (HWND parent = GetParent(e->hwnd))
        brush = reinterpret_cast<HBRUSH>(SendMessage(parent, msg, reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(e->hwnd)));
    if (!brush) brush = GetSysColorBrush(grey ? COLOR_BTNFACE : COLOR_WINDOW);
    return brush;
}

// Draws one piece of a line at (x, y) in one colour; a tab's gap takes the piece's background.
// Answers where the next piece starts.
int DrawPiece(Edit* e, HDC dc, const std::string& piece, int x, int y, int origin, bool selected,
              COLORREF text, COLORREF back) {
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
    SetBkColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHT) : back);
    SetBkMode(dc, selected ? OPAQUE : TRANSPARENT);
    SIZE ext{0, 0};
    size_t from = 0;
    while (from <= piece.size()) {
        size_t tab = e->multiline() ? piece.find('\t', from) : std::string::npos;
        size_t end = tab == std::string::npos ? piece.size() : tab;
        if (end > from) {
            TextOut(dc, x, y, piece.c_str() + from, static_cast<int>(end - from));
            GetTextExtentPoint32(dc, piece.c_str() + from, static_cast<int>(end - from), &ext);
            x += ext.cx;
        }
        if (tab == std::string::npos) break;
        int next = origin + NextTabStop(e, x - origin);
        if (selected) {
            RECT gap{x, y, next, y + e->lineHeight};
            FillRect(dc, &gap, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
        x = next;
        from = tab + 1;
    }
    return x;
}

}  // namespace

LRESULT OnPaint(Edit* e) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(e->hwnd, &ps);
    HGDIOBJ oldFont = SelectObject(dc, e->font ? e->font : GetStockObject(SYSTEM_FONT));
    HBRUSH brush = ColourBrush(e, dc);
    RECT client;
    GetClientRect(e->hwnd, &client);
    if (brush) {
        FillRect(dc, &client, brush);
    } else {
        HBRUSH own = CreateSolidBrush(e->background);
        FillRect(dc, &client, own);
        DeleteObject(own);
    }
    COLORREF text = GetTextColor(dc);
    COLORREF back = GetBkColor(dc);
    RECT fr = FormatRect(e);
    IntersectClipRect(dc, fr.left, client.top, fr.right, client.bottom);
    bool showSel = e->focused || (e->style() & ES_NOHIDESEL);
    size_t s0 = e->selStart(), s1 = e->selEnd();
    int last = std::min(static_cast<int>(e->lines.size()), e->firstLine + VisibleLines(e) + 1);
    for (int i = e->firstLine; i < last; ++i) {
        const Line& l = e->lines[static_cast<size_t>(i)];
        int x = fr.left - e->xOffset;
        {
            // Alignment needs the width of the shown line.
            std::string whole = Shown(e, l.start, l.start + l.length);
            DWORD align = e->style() & (ES_CENTER | ES_RIGHT);
            int room = (fr.right - fr.left) - (whole.empty() ? 0 : TabbedExtent(e, dc, whole, 0));
            if (align != ES_LEFT && room > 0) x += align == ES_CENTER ? room / 2 : room;
        }
        int y = fr.top + (i - e->firstLine) * e->lineHeight;
        int origin = x;
        size_t a = l.start, b = l.start + l.length;
        size_t cuts[4] = {a, std::clamp(s0, a, b), std::clamp(s1, a, b), b};
        for (int part = 0; part < 3; ++part) {
            bool selected = showSel && part == 1;
            // A rich edit's text goes in stretches of one colour; the selection in its own.
            for (size_t from = cuts[part]; from < cuts[part + 1];) {
                size_t to = cuts[part + 1];
                COLORREF colour = text;
                if (e->rich && !selected && IsWindowEnabled(e->hwnd))
                    colour = ShownColour(e, from, to, text, &to);
                x = DrawPiece(e, dc, Shown(e, from, to), x, y, origin, selected, colour, back);
                from = to;
            }
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(e->hwnd, &ps);
    return 0;
}

}  // namespace tarvex::controls::edit_box
