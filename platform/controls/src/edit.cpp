// The Edit control: a window class "Edit" registered as a global class when the library loads.
//
// Text is kept as bytes of the process code page; every position the control produces (caret,
// selection ends, deletions) lies on a character boundary, so a double-byte character is never
// split. Multi-line text breaks lines at "\r\n" (a lone "\n" also ends a line). A multi-line
// control created without ES_AUTOHSCROLL and without WS_HSCROLL also wraps lines at the right
// edge of its formatting rectangle: after the last space or tab that fits, or inside a word
// longer than the width. Otherwise lines run on and the control scrolls sideways.
#include "platform/edit.h"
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
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace tarvex::controls::edit_box {
namespace {

// These four bits make up the answer to WM_GETDLGCODE, typed as LRESULT so that OnGetDlgCode can
// combine them directly.
constexpr LRESULT kDlgcWantArrows = 0x0001;

constexpr LRESULT kDlgcWantAllKeys = 0x0004;

constexpr LRESULT kDlgcHasSetSel = 0x0008;

constexpr LRESULT kDlgcWantChars = 0x0080;

// Sets up the state from the creation styles, then puts the window name in as the first text.
LRESULT OnCreate(Edit* e, const CREATESTRUCT* cs) {
    DWORD st = e->style();
    // Remembers which scroll bars were asked for at creation, as the live style bits can change
    // later.
    e->hadVScroll = st & WS_VSCROLL;
    e->hadHScroll = st & WS_HSCROLL;
    if (st & ES_PASSWORD) e->passwordChar = '*';
    // Runs after the password test so that multi-line wins: with both styles set, the text is
    // shown in clear.
    if (st & ES_MULTILINE) e->passwordChar = 0;
    UpdateMetrics(e);
    SetText(e, cs ? cs->lpszName : nullptr);
    return 0;
}

// A thread has only one caret. Destroying it without having the focus could take it away from
// another control.
LRESULT OnDestroy(Edit* e) {
    if (e->focused) DestroyCaret();
    return 0;
}

LRESULT OnGetDlgCode(Edit* e) {
    LRESULT code = kDlgcWantChars | kDlgcHasSetSel | kDlgcWantArrows;
    // Asking for all keys brings Enter to the control instead of the dialog's default button.
    // Without ES_WANTRETURN, or in a single-line control, Enter stays with the dialog.
    if (e->multiline() && (e->style() & ES_WANTRETURN)) code |= kDlgcWantAllKeys;
    return code;
}

// The order matters: the new metrics decide where lines wrap, and the number of lines decides the
// scroll bars.
LRESULT OnSetFont(Edit* e, WPARAM wparam, LPARAM lparam) {
    e->font = reinterpret_cast<HFONT>(wparam);
    UpdateMetrics(e);
    BuildLines(e);
    UpdateScrollBars(e);
    if (e->focused) {
        // The caret is as tall as a line, so it has to be made again. CreateCaret replaces the old
        // one and leaves the new one hidden until ShowCaret.
        CreateCaret(e->hwnd, nullptr, 1, e->lineHeight);
        ShowCaret(e->hwnd);
    }
    PlaceCaret(e);
    // The low word of lParam is the sender's request for an immediate redraw.
    if (LOWORD(lparam)) InvalidateRect(e->hwnd, nullptr, TRUE);
    return 0;
}

LRESULT OnSize(Edit* e) {
    // Only wrapped lines depend on the width. The rebuild is also skipped while inScrollUpdate is
    // set, so a size message that arrives during such an update doesn't lay the text out again.
    if (Wraps(e) && !e->inScrollUpdate) BuildLines(e);
    UpdateScrollBars(e);
    PlaceCaret(e);
    InvalidateRect(e->hwnd, nullptr, FALSE);
    return 0;
}

// WM_ENABLE and WM_STYLECHANGED: the look may change.
LRESULT OnEnable(Edit* e) {
    InvalidateRect(e->hwnd, nullptr, TRUE);
    return 0;
}

// The caret has to exist before it can be placed, and it is shown only after that, so it doesn't
// appear at an old position first.
LRESULT OnSetFocus(Edit* e) {
    e->focused = true;
    CreateCaret(e->hwnd, nullptr, 1, e->lineHeight);
    PlaceCaret(e);
    ShowCaret(e->hwnd);
    InvalidateRect(e->hwnd, nullptr, FALSE);
    // The parent is told last, when the caret and the focused flag already agree.
    Notify(e, EN_SETFOCUS);
    return 0;
}

LRESULT OnKillFocus(Edit* e) {
    e->focused = false;
    // Drops the first bytes of an unfinished multi-byte character. Otherwise they would join the
    // first byte typed after the focus returns.
    e->pendingChar.clear();
    DestroyCaret();
    InvalidateRect(e->hwnd, nullptr, FALSE);
    Notify(e, EN_KILLFOCUS);
    return 0;
}

LRESULT OnKeyDown(Edit* e, WPARAM wparam) {
    KeyDown(e, static_cast<int>(wparam));
    return 0;
}

LRESULT OnChar(Edit* e, WPARAM wparam) {
    Char(e, static_cast<unsigned>(wparam));
    return 0;
}

// A press places the caret (Shift extends the selection) and starts a drag selection.
LRESULT OnLButtonDown(Edit* e, WPARAM wparam, LPARAM lparam) {
    // The focus comes first, so that the caret exists when SetSelection moves it.
    if (!e->focused) SetFocus(e->hwnd);
    Measure m(e);
    size_t pos = CharFromPos(e, m, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
    e->typing = false;
    // The anchor is the fixed end and pos the moving one. With the anchor at 4, a Shift click at 9
    // selects 4 to 9; a plain click sets both to 9 and selects nothing.
    SetSelection(e, (wparam & MK_SHIFT) ? e->anchor : pos, pos, true);
    SetCapture(e->hwnd);
    // Set after SetCapture, because a WM_CAPTURECHANGED reaching this control during that call
    // would clear the flag.
    e->tracking = true;
    return 0;
}

// A double click selects the word under the pointer.
LRESULT OnLButtonDblClk(Edit* e, LPARAM lparam) {
    if (!e->focused) SetFocus(e->hwnd);
    Measure m(e);
    size_t pos = CharFromPos(e, m, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
    e->typing = false;
    SelectWordAt(e, pos);
    return 0;
}

// Acts only during a drag that OnLButtonDown started and while the capture is still held. The
// anchor stays put and the caret follows the pointer, so the selection can grow in either
// direction.
LRESULT OnMouseMove(Edit* e, LPARAM lparam) {
    if (e->tracking && GetCapture() == e->hwnd) {
        Measure m(e);
        size_t pos = CharFromPos(e, m, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        SetSelection(e, e->anchor, pos, true);
    }
    return 0;
}

LRESULT OnLButtonUp(Edit* e) {
    if (e->tracking) {
        // Cleared before the release, which itself sends WM_CAPTURECHANGED, so the drag is already
        // over when OnCaptureChanged runs.
        e->tracking = false;
        if (GetCapture() == e->hwnd) ReleaseCapture();
    }
    return 0;
}

// Ends the drag when another window takes the capture and no button-up will arrive here.
LRESULT OnCaptureChanged(Edit* e) {
    e->tracking = false;
    return 0;
}

LRESULT OnContextMenu(Edit* e, LPARAM lparam) {
    ContextMenu(e, lparam);
    return 0;
}

LRESULT OnMouseWheel(Edit* e, WPARAM wparam) {
    if (!e->multiline()) return 0;
    // One notch of 120 away from the user gives -3, three lines up. Multiplying before dividing
    // keeps part notches: 60 gives -180 / 120 = -1, where 60 / 120 would be 0.
    ScrollLines(e, -3 * GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA, 0);
    return 0;
}

// WM_VSCROLL and WM_HSCROLL from the control's own scroll bars.
LRESULT OnScroll(Edit* e, UINT msg, WPARAM wparam) {
    if (e->multiline()) ScrollBarMessage(e, msg == WM_VSCROLL, wparam);
    return 0;
}

}  // namespace

// The window procedure for the class. It finds the control's state and passes each message to one
// handler; simple queries are answered straight from the state. It lies outside the unnamed
// namespace, so other source files can refer to it.
LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    LRESULT answer = 0;
    Edit* e = support::StateFor<Edit>(hwnd, msg, wparam, lparam, answer);
    // Without a state there is nothing to work on, and answer already holds the result to return.
    if (!e) return answer;
    switch (msg) {
        case WM_CREATE:
            return OnCreate(e, reinterpret_cast<const CREATESTRUCT*>(lparam));
        case WM_DESTROY:
            return OnDestroy(e);
        case WM_GETDLGCODE:
            return OnGetDlgCode(e);
        case WM_SETTEXT:
            return OnSetText(e, wparam, lparam);
        case WM_GETTEXT:
            return OnGetText(e, wparam, lparam);
        case WM_GETTEXTLENGTH:
            // The length is in bytes, not characters, so a double-byte character counts as two.
            return static_cast<LRESULT>(e->text.size());
        case WM_SETFONT:
            return OnSetFont(e, wparam, lparam);
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(e->font);
        case WM_ERASEBKGND:
            // Claims that the background is erased, so the default handling doesn't clear the
            // window before each paint and make it flicker.
            return 1;
        case WM_PAINT:
            return OnPaint(e);
        case WM_SIZE:
            return OnSize(e);
        case WM_ENABLE:
        case WM_STYLECHANGED:
            return OnEnable(e);
        case WM_SETFOCUS:
            return OnSetFocus(e);
        case WM_KILLFOCUS:
            return OnKillFocus(e);
        case WM_KEYDOWN:
            return OnKeyDown(e, wparam);
        case WM_CHAR:
            return OnChar(e, wparam);
        case WM_LBUTTONDOWN:
            return OnLButtonDown(e, wparam, lparam);
        case WM_LBUTTONDBLCLK:
            return OnLButtonDblClk(e, lparam);
        case WM_MOUSEMOVE:
            return OnMouseMove(e, lparam);
        case WM_LBUTTONUP:
            return OnLButtonUp(e);
        case WM_CAPTURECHANGED:
            return OnCaptureChanged(e);
        case WM_CONTEXTMENU:
            return OnContextMenu(e, lparam);
        case WM_MOUSEWHEEL:
            return OnMouseWheel(e, wparam);
        case WM_VSCROLL:
        case WM_HSCROLL:
            return OnScroll(e, msg, wparam);
        case WM_COPY:
            return OnCopy(e);
        case WM_CUT:
            return OnCut(e);
        case WM_PASTE:
            return OnPaste(e);
        case WM_CLEAR:
            return OnClear(e);
        case WM_UNDO:
        // Both undo messages share one handler and do the same.
        case EM_UNDO:
            return OnUndo(e);
        case EM_CANUNDO:
            return e->canUndo;
        case EM_EMPTYUNDOBUFFER:
            return OnEmptyUndoBuffer(e);
        case EM_SETTABSTOPS:
            return OnSetTabStops(e, wparam, lparam);
        case EM_GETSEL:
            return OnGetSel(e, wparam, lparam);
        case EM_SETSEL:
            return OnSetSel(e, wparam, lparam);
        case EM_REPLACESEL:
            return OnReplaceSel(e, wparam, lparam);
        case EM_GETLINECOUNT:
            // Counts lines as laid out, so a long line that wraps counts once for each row.
            return static_cast<LRESULT>(e->lines.size());
        case EM_LINEINDEX:
            return OnLineIndex(e, wparam);
        case EM_LINELENGTH:
            return OnLineLength(e, wparam);
        case EM_GETLINE:
            return OnGetLine(e, wparam, lparam);
        case EM_LINEFROMCHAR:
            return OnLineFromChar(e, wparam);
        case EM_SCROLLCARET:
            return OnScrollCaret(e);
        case EM_GETMODIFY:
            return e->modified;
        case EM_SETMODIFY:
            return OnSetModify(e, wparam);
        case EM_GETFIRSTVISIBLELINE:
            return OnGetFirstVisibleLine(e);
        case EM_LINESCROLL:
            return OnLineScroll(e, wparam, lparam);
        case EM_SETMARGINS:
            return OnSetMargins(e, wparam, lparam);
        case EM_GETMARGINS:
            // The left margin goes in the low word and the right one in the high word: 3 and 5
            // give 0x00050003.
            return MAKELRESULT(static_cast<WORD>(e->leftMargin), static_cast<WORD>(e->rightMargin));
        case EM_GETRECT:
            return OnGetRect(e, lparam);
        case EM_SETRECT:
        // Both messages set the rectangle; msg is passed along so that the handler can tell them
        // apart.
        case EM_SETRECTNP:
            return OnSetRect(e, msg, lparam);
        case EM_SCROLL:
            return OnScrollMessage(e, wparam);
        case EM_LIMITTEXT:
            return OnLimitText(e, wparam);
        case EM_GETLIMITTEXT:
            return static_cast<LRESULT>(e->limit);
        case EM_SETPASSWORDCHAR:
            return OnSetPasswordChar(e, wparam);
        case EM_GETPASSWORDCHAR:
            // The cast keeps a byte from 0x80 up positive where char is signed: 0x95 is returned
            // as 149 and not as a negative number.
            return static_cast<unsigned char>(e->passwordChar);
        case EM_SETREADONLY:
            return OnSetReadOnly(e, wparam);
        case EM_POSFROMCHAR:
            return OnPosFromChar(e, wparam);
        case EM_CHARFROMPOS:
            return OnCharFromPos(e, lparam);
        default:
            return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

namespace {

// Registers the class once. If it is already known, that counts as success, as registering the
// same name again would fail.
bool RegisterEdit() {
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, WC_EDIT, &wc)) return true;
    // CS_GLOBALCLASS lets other modules in the process create the control by name. Without
    // CS_DBLCLKS no WM_LBUTTONDBLCLK would arrive and a double click couldn't select a word.
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = EditProc;
    // Reserves room for one pointer-sized value in each window.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.lpszClassName = WC_EDIT;
    return RegisterClass(&wc) != 0;
}

// Set for its side effect: the initialiser hands RegisterEdit over when the library is loaded.
const bool kRegistered = AddClassRegistrar(RegisterEdit);

}  // namespace
}  // namespace tarvex::controls::edit_box
