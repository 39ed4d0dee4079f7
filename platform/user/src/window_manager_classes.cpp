// Window classes: registration, lookup by name or atom within a module, and class longs.
#include <strings.h>
#include <algorithm>
#include <cstring>
#include <functional>

#include "menu_internal.h"
#include "platform/threads.h"
#include "user_internal.h"
#include "window_manager_internal.h"

namespace tarvex::user::detail {

// Keeps the table of window classes: registers and removes them, finds them by name or atom, and
// reads or changes their class longs through a window. Lookups return a raw pointer into the
// table, so the lock must be held for as long as that pointer is used. Windows keep such a pointer
// for life, which works because the table holds each class by unique_ptr and UnregisterClass
// refuses while windows of the class exist.
ClassInfo* FindClass(LPCSTR name, HINSTANCE instance) {
    auto& s = S();
    auto matches = [&](const ClassInfo& c) {
        // An atom travels in the pointer argument itself, so this test must come before the name
        // is read as text.
        if (IS_INTRESOURCE(name))
            return c.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
        return strcasecmp(c.name.c_str(), name) == 0;
    };
    // Null would pass IS_INTRESOURCE as atom 0, so it is ruled out before the first match.
    if (!name) return nullptr;
    // The module's own class wins over a CS_GLOBALCLASS one of the same name from another module;
    // a null instance finally accepts a class of any module.
    for (auto& c : s.classes)
        if (c->instance == instance && matches(*c)) return c.get();
    for (auto& c : s.classes)
        if ((c->style & CS_GLOBALCLASS) && matches(*c)) return c.get();
    if (!instance)
        for (auto& c : s.classes)
            if (matches(*c)) return c.get();
    return nullptr;
}

}  // namespace tarvex::user::detail

using namespace tarvex::user;
using namespace tarvex::user::detail;

namespace {

ATOM Register(const WNDCLASSEX& wc) {
    if (!wc.lpszClassName || !wc.lpfnWndProc || wc.cbClsExtra < 0 || wc.cbWndExtra < 0 ||
        wc.cbClsExtra > 40000 || wc.cbWndExtra > 40000)
        return 0;
    // The name is stored and compared as text, so an atom in its place is refused before the
    // pointer is read.
    if (IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName) return 0;
    Lock lock;
    auto& s = S();
    // Registering the same name again in one module returns the existing atom if the procedure
    // matches, and leaves the first registration's other fields as they were. With a different
    // procedure it fails. The same name in another module makes a separate class.
    for (auto& c : s.classes) {
        if (c->instance == wc.hInstance && strcasecmp(c->name.c_str(), wc.lpszClassName) == 0)
            return c->proc == wc.lpfnWndProc ? c->atom : 0;
    }
    auto c = std::make_unique<ClassInfo>();
    c->atom = s.nextAtom++;
    c->name = wc.lpszClassName;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->clsExtra = wc.cbClsExtra;
    c->wndExtra = wc.cbWndExtra;
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->iconSm = wc.hIconSm;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    c->menuName = wc.lpszMenuName;
    // One zeroed block for the whole class, shared by its windows; class longs with an index of 0
    // or more address it by byte.
    c->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
    // Read before the move, which leaves c null.
    ATOM a = c->atom;
    s.classes.push_back(std::move(c));
    return a;
}

}  // namespace

// ---- Classes ------------------------------------------------------------------------------

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc) return 0;
    WNDCLASSEX ex{sizeof(WNDCLASSEX), wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                  wc->cbWndExtra,     wc->hInstance,    wc->hIcon,         wc->hCursor,
                  wc->hbrBackground,  wc->lpszMenuName, wc->lpszClassName, nullptr};
    return Register(ex);
}

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEX)) return 0;
    return Register(*wc);
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
    Lock lock;
    ClassInfo* c = FindClass(className, instance);
    // FindClass may have fallen back to another module's class, so the instance is compared again
    // before removal. A class that still has windows stays, since each of them points to it.
    if (!c || c->instance != instance || c->windows > 0) return FALSE;
    auto& v = S().classes;
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; }), v.end());
    return TRUE;
}

BOOL GetClassInfoEx(HINSTANCE instance, LPCSTR className, WNDCLASSEX* out) {
    Lock lock;
    ClassInfo* c = FindClass(className, instance);
    if (!c || !out) return FALSE;
    *out = WNDCLASSEX{sizeof(WNDCLASSEX), c->style,    c->proc, c->clsExtra,
                      c->wndExtra,        c->instance, c->icon, c->cursor,
                      c->background,      c->menuName, nullptr, c->iconSm};
    // Points into the class's own string, so it is valid only until the class is unregistered.
    out->lpszClassName = c->name.c_str();
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* out) {
    WNDCLASSEX ex{};
    if (!out || !GetClassInfoEx(instance, className, &ex)) return FALSE;
    *out = WNDCLASS{ex.style, ex.lpfnWndProc, ex.cbClsExtra,    ex.cbWndExtra,   ex.hInstance,
                    ex.hIcon, ex.hCursor,     ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR out, int size) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w || !out || size <= 0) return 0;
    // Leaves room for the terminator: size 4 and the name "Button" give "But" and return 3.
    int n = std::min<int>(size - 1, static_cast<int>(w->cls->name.size()));
    std::memcpy(out, w->cls->name.data(), static_cast<size_t>(n));
    out[n] = 0;
    return n;
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return 0;
    ClassInfo* c = w->cls;
    switch (index) {
        case GCLP_HBRBACKGROUND:
            return reinterpret_cast<ULONG_PTR>(c->background);
        case GCLP_HCURSOR:
            return reinterpret_cast<ULONG_PTR>(c->cursor);
        case GCLP_HICON:
            return reinterpret_cast<ULONG_PTR>(c->icon);
        case GCLP_HICONSM:
            return reinterpret_cast<ULONG_PTR>(c->iconSm);
        case GCLP_WNDPROC:
            return reinterpret_cast<ULONG_PTR>(c->proc);
        case GCL_STYLE:
            return c->style;
        case GCL_CBWNDEXTRA:
            return static_cast<ULONG_PTR>(c->wndExtra);
        case GCL_CBCLSEXTRA:
            return static_cast<ULONG_PTR>(c->clsExtra);
        case GCW_ATOM:
            return c->atom;
        case GCLP_HMODULE:
            return reinterpret_cast<ULONG_PTR>(c->instance);
        case GCLP_MENUNAME:
            return reinterpret_cast<ULONG_PTR>(c->menuName);
        default:
            // The sign is tested first because the cast would wrap: with 8-byte values, index -8
            // plus 8 becomes 0 and would pass. With 16 extra bytes, offsets 0 to 8 are accepted.
            // The copy goes through memcpy because an offset need not be aligned.
            if (index >= 0 && static_cast<size_t>(index) + sizeof(ULONG_PTR) <= c->extra.size()) {
                ULONG_PTR v;
                std::memcpy(&v, c->extra.data() + index, sizeof v);
                return v;
            }
            return 0;
    }
}

ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return 0;
    ULONG_PTR old = 0;
    {
        lock.unlock();
        old = GetClassLongPtr(hwnd, index);
        lock.lock();
    }
    ClassInfo* c = w->cls;
    switch (index) {
        case GCLP_HBRBACKGROUND:
            c->background = reinterpret_cast<HBRUSH>(value);
            break;
        case GCLP_HCURSOR:
            c->cursor = reinterpret_cast<HCURSOR>(value);
            break;
        case GCLP_HICON:
            c->icon = reinterpret_cast<HICON>(value);
            break;
        case GCLP_HICONSM:
            c->iconSm = reinterpret_cast<HICON>(value);
            break;
        case GCLP_WNDPROC:
            // CreateWindowEx copies the procedure into each window, so a new one reaches only
            // windows created later, while the other class fields are shared with the existing
            // ones.
            c->proc = reinterpret_cast<WNDPROC>(value);
            break;
        case GCL_STYLE:
            c->style = static_cast<UINT>(value);
            break;
        default:
            // The atom, module, menu name and extra sizes can be read but not set: their negative
            // indexes fail this test and return 0.
            if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= c->extra.size()) {
                std::memcpy(c->extra.data() + index, &value, sizeof value);
                break;
            }
            return 0;
    }
    return old;
}
