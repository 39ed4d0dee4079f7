#include "platform/message_box.h"

#include <cstdio>
#include <string>
#include <vector>

#include "mfc_internal.h"
#include "platform/gdi.h"
#include "platform/win_app.h"

namespace {

struct Button {
    int id;
    const char* label;
    RECT rect;
};

struct Box {
    std::string text;
    std::vector<Button> buttons;
    std::size_t focus = 0;
    std::size_t def = 0;
    int escape_id = 0;  // 0: Escape does nothing
    RECT text_rect{};
};

constexpr int kMargin = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;

std::vector<Button> buttons_for(UINT type, int& escape_id) {
    auto b = [](int id, const char* label) { return Button{id, label, RECT{}}; };
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            escape_id = IDCANCEL;
            return {b(IDOK, "OK"), b(IDCANCEL, "Cancel")};
        case MB_ABORTRETRYIGNORE:
            escape_id = 0;
            return {b(IDABORT, "Abort"), b(IDRETRY, "Retry"), b(IDIGNORE, "Ignore")};
        case MB_YESNOCANCEL:
            escape_id = IDCANCEL;
            return {b(IDYES, "Yes"), b(IDNO, "No"), b(IDCANCEL, "Cancel")};
        case MB_YESNO:
            escape_id = 0;
            return {b(IDYES, "Yes"), b(IDNO, "No")};
        case MB_RETRYCANCEL:
            escape_id = IDCANCEL;
            return {b(IDRETRY, "Retry"), b(IDCANCEL, "Cancel")};
        default:
            escape_id = IDOK;
            return {b(IDOK, "OK")};
    }
}

Box* box_of(HWND hwnd) { return reinterpret_cast<Box*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)); }

void paint(HWND hwnd, Box& box) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ old_font =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(hwnd, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT text = box.text_rect;
    DrawText(dc, box.text.c_str(), -1, &text, DT_WORDBREAK);
    for (std::size_t i = 0; i < box.buttons.size(); ++i) {
        RECT r = box.buttons[i].rect;
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
        if (i == box.def)
            FrameRect(dc, &box.buttons[i].rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        DrawText(dc, box.buttons[i].label, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (i == box.focus) {
            RECT f{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
            DrawFocusRect(dc, &f);
        }
    }
    SelectObject(dc, old_font);
    EndPaint(hwnd, &ps);
}

INT_PTR box_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Box* box = box_of(hwnd);
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtr(hwnd, GWLP_USERDATA, lParam);
            return FALSE;  // the box keeps the focus itself
        case WM_PAINT:
            if (box) paint(hwnd, *box);
            return TRUE;
        case WM_GETDLGCODE:
            SetDialogMessageResult(hwnd, DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS);
            return TRUE;
        case WM_KEYDOWN:
            if (box == nullptr) return FALSE;
            if (wParam == VK_TAB || wParam == VK_RIGHT || wParam == VK_DOWN) {
                box->focus = (box->focus + 1) % box->buttons.size();
            } else if (wParam == VK_LEFT || wParam == VK_UP) {
                box->focus = (box->focus + box->buttons.size() - 1) % box->buttons.size();
            } else if (wParam == VK_SPACE) {
                EndDialog(hwnd, box->buttons[box->focus].id);
                return TRUE;
            } else {
                return FALSE;
            }
            InvalidateRect(hwnd, nullptr, FALSE);
            return TRUE;
        case WM_COMMAND:
            if (box == nullptr) return FALSE;
            if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
                // Enter: the focused button.
                EndDialog(hwnd, box->buttons[box->focus].id);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                if (box->escape_id != 0) EndDialog(hwnd, box->escape_id);
                return TRUE;
            }
            return FALSE;
        case WM_LBUTTONUP: {
            if (box == nullptr) return FALSE;
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            for (const Button& b : box->buttons)
                if (p.x >= b.rect.left && p.x < b.rect.right && p.y >= b.rect.top &&
                    p.y < b.rect.bottom) {
                    EndDialog(hwnd, b.id);
                    return TRUE;
                }
            return FALSE;
        }
        default:
            return FALSE;
    }
}

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    // A box may come up where nobody looks at the screen (a headless start-up that fails):
    // its text also goes to standard error, one line per box.
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    std::fflush(stderr);
    Box box;
    box.text = text ? text : "";
    box.buttons = buttons_for(type, box.escape_id);
    std::size_t def = (type & MB_DEFMASK) >> 8;
    box.def = box.focus = def < box.buttons.size() ? def : 0;

    // Measure the text in the dialog font, then lay out text and buttons in pixels.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT text_rect{0, 0, 400, 0};
    DrawText(dc, box.text.c_str(), -1, &text_rect, DT_WORDBREAK | DT_CALCRECT);
    SelectObject(dc, old);
    DeleteDC(dc);
    int buttons_width =
        static_cast<int>(box.buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    int width = std::max<int>(text_rect.right, buttons_width) + 2 * kMargin;
    int text_height = std::max<int>(text_rect.bottom, 8);
    int height = kMargin + text_height + kMargin + kButtonHeight + kMargin;
    box.text_rect = RECT{kMargin, kMargin, width - kMargin, kMargin + text_height};
    int x = (width - buttons_width) / 2, y = height - kMargin - kButtonHeight;
    for (Button& b : box.buttons) {
        b.rect = RECT{x, y, x + kButtonWidth, y + kButtonHeight};
        x += kButtonWidth + kButtonGap;
    }

    // A template without items, in pixels converted back to dialog units of the default font.
    tarvex::res::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    t.caption = caption ? caption : "";
    HWND probe = CreateDialogIndirectParam(nullptr, t, nullptr, nullptr, 0);
    if (probe == nullptr) return 0;
    RECT unit{0, 0, 400, 800};
    MapDialogRect(probe, &unit);
    DestroyWindow(probe);
    if (unit.right <= 0 || unit.bottom <= 0) return 0;
    t.cx = static_cast<short>((width * 400 + unit.right - 1) / unit.right);
    t.cy = static_cast<short>((height * 800 + unit.bottom - 1) / unit.bottom);
    return static_cast<int>(
        DialogBoxIndirectParam(nullptr, t, owner, &box_proc, reinterpret_cast<LPARAM>(&box)));
}

int AfxMessageBox(LPCSTR text, UINT type, UINT) {
    CWinApp* app = AfxGetApp();
    CWnd* main = AfxGetMainWnd();
    return MessageBox(main ? main->m_hWnd : nullptr, text,
                      app && app->m_pszAppName ? app->m_pszAppName : "", type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId) {
    CString text;
    text.LoadString(promptId);
    return AfxMessageBox(text.GetString(), type, helpId == UINT(-1) ? promptId : helpId);
}
