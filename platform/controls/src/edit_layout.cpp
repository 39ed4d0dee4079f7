// The Edit control's layout: lines (broken at line ends and, when the control wraps, at the
// edge of the formatting rectangle), tab stops, positions of characters, the caret, scrolling
// and the scroll bars.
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
// The last line starting at or before `pos` (lines are in ascending order of their starts).
int LineOf(const Edit* e, size_t pos) {
    auto after = std::upper_bound(e->lines.begin(), e->lines.end(), pos,
                                  [](size_t p, const Line& l) { return p < l.start; });
    return after == e->lines.begin() ? 0 : static_cast<int>(after - e->lines.begin() - 1);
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

namespace {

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

}  // namespace

void BuildLines(Edit* e) {
    e->lines.clear();
    e->widest = -1;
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

namespace {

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

}  // namespace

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
        // Measured once per layout: scrolling through a long text must not measure it again.
        if (e->widest < 0) {
            Measure m(e);
            int widest = 0;
            for (int i = 0; i < static_cast<int>(e->lines.size()); ++i)
                widest = std::max(widest, LineWidth(e, m, i));
            e->widest = widest;
        }
        RECT r = FormatRect(e);
        SCROLLINFO si{sizeof si,
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      0,
                      e->widest + e->avgCharWidth,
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

}  // namespace tarvex::controls::edit_box
