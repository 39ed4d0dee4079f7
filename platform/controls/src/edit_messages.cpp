// The Edit control's text, clipboard and EM_ messages: text and selection, lines, scrolling,
// margins and the formatting rectangle, limits, password character, read-only state.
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
LRESULT OnSetText(Edit* e, WPARAM wparam, LPARAM lparam) {
    DefWindowProc(e->hwnd, WM_SETTEXT, wparam, lparam);
    SetText(e, reinterpret_cast<LPCSTR>(lparam));
    if (!e->multiline()) {
        Notify(e, EN_UPDATE);
        Notify(e, EN_CHANGE);
    }
    return TRUE;
}

LRESULT OnGetText(Edit* e, WPARAM wparam, LPARAM lparam) {
    auto* out = reinterpret_cast<LPSTR>(lparam);
    if (!out || wparam == 0) return 0;
    size_t n = std::min(e->text.size(), static_cast<size_t>(wparam) - 1);
    std::memcpy(out, e->text.data(), n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT OnCopy(Edit* e) {
    Copy(e);
    return 0;
}

// Cutting copies first; a read-only or password field keeps its text.
LRESULT OnCut(Edit* e) {
    if (!e->readOnly() && !e->passwordChar) {
        Copy(e);
        Clear(e);
    }
    return 0;
}

LRESULT OnPaste(Edit* e) {
    Paste(e);
    return 0;
}

LRESULT OnClear(Edit* e) {
    Clear(e);
    return 0;
}

// WM_UNDO and EM_UNDO.
LRESULT OnUndo(Edit* e) {
    if (!e->canUndo) return FALSE;
    Undo(e);
    return TRUE;
}

LRESULT OnEmptyUndoBuffer(Edit* e) {
    e->canUndo = false;
    e->typing = false;
    return 0;
}

LRESULT OnGetSel(Edit* e, WPARAM wparam, LPARAM lparam) {
    DWORD s0 = static_cast<DWORD>(e->selStart()), s1 = static_cast<DWORD>(e->selEnd());
    if (wparam) *reinterpret_cast<DWORD*>(wparam) = s0;
    if (lparam) *reinterpret_cast<DWORD*>(lparam) = s1;
    return MAKELRESULT(static_cast<WORD>(std::min<DWORD>(s0, 0xFFFF)),
                       static_cast<WORD>(std::min<DWORD>(s1, 0xFFFF)));
}

// A negative start drops the selection at the caret; a negative end runs to the end of the text.
LRESULT OnSetSel(Edit* e, WPARAM wparam, LPARAM lparam) {
    e->typing = false;
    auto start = static_cast<long long>(static_cast<int>(wparam));
    auto end = static_cast<long long>(static_cast<int>(lparam));
    size_t size = e->text.size();
    if (start < 0) {
        SetSelection(e, e->caret, e->caret, !e->multiline());
        return 0;
    }
    size_t a = std::min<size_t>(static_cast<size_t>(start), size);
    size_t c = end < 0 ? size : std::min<size_t>(static_cast<size_t>(end), size);
    SetSelection(e, a, c, !e->multiline());
    return 0;
}

LRESULT OnReplaceSel(Edit* e, WPARAM wparam, LPARAM lparam) {
    e->typing = false;
    ReplaceSelection(e, lparam ? reinterpret_cast<LPCSTR>(lparam) : "", wparam != 0, true);
    return 0;
}

LRESULT OnLineIndex(Edit* e, WPARAM wparam) {
    int line = static_cast<int>(wparam);
    if (line < 0) line = LineOf(e, e->caret);
    if (line >= static_cast<int>(e->lines.size())) return -1;
    return static_cast<LRESULT>(e->lines[static_cast<size_t>(line)].start);
}

// The length of the line holding character `wparam`; for -1, the unselected characters on the
// lines the selection touches.
LRESULT OnLineLength(Edit* e, WPARAM wparam) {
    int index = static_cast<int>(wparam);
    if (index < 0) {
        if (e->anchor == e->caret) return 0;
        const Line& first = e->lines[static_cast<size_t>(LineOf(e, e->selStart()))];
        const Line& last = e->lines[static_cast<size_t>(LineOf(e, e->selEnd()))];
        return static_cast<LRESULT>(
            (e->selStart() - first.start) +
            (last.start + last.length - std::min(e->selEnd(), last.start + last.length)));
    }
    size_t pos = std::min(static_cast<size_t>(index), e->text.size());
    return static_cast<LRESULT>(e->lines[static_cast<size_t>(LineOf(e, pos))].length);
}

// Copies a line into the caller's buffer, whose first word gives its room; no terminator when
// the line fills it.
LRESULT OnGetLine(Edit* e, WPARAM wparam, LPARAM lparam) {
    auto* out = reinterpret_cast<LPSTR>(lparam);
    if (!out) return 0;
    WORD room = 0;
    std::memcpy(&room, out, sizeof room);
    int line = e->multiline() ? static_cast<int>(wparam) : 0;
    if (line < 0 || line >= static_cast<int>(e->lines.size())) return 0;
    const Line& l = e->lines[static_cast<size_t>(line)];
    size_t n = std::min<size_t>(l.length, room);
    std::memcpy(out, e->text.data() + l.start, n);
    if (n < room) out[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT OnLineFromChar(Edit* e, WPARAM wparam) {
    int index = static_cast<int>(wparam);
    size_t pos = index < 0 ? (e->anchor != e->caret ? e->selStart() : e->caret)
                           : std::min(static_cast<size_t>(index), e->text.size());
    return LineOf(e, pos);
}

LRESULT OnScrollCaret(Edit* e) {
    ScrollToCaret(e);
    return TRUE;
}

LRESULT OnSetModify(Edit* e, WPARAM wparam) {
    e->modified = wparam != 0;
    return 0;
}

// Multi-line: the first visible line; single-line: the first visible character.
LRESULT OnGetFirstVisibleLine(Edit* e) {
    if (e->multiline()) return e->firstLine;
    Measure m(e);
    return static_cast<LRESULT>(CharFromPos(e, m, FormatRect(e).left, FormatRect(e).top));
}

LRESULT OnLineScroll(Edit* e, WPARAM wparam, LPARAM lparam) {
    if (!e->multiline()) return FALSE;
    ScrollLines(e, static_cast<int>(lparam), static_cast<int>(wparam) * e->avgCharWidth);
    return TRUE;
}

LRESULT OnSetMargins(Edit* e, WPARAM wparam, LPARAM lparam) {
    int left = static_cast<SHORT>(LOWORD(lparam)), right = static_cast<SHORT>(HIWORD(lparam));
    if (wparam == EC_USEFONTINFO) {
        e->leftMargin = e->rightMargin = e->avgCharWidth / 2;
    } else {
        if (wparam & EC_LEFTMARGIN) e->leftMargin = std::max(0, left);
        if (wparam & EC_RIGHTMARGIN) e->rightMargin = std::max(0, right);
    }
    BuildLines(e);
    InvalidateRect(e->hwnd, nullptr, TRUE);
    PlaceCaret(e);
    return 0;
}

LRESULT OnGetRect(Edit* e, LPARAM lparam) {
    if (lparam) *reinterpret_cast<RECT*>(lparam) = FormatRect(e);
    return 0;
}

// EM_SETRECT and EM_SETRECTNP (which does not repaint); a null rectangle restores the default.
LRESULT OnSetRect(Edit* e, UINT msg, LPARAM lparam) {
    e->hasRect = lparam != 0;
    if (lparam) e->rect = *reinterpret_cast<const RECT*>(lparam);
    BuildLines(e);
    UpdateScrollBars(e);
    PlaceCaret(e);
    if (msg == EM_SETRECT) InvalidateRect(e->hwnd, nullptr, TRUE);
    return 0;
}

// Scrolls a line or a page up or down; the lines scrolled in the low word, TRUE in the high.
LRESULT OnScrollMessage(Edit* e, WPARAM wparam) {
    if (!e->multiline()) return FALSE;
    int code = static_cast<int>(wparam);
    if (code < SB_LINEUP || code > SB_PAGEDOWN) return FALSE;
    int before = e->firstLine;
    ScrollBarMessage(e, true, static_cast<WPARAM>(code));
    return MAKELRESULT(static_cast<WORD>(static_cast<SHORT>(e->firstLine - before)), TRUE);
}

LRESULT OnLimitText(Edit* e, WPARAM wparam) {
    size_t limit = static_cast<size_t>(wparam);
    if (limit == 0) limit = e->multiline() ? 0xFFFFFFFFu : 0x7FFFFFFEu;
    e->limit = limit;
    return 0;
}

LRESULT OnSetPasswordChar(Edit* e, WPARAM wparam) {
    if (e->multiline()) return 0;
    e->passwordChar = static_cast<char>(wparam);
    DWORD st = e->style();
    SetWindowLong(e->hwnd, GWL_STYLE,
                  static_cast<LONG>(wparam ? (st | ES_PASSWORD) : (st & ~ES_PASSWORD)));
    InvalidateRect(e->hwnd, nullptr, TRUE);
    PlaceCaret(e);
    return 0;
}

LRESULT OnSetReadOnly(Edit* e, WPARAM wparam) {
    DWORD st = e->style();
    SetWindowLong(e->hwnd, GWL_STYLE,
                  static_cast<LONG>(wparam ? (st | ES_READONLY) : (st & ~ES_READONLY)));
    InvalidateRect(e->hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT OnPosFromChar(Edit* e, WPARAM wparam) {
    size_t pos = static_cast<size_t>(wparam);
    if (pos > e->text.size()) return -1;
    Measure m(e);
    POINT p = PosFromChar(e, m, pos);
    return MAKELRESULT(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

LRESULT OnCharFromPos(Edit* e, LPARAM lparam) {
    Measure m(e);
    size_t pos = CharFromPos(e, m, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
    return MAKELRESULT(static_cast<WORD>(pos), static_cast<WORD>(LineOf(e, pos)));
}

LRESULT OnSetTabStops(Edit* e, WPARAM wparam, LPARAM lparam) {
    return SetTabStops(e, wparam, reinterpret_cast<const int*>(lparam)) ? TRUE : FALSE;
}

}  // namespace tarvex::controls::edit_box
