// The Edit control: a window class "Edit" registered as a global class when the library loads.
//
// Text is kept as bytes of the process code page; every position the control produces (caret,
// selection ends, deletions) lies on a character boundary, so a double-byte character is never
// split. Multi-line text breaks lines at "\r\n" (a lone "\n" also ends a line). A multi-line
// control created without ES_AUTOHSCROLL and without WS_HSCROLL also wraps lines at the right
// edge of its formatting rectangle: after the last space or tab that fits, or inside a word
// longer than the width. Otherwise lines run on and the control scrolls sideways.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "control_util.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/controls.h"
#include "platform/edit.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace tarvex::controls {
namespace {

constexpr LRESULT kDlgcWantArrows = 0x0001;
constexpr LRESULT kDlgcWantAllKeys = 0x0004;
constexpr LRESULT kDlgcHasSetSel = 0x0008;
constexpr LRESULT kDlgcWantChars = 0x0080;
constexpr size_t kDefaultLimit = 30000;
constexpr int kDefaultTabStop = 32;  // dialog units

struct Line {
    size_t start;   // first byte
    size_t length;  // bytes without the line break
};

struct Edit {
    HWND hwnd = nullptr;
    std::string text;
    size_t anchor = 0;  // the fixed end of the selection
    size_t caret = 0;   // the moving end, where the caret is
    std::vector<Line> lines;
    HFONT font = nullptr;
    int lineHeight = 16;
    int avgCharWidth = 8;
    int leftMargin = 0;
    int rightMargin = 0;
    size_t limit = kDefaultLimit;
    char passwordChar = 0;
    bool modified = false;
    bool focused = false;
    bool tracking = false;
    bool inScrollUpdate = false;
    bool hadVScroll = false;
    bool hadHScroll = false;
    // One level of undo: the text and selection before the last change.
    bool canUndo = false;
    bool typing = false;  // the last change was typing that may continue the same undo step
    std::string undoText;
    size_t undoAnchor = 0, undoCaret = 0;
    int firstLine = 0;        // multi-line: first visible line
    int xOffset = 0;          // pixels scrolled horizontally
    std::string pendingChar;  // the first bytes of a character typed byte by byte
    bool hasRect = false;     // EM_SETRECT gave the formatting rectangle
    RECT rect{};
    std::vector<int>
        tabStops;  // multi-line: EM_SETTABSTOPS positions in dialog units (empty: every 32)

    DWORD style() const { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
    bool multiline() const { return style() & ES_MULTILINE; }
    bool readOnly() const { return style() & ES_READONLY; }
    size_t selStart() const { return std::min(anchor, caret); }
    size_t selEnd() const { return std::max(anchor, caret); }
};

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

// The character boundary at or before `pos`.
size_t Boundary(const std::string& s, size_t pos) {
    if (pos >= s.size()) return s.size();
    size_t i = 0;
    while (i < s.size()) {
        size_t n = static_cast<size_t>(tarvex::ansi_char_length(s, i));
        if (i + n > pos) return i;
        i += n;
    }
    return s.size();
}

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

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void Notify(Edit* e, WORD code) { support::SendCommand(e->hwnd, code); }

int LineOf(const Edit* e, size_t pos) {
    for (size_t i = e->lines.size(); i-- > 0;)
        if (e->lines[i].start <= pos) return static_cast<int>(i);
    return 0;
}

// The text as shown: password characters replace every character.
std::string Shown(const Edit* e, size_t from, size_t to) {
    if (e->passwordChar) return std::string(CharCount(e->text, from, to), e->passwordChar);
    return e->text.substr(from, to - from);
}

// Tab stops in pixels from the start of a line. A dialog unit is a quarter of the font's average
// character width. One given stop repeats; after the last of several, stops keep the spacing of
// the last two.
int NextTabStop(const Edit* e, int x) {
    auto px = [e](int dlu) { return std::max(1, dlu * e->avgCharWidth / 4); };
    const std::vector<int>& t = e->tabStops;
    if (t.size() <= 1) {
        int step = px(t.empty() ? kDefaultTabStop : t[0]);
        return (x / step + 1) * step;
    }
    for (int stop : t)
        if (px(stop) > x) return px(stop);
    int last = px(t.back()), step = std::max(1, last - px(t[t.size() - 2]));
    return last + ((x - last) / step + 1) * step;
}

// Width of `s` drawn from `x` pixels into its line, tabs expanded (multi-line controls only).
int TabbedExtent(const Edit* e, HDC dc, const std::string& s, int x) {
    int start = x;
    size_t from = 0;
    while (from <= s.size()) {
        size_t tab = e->multiline() ? s.find('\t', from) : std::string::npos;
        size_t end = tab == std::string::npos ? s.size() : tab;
        if (end > from) {
            SIZE size{0, 0};
            GetTextExtentPoint32(dc, s.c_str() + from, static_cast<int>(end - from), &size);
            x += size.cx;
        }
        if (tab == std::string::npos) break;
        x = NextTabStop(e, x);
        from = tab + 1;
    }
    return x - start;
}

class Measure {
public:
    explicit Measure(Edit* e) : e_(e), dc_(GetDC(e->hwnd)) {
        old_ = SelectObject(dc_, e->font ? e->font : GetStockObject(SYSTEM_FONT));
    }
    ~Measure() {
        SelectObject(dc_, old_);
        ReleaseDC(e_->hwnd, dc_);
    }
    // Width of a piece of text that starts its line.
    int Width(const std::string& s) {
        if (s.empty()) return 0;
        return TabbedExtent(e_, dc_, s, 0);
    }
    HDC dc() const { return dc_; }

private:
    Edit* e_;
    HDC dc_;
    HGDIOBJ old_;
};

void UpdateMetrics(Edit* e) {
    Measure m(e);
    TEXTMETRIC tm{};
    GetTextMetrics(m.dc(), &tm);
    e->lineHeight = std::max<int>(1, tm.tmHeight);
    e->avgCharWidth = std::max<int>(1, tm.tmAveCharWidth);
}

RECT FormatRect(const Edit* e) {
    if (e->hasRect) return e->rect;
    RECT r{};
    GetClientRect(e->hwnd, &r);
    r.left += e->leftMargin;
    r.right -= e->rightMargin;
    if (r.right < r.left) r.right = r.left;
    return r;
}

bool Wraps(const Edit* e) {
    return e->multiline() && !(e->style() & ES_AUTOHSCROLL) && !e->hadHScroll;
}

// Adds the lines of the hard line [start, end): one line, or several broken after spaces (or
// inside a word longer than the width) when the control wraps.
void AddLines(Edit* e, Measure* m, int width, size_t start, size_t end) {
    while (m && end - start > 0 && m->Width(e->text.substr(start, end - start)) > width) {
        size_t fit = start, lastBreak = start;
        for (size_t i = start; i < end;) {
            size_t next = i + static_cast<size_t>(tarvex::ansi_char_length(e->text, i));
            if (next > end) next = end;
            if (m->Width(e->text.substr(start, next - start)) > width) break;
            fit = next;
            if (e->text[i] == ' ' || e->text[i] == '\t') lastBreak = next;
            i = next;
        }
        size_t cut = lastBreak > start ? lastBreak : fit;
        if (cut == start)
            cut = start + static_cast<size_t>(tarvex::ansi_char_length(e->text, start));
        if (cut >= end) break;
        e->lines.push_back({start, cut - start});
        start = cut;
    }
    e->lines.push_back({start, end - start});
}

void BuildLines(Edit* e) {
    e->lines.clear();
    if (!e->multiline()) {
        e->lines.push_back({0, e->text.size()});
        return;
    }
    std::unique_ptr<Measure> m;
    int width = 0;
    if (Wraps(e)) {
        m = std::make_unique<Measure>(e);
        RECT r = FormatRect(e);
        width = std::max<int>(1, r.right - r.left);
    }
    size_t start = 0;
    for (size_t i = 0; i < e->text.size(); ++i) {
        if (e->text[i] == '\r' && i + 1 < e->text.size() && e->text[i + 1] == '\n') {
            AddLines(e, m.get(), width, start, i);
            start = i + 2;
            ++i;
        } else if (e->text[i] == '\n') {
            AddLines(e, m.get(), width, start, i);
            start = i + 1;
        }
    }
    AddLines(e, m.get(), width, start, e->text.size());
}

int VisibleLines(const Edit* e) {
    RECT r = FormatRect(e);
    return std::max(1, static_cast<int>((r.bottom - r.top) / e->lineHeight));
}

int LineWidth(Edit* e, Measure& m, int line) {
    const Line& l = e->lines[static_cast<size_t>(line)];
    return m.Width(Shown(e, l.start, l.start + l.length));
}

int AlignOffset(Edit* e, Measure& m, int line) {
    DWORD align = e->style() & (ES_CENTER | ES_RIGHT);
    if (align == ES_LEFT) return 0;
    RECT r = FormatRect(e);
    int room = (r.right - r.left) - LineWidth(e, m, line);
    if (room <= 0) return 0;
    return align == ES_CENTER ? room / 2 : room;
}

POINT PosFromChar(Edit* e, Measure& m, size_t pos) {
    RECT r = FormatRect(e);
    int line = LineOf(e, pos);
    const Line& l = e->lines[static_cast<size_t>(line)];
    size_t end = std::min(pos, l.start + l.length);
    int x = r.left - e->xOffset + AlignOffset(e, m, line) + m.Width(Shown(e, l.start, end));
    int y = r.top + (line - e->firstLine) * e->lineHeight;
    return POINT{x, y};
}

size_t CharFromPos(Edit* e, Measure& m, int x, int y) {
    RECT r = FormatRect(e);
    int line = e->firstLine + (y - r.top) / e->lineHeight;
    if (y < r.top) line = e->firstLine - 1;
    line = std::clamp(line, 0, static_cast<int>(e->lines.size()) - 1);
    const Line& l = e->lines[static_cast<size_t>(line)];
    int base = r.left - e->xOffset + AlignOffset(e, m, line);
    size_t best = l.start;
    int bestDist = std::abs(x - base);
    for (size_t i = l.start; i < l.start + l.length;) {
        i = std::min(l.start + l.length,
                     i + static_cast<size_t>(tarvex::ansi_char_length(e->text, i)));
        int px = base + m.Width(Shown(e, l.start, i));
        int d = std::abs(x - px);
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
        if (px > x) break;
    }
    return best;
}

void UpdateScrollBars(Edit* e) {
    if (!e->multiline() || e->inScrollUpdate) return;
    e->inScrollUpdate = true;
    if (e->hadVScroll) {
        SCROLLINFO si{sizeof si,
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      0,
                      static_cast<int>(e->lines.size()) - 1,
                      static_cast<UINT>(VisibleLines(e)),
                      e->firstLine,
                      0};
        SetScrollInfo(e->hwnd, SB_VERT, &si, TRUE);
    }
    if (e->hadHScroll) {
        Measure m(e);
        int widest = 0;
        for (int i = 0; i < static_cast<int>(e->lines.size()); ++i)
            widest = std::max(widest, LineWidth(e, m, i));
        RECT r = FormatRect(e);
        SCROLLINFO si{sizeof si,
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      0,
                      widest + e->avgCharWidth,
                      static_cast<UINT>(std::max(1L, static_cast<long>(r.right - r.left))),
                      e->xOffset,
                      0};
        SetScrollInfo(e->hwnd, SB_HORZ, &si, TRUE);
    }
    e->inScrollUpdate = false;
}

void PlaceCaret(Edit* e) {
    if (!e->focused) return;
    Measure m(e);
    POINT p = PosFromChar(e, m, e->caret);
    SetCaretPos(p.x, p.y);
}

// Scrolls so that the caret shows; notifies when it scrolled.
void ScrollToCaret(Edit* e) {
    Measure m(e);
    RECT r = FormatRect(e);
    bool vscrolled = false, hscrolled = false;
    if (e->multiline()) {
        int line = LineOf(e, e->caret);
        int visible = VisibleLines(e);
        if (line < e->firstLine) {
            e->firstLine = line;
            vscrolled = true;
        } else if (line >= e->firstLine + visible) {
            e->firstLine = line - visible + 1;
            vscrolled = true;
        }
    }
    POINT p = PosFromChar(e, m, e->caret);
    int width = r.right - r.left;
    if (p.x < r.left) {
        e->xOffset -= (r.left - p.x) + (e->multiline() ? 0 : width / 4);
        e->xOffset = std::max(0, e->xOffset);
        hscrolled = true;
    } else if (p.x >= r.right) {
        e->xOffset += (p.x - r.right) + 1 + width / 4;
        hscrolled = true;
    }
    if (vscrolled || hscrolled) {
        InvalidateRect(e->hwnd, nullptr, FALSE);
        UpdateScrollBars(e);
        if (vscrolled) Notify(e, EN_VSCROLL);
        if (hscrolled) Notify(e, EN_HSCROLL);
    }
    PlaceCaret(e);
}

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

// Replaces the selection by `insert`. `user` changes honour the limit (EN_MAXTEXT when cut
// short). Returns false when nothing could change.
bool ReplaceSelection(Edit* e, std::string insert, bool keepUndo, bool user, bool notify = true) {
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
            e->canUndo = true;
        }
    }
    e->text.replace(start, end - start, insert);
    BuildLines(e);
    e->anchor = e->caret = start + insert.size();
    e->modified = true;
    if (notify) Notify(e, EN_UPDATE);
    InvalidateRect(e->hwnd, nullptr, FALSE);
    ScrollToCaret(e);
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

void MoveCaret(Edit* e, size_t to, bool extend) {
    e->typing = false;
    SetSelection(e, extend ? e->anchor : to, to, true);
}

void KeyDown(Edit* e, int vk) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const std::string& s = e->text;
    int line = LineOf(e, e->caret);
    const Line& l = e->lines[static_cast<size_t>(line)];
    switch (vk) {
        case VK_LEFT:
            if (ctrl)
                MoveCaret(e, WordLeft(e, e->caret), shift);
            else if (!shift && e->anchor != e->caret)
                MoveCaret(e, e->selStart(), false);
            else
                MoveCaret(e, PrevChar(s, e->caret), shift);
            break;
        case VK_RIGHT:
            if (ctrl)
                MoveCaret(e, WordRight(e, e->caret), shift);
            else if (!shift && e->anchor != e->caret)
                MoveCaret(e, e->selEnd(), false);
            else
                MoveCaret(e, NextChar(s, e->caret), shift);
            break;
        case VK_HOME:
            MoveCaret(e, ctrl ? 0 : l.start, shift);
            break;
        case VK_END:
            MoveCaret(e, ctrl ? s.size() : l.start + l.length, shift);
            break;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT: {
            if (!e->multiline()) {
                if (vk == VK_UP) MoveCaret(e, PrevChar(s, e->caret), shift);
                if (vk == VK_DOWN) MoveCaret(e, NextChar(s, e->caret), shift);
                break;
            }
            int step = (vk == VK_UP || vk == VK_DOWN) ? 1 : VisibleLines(e);
            int target = line + ((vk == VK_UP || vk == VK_PRIOR) ? -step : step);
            target = std::clamp(target, 0, static_cast<int>(e->lines.size()) - 1);
            Measure m(e);
            POINT p = PosFromChar(e, m, e->caret);
            if (vk == VK_PRIOR || vk == VK_NEXT) {
                e->firstLine = std::clamp(e->firstLine + (target - line), 0,
                                          std::max(0, static_cast<int>(e->lines.size()) - 1));
                InvalidateRect(e->hwnd, nullptr, FALSE);
            }
            RECT r = FormatRect(e);
            size_t to = CharFromPos(e, m, p.x, r.top + (target - e->firstLine) * e->lineHeight);
            MoveCaret(e, to, shift);
            UpdateScrollBars(e);
            break;
        }
        case VK_DELETE:
            if (shift) {
                if (!e->passwordChar) {
                    Copy(e);
                    Clear(e);
                }
                break;
            }
            if (e->readOnly()) break;
            e->typing = false;
            if (e->anchor == e->caret) {
                if (e->caret >= s.size()) break;
                e->anchor = NextChar(s, e->caret);
            }
            ReplaceSelection(e, "", true, true);
            break;
        case VK_INSERT:
            if (ctrl)
                Copy(e);
            else if (shift)
                Paste(e);
            break;
        default:
            break;
    }
}

void Char(Edit* e, unsigned ch) {
    switch (ch) {
        case 0x01:  // Ctrl+A
            e->typing = false;
            SetSelection(e, 0, e->text.size(), true);
            return;
        case 0x03:  // Ctrl+C
            Copy(e);
            return;
        case 0x16:  // Ctrl+V
            Paste(e);
            return;
        case 0x18:  // Ctrl+X
            if (!e->readOnly() && !e->passwordChar) {
                Copy(e);
                Clear(e);
            }
            return;
        case 0x1A:  // Ctrl+Z
            if (!e->readOnly()) Undo(e);
            return;
        case '\b':
            if (e->readOnly()) return;
            if (e->anchor == e->caret) {
                if (e->caret == 0) return;
                e->anchor = PrevChar(e->text, e->caret);
            }
            e->typing = false;
            ReplaceSelection(e, "", true, true);
            return;
        default:
            break;
    }
    if (e->readOnly()) return;
    std::string insert;
    if (ch == '\r' || ch == '\n') {
        if (!e->multiline()) return;
        insert = "\r\n";
    } else if (ch == '\t') {
        if (!e->multiline()) return;
        insert = "\t";
    } else if (ch < 0x20 || ch == 0x7F) {
        return;
    } else if (ch > 0xFF) {
        return;
    } else {
        unsigned char b = static_cast<unsigned char>(ch);
        if (e->pendingChar.empty() && IsLead(b)) {
            e->pendingChar.assign(1, static_cast<char>(b));
            return;
        }
        if (!e->pendingChar.empty()) {
            e->pendingChar.push_back(static_cast<char>(b));
            unsigned char lead = static_cast<unsigned char>(e->pendingChar[0]);
            size_t need =
                tarvex::ansi_code_page() == CP_UTF8 ? static_cast<size_t>(Utf8Length(lead)) : 2;
            if (e->pendingChar.size() < need) return;
            insert = e->pendingChar;
            e->pendingChar.clear();
        } else {
            insert.assign(1, static_cast<char>(b));
        }
        if ((e->style() & ES_NUMBER) &&
            !(insert.size() == 1 && insert[0] >= '0' && insert[0] <= '9')) {
            return;
        }
    }
    bool wasTyping = e->typing && e->anchor == e->caret;
    e->typing = wasTyping;
    ReplaceSelection(e, insert, true, true);
    e->typing = true;
}

HBRUSH ColourBrush(Edit* e, HDC dc) {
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

LRESULT OnPaint(Edit* e) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(e->hwnd, &ps);
    HGDIOBJ oldFont = SelectObject(dc, e->font ? e->font : GetStockObject(SYSTEM_FONT));
    HBRUSH brush = ColourBrush(e, dc);
    RECT client;
    GetClientRect(e->hwnd, &client);
    FillRect(dc, &client, brush);
    COLORREF text = GetTextColor(dc);
    COLORREF back = GetBkColor(dc);
    RECT fr = FormatRect(e);
    IntersectClipRect(dc, fr.left, client.top, fr.right, client.bottom);
    bool showSel = e->focused || (e->style() & ES_NOHIDESEL);
    size_t s0 = e->selStart(), s1 = e->selEnd();
    int last = std::min(static_cast<int>(e->lines.size()), e->firstLine + VisibleLines(e) + 1);
    SIZE ext{0, 0};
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
            if (cuts[part + 1] <= cuts[part]) continue;
            std::string piece = Shown(e, cuts[part], cuts[part + 1]);
            bool selected = showSel && part == 1;
            SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
            SetBkColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHT) : back);
            SetBkMode(dc, selected ? OPAQUE : TRANSPARENT);
            // Pieces between tabs; a tab's gap takes the piece's background.
            size_t from = 0;
            while (from <= piece.size()) {
                size_t tab = e->multiline() ? piece.find('\t', from) : std::string::npos;
                size_t end = tab == std::string::npos ? piece.size() : tab;
                if (end > from) {
                    TextOut(dc, x, y, piece.c_str() + from, static_cast<int>(end - from));
                    GetTextExtentPoint32(dc, piece.c_str() + from, static_cast<int>(end - from),
                                         &ext);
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
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(e->hwnd, &ps);
    return 0;
}

void ScrollLines(Edit* e, int lines, int pixels) {
    int maxFirst = std::max(0, static_cast<int>(e->lines.size()) - 1);
    int first = std::clamp(e->firstLine + lines, 0, maxFirst);
    int x = std::max(0, e->xOffset + pixels);
    bool v = first != e->firstLine, h = x != e->xOffset;
    if (!v && !h) return;
    e->firstLine = first;
    e->xOffset = x;
    InvalidateRect(e->hwnd, nullptr, FALSE);
    UpdateScrollBars(e);
    PlaceCaret(e);
    if (v) Notify(e, EN_VSCROLL);
    if (h) Notify(e, EN_HSCROLL);
}

void ScrollBarMessage(Edit* e, bool vertical, WPARAM wparam) {
    int code = LOWORD(wparam);
    int unit = vertical ? 1 : e->avgCharWidth;
    int page = vertical ? VisibleLines(e)
                        : std::max(1, static_cast<int>(FormatRect(e).right - FormatRect(e).left));
    int current = vertical ? e->firstLine : e->xOffset;
    int delta = 0;
    switch (code) {
        case SB_LINEUP:
            delta = -unit;
            break;
        case SB_LINEDOWN:
            delta = unit;
            break;
        case SB_PAGEUP:
            delta = -page;
            break;
        case SB_PAGEDOWN:
            delta = page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            delta = static_cast<int>(HIWORD(wparam)) - current;
            break;
        case SB_TOP:
            delta = -current;
            break;
        case SB_BOTTOM:
            delta = vertical ? static_cast<int>(e->lines.size()) - VisibleLines(e) - current : 0;
            break;
        default:
            return;
    }
    if (vertical) {
        int maxFirst = std::max(0, static_cast<int>(e->lines.size()) - VisibleLines(e));
        int first = std::clamp(e->firstLine + delta, 0, std::max(maxFirst, e->firstLine));
        ScrollLines(e, first - e->firstLine, 0);
    } else {
        ScrollLines(e, 0, delta);
    }
}

// The control's own context menu: each item carries the message that does its work as its id.
constexpr UINT kSelectAllCommand = EM_SETSEL;

void ContextMenu(Edit* e, LPARAM lparam) {
    HWND hwnd = e->hwnd;
    if (!e->focused) SetFocus(hwnd);
    POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    if (at.x == -1 && at.y == -1) {
        // From the keyboard: under the caret.
        Measure m(e);
        at = PosFromChar(e, m, e->caret);
        at.y += e->lineHeight;
        ClientToScreen(hwnd, &at);
    }
    bool readOnly = e->readOnly();
    bool password = e->passwordChar != 0;
    bool empty = e->selStart() == e->selEnd();
    bool all = e->selStart() == 0 && e->selEnd() == e->text.size();
    auto state = [](bool grey) { return MF_STRING | (grey ? MF_GRAYED : MF_ENABLED); };
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    AppendMenu(menu, state(!e->canUndo || readOnly), WM_UNDO, "&Undo");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, state(empty || readOnly || password), WM_CUT, "Cu&t");
    AppendMenu(menu, state(empty || password), WM_COPY, "&Copy");
    AppendMenu(menu, state(readOnly || !IsClipboardFormatAvailable(CF_TEXT)), WM_PASTE, "&Paste");
    AppendMenu(menu, state(empty || readOnly), WM_CLEAR, "&Delete");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, state(e->text.empty() || all), kSelectAllCommand, "Select &All");
    UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x,
                       at.y, 0, hwnd, nullptr));
    DestroyMenu(menu);
    if (!command || !IsWindow(hwnd)) return;
    if (command == kSelectAllCommand)
        SendMessage(hwnd, EM_SETSEL, 0, -1);
    else
        SendMessage(hwnd, command, 0, 0);
}

// EM_SETTABSTOPS: none (every 32 dialog units), one (repeating) or several ascending stops.
bool SetTabStops(Edit* e, WPARAM count, const int* stops) {
    if (!e->multiline() || (count && !stops) || count > 1024) return false;
    std::vector<int> next(stops, stops + count);
    for (size_t i = 0; i < next.size(); ++i)
        if (next[i] <= 0 || (i && next[i] <= next[i - 1])) return false;
    e->tabStops = std::move(next);
    BuildLines(e);
    UpdateScrollBars(e);
    PlaceCaret(e);
    InvalidateRect(e->hwnd, nullptr, TRUE);
    return true;
}

LRESULT OnCreate(Edit* e, const CREATESTRUCT* cs) {
    DWORD st = e->style();
    e->hadVScroll = st & WS_VSCROLL;
    e->hadHScroll = st & WS_HSCROLL;
    if (st & ES_PASSWORD) e->passwordChar = '*';
    if (st & ES_MULTILINE) e->passwordChar = 0;
    UpdateMetrics(e);
    SetText(e, cs ? cs->lpszName : nullptr);
    return 0;
}

LRESULT OnDestroy(Edit* e) {
    if (e->focused) DestroyCaret();
    return 0;
}

LRESULT OnGetDlgCode(Edit* e) {
    LRESULT code = kDlgcWantChars | kDlgcHasSetSel | kDlgcWantArrows;
    if (e->multiline() && (e->style() & ES_WANTRETURN)) code |= kDlgcWantAllKeys;
    return code;
}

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

LRESULT OnSetFont(Edit* e, WPARAM wparam, LPARAM lparam) {
    e->font = reinterpret_cast<HFONT>(wparam);
    UpdateMetrics(e);
    BuildLines(e);
    UpdateScrollBars(e);
    if (e->focused) {
        CreateCaret(e->hwnd, nullptr, 1, e->lineHeight);
        ShowCaret(e->hwnd);
    }
    PlaceCaret(e);
    if (LOWORD(lparam)) InvalidateRect(e->hwnd, nullptr, TRUE);
    return 0;
}

LRESULT OnSize(Edit* e) {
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

LRESULT OnSetFocus(Edit* e) {
    e->focused = true;
    CreateCaret(e->hwnd, nullptr, 1, e->lineHeight);
    PlaceCaret(e);
    ShowCaret(e->hwnd);
    InvalidateRect(e->hwnd, nullptr, FALSE);
    Notify(e, EN_SETFOCUS);
    return 0;
}

LRESULT OnKillFocus(Edit* e) {
    e->focused = false;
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
    if (!e->focused) SetFocus(e->hwnd);
    Measure m(e);
    size_t pos = CharFromPos(e, m, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
    e->typing = false;
    SetSelection(e, (wparam & MK_SHIFT) ? e->anchor : pos, pos, true);
    SetCapture(e->hwnd);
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
        e->tracking = false;
        if (GetCapture() == e->hwnd) ReleaseCapture();
    }
    return 0;
}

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
    ScrollLines(e, -3 * GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA, 0);
    return 0;
}

// WM_VSCROLL and WM_HSCROLL from the control's own scroll bars.
LRESULT OnScroll(Edit* e, UINT msg, WPARAM wparam) {
    if (e->multiline()) ScrollBarMessage(e, msg == WM_VSCROLL, wparam);
    return 0;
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

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    LRESULT answer = 0;
    Edit* e = support::StateFor<Edit>(hwnd, msg, wparam, lparam, answer);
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
            return static_cast<LRESULT>(e->text.size());
        case WM_SETFONT:
            return OnSetFont(e, wparam, lparam);
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(e->font);
        case WM_ERASEBKGND:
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
            return MAKELRESULT(static_cast<WORD>(e->leftMargin), static_cast<WORD>(e->rightMargin));
        case EM_GETRECT:
            return OnGetRect(e, lparam);
        case EM_SETRECT:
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

bool RegisterEdit() {
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, WC_EDIT, &wc)) return true;
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = EditProc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.lpszClassName = WC_EDIT;
    return RegisterClass(&wc) != 0;
}

const bool kRegistered = AddClassRegistrar(RegisterEdit);

}  // namespace
}  // namespace tarvex::controls
