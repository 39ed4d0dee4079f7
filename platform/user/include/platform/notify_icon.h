// Notification-area icons: `Shell_NotifyIcon` with its documented message and flag values.
//
// The process keeps its icons itself (icon, tip and callback per window and id). A display may
// show them on the desktop (`tarvex::user::NotifyIconBridge`: the X11 display docks them in a
// system tray); without one they stay in the process, where tests read and click them.
#pragma once

#include <string>
#include <vector>

#include "platform/icons.h"
#include "platform/window.h"

// The last error of changing or deleting an icon that does not exist.
constexpr DWORD ERROR_NOT_FOUND = 1168;

constexpr DWORD NIM_ADD = 0x00000000;
constexpr DWORD NIM_MODIFY = 0x00000001;
constexpr DWORD NIM_DELETE = 0x00000002;

constexpr UINT NIF_MESSAGE = 0x00000001;
constexpr UINT NIF_ICON = 0x00000002;
constexpr UINT NIF_TIP = 0x00000004;

// One icon, named by the window and id that added it. `szTip` is text of the process code page.
struct NOTIFYICONDATAA {
    DWORD cbSize;  // sizeof(NOTIFYICONDATAA); other sizes are refused
    HWND hWnd;
    UINT uID;
    UINT uFlags;  // which of the fields below are given: NIF_MESSAGE, NIF_ICON, NIF_TIP
    UINT uCallbackMessage;
    HICON hIcon;
    CHAR szTip[128];
};
using NOTIFYICONDATA = NOTIFYICONDATAA;
using PNOTIFYICONDATAA = NOTIFYICONDATAA*;
using PNOTIFYICONDATA = NOTIFYICONDATAA*;

// NIM_ADD: adds the icon of (hWnd, uID) with the fields uFlags names; FALSE when the window is
// not a window or the icon already exists. NIM_MODIFY: changes the fields uFlags names; FALSE
// when the icon does not exist. NIM_DELETE: removes it; FALSE when it does not exist.
// The icon is copied (the caller may destroy its own handle afterwards); a handle that is not an
// icon fails the call, a null one means no picture. The tip is cut at 127 bytes on a character
// boundary when it is not terminated. FALSE with ERROR_INVALID_PARAMETER for a null record, a
// wrong cbSize or an unknown message. The icons of a window go away when the window is destroyed.
//
// When the icon is clicked the window gets uCallbackMessage (if NIF_MESSAGE was given) with
// wParam = uID and lParam = the mouse message (WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONUP,
// WM_LBUTTONDBLCLK...), as SendNotifyMessage delivers it: called at once on the window's own
// thread, queued without waiting from another.
BOOL Shell_NotifyIconA(DWORD message, PNOTIFYICONDATAA data);
inline BOOL Shell_NotifyIcon(DWORD message, PNOTIFYICONDATA data) {
    return Shell_NotifyIconA(message, data);
}

namespace tarvex::user {

// What the process keeps of one icon.
struct NotifyIcon {
    HWND hwnd = nullptr;
    UINT id = 0;
    bool hasMessage = false;  // NIF_MESSAGE was given
    UINT callbackMessage = 0;
    HICON icon = nullptr;  // the process's copy, owned by the registry; null: no picture
    std::string tip;       // process code page
};

// The icons in the order they were added.
std::vector<NotifyIcon> NotifyIcons();
// The icon of (hwnd, id); false when there is none.
bool FindNotifyIcon(HWND hwnd, UINT id, NotifyIcon* out);

// Delivers a mouse message on the icon of (hwnd, id) the way a click on the desktop's icon does:
// the window's callback message with wParam = id and lParam = `mouseMessage`. False (nothing
// sent) when there is no such icon or it was added without NIF_MESSAGE. Displays call it for real
// clicks, tests for scripted ones.
bool ClickNotifyIcon(HWND hwnd, UINT id, UINT mouseMessage);

// Installed by a display that shows the icons on the desktop. Calls come with the registry
// unlocked, on the thread that called Shell_NotifyIcon (or destroyed the window), in the order
// the registry changed; `icon.icon` is valid only during the call (copy its picture).
class NotifyIconBridge {
public:
    virtual ~NotifyIconBridge() = default;
    virtual void IconAdded(const NotifyIcon& icon) = 0;
    virtual void IconChanged(const NotifyIcon& icon) = 0;
    virtual void IconRemoved(HWND hwnd, UINT id) = 0;
};
// Null disconnects. A bridge being connected is told IconAdded for every icon that exists.
void SetNotifyIconBridge(NotifyIconBridge* bridge);

}  // namespace tarvex::user
