// The plug-ins' build: a single-line skinned edit paints its text itself, on one line centred
// between the top and the bottom of the edit, in COLOR_EDIT_TEXT (ds_edit_text.h). Multi-line
// edits keep the platform's painting: their text does not fit on one line.
#include <string>

#include "platform/codepage.h"
#include "platform/dc.h"
#include "platform/edit.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_edit_text.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

namespace skin {

namespace {

// What the edit shows of its text: a password field shows its password character once per
// character, never the text.
std::string ShownText(CDSEdit& edit) {
    CString text;
    edit.GetWindowText(text);
    std::string shown(text.GetString(), static_cast<size_t>(text.GetLength()));
    const char mask = static_cast<char>(edit.SendMessage(EM_GETPASSWORDCHAR));
    if (mask == 0) return shown;
    std::string masked;
    for (size_t i = 0; i < shown.size();) {
        masked += mask;
        const int length = tarvex::ansi_char_length(shown, i);
        i += length > 0 ? static_cast<size_t>(length) : 1;
    }
    return masked;
}

}  // namespace

bool PaintEditText(CDSEdit& edit) {
    const DWORD style = edit.GetStyle();
    if (style & ES_MULTILINE) return false;
    CPaintDC dc(&edit);
    CRect client;
    edit.GetClientRect(&client);

    // The background comes from the same colour request the platform edit makes, so an owner's
    // answer (or the skin's, reflected to the edit) holds here too.
    const bool grey = (style & (ES_READONLY | WS_DISABLED)) != 0;
    HBRUSH brush = nullptr;
    if (HWND parent = ::GetParent(edit.m_hWnd))
        brush = reinterpret_cast<HBRUSH>(::SendMessage(
            parent, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
            reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(edit.m_hWnd)));
    if (brush == nullptr) brush = ::GetSysColorBrush(grey ? COLOR_BTNFACE : COLOR_WINDOW);
    ::FillRect(dc.GetSafeHdc(), &client, brush);

    std::uint32_t colour = 0;
    if (GetSkinColorKept(kEditTextColour.key, &colour)) dc.SetTextColor(colour & 0xFFFFFF);
    dc.SetBkMode(TRANSPARENT);
    HFONT font = reinterpret_cast<HFONT>(edit.SendMessage(WM_GETFONT));
    HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), font ? font : ::GetStockObject(SYSTEM_FONT));

    // Left and right follow the edit's formatting rectangle (its margins); the line is centred on
    // the whole client height.
    RECT format = client;
    edit.SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    RECT line{format.left, client.top, format.right, client.bottom};
    UINT align = DT_LEFT;
    if (style & ES_CENTER)
        align = DT_CENTER;
    else if (style & ES_RIGHT)
        align = DT_RIGHT;
    const std::string text = ShownText(edit);
    dc.DrawText(text.c_str(), static_cast<int>(text.size()), &line,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
    ::SelectObject(dc.GetSafeHdc(), oldFont);
    return true;
}

}  // namespace skin
