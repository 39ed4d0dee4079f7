// The Edit control's state and what its files share. The window procedure is in edit.cpp;
// text and selection in edit_text.cpp, layout and scrolling in edit_layout.cpp, keys in
// edit_keyboard.cpp, painting in edit_paint.cpp, the context menu in edit_context_menu.cpp,
// the EM_ and clipboard messages in edit_messages.cpp.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "control_util.h"
#include "platform/edit.h"
#include "platform/gdi.h"
#include "platform/rich_edit.h"
#include "platform/window.h"

namespace tarvex::controls::edit_box {

constexpr size_t kDefaultLimit = 30000;
constexpr int kDefaultTabStop = 32;  // dialog units

struct Line {
    size_t start;   // first byte
    size_t length;  // bytes without the line break
};

// A rich edit's colour of the bytes [start, end): a COLORREF, or kAutoColour for the window
// text colour. Bytes no run covers show the default colour.
constexpr COLORREF kAutoColour = 0xFF000000;
struct ColourRun {
    size_t start;
    size_t end;
    COLORREF colour;
};

struct Edit {
    HWND hwnd = nullptr;
    std::string text;
    size_t anchor = 0;  // the fixed end of the selection
    size_t caret = 0;   // the moving end, where the caret is
    std::vector<Line> lines;
    int widest = -1;  // pixels of the widest line for the horizontal bar; -1 until measured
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
    // A rich edit (rich_edit.cpp): notifications filtered by the event mask, its own background.
    bool rich = false;
    DWORD eventMask = ENM_NONE;
    bool ownBackground = false;  // EM_SETBKGNDCOLOR gave a colour; else the window colour
    COLORREF background = 0;
    // Its colours (rich_edit_format.cpp): runs sorted and apart, the default colour, and the
    // colour the next text put at `insertAt` takes (set on an empty selection).
    std::vector<ColourRun> runs;
    std::vector<ColourRun> undoRuns;
    COLORREF defaultColour = kAutoColour;
    bool hasInsertColour = false;
    size_t insertAt = 0;
    COLORREF insertColour = kAutoColour;

    DWORD style() const { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
    bool multiline() const { return style() & ES_MULTILINE; }
    bool readOnly() const { return style() & ES_READONLY; }
    size_t selStart() const { return std::min(anchor, caret); }
    size_t selEnd() const { return std::max(anchor, caret); }
};

// ---- edit.cpp: the window procedure, which the rich edit's passes everything else to. ----
LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// ---- edit_text.cpp -----------------------------------------------------------------------
bool IsLead(unsigned char b);
int Utf8Length(unsigned char b);
size_t NextChar(const std::string& s, size_t pos);
size_t PrevChar(const std::string& s, size_t pos);
size_t CharCount(const std::string& s, size_t from, size_t to);
void SetSelection(Edit* e, size_t anchor, size_t caret, bool scroll);
bool ReplaceSelection(Edit* e, std::string insert, bool keepUndo, bool user, bool notify = true);
void SetText(Edit* e, const char* text);
void Undo(Edit* e);
void Copy(Edit* e);
void Paste(Edit* e);
void Clear(Edit* e);
size_t WordLeft(const Edit* e, size_t pos);
size_t WordRight(const Edit* e, size_t pos);
void SelectWordAt(Edit* e, size_t pos);

// A rich edit reports changes, updates and scrolling only when its event mask asks for them.
inline bool WantsNotification(const Edit* e, WORD code) {
    if (!e->rich) return true;
    switch (code) {
        case EN_CHANGE:
            return e->eventMask & ENM_CHANGE;
        case EN_UPDATE:
            return e->eventMask & ENM_UPDATE;
        case EN_VSCROLL:
        case EN_HSCROLL:
            return e->eventMask & ENM_SCROLL;
        default:
            return true;
    }
}

inline void Notify(Edit* e, WORD code) {
    if (WantsNotification(e, code)) support::SendCommand(e->hwnd, code);
}

// ---- rich_edit_format.cpp: a rich edit's colours -------------------------------------------
// The colour text inserted over the selection takes (before the change).
COLORREF InsertionColour(const Edit* e);
// The runs after [start, start + removed) became `inserted` bytes of colour `colour`.
void ReplaceColours(Edit* e, size_t start, size_t removed, size_t inserted, COLORREF colour);
// The colour shown for byte `pos` (kAutoColour resolved to `windowText`), and the end of the
// stretch from `pos` up to `limit` that shows it.
COLORREF ShownColour(const Edit* e, size_t pos, size_t limit, COLORREF windowText, size_t* end);
LRESULT OnSetCharFormat(Edit* e, WPARAM wparam, LPARAM lparam);
LRESULT OnGetCharFormat(Edit* e, WPARAM wparam, LPARAM lparam);

// ---- edit_layout.cpp ---------------------------------------------------------------------
int LineOf(const Edit* e, size_t pos);
std::string Shown(const Edit* e, size_t from, size_t to);
int NextTabStop(const Edit* e, int x);
int TabbedExtent(const Edit* e, HDC dc, const std::string& s, int x);

// The control's DC with its font selected, for measuring; released when it goes.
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
void UpdateMetrics(Edit* e);
RECT FormatRect(const Edit* e);
bool Wraps(const Edit* e);
void BuildLines(Edit* e);
int VisibleLines(const Edit* e);
POINT PosFromChar(Edit* e, Measure& m, size_t pos);
size_t CharFromPos(Edit* e, Measure& m, int x, int y);
void UpdateScrollBars(Edit* e);
void PlaceCaret(Edit* e);
void ScrollToCaret(Edit* e);
void ScrollLines(Edit* e, int lines, int pixels);
void ScrollBarMessage(Edit* e, bool vertical, WPARAM wparam);
bool SetTabStops(Edit* e, WPARAM count, const int* stops);

// ---- edit_keyboard.cpp -------------------------------------------------------------------
void KeyDown(Edit* e, int vk);
void Char(Edit* e, unsigned ch);

// ---- edit_paint.cpp ----------------------------------------------------------------------
LRESULT OnPaint(Edit* e);

// ---- edit_context_menu.cpp ---------------------------------------------------------------
void ContextMenu(Edit* e, LPARAM lparam);

// ---- edit_messages.cpp -------------------------------------------------------------------
LRESULT OnSetText(Edit* e, WPARAM wparam, LPARAM lparam);
LRESULT OnGetText(Edit* e, WPARAM wparam, LPARAM lparam);
LRESULT OnCopy(Edit* e);
LRESULT OnCut(Edit* e);
LRESULT OnPaste(Edit* e);
LRESULT OnClear(Edit* e);
LRESULT OnUndo(Edit* e);
LRESULT OnEmptyUndoBuffer(Edit* e);
LRESULT OnGetSel(Edit* e, WPARAM wparam, LPARAM lparam);
LRESULT OnSetSel(Edit* e, WPARAM wparam, LPARAM lparam);
LRESULT OnReplaceSel(Edit* e, WPARAM wparam, LPARAM lparam);
LRESULT OnLineIndex(Edit* e, WPARAM wparam);
LRESULT OnLineLength(Edit* e, WPARAM wparam);
LRESULT OnGetLine(Edit* e, WPARAM wparam, LPARAM lparam);
LRESULT OnLineFromChar(Edit* e, WPARAM wparam);
LRESULT OnScrollCaret(Edit* e);
LRESULT OnSetModify(Edit* e, WPARAM wparam);
LRESULT OnGetFirstVisibleLine(Edit* e);
LRESULT OnLineScroll(Edit* e, WPARAM wparam, LPARAM lparam);
LRESULT OnSetMargins(Edit* e, WPARAM wparam, LPARAM lparam);
LRESULT OnGetRect(Edit* e, LPARAM lparam);
LRESULT OnSetRect(Edit* e, UINT msg, LPARAM lparam);
LRESULT OnScrollMessage(Edit* e, WPARAM wparam);
LRESULT OnLimitText(Edit* e, WPARAM wparam);
LRESULT OnSetPasswordChar(Edit* e, WPARAM wparam);
LRESULT OnSetReadOnly(Edit* e, WPARAM wparam);
LRESULT OnPosFromChar(Edit* e, WPARAM wparam);
LRESULT OnCharFromPos(Edit* e, LPARAM lparam);
LRESULT OnSetTabStops(Edit* e, WPARAM wparam, LPARAM lparam);

}  // namespace tarvex::controls::edit_box
