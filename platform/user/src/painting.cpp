// Painting: update regions, WM_PAINT with BeginPaint/EndPaint, WM_ERASEBKGND and WM_NCPAINT,
// window and client device contexts over the backing surface of each top-level window, with
// children and overlapping siblings clipped away, and what displays read to present windows.
#include <strings.h>
#include <algorithm>

#include "user_internal.h"

using namespace tarvex::user;
using namespace tarvex::user::detail;

namespace tarvex::user::detail {

void EnsureSurface(Window* top) {
    int w = std::max<int>(1, top->rect.right - top->rect.left);
    int h = std::max<int>(1, top->rect.bottom - top->rect.top);
    if (top->surface) {
        BITMAP bm{};
        GetObject(top->surface, sizeof bm, &bm);
        if (bm.bmWidth == w && bm.bmHeight == h) return;
    }
    HBITMAP fresh = CreateCompatibleBitmap(nullptr, w, h);
    if (!fresh) return;
    HDC dst = CreateCompatibleDC(nullptr);
    HGDIOBJ oldDst = SelectObject(dst, fresh);
    RECT all{0, 0, w, h};
    FillRect(dst, &all, GetSysColorBrush(COLOR_WINDOW));
    if (top->surface) {
        // Keep what was painted: only newly exposed parts get invalidated on a resize.
        HDC src = CreateCompatibleDC(nullptr);
        HGDIOBJ oldSrc = SelectObject(src, top->surface);
        BitBlt(dst, 0, 0, w, h, src, 0, 0, SRCCOPY);
        SelectObject(src, oldSrc);
        DeleteDC(src);
        DeleteObject(top->surface);
    }
    SelectObject(dst, oldDst);
    DeleteDC(dst);
    top->surface = fresh;
    // DCs hold the surface they were made on.
    std::vector<Window*> stack{top};
    while (!stack.empty()) {
        Window* x = stack.back();
        stack.pop_back();
        if (x->ownDc) {
            S().dcs.erase(x->ownDc);
            DeleteDC(x->ownDc);
            x->ownDc = nullptr;
        }
        for (Window* c : x->children) stack.push_back(c);
    }
}

// Visible part of a window (or its client area) in the coordinates of its top-level window's
// surface: clipped by every ancestor's client area, with the visible children cut away for
// WS_CLIPCHILDREN windows and the siblings above it cut away for WS_CLIPSIBLINGS windows (at
// each ancestor's level by that ancestor's style).
HRGN VisibleRegion(Window* w, bool client) {
    Window* top = Top(w);
    RECT topScreen = ScreenRect(top);
    auto toSurface = [&](RECT r) {
        OffsetRect(&r, -topScreen.left, -topScreen.top);
        return r;
    };
    if (!IsVisibleChain(w)) return CreateRectRgn(0, 0, 0, 0);
    RECT base = toSurface(client ? ScreenClient(w) : ScreenRect(w));
    HRGN rgn = CreateRectRgnIndirect(&base);
    // The region stays inside `base`: a sibling or child clear of it cuts nothing away (a page
    // of many panes would otherwise make and combine a region for each).
    const auto clear = [&](const RECT& r) {
        RECT meets;
        return !IntersectRect(&meets, &r, &base);
    };
    auto clipWindowRgn = [&](Window* x) {
        if (!x->windowRgn) return;
        HRGN r = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(r, x->windowRgn, nullptr, RGN_COPY);
        RECT xr = toSurface(ScreenRect(x));
        OffsetRgn(r, xr.left, xr.top);
        CombineRgn(rgn, rgn, r, RGN_AND);
        DeleteObject(r);
    };
    clipWindowRgn(w);
    for (Window* x = w; x->parent; x = x->parent) {
        RECT pc = toSurface(ScreenClient(x->parent));
        HRGN r = CreateRectRgnIndirect(&pc);
        CombineRgn(rgn, rgn, r, RGN_AND);
        DeleteObject(r);
        clipWindowRgn(x->parent);
        // Without WS_CLIPSIBLINGS a child draws over the siblings above it (top-level windows
        // always clip).
        if (!(x->style & WS_CLIPSIBLINGS)) continue;
        for (Window* sib : x->parent->children) {
            if (sib == x) break;  // siblings above come first
            if (!(sib->style & WS_VISIBLE)) continue;
            RECT sr = toSurface(ScreenRect(sib));
            if (clear(sr)) continue;
            HRGN s = CreateRectRgnIndirect(&sr);
            if (sib->windowRgn) {
                // A sibling cut to a region covers only that region.
                HRGN wr = CreateRectRgn(0, 0, 0, 0);
                CombineRgn(wr, sib->windowRgn, nullptr, RGN_COPY);
                OffsetRgn(wr, sr.left, sr.top);
                CombineRgn(s, s, wr, RGN_AND);
                DeleteObject(wr);
            }
            CombineRgn(rgn, rgn, s, RGN_DIFF);
            DeleteObject(s);
        }
    }
    // Without WS_CLIPCHILDREN a window's client DC draws under its children too; they paint
    // after it (parents paint first, and invalidating a parent invalidates the children below).
    if (client && (w->style & WS_CLIPCHILDREN)) {
        for (Window* c : w->children) {
            if (!(c->style & WS_VISIBLE)) continue;
            RECT cr = toSurface(ScreenRect(c));
            if (clear(cr)) continue;
            HRGN s = CreateRectRgnIndirect(&cr);
            if (c->windowRgn) {
                HRGN wr = CreateRectRgn(0, 0, 0, 0);
                CombineRgn(wr, c->windowRgn, nullptr, RGN_COPY);
                OffsetRgn(wr, cr.left, cr.top);
                CombineRgn(s, s, wr, RGN_AND);
                DeleteObject(wr);
            }
            CombineRgn(rgn, rgn, s, RGN_DIFF);
            DeleteObject(s);
        }
    }
    return rgn;
}

namespace {

void InvalidateRegion(Window* w, HRGN clientRegion, bool erase, bool children, bool frame,
                      bool descend);

}  // namespace

void InvalidateLocked(Window* w, HRGN clientRegion, bool erase, bool children, bool frame,
                      bool descend) {
    InvalidateRegion(w, clientRegion, erase, children || descend, frame, descend);
}

void InvalidateUncovered(Window* parent, const RECT& rect) {
    HRGN rg = CreateRectRgnIndirect(&rect);
    InvalidateRegion(parent, rg, true, true, false, true);
    DeleteObject(rg);
}

namespace {

// `descend`: every child under the region is invalidated, at every depth; otherwise a child
// with WS_CLIPCHILDREN keeps its own children out unless the frame is drawn too.
void InvalidateRegion(Window* w, HRGN clientRegion, bool erase, bool children, bool frame,
                      bool descend) {
    if (!w || w->destroying) return;
    // A window showing an UpdateLayeredWindow picture is not painted by messages.
    if (Top(w)->perPixel) return;
    RECT cr{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    HRGN add = CreateRectRgnIndirect(&cr);
    if (clientRegion) CombineRgn(add, add, clientRegion, RGN_AND);
    RECT box{0, 0, 0, 0};
    if (GetRgnBox(add, &box) != NULLREGION) {
        if (!w->update) w->update = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(w->update, w->update, add, RGN_OR);
        if (erase) w->erase = true;
    }
    if (frame) w->ncPaint = true;
    if (children) {
        // Without WS_CLIPCHILDREN this window's painting covers its children and theirs, however
        // deep: all of them under the region paint again after it, or they stay painted over.
        const bool below = descend || !(w->style & WS_CLIPCHILDREN);
        for (Window* c : w->children) {
            if (!(c->style & WS_VISIBLE)) continue;
            // A child outside the region's box has no part of it: no regions are made for it (a
            // form of many rows moves each row with all the others beside it).
            RECT meets;
            if (!IntersectRect(&meets, &c->rect, &box)) continue;
            // The part of the region over the child, moved into the child's client coordinates.
            HRGN part = CreateRectRgn(0, 0, 0, 0);
            CombineRgn(part, add, nullptr, RGN_COPY);
            OffsetRgn(part, -(c->client.left), -(c->client.top));
            RECT wr = c->rect;
            OffsetRect(&wr, -c->client.left, -c->client.top);
            HRGN win = CreateRectRgnIndirect(&wr);
            CombineRgn(win, win, part, RGN_AND);
            RECT b;
            if (GetRgnBox(win, &b) != NULLREGION) {
                bool nc = !EqualRect(&c->rect, &c->client);
                InvalidateRegion(c, part, erase, below || !(c->style & WS_CLIPCHILDREN) || frame,
                                 nc, below);
            }
            DeleteObject(win);
            DeleteObject(part);
        }
    }
    DeleteObject(add);
    if (auto q = QueueFor(w->thread, false)) q->cv.notify_all();
}

}  // namespace

void InvalidateWhole(Window* w, bool erase) {
    w->ncPaint = true;
    InvalidateLocked(w, nullptr, erase, true, true);
}

void ReleaseWindowDcs(Window* w) {
    auto& dcs = S().dcs;
    for (auto it = dcs.begin(); it != dcs.end();) {
        if (it->second.hwnd == w->handle) {
            DeleteDC(it->first);
            it = dcs.erase(it);
        } else {
            ++it;
        }
    }
    w->ownDc = nullptr;
}

Window* FindPaintWindow(DWORD thread, HWND filter) {
    // Parents paint before their children, top-level windows in z-order.
    std::vector<Window*> stack;
    for (auto it = S().topLevels.rbegin(); it != S().topLevels.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        Window* w = stack.back();
        stack.pop_back();
        if (!(w->style & WS_VISIBLE)) continue;
        if (w->thread == thread && (w->update || w->internalPaint || w->ncPaint) && !w->painting) {
            bool match = !filter || w->handle == filter;
            for (Window* a = w->parent; !match && a; a = a->parent) match = a->handle == filter;
            if (match) return w;
        }
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

void NotifyPresenter(HWND topLevel) {
    Presenter* p;
    {
        Lock lock;
        p = S().presenter;
    }
    if (p && topLevel) p->WindowChanged(topLevel);
}

void NotifyDestroyed(HWND topLevel) {
    Presenter* p;
    {
        Lock lock;
        p = S().presenter;
    }
    if (p) p->WindowDestroyed(topLevel);
}

}  // namespace tarvex::user::detail

namespace {

// Whether drawing into `w` is held back by LockWindowUpdate (lock held).
bool UpdatesLocked(Window* w) {
    HWND locked = S().lockedWindow;
    if (locked == nullptr) return false;
    if (locked == GetDesktopWindow()) return true;
    for (Window* x = w; x != nullptr; x = x->parent)
        if (x->handle == locked) return true;
    return false;
}

HDC MakeDc(Window* w, bool window, HRGN extraClip, DWORD dcxFlags) {
    Window* top = Top(w);
    EnsureSurface(top);
    RECT topScreen = ScreenRect(top);
    RECT area = window ? ScreenRect(w) : ScreenClient(w);
    POINT origin{area.left - topScreen.left, area.top - topScreen.top};
    HRGN vis = VisibleRegion(w, !window);
    if (!(dcxFlags & DCX_LOCKWINDOWUPDATE) && UpdatesLocked(w)) {
        // Nothing shows while updates are locked; the window is repainted at the unlock.
        SetRectRgn(vis, 0, 0, 0, 0);
        auto& drawn = S().drawnWhileLocked;
        if (std::find(drawn.begin(), drawn.end(), w->handle) == drawn.end())
            drawn.push_back(w->handle);
    }
    if (extraClip) {
        HRGN e = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(e, extraClip, nullptr, RGN_COPY);
        OffsetRgn(e, origin.x, origin.y);
        CombineRgn(vis, vis, e, (dcxFlags & DCX_EXCLUDERGN) ? RGN_DIFF : RGN_AND);
        DeleteObject(e);
    }
    HDC dc = tarvex::gfx::CreateSurfaceDC(top->surface, origin, nullptr);
    if (!dc) {
        DeleteObject(vis);
        return nullptr;
    }
    tarvex::gfx::SetSurfaceDCArea(dc, origin, vis);
    DeleteObject(vis);
    return dc;
}

// Sends WM_NCPAINT if the frame needs it; then WM_ERASEBKGND if asked. Lock released.
void PaintFrameIfNeeded(HWND hwnd) {
    bool nc;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return;
        nc = w->ncPaint;
        w->ncPaint = false;
        if (nc && EqualRect(&w->rect, &w->client)) nc = false;
    }
    if (nc) SendMessage(hwnd, WM_NCPAINT, 1, 0);
}

}  // namespace

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    if (!hwnd) {
        Lock lock;
        for (Window* t : S().topLevels) InvalidateWhole(t, erase);
        return TRUE;
    }
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    InvalidateLocked(w, region, erase, !(w->style & WS_CLIPCHILDREN), false);
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    HRGN r = rect ? CreateRectRgnIndirect(rect) : nullptr;
    BOOL ok = InvalidateRgn(hwnd, r, erase);
    if (r) DeleteObject(r);
    return ok;
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    if (!w->update) return TRUE;
    if (!region) {
        DeleteObject(w->update);
        w->update = nullptr;
        w->erase = false;
        return TRUE;
    }
    CombineRgn(w->update, w->update, region, RGN_DIFF);
    RECT box;
    if (GetRgnBox(w->update, &box) == NULLREGION) {
        DeleteObject(w->update);
        w->update = nullptr;
        w->erase = false;
    }
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    HRGN r = rect ? CreateRectRgnIndirect(rect) : nullptr;
    BOOL ok = ValidateRgn(hwnd, r);
    if (r) DeleteObject(r);
    return ok;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    bool has;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        has = w->update != nullptr;
        if (rect) {
            if (has)
                GetRgnBox(w->update, rect);
            else
                SetRectEmpty(rect);
        }
    }
    if (has && erase) {
        HDC dc = GetDCEx(hwnd, nullptr, 0);
        bool needErase;
        {
            Lock lock;
            Window* w = Find(hwnd);
            needErase = w && w->erase;
            if (w) w->erase = false;
        }
        if (needErase) SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ReleaseDC(hwnd, dc);
    }
    return has ? TRUE : FALSE;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w || !region) return ERROR;
    if (!w->update) {
        SetRectRgn(region, 0, 0, 0, 0);
        return NULLREGION;
    }
    return CombineRgn(region, w->update, nullptr, RGN_COPY);
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    if (!paint || !IsWindow(hwnd)) return nullptr;
    HideCaret(hwnd);
    PaintFrameIfNeeded(hwnd);
    HDC dc;
    bool erase;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return nullptr;
        HRGN upd = w->update ? w->update : CreateRectRgn(0, 0, 0, 0);
        w->update = nullptr;
        erase = w->erase;
        w->erase = false;
        w->internalPaint = false;
        w->painting = true;
        *paint = PAINTSTRUCT{};
        GetRgnBox(upd, &paint->rcPaint);
        dc = MakeDc(w, false, upd, 0);
        DeleteObject(upd);
        if (dc) S().dcs[dc] = DcInfo{hwnd, false, false, true};
    }
    paint->hdc = dc;
    paint->fErase = TRUE;
    if (erase && dc)
        paint->fErase =
            SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    else
        paint->fErase = FALSE;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (!paint) return FALSE;
    HWND top = nullptr;
    {
        Lock lock;
        auto it = S().dcs.find(paint->hdc);
        if (it != S().dcs.end()) {
            DeleteDC(it->first);
            S().dcs.erase(it);
        }
        Window* w = Find(hwnd);
        if (w) {
            w->painting = false;
            top = Top(w)->handle;
        }
    }
    ShowCaret(hwnd);
    if (top) NotifyPresenter(top);
    return TRUE;
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
    Lock lock;
    if (!hwnd || hwnd == GetDesktopWindow()) {
        // The screen DC measures (device caps, text extents) and draws over every window: its
        // picture is the screen overlay, which the displays combine with the windows by
        // exclusive or, so an outline inverted twice leaves the screen as it was.
        const SIZE screen = S().screen;
        BITMAP info{};
        if (S().screenOverlay != nullptr &&
            (GetObject(S().screenOverlay, sizeof info, &info) == 0 || info.bmWidth != screen.cx ||
             info.bmHeight != screen.cy)) {
            DeleteObject(S().screenOverlay);
            S().screenOverlay = nullptr;
        }
        if (S().screenOverlay == nullptr)
            S().screenOverlay = CreateBitmap(screen.cx, screen.cy, 1, 32, nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        if (dc == nullptr) return nullptr;
        if (S().screenOverlay != nullptr) SelectObject(dc, S().screenOverlay);
        S().dcs[dc] = DcInfo{nullptr, true, false, false};
        return dc;
    }
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    bool window = flags & DCX_WINDOW;
    bool own = !window && (w->cls->style & CS_OWNDC) && !clip;
    if (own) {
        // A private DC keeps its selected objects and state; only its visible area follows the
        // window.
        Window* top = Top(w);
        EnsureSurface(top);
        RECT topScreen = ScreenRect(top), area = ScreenClient(w);
        POINT origin{area.left - topScreen.left, area.top - topScreen.top};
        if (!w->ownDc) {
            w->ownDc = tarvex::gfx::CreateSurfaceDC(top->surface, origin, nullptr);
            if (!w->ownDc) return nullptr;
            S().dcs[w->ownDc] = DcInfo{hwnd, false, true, false};
        }
        HRGN vis = VisibleRegion(w, true);
        tarvex::gfx::SetSurfaceDCArea(w->ownDc, origin, vis);
        DeleteObject(vis);
        return w->ownDc;
    }
    HDC dc =
        MakeDc(w, window, (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) ? clip : nullptr, flags);
    if (dc) S().dcs[dc] = DcInfo{hwnd, window, false, false};
    return dc;
}

HDC GetDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, 0); }
HDC GetWindowDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_WINDOW); }

int ReleaseDC(HWND hwnd, HDC dc) {
    HWND top = nullptr;
    Presenter* overlayPresenter = nullptr;
    {
        Lock lock;
        auto it = S().dcs.find(dc);
        if (it == S().dcs.end()) return 0;
        if (hwnd && it->second.hwnd != hwnd) return 0;
        Window* w = Find(it->second.hwnd);
        if (w) top = Top(w)->handle;
        // A screen DC (no window) drew on the overlay.
        if (it->second.hwnd == nullptr) overlayPresenter = S().presenter;
        if (!it->second.own) {
            DeleteDC(it->first);
            S().dcs.erase(it);
        }
    }
    // Whatever was drawn outside WM_PAINT shows now.
    if (top) NotifyPresenter(top);
    if (overlayPresenter) overlayPresenter->ScreenOverlayChanged();
    return 1;
}

BOOL GdiFlush() {
    Presenter* p;
    std::vector<HWND> tops;
    bool screen = false;
    {
        Lock lock;
        p = S().presenter;
        if (p == nullptr) return TRUE;
        for (const auto& [dc, info] : S().dcs) {
            // Paint DCs show at EndPaint; a private DC lives as long as its window and is shown
            // at each ReleaseDC.
            if (info.paint || info.own) continue;
            if (info.hwnd == nullptr) {
                screen = true;
                continue;
            }
            if (Window* w = Find(info.hwnd)) {
                HWND top = Top(w)->handle;
                if (std::find(tops.begin(), tops.end(), top) == tops.end()) tops.push_back(top);
            }
        }
    }
    for (HWND top : tops) p->WindowChanged(top);
    if (screen) p->ScreenOverlayChanged();
    return TRUE;
}

HWND WindowFromDC(HDC dc) {
    Lock lock;
    auto it = S().dcs.find(dc);
    return it == S().dcs.end() ? nullptr : it->second.hwnd;
}

BOOL UpdateWindow(HWND hwnd) {
    // Paints the window and then its children, synchronously.
    std::vector<HWND> order;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        std::vector<Window*> stack{w};
        while (!stack.empty()) {
            Window* x = stack.back();
            stack.pop_back();
            if (!(x->style & WS_VISIBLE)) continue;
            order.push_back(x->handle);
            for (auto it = x->children.rbegin(); it != x->children.rend(); ++it)
                stack.push_back(*it);
        }
    }
    for (HWND h : order) {
        bool needs;
        {
            Lock lock;
            Window* w = Find(h);
            needs = w && IsVisibleChain(w) && (w->update || w->internalPaint || w->ncPaint) &&
                    !w->painting && w->thread == CurrentThread();
        }
        if (needs) {
            SendMessage(h, WM_PAINT, 0, 0);
            Lock lock;
            Window* w = Find(h);
            if (w && (w->update || w->ncPaint) && !w->painting) {
                // The handler did not paint: validate so that nothing loops.
                if (w->update) DeleteObject(w->update);
                w->update = nullptr;
                w->erase = false;
                w->ncPaint = false;
            }
            if (w) w->internalPaint = false;
        }
    }
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    if (!hwnd) {
        std::vector<HWND> tops;
        {
            Lock lock;
            for (Window* t : S().topLevels) tops.push_back(t->handle);
        }
        for (HWND t : tops) RedrawWindow(t, rect, region, flags);
        return TRUE;
    }
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        HRGN r = region ? region : rect ? CreateRectRgnIndirect(rect) : nullptr;
        bool children = (flags & RDW_ALLCHILDREN) ||
                        (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
        if (flags & RDW_INVALIDATE)
            InvalidateLocked(w, r, flags & RDW_ERASE, children, flags & RDW_FRAME,
                             flags & RDW_ALLCHILDREN);
        if (flags & RDW_INTERNALPAINT) w->internalPaint = true;
        if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
        if (flags & RDW_VALIDATE) {
            if (w->update) {
                if (r) {
                    CombineRgn(w->update, w->update, r, RGN_DIFF);
                    RECT b;
                    if (GetRgnBox(w->update, &b) == NULLREGION) {
                        DeleteObject(w->update);
                        w->update = nullptr;
                    }
                } else {
                    DeleteObject(w->update);
                    w->update = nullptr;
                }
            }
            if (flags & RDW_NOFRAME) w->ncPaint = false;
            if (flags & RDW_NOERASE) w->erase = false;
        }
        if (r && r != region) DeleteObject(r);
    }
    if (flags & RDW_UPDATENOW)
        UpdateWindow(hwnd);
    else if (flags & RDW_ERASENOW) {
        PaintFrameIfNeeded(hwnd);
        GetUpdateRect(hwnd, nullptr, TRUE);
    }
    return TRUE;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect) {
    HWND top;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        RECT cr{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
        RECT src = scrollRect ? *scrollRect : cr;
        RECT clip = clipRect ? *clipRect : cr;
        IntersectRect(&clip, &clip, &cr);
        HDC dc = MakeDc(w, false, nullptr, 0);
        if (dc) {
            IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
            BitBlt(dc, src.left + dx, src.top + dy, src.right - src.left, src.bottom - src.top, dc,
                   src.left, src.top, SRCCOPY);
            DeleteDC(dc);
        }
        // What the move uncovered needs painting; the children move along when the whole client
        // area scrolls.
        HRGN exposed = CreateRectRgnIndirect(&src);
        RECT moved = src;
        OffsetRect(&moved, dx, dy);
        HRGN m = CreateRectRgnIndirect(&moved);
        CombineRgn(exposed, exposed, m, RGN_DIFF);
        HRGN cl = CreateRectRgnIndirect(&clip);
        CombineRgn(exposed, exposed, cl, RGN_AND);
        if (w->update) OffsetRgn(w->update, dx, dy);
        InvalidateLocked(w, exposed, true, false, false);
        DeleteObject(exposed);
        DeleteObject(m);
        DeleteObject(cl);
        if (!scrollRect) {
            for (Window* c : w->children) {
                OffsetRect(&c->rect, dx, dy);
                OffsetRect(&c->client, dx, dy);
                InvalidateWhole(c, true);
            }
        }
        top = Top(w)->handle;
    }
    NotifyPresenter(top);
    return TRUE;
}

BOOL LockWindowUpdate(HWND hwnd) {
    std::vector<HWND> repaint;
    {
        Lock lock;
        if (hwnd != nullptr) {
            // One window at a time, as on the original platform.
            if (S().lockedWindow != nullptr) return FALSE;
            if (hwnd != GetDesktopWindow() && Find(hwnd) == nullptr) return FALSE;
            S().lockedWindow = hwnd;
            S().drawnWhileLocked.clear();
            return TRUE;
        }
        if (S().lockedWindow == nullptr) return FALSE;
        S().lockedWindow = nullptr;
        repaint.swap(S().drawnWhileLocked);
    }
    // What was held back is drawn now.
    for (HWND h : repaint)
        if (IsWindow(h)) RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return TRUE;
}

// ---- Display services ---------------------------------------------------------------------

namespace tarvex::user {

HBITMAP ScreenOverlay() {
    Lock lock;
    return S().screenOverlay;
}

void VisitLayers(const std::function<void(const Layer&)>& visit) {
    Lock lock;
    auto& tops = S().topLevels;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Window* w = *it;
        if (!(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) continue;
        EnsureSurface(w);
        Layer l;
        l.hwnd = w->handle;
        l.rect = w->rect;
        l.surface = w->surface;
        l.region = w->windowRgn;
        l.layered = (w->exStyle & WS_EX_LAYERED) && w->layeredSet;
        l.perPixelAlpha = l.layered && w->perPixel;
        l.alpha = l.layered ? w->alpha : 255;
        l.colourKeyed = l.layered && w->keyed;
        l.colourKey = w->key;
        l.popup = (w->style & WS_POPUP) || (w->exStyle & WS_EX_TOOLWINDOW);
        l.title = w->text;
        visit(l);
    }
}

void SetPresenter(Presenter* presenter) {
    Lock lock;
    S().presenter = presenter;
}

void SetScreenSize(int width, int height) {
    Lock lock;
    if (width <= 0 || height <= 0) return;
    S().screen = {width, height};
    if (!S().workAreaSet) S().workArea = {0, 0, width, height};
}

SIZE ScreenSize() {
    Lock lock;
    return S().screen;
}

HWND FindWindowBy(const char* className, const int* id, const char* text) {
    Lock lock;
    std::vector<Window*> stack;
    for (auto it = S().topLevels.rbegin(); it != S().topLevels.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        Window* w = stack.back();
        stack.pop_back();
        bool ok = true;
        if (className && strcasecmp(w->cls->name.c_str(), className) != 0) ok = false;
        if (id && w->id != *id) ok = false;
        if (text && w->text != text) ok = false;
        if (ok) return w->handle;
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

}  // namespace tarvex::user
