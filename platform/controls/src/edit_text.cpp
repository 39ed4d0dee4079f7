// The Edit control's text: character boundaries in the process code page, the selection,
// replacing it (with the limit, ES_NUMBER, case conversion and one level of undo), words, and
// the clipboard.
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
bool IsLead(unsigned char b) {
    UINT cp = tarvex::ansi_code_page();
    if (cp == CP_UTF8) return b >= 0xC0;
    return IsDBCSLeadByte(b);
}

int Utf8Length(unsigned char b) {
    if (b >= 0xF0) return 4;
    if (b >= 0xE0) return 3;
    if (b >= 0xC0) return 2;
    return 1;
}

namespace {

// A byte below '0' is a character of its own in every code page the control reads (the trail
// bytes of longer characters are 0x30 and above), so the walk to `pos` may start just after the
// last such byte before it instead of at the start of the text: the cost of a selection then
// stays that of a word, not of the whole text before it.
size_t WalkStart(const std::string& s, size_t pos) {
    while (pos > 0 && static_cast<unsigned char>(s[pos - 1]) >= 0x30) --pos;
    return pos;
}

// The character boundary at or before `pos`.
size_t Boundary(const std::string& s, size_t pos) {
    if (pos >= s.size()) return s.size();
    size_t i = WalkStart(s, pos);
    while (i < s.size()) {
        size_t n = static_cast<size_t>(tarvex::ansi_char_length(s, i));
        if (i + n > pos) return i;
        i += n;
    }
    return s.size();
}

}  // namespace

size_t NextChar(const std::string& s, size_t pos) {
    if (pos >= s.size()) return s.size();
    if (s[pos] == '\r' && pos + 1 < s.size() && s[pos + 1] == '\n') return pos + 2;
    return pos + static_cast<size_t>(tarvex::ansi_char_length(s, pos));
}

size_t PrevChar(const std::string& s, size_t pos) {
    if (pos == 0) return 0;
    if (pos >= 2 && s[pos - 1] == '\n' && s[pos - 2] == '\r') return pos - 2;
    return Boundary(s, pos - 1);
}

size_t CharCount(const std::string& s, size_t from, size_t to) {
    size_t n = 0;
    for (size_t i = from; i < to; i += static_cast<size_t>(tarvex::ansi_char_length(s, i))) ++n;
    return n;
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void SetSelection(Edit* e, size_t anchor, size_t caret, bool scroll) {
    anchor = Boundary(e->text, std::min(anchor, e->text.size()));
    caret = Boundary(e->text, std::min(caret, e->text.size()));
    if (anchor != e->anchor || caret != e->caret) InvalidateRect(e->hwnd, nullptr, FALSE);
    e->anchor = anchor;
    e->caret = caret;
    if (scroll)
        ScrollToCaret(e);
    else
        PlaceCaret(e);
}

namespace {

std::string ConvertCase(const Edit* e, std::string s) {
    DWORD st = e->style();
    if (!(st & (ES_UPPERCASE | ES_LOWERCASE))) return s;
    for (size_t i = 0; i < s.size();) {
        int n = tarvex::ansi_char_length(s, i);
        if (n == 1) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            s[i] = static_cast<char>((st & ES_UPPERCASE) ? std::toupper(c) : std::tolower(c));
        }
        i += static_cast<size_t>(n);
    }
    return s;
}

// Single-line text must end in a line: only what comes before the first line break is kept.
std::string FirstLine(std::string s) {
    size_t cut = s.find_first_of("\r\n");
    if (cut != std::string::npos) s.resize(cut);
    return s;
}

}  // namespace

// Replaces the selection by `insert`. `user` changes honour the limit (EN_MAXTEXT when cut
// short). Returns false when nothing could change.
bool ReplaceSelection(Edit* e, std::string insert, bool keepUndo, bool user, bool notify) {
    insert = ConvertCase(e, std::move(insert));
    if (!e->multiline()) insert = FirstLine(std::move(insert));
    size_t start = e->selStart(), end = e->selEnd();
    size_t remaining = e->text.size() - (end - start);
    bool cut = false;
    if (user) {
        size_t room = e->limit > remaining ? e->limit - remaining : 0;
        if (insert.size() > room) {
            insert.resize(Boundary(insert, room));
            cut = true;
        }
        if (!e->multiline() && !(e->style() & ES_AUTOHSCROLL) && !insert.empty()) {
            // Without automatic scrolling a single line may not grow past the window.
            Measure m(e);
            RECT r = FormatRect(e);
            std::string next = e->text.substr(0, start) + insert + e->text.substr(end);
            while (!insert.empty()) {
                std::string shown =
                    e->passwordChar ? std::string(CharCount(next, 0, next.size()), e->passwordChar)
                                    : next;
                if (m.Width(shown) <= r.right - r.left) break;
                insert.resize(Boundary(insert, insert.size() - 1));
                next = e->text.substr(0, start) + insert + e->text.substr(end);
                cut = true;
            }
        }
    }
    if (insert.empty() && start == end) {
        if (cut) Notify(e, EN_MAXTEXT);
        return false;
    }
    if (user && e->multiline() && !(e->style() & ES_AUTOVSCROLL) && insert.size() > end - start) {
        // Without automatic vertical scrolling the text may not grow past the last shown line.
        std::string saved = e->text;
        e->text.replace(start, end - start, insert);
        BuildLines(e);
        bool over = static_cast<int>(e->lines.size()) > VisibleLines(e);
        e->text = std::move(saved);
        BuildLines(e);
        if (over) {
            Notify(e, EN_MAXTEXT);
            return false;
        }
    }
    if (keepUndo) {
        if (!(e->typing && user && start == end && e->canUndo)) {
            e->undoText = e->text;
            e->undoAnchor = e->anchor;
            e->undoCaret = e->caret;
            e->undoRuns = e->runs;
            e->canUndo = true;
        }
    }
    const COLORREF colour = e->rich ? InsertionColour(e) : kAutoColour;
    e->text.replace(start, end - start, insert);
    if (e->rich) ReplaceColours(e, start, end - start, insert.size(), colour);
    BuildLines(e);
    e->anchor = e->caret = start + insert.size();
    e->modified = true;
    if (notify) Notify(e, EN_UPDATE);
    InvalidateRect(e->hwnd, nullptr, FALSE);
    // A rich edit whose selection is hidden keeps its view where it is.
    if (!e->rich || e->focused || (e->style() & ES_NOHIDESEL))
        ScrollToCaret(e);
    else
        PlaceCaret(e);
    UpdateScrollBars(e);
    if (notify) Notify(e, EN_CHANGE);
    if (cut) Notify(e, EN_MAXTEXT);
    return true;
}

void SetText(Edit* e, const char* text) {
    std::string s = text ? text : "";
    s = ConvertCase(e, s);
    if (!e->multiline()) s = FirstLine(s);
    e->text = s;
    e->runs.clear();
    e->hasInsertColour = false;
    e->anchor = e->caret = 0;
    e->firstLine = 0;
    e->xOffset = 0;
    e->modified = false;
    e->canUndo = false;
    e->typing = false;
    BuildLines(e);
    InvalidateRect(e->hwnd, nullptr, FALSE);
    UpdateScrollBars(e);
    PlaceCaret(e);
}

void Undo(Edit* e) {
    if (!e->canUndo) return;
    size_t a = e->undoAnchor, c = e->undoCaret;
    std::swap(e->text, e->undoText);
    std::swap(e->runs, e->undoRuns);
    e->hasInsertColour = false;
    e->undoAnchor = e->anchor;
    e->undoCaret = e->caret;
    e->typing = false;
    e->modified = true;
    BuildLines(e);
    e->anchor = e->caret = 0;
    Notify(e, EN_UPDATE);
    InvalidateRect(e->hwnd, nullptr, FALSE);
    SetSelection(e, a, c, true);
    UpdateScrollBars(e);
    Notify(e, EN_CHANGE);
}

void Copy(Edit* e) {
    if (e->passwordChar || e->selStart() == e->selEnd()) return;
    std::string s = e->text.substr(e->selStart(), e->selEnd() - e->selStart());
    if (!OpenClipboard(e->hwnd)) return;
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, s.size() + 1);
    if (h) {
        std::memcpy(GlobalLock(h), s.c_str(), s.size() + 1);
        GlobalUnlock(h);
        SetClipboardData(CF_TEXT, h);
    }
    CloseClipboard();
}

void Paste(Edit* e) {
    if (e->readOnly()) return;
    if (!OpenClipboard(e->hwnd)) return;
    std::string s;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        auto* p = static_cast<const char*>(GlobalLock(h));
        if (p) s.assign(p, strnlen(p, GlobalSize(h)));
        GlobalUnlock(h);
    }
    CloseClipboard();
    if (!s.empty()) {
        e->typing = false;
        ReplaceSelection(e, s, true, true);
    }
}

void Clear(Edit* e) {
    if (e->readOnly() || e->selStart() == e->selEnd()) return;
    e->typing = false;
    ReplaceSelection(e, "", true, true);
}

size_t WordLeft(const Edit* e, size_t pos) {
    const std::string& s = e->text;
    while (pos > 0 && IsSpace(s[pos - 1])) pos = PrevChar(s, pos);
    while (pos > 0 && !IsSpace(s[PrevChar(s, pos)])) pos = PrevChar(s, pos);
    return pos;
}

size_t WordRight(const Edit* e, size_t pos) {
    const std::string& s = e->text;
    if (pos < s.size() && (s[pos] == '\r' || s[pos] == '\n')) return NextChar(s, pos);
    while (pos < s.size() && !IsSpace(s[pos])) pos = NextChar(s, pos);
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) pos = NextChar(s, pos);
    return pos;
}

void SelectWordAt(Edit* e, size_t pos) {
    const std::string& s = e->text;
    size_t start = pos, end = pos;
    bool space = pos < s.size() && IsSpace(s[pos]);
    while (start > 0 && IsSpace(s[PrevChar(s, start)]) == space && s[PrevChar(s, start)] != '\n')
        start = PrevChar(s, start);
    while (end < s.size() && IsSpace(s[end]) == space && s[end] != '\r' && s[end] != '\n')
        end = NextChar(s, end);
    SetSelection(e, start, end, true);
}

}  // namespace tarvex::controls::edit_box
