// Notification-area icons. The registry has its own lock, never held while a window procedure
// runs or while the bridge talks to the desktop. Changes reach the bridge in the order they were
// made: a second lock, taken before the registry's, keeps one change and its report together.
#include "platform/notify_icon.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/last_error.h"
#include "user_internal.h"

namespace {

using tarvex::user::NotifyIcon;
using tarvex::user::NotifyIconBridge;

struct IconRegistry {
    std::mutex reportMu;  // taken first: one change and its report to the bridge at a time
    std::mutex mu;        // the fields below
    std::vector<NotifyIcon> icons;  // added order; icon handles are the registry's copies
    NotifyIconBridge* bridge = nullptr;
};

IconRegistry& R() {
    static IconRegistry* r =
        new IconRegistry;  // lives as long as the process: windows die at any time
    return *r;
}

std::vector<NotifyIcon>::iterator LocateIcon(IconRegistry& r, HWND hwnd, UINT id) {
    return std::find_if(r.icons.begin(), r.icons.end(),
                        [&](const NotifyIcon& i) { return i.hwnd == hwnd && i.id == id; });
}

// The tip up to its terminator. A tip that fills the whole field without one is cut to 127
// bytes, never inside a character: the bytes past the field are taken as trail bytes, so a
// character that would need them is left out whole.
std::string TipOf(const NOTIFYICONDATAA& d) {
    constexpr std::size_t kField = sizeof d.szTip;
    const char* end = static_cast<const char*>(std::memchr(d.szTip, '\0', kField));
    if (end) return std::string(d.szTip, end);
    const std::size_t limit = kField - 1;
    std::string padded(d.szTip, kField);
    padded += "\x80\x80\x80";
    std::size_t keep = 0;
    while (keep < limit) {
        std::size_t step = static_cast<std::size_t>(tarvex::ansi_char_length(padded, keep));
        if (keep + step > limit) break;
        keep += step;
    }
    return padded.substr(0, keep);
}

// The fields uFlags names, copied into `icon`. The previous picture is handed back through
// `oldIcon` for the caller to destroy once the registry is unlocked. False for a bad icon.
bool Apply(const NOTIFYICONDATAA& d, NotifyIcon& icon, HICON& oldIcon) {
    oldIcon = nullptr;
    if (d.uFlags & NIF_ICON) {
        HICON copy = nullptr;
        if (d.hIcon) {
            copy = CopyIcon(d.hIcon);
            if (!copy) return false;
        }
        oldIcon = icon.icon;
        icon.icon = copy;
    }
    if (d.uFlags & NIF_MESSAGE) {
        icon.hasMessage = true;
        icon.callbackMessage = d.uCallbackMessage;
    }
    if (d.uFlags & NIF_TIP) icon.tip = TipOf(d);
    return true;
}

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

}  // namespace

BOOL Shell_NotifyIconA(DWORD message, PNOTIFYICONDATAA data) {
    if (!data || data->cbSize != sizeof(NOTIFYICONDATAA) ||
        (message != NIM_ADD && message != NIM_MODIFY && message != NIM_DELETE))
        return Fail(ERROR_INVALID_PARAMETER);
    IconRegistry& r = R();
    std::lock_guard<std::mutex> report(r.reportMu);
    NotifyIcon now;
    NotifyIconBridge* bridge;
    HICON oldIcon = nullptr;
    const bool window = IsWindow(data->hWnd) != FALSE;
    {
        std::lock_guard<std::mutex> g(r.mu);
        auto it = LocateIcon(r, data->hWnd, data->uID);
        switch (message) {
            case NIM_ADD: {
                if (it != r.icons.end()) return Fail(ERROR_ALREADY_EXISTS);
                if (!window) return Fail(ERROR_INVALID_WINDOW_HANDLE);
                NotifyIcon icon;
                icon.hwnd = data->hWnd;
                icon.id = data->uID;
                if (!Apply(*data, icon, oldIcon)) return Fail(ERROR_INVALID_HANDLE);
                r.icons.push_back(icon);
                now = icon;
                break;
            }
            case NIM_MODIFY: {
                if (it == r.icons.end()) return Fail(ERROR_NOT_FOUND);
                NotifyIcon changed = *it;
                if (!Apply(*data, changed, oldIcon)) return Fail(ERROR_INVALID_HANDLE);
                *it = changed;
                now = changed;
                break;
            }
            default: {
                if (it == r.icons.end()) return Fail(ERROR_NOT_FOUND);
                oldIcon = it->icon;
                r.icons.erase(it);
                break;
            }
        }
        bridge = r.bridge;
    }
    if (bridge) {
        if (message == NIM_ADD)
            bridge->IconAdded(now);
        else if (message == NIM_MODIFY)
            bridge->IconChanged(now);
        else
            bridge->IconRemoved(data->hWnd, data->uID);
    }
    if (oldIcon) DestroyIcon(oldIcon);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

namespace tarvex::user {

std::vector<NotifyIcon> NotifyIcons() {
    IconRegistry& r = R();
    std::lock_guard<std::mutex> g(r.mu);
    return r.icons;
}

bool FindNotifyIcon(HWND hwnd, UINT id, NotifyIcon* out) {
    IconRegistry& r = R();
    std::lock_guard<std::mutex> g(r.mu);
    auto it = LocateIcon(r, hwnd, id);
    if (it == r.icons.end()) return false;
    if (out) *out = *it;
    return true;
}

bool ClickNotifyIcon(HWND hwnd, UINT id, UINT mouseMessage) {
    UINT callback;
    {
        IconRegistry& r = R();
        std::lock_guard<std::mutex> g(r.mu);
        auto it = LocateIcon(r, hwnd, id);
        if (it == r.icons.end() || !it->hasMessage) return false;
        callback = it->callbackMessage;
    }
    return SendNotifyMessage(hwnd, callback, static_cast<WPARAM>(id),
                             static_cast<LPARAM>(mouseMessage)) != FALSE;
}

void SetNotifyIconBridge(NotifyIconBridge* bridge) {
    IconRegistry& r = R();
    std::lock_guard<std::mutex> report(r.reportMu);
    std::vector<NotifyIcon> existing;
    {
        std::lock_guard<std::mutex> g(r.mu);
        r.bridge = bridge;
        if (bridge) existing = r.icons;
    }
    // The icons cannot change meanwhile (reportMu), so their copies stay valid for the calls.
    for (const NotifyIcon& icon : existing) bridge->IconAdded(icon);
}

}  // namespace tarvex::user

namespace tarvex::user::detail {

void ForgetNotifyIcons(HWND hwnd) {
    IconRegistry& r = R();
    std::lock_guard<std::mutex> report(r.reportMu);
    std::vector<NotifyIcon> gone;
    NotifyIconBridge* bridge;
    {
        std::lock_guard<std::mutex> g(r.mu);
        for (auto it = r.icons.begin(); it != r.icons.end();) {
            if (it->hwnd == hwnd) {
                gone.push_back(*it);
                it = r.icons.erase(it);
            } else {
                ++it;
            }
        }
        bridge = r.bridge;
    }
    for (const NotifyIcon& icon : gone) {
        if (bridge) bridge->IconRemoved(icon.hwnd, icon.id);
        if (icon.icon) DestroyIcon(icon.icon);
    }
}

}  // namespace tarvex::user::detail
