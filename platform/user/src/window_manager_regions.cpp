// Window regions and layered windows.
#include <strings.h>
#include <algorithm>
#include <cstring>
#include <functional>

#include "menu_internal.h"
#include "platform/threads.h"
#include "user_internal.h"
#include "window_manager_internal.h"

using namespace tarvex::user;
using namespace tarvex::user::detail;

// ---- Regions and layering -----------------------------------------------------------------

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
    HWND top;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return 0;
        // The window takes ownership of the region: the old one is deleted and the new handle is
        // kept as it is, so the caller must not delete or reuse it. Null removes the shape.
        if (w->windowRgn) DeleteObject(w->windowRgn);
        w->windowRgn = region;
        // Done whatever redraw says, because a smaller shape can expose parent area that the
        // window used to cover.
        if (w->parent) {
            InvalidateUncovered(w->parent, w->rect);
        }
        if (redraw) InvalidateWhole(w, true);
        // The handle is read under the lock, so that the notification after it needs no Window
        // pointer.
        top = Top(w)->handle;
    }
    NotifyPresenter(top);
    return 1;
}

// Copies the shape into the caller's own region, which must already exist, and returns the region
// type. A window without a shape gives ERROR.
int GetWindowRgn(HWND hwnd, HRGN out) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w || !w->windowRgn || !out) return ERROR;
    return CombineRgn(out, w->windowRgn, nullptr, RGN_COPY);
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w || w->parent || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
        w->layeredSet = true;
        w->perPixel = false;
        // Without LWA_ALPHA the window is opaque, whatever alpha holds: LWA_COLORKEY with alpha
        // 100 stores 255.
        w->alpha = (flags & LWA_ALPHA) ? alpha : 255;
        w->keyed = flags & LWA_COLORKEY;
        w->key = key;
    }
    NotifyPresenter(hwnd);
    return TRUE;
}

// Fails until attributes have been set, and also while the last update left the window with
// per-pixel alpha.
BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED) || !w->layeredSet || w->perPixel) return FALSE;
    if (key) *key = w->key;
    if (alpha) *alpha = w->alpha;
    if (flags) *flags = (w->keyed ? LWA_COLORKEY : 0) | (w->alpha != 255 ? LWA_ALPHA : 0);
    return TRUE;
}

BOOL UpdateLayeredWindow(HWND hwnd, HDC, POINT* pos, SIZE* size, HDC srcDc, POINT* srcPoint,
                         COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w || w->parent || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
    }
    if (pos || size) {
        RECT r;
        GetWindowRect(hwnd, &r);
        // A missing position or size comes from the current rectangle: a window at (10, 10) given
        // only a size of 200 x 80 stays at (10, 10).
        int x = pos ? pos->x : r.left, y = pos ? pos->y : r.top;
        int cx = size ? size->cx : r.right - r.left, cy = size ? size->cy : r.bottom - r.top;
        SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    {
        // The lock was released for the move, so the window may be gone by now and has to be
        // looked up again.
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        EnsureSurface(w);
        // Without a source DC the pixels stay and just the blending attributes change.
        if (srcDc) {
            HDC mem = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(mem, w->surface);
            POINT sp = srcPoint ? *srcPoint : POINT{0, 0};
            BitBlt(mem, 0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top, srcDc,
                   sp.x, sp.y, SRCCOPY);
            // The surface must be selected out before the DC is deleted, since it outlives the DC.
            SelectObject(mem, old);
            DeleteDC(mem);
        }
        w->layeredSet = true;
        // Per-pixel alpha needs the flag, a blend function and AC_SRC_ALPHA together. ULW_ALPHA
        // with AlphaFormat 0 and constant 128 gives a uniform alpha of 128.
        w->perPixel = (flags & ULW_ALPHA) && blend && (blend->AlphaFormat & AC_SRC_ALPHA);
        w->alpha = blend ? blend->SourceConstantAlpha : 255;
        w->keyed = flags & ULW_COLORKEY;
        w->key = key;
        // The caller has supplied the picture, so pending painting, erasing and frame drawing are
        // dropped.
        if (w->update) {
            DeleteObject(w->update);
            w->update = nullptr;
        }
        w->erase = w->ncPaint = false;
    }
    NotifyPresenter(hwnd);
    return TRUE;
}
