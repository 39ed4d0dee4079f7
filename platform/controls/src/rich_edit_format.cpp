// A rich edit's colours: runs of bytes with a colour of their own, kept sorted and apart (and
// merged when neighbours share a colour, so text appended piece by piece in one colour stays one
// run), the default colour of bytes no run covers, and the insertion colour that EM_SETCHARFORMAT
// gives an empty selection. Text changes move the runs with the bytes (edit_text.cpp calls in).
#include <algorithm>
#include <cstring>

#include "edit_state.h"
#include "platform/rich_edit.h"

namespace tarvex::controls::edit_box {
namespace {

// The first run that ends after `pos`.
std::vector<ColourRun>::const_iterator RunAfter(const std::vector<ColourRun>& runs, size_t pos) {
    return std::upper_bound(runs.begin(), runs.end(), pos,
                            [](size_t p, const ColourRun& r) { return p < r.end; });
}

COLORREF ColourAt(const Edit* e, size_t pos) {
    auto it = RunAfter(e->runs, pos);
    if (it != e->runs.end() && it->start <= pos) return it->colour;
    return e->defaultColour;
}

// Joins runs of one colour that touch, around index `at`.
void MergeAround(std::vector<ColourRun>& runs, size_t at) {
    size_t from = at > 0 ? at - 1 : 0;
    size_t to = std::min(runs.size(), at + 2);
    for (size_t i = from; i + 1 < to && i + 1 < runs.size();) {
        if (runs[i].end == runs[i + 1].start && runs[i].colour == runs[i + 1].colour) {
            runs[i].end = runs[i + 1].end;
            runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i + 1));
            --to;
        } else {
            ++i;
        }
    }
}

// Colours [from, to) with `colour`: runs overlapping it are cut back, one run takes its place.
void Colour(Edit* e, size_t from, size_t to, COLORREF colour) {
    if (from >= to) return;
    std::vector<ColourRun>& runs = e->runs;
    auto first = RunAfter(runs, from) - runs.begin();
    std::vector<ColourRun> kept;
    size_t i = static_cast<size_t>(first);
    size_t last = i;
    while (last < runs.size() && runs[last].start < to) ++last;
    const bool head = i < runs.size() && runs[i].start < from;
    if (head) kept.push_back({runs[i].start, from, runs[i].colour});
    kept.push_back({from, to, colour});
    if (last > i && runs[last - 1].end > to)
        kept.push_back({to, runs[last - 1].end, runs[last - 1].colour});
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i),
               runs.begin() + static_cast<std::ptrdiff_t>(last));
    runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i), kept.begin(), kept.end());
    MergeAround(runs, head ? i + 1 : i);
}

bool ColourOf(const CHARFORMATA* format, COLORREF* colour) {
    if (format == nullptr || format->cbSize < sizeof(CHARFORMATA)) return false;
    if (!(format->dwMask & CFM_COLOR)) return false;
    *colour = (format->dwEffects & CFE_AUTOCOLOR) ? kAutoColour : (format->crTextColor & 0xFFFFFF);
    return true;
}

}  // namespace

COLORREF InsertionColour(const Edit* e) {
    const size_t start = e->selStart();
    if (start != e->selEnd()) return ColourAt(e, start);
    if (e->hasInsertColour && e->insertAt == start) return e->insertColour;
    // Typing carries on the colour of the character before the caret.
    if (start > 0) return ColourAt(e, start - 1);
    return e->text.empty() ? e->defaultColour : ColourAt(e, 0);
}

void ReplaceColours(Edit* e, size_t start, size_t removed, size_t inserted, COLORREF colour) {
    e->hasInsertColour = false;
    std::vector<ColourRun>& runs = e->runs;
    const size_t end = start + removed;
    // Runs that end before `start` stay; a run reaching into the change keeps its head before it
    // and its tail after it; runs after it move by the change.
    const size_t first = static_cast<size_t>(RunAfter(runs, start) - runs.begin());
    std::vector<ColourRun> changed;
    size_t heads = 0;
    for (size_t k = first; k < runs.size(); ++k) {
        const ColourRun& r = runs[k];
        if (r.start < start) {
            changed.push_back({r.start, start, r.colour});
            ++heads;
        }
        if (r.end > end) {
            const size_t from = std::max(r.start, end);
            changed.push_back({from - removed + inserted, r.end - removed + inserted, r.colour});
        }
    }
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(first), runs.end());
    const bool plain = runs.empty() && changed.empty() && colour == e->defaultColour;
    if (inserted > 0 && !plain)
        changed.insert(changed.begin() + static_cast<std::ptrdiff_t>(heads),
                       {start, start + inserted, colour});
    runs.insert(runs.end(), changed.begin(), changed.end());
    MergeAround(runs, first + heads);
    MergeAround(runs, first);
}

COLORREF ShownColour(const Edit* e, size_t pos, size_t limit, COLORREF windowText, size_t* end) {
    auto it = RunAfter(e->runs, pos);
    COLORREF colour = e->defaultColour;
    size_t stop = limit;
    if (it != e->runs.end()) {
        if (it->start <= pos) {
            colour = it->colour;
            stop = std::min(limit, it->end);
        } else {
            stop = std::min(limit, it->start);
        }
    }
    if (end != nullptr) *end = std::max(stop, pos + 1);
    return colour == kAutoColour ? windowText : colour;
}

LRESULT OnSetCharFormat(Edit* e, WPARAM wparam, LPARAM lparam) {
    const auto* format = reinterpret_cast<const CHARFORMATA*>(lparam);
    if (format == nullptr || format->cbSize < sizeof(CHARFORMATA)) return 0;
    COLORREF colour = kAutoColour;
    if (!ColourOf(format, &colour)) return 1;  // nothing the control keeps changes
    if (wparam & SCF_ALL) {
        e->runs.clear();
        if (!e->text.empty()) e->runs.push_back({0, e->text.size(), colour});
        e->hasInsertColour = false;
    } else if (wparam & (SCF_SELECTION | SCF_WORD)) {
        if (e->selStart() == e->selEnd()) {
            e->hasInsertColour = true;
            e->insertAt = e->selStart();
            e->insertColour = colour;
        } else {
            Colour(e, e->selStart(), e->selEnd(), colour);
        }
    } else {
        e->defaultColour = colour;
    }
    InvalidateRect(e->hwnd, nullptr, FALSE);
    return 1;
}

LRESULT OnGetCharFormat(Edit* e, WPARAM wparam, LPARAM lparam) {
    auto* format = reinterpret_cast<CHARFORMATA*>(lparam);
    if (format == nullptr || format->cbSize < sizeof(CHARFORMATA)) return 0;
    const UINT size = format->cbSize;
    std::memset(format, 0, sizeof(CHARFORMATA));
    format->cbSize = size;
    COLORREF colour = e->defaultColour;
    bool uniform = true;
    if (wparam & (SCF_SELECTION | SCF_WORD)) {
        const size_t from = e->selStart(), to = e->selEnd();
        if (from == to) {
            colour = InsertionColour(e);
        } else {
            colour = ColourAt(e, from);
            for (size_t pos = from; pos < to && uniform;) {
                size_t end = to;
                ShownColour(e, pos, to, kAutoColour, &end);
                uniform = ColourAt(e, pos) == colour;
                pos = end;
            }
        }
    }
    if (uniform) {
        format->dwMask = CFM_COLOR;
        if (colour == kAutoColour)
            format->dwEffects = CFE_AUTOCOLOR;
        else
            format->crTextColor = colour;
    }
    return static_cast<LRESULT>(format->dwMask);
}

}  // namespace tarvex::controls::edit_box
