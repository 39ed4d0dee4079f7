#include <cctype>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/dialog_manager.h"
#include "platform/gdi.h"
#include "platform/notify_codes.h"

namespace {

struct DialogState {
    DLGPROC proc = nullptr;
    HFONT font = nullptr;
    bool owns_font = false;
    int base_x = 0;  // pixels per 4 horizontal dialog units
    int base_y = 0;  // pixels per 8 vertical dialog units
    INT_PTR result = 0;
    bool ended = false;
    WORD def_id = 0;
    bool has_def_id = false;
    LRESULT msg_result = 0;
    bool modal = false;             // kept after the window's end for the modal loop to read
    HWND disabled_owner = nullptr;  // the owner the modal loop disabled, until enabled again
};

struct Dialogs {
    std::mutex mutex;
    std::unordered_map<HWND, DialogState> states;
};

Dialogs& dialogs() {
    static Dialogs* d = new Dialogs;
    return *d;
}

DialogState* state_of(HWND hwnd) {
    Dialogs& d = dialogs();
    std::lock_guard<std::mutex> lock(d.mutex);
    auto it = d.states.find(hwnd);
    return it == d.states.end() ? nullptr : &it->second;
}

// The state of the dialog being created on this thread, claimed on its first message.
thread_local DialogState* t_creating = nullptr;

LRESULT dialog_class_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefDlgProc(hwnd, message, wParam, lParam);
}

void register_dialog_class() {
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
        wc.lpfnWndProc = &dialog_class_proc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = kDialogClassName;
        RegisterClass(&wc);
    });
}

// The font of a template and its base units.
void measure_font(const tarvex::res::DialogTemplate& t, DialogState& s) {
    if (t.has_font && !t.face.empty()) {
        int height = -MulDiv(t.point_size, 96, 72);
        s.font = CreateFont(height, 0, 0, 0, t.weight, t.italic, 0, 0, t.charset, 0, 0, 0, 0,
                            t.face.c_str());
        s.owns_font = s.font != nullptr;
    }
    if (s.font == nullptr) s.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, s.font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE extent{0, 0};
    GetTextExtentPoint32(dc, kLetters, 52, &extent);
    SelectObject(dc, old);
    DeleteDC(dc);
    s.base_x =
        extent.cx > 0 ? (extent.cx / 26 + 1) / 2 : (tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 6);
    s.base_y = tm.tmHeight > 0 ? tm.tmHeight : 13;
}

RECT to_pixels(const DialogState& s, int x, int y, int cx, int cy) {
    return RECT{MulDiv(x, s.base_x, 4), MulDiv(y, s.base_y, 8), MulDiv(x + cx, s.base_x, 4),
                MulDiv(y + cy, s.base_y, 8)};
}

bool is_focusable(HWND hwnd, DWORD need) {
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    return (style & WS_VISIBLE) && !(style & WS_DISABLED) && (need == 0 || (style & need));
}

std::vector<HWND> children_of(HWND dialog) {
    std::vector<HWND> out;
    for (HWND h = GetWindow(dialog, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        out.push_back(h);
    return out;
}

// The direct child of the dialog that holds `control` (controls may sit in nested windows).
HWND dialog_child(HWND dialog, HWND control) {
    while (control != nullptr && GetParent(control) != dialog) control = GetParent(control);
    return control;
}

UINT dlg_code(HWND control, MSG* msg) {
    return control ? static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0,
                                                   reinterpret_cast<LPARAM>(msg)))
                   : 0;
}

// The focus moved by the dialog's keyboard interface: an edit gets all its text selected
// (EM_SETSEL 0, -1), so what is typed next replaces it.
void focus_control(HWND control) {
    SetFocus(control);
    constexpr UINT kSetSel = 0x00B1;  // EM_SETSEL
    if (dlg_code(control, nullptr) & DLGC_HASSETSEL) SendMessage(control, kSetSel, 0, -1);
}

// The lower-cased character after a single '&' in the caption of a label, group box or button;
// 0 when it has none. Edit and list texts are content, not captions, and carry no mnemonic.
int mnemonic_of(HWND control) {
    UINT code = dlg_code(control, nullptr);
    if (!(code & (DLGC_STATIC | DLGC_BUTTON))) return 0;
    char text[256];
    GetClassName(control, text, sizeof text);
    constexpr DWORD kNoPrefix = 0x80;  // SS_NOPREFIX: the label shows '&' as it is
    if (std::strcmp(text, "Static") == 0 && (GetWindowLong(control, GWL_STYLE) & kNoPrefix))
        return 0;
    GetWindowText(control, text, sizeof text);
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p != '&') continue;
        ++p;
        if (*p == '&') continue;  // "&&" shows one '&'
        return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(*p)));
    }
    return 0;
}

// A mnemonic typed in the dialog: the next control after the focus whose caption has it. A
// label or group box passes the focus to the first tab stop after it; a check box or radio
// button takes the focus and is clicked; a push button is clicked. False when no control has it.
bool run_mnemonic(HWND dialog, HWND focus, int ch) {
    ch = std::tolower(ch);
    if (ch <= ' ') return false;
    std::vector<HWND> all = children_of(dialog);
    std::size_t n = all.size(), at = n;
    HWND start = dialog_child(dialog, focus);
    for (std::size_t i = 0; i < n; ++i)
        if (all[i] == start) at = i;
    for (std::size_t step = 1; step <= n; ++step) {
        HWND control = all[at == n ? step - 1 : (at + step) % n];
        if (!is_focusable(control, 0) || mnemonic_of(control) != ch) continue;
        UINT code = dlg_code(control, nullptr);
        if (code & DLGC_STATIC) {
            std::size_t i = 0;
            while (all[i] != control) ++i;
            for (++i; i < n; ++i) {
                if (is_focusable(all[i], WS_TABSTOP) &&
                    !(dlg_code(all[i], nullptr) & DLGC_STATIC)) {
                    focus_control(all[i]);
                    break;
                }
            }
            return true;
        }
        if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) SetFocus(control);
        SendMessage(control, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

}  // namespace

LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* s = state_of(hwnd);
    if (s == nullptr && t_creating != nullptr) {
        Dialogs& d = dialogs();
        std::lock_guard<std::mutex> lock(d.mutex);
        auto [it, added] = d.states.emplace(hwnd, std::move(*t_creating));
        (void)added;
        t_creating = nullptr;
        s = &it->second;
    }
    if (s == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
    if (s->proc != nullptr) {
        s->msg_result = 0;
        INT_PTR handled = s->proc(hwnd, message, wParam, lParam);
        s = state_of(hwnd);
        if (handled) {
            switch (message) {
                case WM_INITDIALOG:
                case WM_CTLCOLORMSGBOX:
                case WM_CTLCOLOREDIT:
                case WM_CTLCOLORLISTBOX:
                case WM_CTLCOLORBTN:
                case WM_CTLCOLORDLG:
                case WM_CTLCOLORSCROLLBAR:
                case WM_CTLCOLORSTATIC:
                    return handled;
                default:
                    return s ? s->msg_result : 0;
            }
        }
        if (s == nullptr) return 0;
    }
    switch (message) {
        case DM_GETDEFID:
            if (s->has_def_id) return MAKELRESULT(s->def_id, DC_HASDEFID);
            for (HWND child : children_of(hwnd))
                if (dlg_code(child, nullptr) & DLGC_DEFPUSHBUTTON)
                    return MAKELRESULT(static_cast<WORD>(GetDlgCtrlID(child)), DC_HASDEFID);
            return 0;
        case DM_SETDEFID:
            s->def_id = static_cast<WORD>(wParam);
            s->has_def_id = true;
            return TRUE;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_ERASEBKGND: {
            // The background is the brush the dialog answers to its own WM_CTLCOLORDLG (the
            // default answer: the dialog face colour).
            auto dc = reinterpret_cast<HDC>(wParam);
            auto brush = reinterpret_cast<HBRUSH>(
                SendMessage(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd)));
            if (dc == nullptr || brush == nullptr)
                return DefWindowProc(hwnd, message, wParam, lParam);
            RECT client;
            GetClientRect(hwnd, &client);
            FillRect(dc, &client, brush);
            return TRUE;
        }
        case WM_CLOSE:
            PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0),
                        reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
            return 0;
        case WM_NCDESTROY: {
            LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
            Dialogs& d = dialogs();
            std::lock_guard<std::mutex> lock(d.mutex);
            auto it = d.states.find(hwnd);
            if (it != d.states.end()) {
                if (it->second.owns_font) DeleteObject(it->second.font);
                it->second.owns_font = false;
                it->second.font = nullptr;
                if (!it->second.modal) d.states.erase(it);
            }
            return r;
        }
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const tarvex::res::DialogTemplate& t,
                               HWND parent, DLGPROC proc, LPARAM init) {
    register_dialog_class();
    if (instance == nullptr) instance = AfxGetInstanceHandle();
    DialogState state;
    state.proc = proc;
    measure_font(t, state);

    DWORD style = t.style & ~WS_VISIBLE;
    RECT rect = to_pixels(state, t.x, t.y, t.cx, t.cy);
    AdjustWindowRectEx(&rect, style, FALSE, t.ex_style);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    POINT origin{rect.left, rect.top};
    if (!(style & WS_CHILD) && parent != nullptr && !(t.style & DS_ABSALIGN)) {
        POINT base{0, 0};
        ClientToScreen(parent, &base);
        origin.x += base.x;
        origin.y += base.y;
    }
    if (t.style & DS_CENTER) {
        // A top-level dialog centres in the work area, whatever its owner's place and size (a
        // hidden or tiny owner must not take the dialog off the screen).
        SIZE screen = tarvex::user::ScreenSize();
        RECT area{0, 0, screen.cx, screen.cy};
        if (!(style & WS_CHILD)) {
            RECT work{0, 0, 0, 0};
            if (SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0) && work.right > work.left &&
                work.bottom > work.top)
                area = work;
        }
        origin.x = area.left + ((area.right - area.left) - width) / 2;
        origin.y = area.top + ((area.bottom - area.top) - height) / 2;
    }
    const char* cls = t.class_name.empty() ? kDialogClassName : t.class_name.c_str();

    DialogState* outer = t_creating;
    t_creating = &state;
    HWND dialog =
        CreateWindowEx(t.ex_style, cls, t.caption.c_str(), style, origin.x, origin.y, width, height,
                       parent, nullptr, instance, reinterpret_cast<LPVOID>(init));
    bool claimed = t_creating == nullptr;
    t_creating = outer;
    if (dialog == nullptr) {
        if (!claimed && state.owns_font) DeleteObject(state.font);
        return nullptr;
    }
    if (!claimed) {
        // A class of its own that never reached DefDlgProc during creation.
        Dialogs& d = dialogs();
        std::lock_guard<std::mutex> lock(d.mutex);
        d.states.emplace(dialog, std::move(state));
    }
    DialogState* s = state_of(dialog);
    HFONT font = s ? s->font : nullptr;
    if (t.has_font) SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    for (const auto& item : t.items) {
        RECT r = to_pixels(*s, item.x, item.y, item.cx, item.cy);
        HWND control = CreateWindowEx(
            item.ex_style | WS_EX_NOPARENTNOTIFY, item.class_name.c_str(), item.text.c_str(),
            item.style, r.left, r.top, r.right - r.left, r.bottom - r.top, dialog,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, nullptr);
        if (control == nullptr) {
            if (t.style & DS_NOFAILCREATE) continue;
            DestroyWindow(dialog);
            return nullptr;
        }
        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }

    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    LRESULT focus = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init);
    if (!IsWindow(dialog)) return nullptr;
    if (focus) {
        HWND target = GetNextDlgTabItem(dialog, nullptr, FALSE);
        if (target) focus_control(target);
    }
    if (t.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM init) {
    tarvex::res::DialogTemplate t;
    if (!tarvex::res::load_dialog(instance, name, t)) return nullptr;
    return CreateDialogIndirectParam(instance, t, parent, proc, init);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const tarvex::res::DialogTemplate& t,
                               HWND parent, DLGPROC proc, LPARAM init) {
    tarvex::res::DialogTemplate modal = t;
    modal.style &= ~WS_VISIBLE;
    HWND dialog = CreateDialogIndirectParam(instance, modal, parent, proc, init);
    if (dialog == nullptr) return -1;
    return tarvex::user::RunModalDialog(
        dialog, parent, [dialog](MSG& msg) { return IsDialogMessage(dialog, &msg) != FALSE; });
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM init) {
    tarvex::res::DialogTemplate t;
    if (!tarvex::res::load_dialog(instance, name, t)) return -1;
    return DialogBoxIndirectParam(instance, t, parent, proc, init);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* s = state_of(dialog);
    if (s == nullptr) return FALSE;
    s->result = result;
    s->ended = true;
    // The owner takes input again before the box hides, so the activation the box gives up goes
    // back to it (a disabled owner is passed over, leaving no window for the keyboard).
    if (s->disabled_owner != nullptr) {
        HWND owner = s->disabled_owner;
        s->disabled_owner = nullptr;
        EnableWindow(owner, TRUE);
    }
    ShowWindow(dialog, SW_HIDE);
    // Wake a modal loop that waits for a message.
    PostMessage(dialog, WM_NULL, 0, 0);
    return TRUE;
}

void SetDialogMessageResult(HWND dialog, LRESULT result) {
    if (DialogState* s = state_of(dialog)) s->msg_result = result;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    DialogState* s = state_of(dialog);
    if (s == nullptr || rect == nullptr) return FALSE;
    *rect =
        to_pixels(*s, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> all = children_of(dialog);
    if (all.empty()) return nullptr;
    HWND start = dialog_child(dialog, control);
    std::size_t n = all.size();
    std::size_t at = n;
    for (std::size_t i = 0; i < n; ++i)
        if (all[i] == start) at = i;
    for (std::size_t step = 1; step <= n; ++step) {
        std::size_t i;
        if (at == n)
            i = previous ? n - step : step - 1;
        else
            i = previous ? (at + n - step) % n : (at + step) % n;
        if (is_focusable(all[i], WS_TABSTOP)) return all[i];
    }
    return start != nullptr && is_focusable(start, 0) ? start : nullptr;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> all = children_of(dialog);
    HWND start = dialog_child(dialog, control);
    std::size_t n = all.size(), at = n;
    for (std::size_t i = 0; i < n; ++i)
        if (all[i] == start) at = i;
    if (at == n) return nullptr;
    auto has_group = [&](std::size_t i) {
        return (GetWindowLong(all[i], GWL_STYLE) & WS_GROUP) != 0;
    };
    std::size_t first = at;
    while (first > 0 && !has_group(first)) --first;
    std::size_t last = at;
    while (last + 1 < n && !has_group(last + 1)) ++last;
    std::size_t size = last - first + 1;
    for (std::size_t step = 1; step < size; ++step) {
        std::size_t offset = at - first;
        std::size_t i = first + (previous ? (offset + size - step) % size : (offset + step) % size);
        if (is_focusable(all[i], 0)) return all[i];
    }
    return start;
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
    if (dialog == nullptr || msg == nullptr) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    if (msg->message == WM_KEYDOWN) {
        HWND focus = GetFocus();
        if (focus != dialog && !IsChild(dialog, focus)) focus = nullptr;
        UINT code = dlg_code(msg->hwnd, msg);
        bool wants_all = (code & DLGC_WANTALLKEYS) != 0;
        switch (msg->wParam) {
            case VK_TAB:
                if (wants_all || (code & DLGC_WANTTAB)) break;
                if (HWND next =
                        GetNextDlgTabItem(dialog, focus, (GetKeyState(VK_SHIFT) & 0x8000) != 0))
                    focus_control(next);
                return TRUE;
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN: {
                if (wants_all || (code & DLGC_WANTARROWS) || focus == nullptr) break;
                bool previous = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
                HWND next = GetNextDlgGroupItem(dialog, focus, previous);
                if (next != nullptr && next != dialog_child(dialog, focus)) {
                    SetFocus(next);
                    if (dlg_code(next, nullptr) & DLGC_RADIOBUTTON)
                        SendMessage(next, BM_CLICK, 0, 0);
                }
                return TRUE;
            }
            case VK_RETURN: {
                if (wants_all) break;
                WORD id = IDOK;
                HWND button = nullptr;
                UINT focus_code = focus ? dlg_code(focus, nullptr) : 0;
                if (focus && (focus_code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
                    button = focus;
                    id = static_cast<WORD>(GetDlgCtrlID(focus));
                } else {
                    LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
                    if (HIWORD(static_cast<DWORD>(def)) == DC_HASDEFID)
                        id = LOWORD(static_cast<DWORD>(def));
                    button = GetDlgItem(dialog, id);
                }
                if (button != nullptr && !IsWindowEnabled(button)) return TRUE;
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(button));
                return TRUE;
            }
            case VK_ESCAPE: {
                if (wants_all) break;
                HWND cancel = GetDlgItem(dialog, IDCANCEL);
                if (cancel != nullptr && !IsWindowEnabled(cancel)) return TRUE;
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                            reinterpret_cast<LPARAM>(cancel));
                return TRUE;
            }
            default:
                break;
        }
    }
    // Mnemonics: Alt+letter, or a plain letter while the focus is on a control that takes no
    // characters (a button).
    if (msg->message == WM_SYSCHAR ||
        (msg->message == WM_CHAR &&
         !(dlg_code(msg->hwnd, msg) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)))) {
        HWND focus = GetFocus();
        if (focus != dialog && !IsChild(dialog, focus)) focus = nullptr;
        if (run_mnemonic(dialog, focus, static_cast<int>(msg->wParam & 0xFF))) return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    return button ? static_cast<UINT>(SendMessage(button, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND button = GetDlgItem(dialog, id);
    if (button == nullptr) return FALSE;
    SendMessage(button, BM_SETCHECK, check, 0);
    return TRUE;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    for (int id = first; id <= last; ++id)
        if (HWND button = GetDlgItem(dialog, id))
            SendMessage(button, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

namespace tarvex::user {

INT_PTR RunModalDialog(HWND dialog, HWND owner, const std::function<bool(MSG&)>& pretranslate) {
    DialogState* state = state_of(dialog);
    if (state == nullptr) return -1;
    state->modal = true;
    // The owner's top-level window is the one disabled.
    if (owner != nullptr) owner = GetAncestor(owner, GA_ROOT);
    bool owner_was_enabled = owner != nullptr && IsWindowEnabled(owner);
    // The owner hears WM_ENTERIDLE each time the loop is about to wait for a message.
    bool idle_messages = owner != nullptr && !(GetWindowLong(dialog, GWL_STYLE) & DS_NOIDLEMSG);
    if (!state->ended) {
        if (owner_was_enabled) {
            EnableWindow(owner, FALSE);
            state->disabled_owner = owner;
        }
        ShowWindow(dialog, SW_SHOWNORMAL);
        MSG msg;
        while (!state->ended && IsWindow(dialog)) {
            if (idle_messages && !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
                SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dialog));
                if (state->ended || !IsWindow(dialog)) break;
            }
            BOOL got = GetMessage(&msg, nullptr, 0, 0);
            if (got == 0) {
                // WM_QUIT ends the modal loop and goes on to the outer loop.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (got == -1) break;
            if (!pretranslate(msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    }
    INT_PTR result = state->ended ? state->result : IDCANCEL;
    if (state->disabled_owner != nullptr) {
        EnableWindow(state->disabled_owner, TRUE);
        state->disabled_owner = nullptr;
    }
    if (IsWindow(dialog)) DestroyWindow(dialog);
    Dialogs& d = dialogs();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.states.erase(dialog);
    return result;
}

}  // namespace tarvex::user
