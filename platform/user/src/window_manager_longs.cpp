// Window longs (styles, procedure, id, user data, extra bytes), window text and properties.
#include <strings.h>
#include <algorithm>
#include <cstring>
#include <functional>

#include "menu_internal.h"
#include "platform/own_caption.h"
#include "platform/threads.h"
#include "user_internal.h"
#include "window_manager_internal.h"

using namespace tarvex::user;
using namespace tarvex::user::detail;

// ---- Longs --------------------------------------------------------------------------------

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWLP_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w->proc);
        case GWLP_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(w->instance);
        case GWLP_HWNDPARENT:
            return reinterpret_cast<LONG_PTR>(w->parent  ? w->parent->handle
                                              : w->owner ? w->owner->handle
                                                         : nullptr);
        case GWLP_ID:
            return w->id;
        case GWL_STYLE:
            return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
        case GWLP_USERDATA:
            return w->userData;
        default:
            if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
                LONG_PTR v;
                std::memcpy(&v, w->extra.data() + index, sizeof v);
                return v;
            }
            if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG) <= w->extra.size()) {
                LONG v;
                std::memcpy(&v, w->extra.data() + index, sizeof v);
                return v;
            }
            return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    if (index == GWL_STYLE || index == GWL_EXSTYLE) {
        STYLESTRUCT ss{};
        {
            Lock lock;
            Window* w = Find(hwnd);
            if (!w) return 0;
            ss.styleOld = index == GWL_STYLE ? w->style : w->exStyle;
        }
        ss.styleNew = static_cast<DWORD>(value);
        SendMessage(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(&ss));
        {
            Lock lock;
            Window* w = Find(hwnd);
            if (!w) return 0;
            DWORD& target = index == GWL_STYLE ? w->style : w->exStyle;
            target = ss.styleNew;
            if (index == GWL_STYLE) {
                // Visibility and disabling have their own calls; keep the bits honest.
                if ((ss.styleOld ^ ss.styleNew) & WS_VISIBLE) {
                    Window* top = Top(w);
                    if (ss.styleNew & WS_VISIBLE) InvalidateWhole(w, true);
                    if (w->parent) {
                        InvalidateUncovered(w->parent, w->rect);
                    }
                    (void)top;
                }
            }
        }
        SendMessage(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(&ss));
        return static_cast<LONG_PTR>(static_cast<LONG>(ss.styleOld));
    }
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return 0;
    LONG_PTR old;
    switch (index) {
        case GWLP_WNDPROC:
            old = reinterpret_cast<LONG_PTR>(w->proc);
            if (!value) return 0;
            w->proc = reinterpret_cast<WNDPROC>(value);
            return old;
        case GWLP_HINSTANCE:
            old = reinterpret_cast<LONG_PTR>(w->instance);
            w->instance = reinterpret_cast<HINSTANCE>(value);
            return old;
        case GWLP_HWNDPARENT: {
            old = reinterpret_cast<LONG_PTR>(w->owner ? w->owner->handle : nullptr);
            if (w->parent) return old;
            Window* o = Find(reinterpret_cast<HWND>(value));
            w->owner = o ? Top(o) : nullptr;
            return old;
        }
        case GWLP_ID:
            old = w->id;
            w->id = value;
            return old;
        case GWLP_USERDATA:
            old = w->userData;
            w->userData = value;
            return old;
        default:
            if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
                std::memcpy(&old, w->extra.data() + index, sizeof old);
                std::memcpy(w->extra.data() + index, &value, sizeof value);
                return old;
            }
            if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG) <= w->extra.size()) {
                LONG o32, v32 = static_cast<LONG>(value);
                std::memcpy(&o32, w->extra.data() + index, sizeof o32);
                std::memcpy(w->extra.data() + index, &v32, sizeof v32);
                return o32;
            }
            return 0;
    }
}

// ---- Text ---------------------------------------------------------------------------------

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
    if (!IsWindow(hwnd)) return FALSE;
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE
                                                                                        : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR out, int size) {
    if (!out || size <= 0) return 0;
    out[0] = 0;
    if (!IsWindow(hwnd)) return 0;
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(out)));
}

int GetWindowTextLength(HWND hwnd) {
    if (!IsWindow(hwnd)) return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// ---- Properties ---------------------------------------------------------------------------

namespace {
std::string PropKey(LPCSTR name) {
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
    return name;
}

// Whether a change of the property `key` on `w` concerns the display (lock held).
bool ShownByDisplay(const Window* w, const std::string& key) {
    return !w->parent && key == kOwnCaptionProp;
}
}  // namespace

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
    bool tell;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w || !name) return FALSE;
        std::string key = PropKey(name);
        w->props[key] = data;
        tell = ShownByDisplay(w, key);
    }
    if (tell) NotifyPresenter(hwnd);
    return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w || !name) return nullptr;
    auto it = w->props.find(PropKey(name));
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
    HANDLE h;
    bool tell;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w || !name) return nullptr;
        auto it = w->props.find(PropKey(name));
        if (it == w->props.end()) return nullptr;
        h = it->second;
        tell = ShownByDisplay(w, it->first);
        w->props.erase(it);
    }
    if (tell) NotifyPresenter(hwnd);
    return h;
}
