// The Edit control's context menu: Undo, Cut, Copy, Paste, Delete and Select All.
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

// The control's own context menu: each item carries the message that does its work as its id.
constexpr UINT kSelectAllCommand = EM_SETSEL;

}  // namespace

// Builds the menu from the present state, waits for a choice and sends the chosen item's message
// back to the control. Menu commands thus take the same path through EditProc as messages from a
// program.
void ContextMenu(Edit* e, LPARAM lparam) {
    HWND hwnd = e->hwnd;
    if (!e->focused) SetFocus(hwnd);
    POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    // The keyboard gives -1, -1 in place of a pointer position. The caret position is in client
    // coordinates and needs converting, while a mouse position is already in screen coordinates.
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
    // Turns "should be grey" into the flags for AppendMenu.
    auto state = [](bool grey) { return MF_STRING | (grey ? MF_GRAYED : MF_ENABLED); };
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    AppendMenu(menu, state(!e->canUndo || readOnly), WM_UNDO, "&Undo");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, state(empty || readOnly || password), WM_CUT, "Cu&t");
    // Copy changes nothing, so a read-only control still offers it; a password control doesn't.
    AppendMenu(menu, state(empty || password), WM_COPY, "&Copy");
    AppendMenu(menu, state(readOnly || !IsClipboardFormatAvailable(CF_TEXT)), WM_PASTE, "&Paste");
    AppendMenu(menu, state(empty || readOnly), WM_CLEAR, "&Delete");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, state(e->text.empty() || all), kSelectAllCommand, "Select &All");
    // TPM_RETURNCMD makes the call wait and return the item's id, and TPM_NONOTIFY keeps a
    // WM_COMMAND from being sent as well. The result is 0 when the menu is dismissed.
    UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x,
                       at.y, 0, hwnd, nullptr));
    DestroyMenu(menu);
    // Messages were handled while the menu was open, so the control may be gone. Only the copied
    // hwnd is used from here on, not e.
    if (!command || !IsWindow(hwnd)) return;
    // EM_SETSEL needs its own arguments: 0 and -1 select everything, while the 0 and 0 sent for
    // the other items would just put the caret at the start.
    if (command == kSelectAllCommand)
        SendMessage(hwnd, EM_SETSEL, 0, -1);
    else
        SendMessage(hwnd, command, 0, 0);
}

}  // namespace tarvex::controls::edit_box
