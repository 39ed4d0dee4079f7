// The Edit control's keyboard: caret movement and selection keys, editing keys and shortcuts,
// and typed characters (double-byte characters arrive a byte at a time).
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
namespace {

// Every caret move by key comes through here and ends the current run of typing. When extending,
// the anchor stays and only the caret moves; otherwise both go to the same place and the selection
// is gone.
void MoveCaret(Edit* e, size_t to, bool extend) {
    e->typing = false;
    SetSelection(e, extend ? e->anchor : to, to, true);
}

}  // namespace

void KeyDown(Edit* e, int vk) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const std::string& s = e->text;
    int line = LineOf(e, e->caret);
    // Refers into e->lines, so it must not be used after anything that lays the text out again.
    const Line& l = e->lines[static_cast<size_t>(line)];
    switch (vk) {
        case VK_LEFT:
            // Without Shift, an existing selection collapses to its near end instead of moving by
            // a character. With 2 to 5 selected, Left goes to 2 and Right to 5, wherever the caret
            // was.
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
            // Works on the laid-out line, so in wrapped text Home goes to the start of the row;
            // Ctrl goes to the start of the whole text.
            MoveCaret(e, ctrl ? 0 : l.start, shift);
            break;
        case VK_END:
            MoveCaret(e, ctrl ? s.size() : l.start + l.length, shift);
            break;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT: {
            // With a single line there is nowhere to go up or down, so these two keys act like
            // Left and Right by a character. Page Up and Page Down do nothing.
            if (!e->multiline()) {
                if (vk == VK_UP) MoveCaret(e, PrevChar(s, e->caret), shift);
                if (vk == VK_DOWN) MoveCaret(e, NextChar(s, e->caret), shift);
                break;
            }
            int step = (vk == VK_UP || vk == VK_DOWN) ? 1 : VisibleLines(e);
            int target = line + ((vk == VK_UP || vk == VK_PRIOR) ? -step : step);
            // Past either end the target becomes the first or last line, so a page step near the
            // end goes as far as it can.
            target = std::clamp(target, 0, static_cast<int>(e->lines.size()) - 1);
            Measure m(e);
            POINT p = PosFromChar(e, m, e->caret);
            if (vk == VK_PRIOR || vk == VK_NEXT) {
                e->firstLine = std::clamp(e->firstLine + (target - line), 0,
                                          std::max(0, static_cast<int>(e->lines.size()) - 1));
                InvalidateRect(e->hwnd, nullptr, FALSE);
            }
            RECT r = FormatRect(e);
            // Finds the character on the target line at the caret's present x. The height is
            // counted from the first visible line, so firstLine must be updated before this.
            size_t to = CharFromPos(e, m, p.x, r.top + (target - e->firstLine) * e->lineHeight);
            MoveCaret(e, to, shift);
            UpdateScrollBars(e);
            break;
        }
        case VK_DELETE:
            if (shift) {
                // Shift+Delete cuts. In password mode it does neither half, so the text is not
                // removed without having been copied.
                if (!e->passwordChar) {
                    Copy(e);
                    Clear(e);
                }
                break;
            }
            if (e->readOnly()) break;
            e->typing = false;
            // With nothing selected, the next character is selected first and then removed like
            // any other selection. NextChar steps over a whole character, so a double-byte one
            // isn't split. At the end of the text nothing happens.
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

// Takes typed input one byte at a time. Shortcuts come first and return early; whatever reaches
// the end replaces the selection.
void Char(Edit* e, unsigned ch) {
    switch (ch) {
        case 0x01:  // Ctrl+A
            e->typing = false;
            // The anchor goes to 0 and the caret to the end of the text.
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
            // Mirrors Delete: with no selection, the anchor steps back over one character. With
            // the caret at 2 after two single-byte letters, bytes 1 to 2 are removed.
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
        // Either code becomes the full line break used throughout the text.
        insert = "\r\n";
    } else if (ch == '\t') {
        if (!e->multiline()) return;
        insert = "\t";
    } else if (ch < 0x20 || ch == 0x7F) {
        return;
    } else if (ch > 0xFF) {
        // Each message carries a single byte, so larger values are ignored.
        return;
    } else {
        unsigned char b = static_cast<unsigned char>(ch);
        // A lead byte is held back until the rest of its character arrives; the text never
        // contains half a character.
        if (e->pendingChar.empty() && IsLead(b)) {
            e->pendingChar.assign(1, static_cast<char>(b));
            return;
        }
        if (!e->pendingChar.empty()) {
            e->pendingChar.push_back(static_cast<char>(b));
            unsigned char lead = static_cast<unsigned char>(e->pendingChar[0]);
            // UTF-8 gets the length from the lead byte, other code pages use two bytes. For E2 82
            // AC the need is 3: after 82 there are only 2 bytes, so it waits, and AC completes the
            // character.
            size_t need =
                tarvex::ansi_code_page() == CP_UTF8 ? static_cast<size_t>(Utf8Length(lead)) : 2;
            if (e->pendingChar.size() < need) return;
            insert = e->pendingChar;
            e->pendingChar.clear();
        } else {
            insert.assign(1, static_cast<char>(b));
        }
        // Checked on the finished character, so a multi-byte one is refused as a whole.
        if ((e->style() & ES_NUMBER) &&
            !(insert.size() == 1 && insert[0] >= '0' && insert[0] <= '9')) {
            return;
        }
    }
    // A run of typing goes on only if nothing is selected. ReplaceSelection sees whether this
    // character continues a run; the flag is set afterwards so that the next one can.
    bool wasTyping = e->typing && e->anchor == e->caret;
    e->typing = wasTyping;
    ReplaceSelection(e, insert, true, true);
    e->typing = true;
}

}  // namespace tarvex::controls::edit_box
