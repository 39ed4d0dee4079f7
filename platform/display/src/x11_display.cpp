// The X11 display. One thread owns the X connection: it creates, places and maps an X window per
// visible top-level window, puts their pictures (MIT-SHM when the server offers it, XPutImage
// otherwise) and turns X input into window manager input. Other threads only mark windows dirty
// and wake it through a pipe.
//
// The same thread holds the X CLIPBOARD selection for the process's clipboard: it owns the
// selection while the clipboard holds text (answering TARGETS, UTF8_STRING, STRING and TEXT),
// and asks the current owner for UTF8_STRING when the process reads text another client offers.
// Other threads hand it clipboard work and wait, with a bound, for the answer.
//
// What the screen DC draws (the screen overlay, drag outlines) is shown the way the headless
// display combines it: by exclusive or over whatever is on the screen. Our windows get it in
// their pictures; the desktop (the root window, under ClipByChildren) gets it drawn with GXxor
// over its background, cleared first, so drawing it again never doubles it, and drawn again
// wherever the server repaints the background (Expose on the root).
//
// Notification-area icons are docked in the desktop's system tray by the freedesktop protocol:
// each icon is a small X window announced to the owner of _NET_SYSTEM_TRAY_S<screen> with
// SYSTEM_TRAY_REQUEST_DOCK; icons added while no tray runs dock when one announces itself
// (MANAGER on the root). Clicks on them become the owner's callback message.
#include <X11/Xatom.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "platform/icons.h"
#include "platform/notify_icon.h"
#include "platform/own_caption.h"
#include "platform/window_animation.h"
#include "region_rects.h"

namespace tarvex::display {

using tarvex::user::InputEvent;
using tarvex::user::InputKind;

namespace {

int VkFromKeysym(KeySym k) {
    if (k >= XK_a && k <= XK_z) return static_cast<int>('A' + (k - XK_a));
    if (k >= XK_A && k <= XK_Z) return static_cast<int>('A' + (k - XK_A));
    if (k >= XK_0 && k <= XK_9) return static_cast<int>('0' + (k - XK_0));
    if (k >= XK_F1 && k <= XK_F24) return VK_F1 + static_cast<int>(k - XK_F1);
    if (k >= XK_KP_0 && k <= XK_KP_9) return VK_NUMPAD0 + static_cast<int>(k - XK_KP_0);
    switch (k) {
        case XK_BackSpace:
            return VK_BACK;
        case XK_Tab:
            return VK_TAB;
        case XK_Return:
        case XK_KP_Enter:
            return VK_RETURN;
        case XK_Escape:
            return VK_ESCAPE;
        case XK_space:
            return VK_SPACE;
        case XK_Delete:
            return VK_DELETE;
        case XK_Insert:
            return VK_INSERT;
        case XK_Home:
            return VK_HOME;
        case XK_End:
            return VK_END;
        case XK_Page_Up:
            return VK_PRIOR;
        case XK_Page_Down:
            return VK_NEXT;
        case XK_Left:
            return VK_LEFT;
        case XK_Right:
            return VK_RIGHT;
        case XK_Up:
            return VK_UP;
        case XK_Down:
            return VK_DOWN;
        case XK_Shift_L:
            return VK_LSHIFT;
        case XK_Shift_R:
            return VK_RSHIFT;
        case XK_Control_L:
            return VK_LCONTROL;
        case XK_Control_R:
            return VK_RCONTROL;
        case XK_Alt_L:
            return VK_LMENU;
        case XK_Alt_R:
            return VK_RMENU;
        case XK_Caps_Lock:
            return VK_CAPITAL;
        case XK_semicolon:
            return VK_OEM_1;
        case XK_equal:
            return VK_OEM_PLUS;
        case XK_comma:
            return VK_OEM_COMMA;
        case XK_minus:
            return VK_OEM_MINUS;
        case XK_period:
            return VK_OEM_PERIOD;
        case XK_slash:
            return VK_OEM_2;
        case XK_grave:
            return VK_OEM_3;
        case XK_bracketleft:
            return VK_OEM_4;
        case XK_backslash:
            return VK_OEM_5;
        case XK_bracketright:
            return VK_OEM_6;
        case XK_apostrophe:
            return VK_OEM_7;
        default:
            return 0;
    }
}

unsigned XCursorFor(int id) {
    switch (id) {
        case 32513:
            return XC_xterm;
        case 32514:
            return XC_watch;
        case 32515:
            return XC_crosshair;
        case 32516:
            return XC_center_ptr;
        case 32642:
            return XC_bottom_right_corner;
        case 32643:
            return XC_bottom_left_corner;
        case 32644:
            return XC_sb_h_double_arrow;
        case 32645:
            return XC_sb_v_double_arrow;
        case 32646:
            return XC_fleur;
        case 32648:
            return XC_X_cursor;
        case 32649:
            return XC_hand2;
        case 32650:
            return XC_watch;
        case 32651:
            return XC_question_arrow;
        default:
            return XC_left_ptr;
    }
}

// A cursor made from pixels (CreateIconIndirect, cursor files), taken as X wants it: ARGB with
// premultiplied alpha, top row first.
struct PixelCursor {
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
    std::vector<std::uint32_t> argb;
};

// True when `cursor` is an icon object; its picture is copied out at once, so the handle may be
// destroyed before the display thread gets to it. A colour image with alpha is taken by its
// alpha; otherwise the mask decides (set bits are transparent: X cursors cannot invert).
bool CapturePixelCursor(HCURSOR cursor, PixelCursor& out) {
    if (!cursor || tarvex::user::StandardCursorId(cursor) != 0) return false;
    ICONINFO info{};
    if (!GetIconInfo(reinterpret_cast<HICON>(cursor), &info)) return false;
    BITMAP mb{};
    GetObject(info.hbmMask, sizeof mb, &mb);
    int w = mb.bmWidth, h = info.hbmColor ? mb.bmHeight : mb.bmHeight / 2;
    bool ok = w > 0 && h > 0;
    if (ok) {
        out.width = w;
        out.height = h;
        out.hotX = std::min<int>(static_cast<int>(info.xHotspot), w - 1);
        out.hotY = std::min<int>(static_cast<int>(info.yHotspot), h - 1);
        out.argb.assign(static_cast<size_t>(w) * h, 0);
        HDC mem = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(mem, info.hbmMask);
        tarvex::gfx::PixelView colour;
        if (info.hbmColor) colour = tarvex::gfx::LockBitmapPixels(info.hbmColor);
        auto colourAt = [&](int x, int y) -> std::uint32_t {
            if (colour.pixels)
                return colour.pixels[static_cast<size_t>(y) * (colour.stride / 4) + x];
            return GetPixel(mem, x, y + h) ? 0xFFFFFFu : 0u;  // the XOR half of a monochrome one
        };
        bool alpha = false;
        for (int y = 0; y < h && !alpha && colour.pixels; ++y)
            for (int x = 0; x < w && !alpha; ++x) alpha = (colourAt(x, y) >> 24) != 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint32_t c = colourAt(x, y) & 0xFFFFFFu;
                std::uint32_t a;
                if (alpha)
                    a = colourAt(x, y) >> 24;
                else
                    a = GetPixel(mem, x, y) ? 0u : 255u;
                auto pre = [a](std::uint32_t v) { return v * a / 255; };
                out.argb[static_cast<size_t>(y) * w + x] =
                    (a << 24) | (pre((c >> 16) & 0xFF) << 16) | (pre((c >> 8) & 0xFF) << 8) |
                    pre(c & 0xFF);
            }
        SelectObject(mem, old);
        DeleteDC(mem);
    }
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return ok;
}

}  // namespace

struct X11Display::Impl : tarvex::user::ClipboardBridge, tarvex::user::NotifyIconBridge {
    ::Display* dpy = nullptr;
    int screen = 0;
    Visual* visual = nullptr;
    int depth = 24;
    bool shm = false;
    bool hasShape = false;  // the server has the SHAPE extension
    int wake[2] = {-1, -1};
    std::thread thread;
    std::atomic<bool> stop{false};

    struct XWin {
        Window xid = 0;
        RECT rect{};
        bool popup = false;
        bool ownCaption = false;  // asked the window manager for no decoration
        bool mapped = false;
        bool shown = false;  // mapped and painted since the last change
        GC gc = nullptr;
        XImage* image = nullptr;
        XShmSegmentInfo seg{};
        bool shmImage = false;
        bool shaped = false;      // shown through its window region (the server's bounding shape)
        std::vector<RECT> shape;  // that region's rectangles, window coordinates
    };
    std::mutex mu;  // guards the fields below, shared with other threads
    std::condition_variable cv;
    std::set<HWND> dirty;
    std::set<HWND> gone;
    HCURSOR cursor = nullptr;
    bool cursorDirty = false;
    bool cursorHasPixels = false;
    PixelCursor cursorPixels;
    std::map<HWND, bool> shownState;
    // The screen overlay as last drawn by the window system (copied on the drawing thread).
    std::vector<std::uint32_t> overlayPending;
    int overlayWidth = 0, overlayHeight = 0;
    bool overlayDirty = false;
    // Flush requests: served once everything asked before them is on the server.
    unsigned flushAsked = 0, flushServed = 0;
    // Owned by the display thread.
    std::map<HWND, XWin> windows;
    std::vector<HWND> putWhileMapped;  // put since the last round trip, to be marked shown
    std::map<Window, HWND> byXid;
    Atom deleteAtom = 0;
    // The overlay as shown now (windows' pictures and the root), row by row; empty: all clear.
    std::vector<std::uint32_t> overlayShown;
    int shownWidth = 0, shownHeight = 0;
    // The smallest rectangle holding every pixel of the shown overlay that is not clear (empty
    // when all are): exclusive or with the rest changes nothing.
    RECT shownInk{};
    Window root = 0;
    GC rootXor = nullptr;  // null when the root cannot take our pictures (another depth)

    // Clipboard. A query is either "does another client own CLIPBOARD" or "fetch its text".
    struct Query {
        bool fetch = false;
        bool done = false;
        bool ok = false;
        std::string text;
    };
    static constexpr int kClipboardWaitMs = 3000;  // bound for one transfer with another client
    // Shared with other threads (under mu).
    std::optional<std::string> offer;  // the text to own the selection with, none: release it
    unsigned offerSerial = 0, offerApplied = 0;
    std::deque<std::shared_ptr<Query>> queries;
    // Owned by the display thread.
    Window clip = 0;  // unmapped window that owns the selection and receives transfers
    Atom clipboardAtom = 0, utf8Atom = 0, targetsAtom = 0, textAtom = 0, transferAtom = 0,
         stampAtom = 0;
    bool owning = false;
    Time ownedSince = CurrentTime;
    std::string owned;  // UTF-8
    std::shared_ptr<Query> converting;
    std::chrono::steady_clock::time_point convertDeadline;

    // Tray icons. Changes come from other threads (under mu) with the picture copied out.
    struct TrayChange {
        enum Kind { Add, Change, Remove } kind = Add;
        HWND hwnd = nullptr;
        UINT id = 0;
        std::string tip;  // UTF-8
        bool hasPicture = false;
        PixelCursor picture;
    };
    std::deque<TrayChange> trayChanges;
    // Owned by the display thread.
    struct TrayIcon {
        Window xid = 0;
        GC gc = nullptr;
        bool hasPicture = false;
        PixelCursor picture;
        unsigned lastButton = 0;
        Time lastPress = 0;
    };
    static constexpr unsigned long kTrayBackground = 0xD4D0C8;  // under translucent pixels
    static constexpr int kTrayIconSize = 16;                    // before the tray resizes it
    std::map<std::pair<HWND, UINT>, TrayIcon> trayIcons;
    std::map<Window, std::pair<HWND, UINT>> trayByXid;
    Atom traySelection = 0, trayOpcode = 0, managerAtom = 0, xembedInfo = 0, motifHints = 0;

    void Wake() {
        char c = 1;
        [[maybe_unused]] auto n = ::write(wake[1], &c, 1);
    }

    void FreeImage(XWin& w) {
        if (!w.image) return;
        if (w.shmImage) {
            XShmDetach(dpy, &w.seg);
            XDestroyImage(w.image);
            shmdt(w.seg.shmaddr);
        } else {
            XDestroyImage(w.image);
        }
        w.image = nullptr;
        w.shmImage = false;
    }

    XImage* ImageFor(XWin& w, int width, int height) {
        if (w.image && w.image->width == width && w.image->height == height) return w.image;
        FreeImage(w);
        if (shm) {
            XImage* img =
                XShmCreateImage(dpy, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &w.seg,
                                static_cast<unsigned>(width), static_cast<unsigned>(height));
            if (img) {
                w.seg.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(img->bytes_per_line) * height,
                                     IPC_CREAT | 0600);
                if (w.seg.shmid >= 0) {
                    w.seg.shmaddr = img->data = static_cast<char*>(shmat(w.seg.shmid, nullptr, 0));
                    w.seg.readOnly = False;
                    if (w.seg.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(dpy, &w.seg)) {
                        XSync(dpy, False);
                        shmctl(w.seg.shmid, IPC_RMID, nullptr);  // freed once both sides detach
                        w.image = img;
                        w.shmImage = true;
                        return img;
                    }
                    shmctl(w.seg.shmid, IPC_RMID, nullptr);
                }
                img->data = nullptr;
                XDestroyImage(img);
            }
        }
        char* data = static_cast<char*>(std::calloc(static_cast<size_t>(width) * height, 4));
        if (!data) return nullptr;
        w.image = XCreateImage(dpy, visual, static_cast<unsigned>(depth), ZPixmap, 0, data,
                               static_cast<unsigned>(width), static_cast<unsigned>(height), 32,
                               width * 4);
        if (!w.image) std::free(data);
        return w.image;
    }

    // Row y of the overlay as shown; null outside it. Its pixels carry alpha: mask it off.
    const std::uint32_t* ShownOverlayRow(int y) const {
        if (overlayShown.empty() || y < 0 || y >= shownHeight) return nullptr;
        return overlayShown.data() + static_cast<size_t>(y) * shownWidth;
    }

    // Clears a rectangle of the root to its background and draws the shown overlay there with
    // exclusive or. Our windows are left alone (ClipByChildren).
    void PaintRoot(RECT r) {
        if (!rootXor) return;
        r.left = std::max<LONG>(r.left, 0);
        r.top = std::max<LONG>(r.top, 0);
        r.right = std::min<LONG>(r.right, shownWidth);
        r.bottom = std::min<LONG>(r.bottom, shownHeight);
        if (r.left >= r.right || r.top >= r.bottom) return;
        const int w = r.right - r.left, h = r.bottom - r.top;
        XClearArea(dpy, root, r.left, r.top, static_cast<unsigned>(w), static_cast<unsigned>(h),
                   False);
        char* data = static_cast<char*>(std::malloc(static_cast<size_t>(w) * h * 4));
        if (!data) return;
        auto* out = reinterpret_cast<std::uint32_t*>(data);
        bool any = false;
        // The rectangle lies inside the overlay's size (clipped above).
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* shown = ShownOverlayRow(r.top + y);
            std::uint32_t* row = out + static_cast<size_t>(y) * w;
            for (int x = 0; x < w; ++x) {
                const std::uint32_t v = shown ? shown[r.left + x] & 0x00FFFFFFu : 0;
                row[x] = v;
                any = any || v != 0;
            }
        }
        if (!any) {
            std::free(data);
            return;
        }
        XImage* img = XCreateImage(dpy, visual, static_cast<unsigned>(depth), ZPixmap, 0, data,
                                   static_cast<unsigned>(w), static_cast<unsigned>(h), 32, w * 4);
        if (!img) {
            std::free(data);
            return;
        }
        XPutImage(dpy, root, rootXor, img, 0, 0, r.left, r.top, static_cast<unsigned>(w),
                  static_cast<unsigned>(h));
        XDestroyImage(img);  // frees `data`
    }

    // Takes the overlay the window system drew last; the windows it changed over join `todo`
    // (their pictures are put again with it) and the root is repainted where it changed.
    void SyncOverlay(std::set<HWND>& todo) {
        std::vector<std::uint32_t> next;
        int width, height;
        {
            std::lock_guard<std::mutex> g(mu);
            if (!overlayDirty) return;
            overlayDirty = false;
            next = overlayPending;
            width = overlayWidth;
            height = overlayHeight;
        }
        RECT changed{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        RECT ink{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        const int maxW = std::max(width, shownWidth), maxH = std::max(height, shownHeight);
        // Row by row over plain pointers: this runs over the whole desktop at every change.
        for (int y = 0; y < maxH; ++y) {
            const std::uint32_t* now =
                y < height ? next.data() + static_cast<size_t>(y) * width : nullptr;
            const std::uint32_t* shown = ShownOverlayRow(y);
            const int nowW = now ? width : 0, shownW = shown ? shownWidth : 0;
            int first = -1, last = -1, firstInk = -1, lastInk = -1;
            for (int x = 0; x < maxW; ++x) {
                const std::uint32_t a = x < nowW ? now[x] & 0x00FFFFFFu : 0;
                const std::uint32_t b = x < shownW ? shown[x] & 0x00FFFFFFu : 0;
                if (a != 0) {
                    if (firstInk < 0) firstInk = x;
                    lastInk = x;
                }
                if (a == b) continue;
                if (first < 0) first = x;
                last = x;
            }
            if (firstInk >= 0) {
                ink.left = std::min<LONG>(ink.left, firstInk);
                ink.top = std::min<LONG>(ink.top, y);
                ink.right = std::max<LONG>(ink.right, lastInk + 1);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
            if (first < 0) continue;
            changed.left = std::min<LONG>(changed.left, first);
            changed.top = std::min<LONG>(changed.top, y);
            changed.right = std::max<LONG>(changed.right, last + 1);
            changed.bottom = std::max<LONG>(changed.bottom, y + 1);
        }
        overlayShown = std::move(next);
        shownWidth = width;
        shownHeight = height;
        shownInk = ink.left < ink.right ? ink : RECT{};
        if (changed.left >= changed.right) return;
        for (auto& [h, w] : windows) {
            RECT common;
            if (IntersectRect(&common, &w.rect, &changed)) todo.insert(h);
        }
        PaintRoot(changed);
    }

    void Sync() {
        std::set<HWND> todo, removed;
        bool cursorNow = false;
        HCURSOR cur;
        bool pixelCursor = false;
        PixelCursor pixels;
        {
            std::lock_guard<std::mutex> g(mu);
            todo.swap(dirty);
            removed.swap(gone);
            cursorNow = cursorDirty;
            cursorDirty = false;
            cur = cursor;
            pixelCursor = cursorHasPixels;
            if (cursorNow && pixelCursor) pixels = cursorPixels;
        }
        for (HWND h : removed) Remove(h);
        SyncOverlay(todo);
        std::set<HWND> visible;
        std::vector<HWND> unmapped;  // mapped once their decoration hints are set
        tarvex::user::VisitLayers([&](const tarvex::user::Layer& l) {
            visible.insert(l.hwnd);
            auto it = windows.find(l.hwnd);
            bool fresh = it == windows.end();
            if (!fresh && !todo.count(l.hwnd) && EqualRect(&it->second.rect, &l.rect)) return;
            XWin& w = windows[l.hwnd];
            int width = std::max<int>(1, l.rect.right - l.rect.left),
                height = std::max<int>(1, l.rect.bottom - l.rect.top);
            if (fresh || w.popup != l.popup) {
                if (w.xid) Remove(l.hwnd);
                XWin& nw = windows[l.hwnd];
                XSetWindowAttributes a{};
                a.override_redirect = l.popup ? True : False;
                a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask |
                               PointerMotionMask | KeyPressMask | KeyReleaseMask |
                               StructureNotifyMask | EnterWindowMask | LeaveWindowMask |
                               FocusChangeMask;
                a.background_pixel = 0;
                nw.xid = XCreateWindow(dpy, RootWindow(dpy, screen), l.rect.left, l.rect.top,
                                       static_cast<unsigned>(width), static_cast<unsigned>(height),
                                       0, depth, InputOutput, visual,
                                       CWOverrideRedirect | CWEventMask | CWBackPixel, &a);
                nw.popup = l.popup;
                nw.gc = XCreateGC(dpy, nw.xid, 0, nullptr);
                XStoreName(dpy, nw.xid, l.title.c_str());
                XSetWMProtocols(dpy, nw.xid, &deleteAtom, 1);
                XSizeHints hints{};
                hints.flags = PPosition | USPosition;
                hints.x = l.rect.left;
                hints.y = l.rect.top;
                XSetWMNormalHints(dpy, nw.xid, &hints);
                byXid[nw.xid] = l.hwnd;
                unmapped.push_back(l.hwnd);
                nw.rect = l.rect;
                ApplyShape(nw, l);
                Put(nw, l, width, height);
                return;
            }
            if (!EqualRect(&w.rect, &l.rect)) {
                XMoveResizeWindow(dpy, w.xid, l.rect.left, l.rect.top, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height));
                w.rect = l.rect;
            }
            XStoreName(dpy, w.xid, l.title.c_str());
            ApplyShape(w, l);
            Put(w, l, width, height);
        });
        // The window manager reads the decoration hints when it frames a window: set them before
        // a new window maps, and follow changes of shown ones (the property is read unlocked).
        for (HWND h : visible) {
            auto it = windows.find(h);
            if (it == windows.end() || it->second.popup) continue;
            const bool own = tarvex::user::DrawsOwnCaption(h);
            if (own != it->second.ownCaption) ApplyOwnCaption(it->second, own);
        }
        for (HWND h : unmapped)
            if (auto it = windows.find(h); it != windows.end()) XMapRaised(dpy, it->second.xid);
        std::vector<HWND> stale;
        for (auto& [h, w] : windows)
            if (!visible.count(h)) stale.push_back(h);
        for (HWND h : stale) Remove(h);
        if (cursorNow) {
            Cursor c = pixelCursor ? MakePixelCursor(pixels) : 0;
            if (!c) c = XCreateFontCursor(dpy, XCursorFor(tarvex::user::StandardCursorId(cur)));
            for (auto& [h, w] : windows) XDefineCursor(dpy, w.xid, c);
            XFreeCursor(dpy, c);
        }
        XFlush(dpy);
        MarkShown();
    }

    // The window region becomes the X window's bounding shape, so the server shows (and takes
    // input for) only what the headless desktop composes: a slide through AnimateWindow reveals
    // and takes the window away as it does there. Without a region the shape is the window.
    void ApplyShape(XWin& w, const tarvex::user::Layer& l) {
        if (!hasShape) return;
        const bool shaped = l.region != nullptr;
        std::vector<RECT> rects = RegionRects(l.region);
        auto same = [](const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; };
        if (shaped == w.shaped && (!shaped || std::equal(rects.begin(), rects.end(),
                                                         w.shape.begin(), w.shape.end(), same)))
            return;
        if (!shaped) {
            XShapeCombineMask(dpy, w.xid, ShapeBounding, 0, 0, None, ShapeSet);
        } else {
            std::vector<XRectangle> boxes;
            boxes.reserve(rects.size());
            for (const RECT& r : rects) {
                const LONG left = std::clamp<LONG>(r.left, SHRT_MIN, SHRT_MAX),
                           top = std::clamp<LONG>(r.top, SHRT_MIN, SHRT_MAX);
                const LONG right = std::clamp<LONG>(r.right, left, left + USHRT_MAX),
                           bottom = std::clamp<LONG>(r.bottom, top, top + USHRT_MAX);
                if (right <= left || bottom <= top) continue;
                boxes.push_back(XRectangle{static_cast<short>(left), static_cast<short>(top),
                                           static_cast<unsigned short>(right - left),
                                           static_cast<unsigned short>(bottom - top)});
            }
            XShapeCombineRectangles(dpy, w.xid, ShapeBounding, 0, 0, boxes.data(),
                                    static_cast<int>(boxes.size()), ShapeSet, Unsorted);
        }
        w.shaped = shaped;
        w.shape = std::move(rects);
    }

    // A window that draws its own caption asks the window manager for no decoration (the Motif
    // hints every common window manager reads: decorations 0); others get the default again.
    void ApplyOwnCaption(XWin& w, bool own) {
        w.ownCaption = own;
        if (!own) {
            XDeleteProperty(dpy, w.xid, motifHints);
            return;
        }
        constexpr long kDecorationsGiven = 1L << 1;
        long hints[5] = {kDecorationsGiven, 0, 0, 0, 0};  // flags, functions, decorations, ...
        XChangeProperty(dpy, w.xid, motifHints, motifHints, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(hints), 5);
    }

    // 0 when the server cannot take it (the caller falls back to a font cursor).
    Cursor MakePixelCursor(const PixelCursor& p) {
        XcursorImage* image = XcursorImageCreate(p.width, p.height);
        if (!image) return 0;
        image->xhot = static_cast<XcursorDim>(p.hotX);
        image->yhot = static_cast<XcursorDim>(p.hotY);
        std::copy(p.argb.begin(), p.argb.end(), image->pixels);
        Cursor c = XcursorImageLoadCursor(dpy, image);
        XcursorImageDestroy(image);
        return c;
    }

    void Put(XWin& w, const tarvex::user::Layer& l, int width, int height) {
        auto px = tarvex::gfx::LockBitmapPixels(l.surface);
        XImage* img = ImageFor(w, width, height);
        if (!px.pixels || !img) return;
        for (int y = 0; y < std::min(height, px.height); ++y) {
            auto* src = reinterpret_cast<const unsigned char*>(px.pixels) + y * px.stride;
            std::memcpy(img->data + y * img->bytes_per_line, src,
                        static_cast<size_t>(std::min(width, px.width)) * 4);
        }
        // The overlay over the window, by exclusive or, as the headless display composes it;
        // only where it has ink (inside the overlay by construction).
        if (!overlayShown.empty() && shownInk.left < shownInk.right) {
            const int top = std::max<int>(0, shownInk.top - l.rect.top),
                      bottom = std::min<int>(height, shownInk.bottom - l.rect.top);
            const int left = std::max<int>(0, shownInk.left - l.rect.left),
                      right = std::min<int>(width, shownInk.right - l.rect.left);
            for (int y = top; y < bottom; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(img->data + y * img->bytes_per_line);
                const std::uint32_t* shown = ShownOverlayRow(l.rect.top + y) + l.rect.left;
                for (int x = left; x < right; ++x) row[x] ^= shown[x] & 0x00FFFFFFu;
            }
        }
        if (w.shmImage)
            XShmPutImage(dpy, w.xid, w.gc, img, 0, 0, 0, 0, static_cast<unsigned>(width),
                         static_cast<unsigned>(height), False);
        else
            XPutImage(dpy, w.xid, w.gc, img, 0, 0, 0, 0, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
        // Shown only once the server has done the put (end of Sync): until then another
        // client's capture may still read the window's background.
        if (w.mapped) putWhileMapped.push_back(l.hwnd);
    }

    // Marks the windows put while mapped as shown, after a round trip: the server has then done
    // every request before it, so a capture through any connection shows their pictures. A
    // window changed again meanwhile waits for its next put.
    void MarkShown() {
        if (putWhileMapped.empty()) return;
        XSync(dpy, False);
        std::lock_guard<std::mutex> g(mu);
        for (HWND h : putWhileMapped)
            if (windows.count(h) && !dirty.count(h)) shownState[h] = true;
        putWhileMapped.clear();
        cv.notify_all();
    }

    void Remove(HWND h) {
        auto it = windows.find(h);
        if (it == windows.end()) return;
        FreeImage(it->second);
        if (it->second.gc) XFreeGC(dpy, it->second.gc);
        byXid.erase(it->second.xid);
        XDestroyWindow(dpy, it->second.xid);
        windows.erase(it);
        std::lock_guard<std::mutex> g(mu);
        shownState.erase(h);
    }

    void Inject(InputKind kind, POINT pt, int button = 0, int delta = 0, int vk = 0) {
        InputEvent e;
        e.kind = kind;
        e.pt = pt;
        e.button = button;
        e.delta = delta;
        e.vkey = vk;
        tarvex::user::InjectInput(e);
    }

    // Whether the X input focus left our windows for another client's (or for none). Moves
    // between our own windows, into a child and the focus changes of a keyboard grab are not.
    bool FocusLeftTheProcess(const XFocusChangeEvent& e) {
        if (e.mode == NotifyGrab || e.mode == NotifyUngrab) return false;
        if (e.detail == NotifyInferior || e.detail == NotifyPointer) return false;
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(dpy, &focus, &revert);
        if (focus == PointerRoot) return false;  // the focus follows the pointer: no owner yet
        if (focus != None && (byXid.count(focus) || focus == clip)) return false;
        return true;
    }

    // The focus came to one of our windows from outside the process (not from a grab, nor
    // between our own windows).
    static bool FocusCameFromOutside(const XFocusChangeEvent& e) {
        if (e.mode == NotifyGrab || e.mode == NotifyUngrab) return false;
        return e.detail != NotifyInferior && e.detail != NotifyPointer;
    }

    void Handle(XEvent& ev) {
        if (clip && ev.xany.window == clip) {
            HandleClipboard(ev);
            return;
        }
        if (auto t = trayByXid.find(ev.xany.window); t != trayByXid.end()) {
            HandleTray(t->second, ev);
            return;
        }
        if (ev.xany.window == root) {
            if (ev.type == ClientMessage && ev.xclient.message_type == managerAtom &&
                static_cast<Atom>(ev.xclient.data.l[1]) == traySelection) {
                // A tray started (or another took over): every icon asks it to dock.
                for (auto& [key, icon] : trayIcons) Dock(icon);
                XFlush(dpy);
                return;
            }
            // The server painted the background again there: the overlay goes back over it.
            if (ev.type == Expose && !overlayShown.empty())
                PaintRoot(RECT{ev.xexpose.x, ev.xexpose.y, ev.xexpose.x + ev.xexpose.width,
                               ev.xexpose.y + ev.xexpose.height});
            return;
        }
        auto it = byXid.find(ev.xany.window);
        if (it == byXid.end()) return;
        HWND h = it->second;
        XWin& w = windows[h];
        auto screenPt = [&](int x, int y) { return POINT{w.rect.left + x, w.rect.top + y}; };
        switch (ev.type) {
            case MapNotify: {
                w.mapped = true;
                std::lock_guard<std::mutex> g(mu);
                dirty.insert(h);  // put the picture again now that it shows
                break;
            }
            case UnmapNotify:
                w.mapped = false;
                break;
            case Expose: {
                std::lock_guard<std::mutex> g(mu);
                dirty.insert(h);
                break;
            }
            case ConfigureNotify:
                if (!w.popup && (ev.xconfigure.x != w.rect.left || ev.xconfigure.y != w.rect.top) &&
                    ev.xconfigure.send_event) {
                    // The X window manager moved a framed window: follow it.
                    SetWindowPos(h, nullptr, ev.xconfigure.x, ev.xconfigure.y, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                }
                break;
            case MotionNotify:
                Inject(InputKind::MouseMove, screenPt(ev.xmotion.x, ev.xmotion.y));
                break;
            case ButtonPress:
            case ButtonRelease: {
                POINT p = screenPt(ev.xbutton.x, ev.xbutton.y);
                unsigned b = ev.xbutton.button;
                if (b >= 4 && b <= 7) {
                    if (ev.type == ButtonPress)
                        Inject(b <= 5 ? InputKind::Wheel : InputKind::HWheel, p, 0,
                               (b == 4 || b == 7) ? WHEEL_DELTA : -WHEEL_DELTA);
                    break;
                }
                int button = b == 1 ? 0 : b == 3 ? 1 : b == 2 ? 2 : b == 8 ? 3 : 4;
                Inject(ev.type == ButtonPress ? InputKind::ButtonDown : InputKind::ButtonUp, p,
                       button);
                break;
            }
            case KeyPress:
            case KeyRelease: {
                KeySym sym = XLookupKeysym(&ev.xkey, 0);
                int vk = VkFromKeysym(sym);
                if (vk)
                    Inject(ev.type == KeyPress ? InputKind::KeyDown : InputKind::KeyUp,
                           screenPt(ev.xkey.x, ev.xkey.y), 0, 0, vk);
                break;
            }
            case FocusOut:
                if (FocusLeftTheProcess(ev.xfocus)) Inject(InputKind::Deactivate, POINT{0, 0});
                break;
            case FocusIn:
                if (FocusCameFromOutside(ev.xfocus)) {
                    InputEvent e;
                    e.kind = InputKind::Activate;
                    e.hwnd = h;
                    tarvex::user::InjectInput(e);
                }
                break;
            case ClientMessage:
                if (static_cast<Atom>(ev.xclient.data.l[0]) == deleteAtom)
                    PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
                break;
            default:
                break;
        }
    }

    // ---- Tray icons, display thread side -----------------------------------------------------
    // Asks the tray that owns the selection now to dock the icon; nothing when no tray runs
    // (the icon docks when one announces itself).
    void Dock(TrayIcon& icon) {
        Window tray = XGetSelectionOwner(dpy, traySelection);
        if (tray == None) return;
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = tray;
        ev.xclient.message_type = trayOpcode;
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = CurrentTime;
        ev.xclient.data.l[1] = 0;  // SYSTEM_TRAY_REQUEST_DOCK
        ev.xclient.data.l[2] = static_cast<long>(icon.xid);
        XSendEvent(dpy, tray, False, NoEventMask, &ev);
    }

    void PaintTray(TrayIcon& icon) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(dpy, icon.xid, &a) || a.width <= 0 || a.height <= 0) return;
        const int w = a.width, h = a.height;
        char* data = static_cast<char*>(std::malloc(static_cast<size_t>(w) * h * 4));
        if (!data) return;
        auto* out = reinterpret_cast<std::uint32_t*>(data);
        std::fill(out, out + static_cast<size_t>(w) * h,
                  static_cast<std::uint32_t>(kTrayBackground));
        if (icon.hasPicture) {
            const PixelCursor& p = icon.picture;
            const int left = (w - p.width) / 2, top = (h - p.height) / 2;
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x) {
                    const int dx = left + x, dy = top + y;
                    if (dx < 0 || dy < 0 || dx >= w || dy >= h) continue;
                    std::uint32_t src = p.argb[static_cast<size_t>(y) * p.width + x];
                    std::uint32_t a8 = src >> 24, under = kTrayBackground;
                    auto blend = [&](int shift) {
                        std::uint32_t s = (src >> shift) & 0xFF, d = (under >> shift) & 0xFF;
                        return (s + d * (255 - a8) / 255) << shift;  // premultiplied over
                    };
                    out[static_cast<size_t>(dy) * w + dx] = blend(16) | blend(8) | blend(0);
                }
        }
        XImage* img = XCreateImage(dpy, visual, static_cast<unsigned>(depth), ZPixmap, 0, data,
                                   static_cast<unsigned>(w), static_cast<unsigned>(h), 32, w * 4);
        if (!img) {
            std::free(data);
            return;
        }
        XPutImage(dpy, icon.xid, icon.gc, img, 0, 0, 0, 0, static_cast<unsigned>(w),
                  static_cast<unsigned>(h));
        XDestroyImage(img);  // frees `data`
    }

    void RemoveTray(const std::pair<HWND, UINT>& key) {
        auto it = trayIcons.find(key);
        if (it == trayIcons.end()) return;
        trayByXid.erase(it->second.xid);
        XFreeGC(dpy, it->second.gc);
        XDestroyWindow(dpy, it->second.xid);
        trayIcons.erase(it);
    }

    void TrayWork() {
        std::deque<TrayChange> changes;
        {
            std::lock_guard<std::mutex> g(mu);
            changes.swap(trayChanges);
        }
        for (TrayChange& c : changes) {
            const auto key = std::make_pair(c.hwnd, c.id);
            if (c.kind == TrayChange::Remove) {
                RemoveTray(key);
                continue;
            }
            auto it = trayIcons.find(key);
            if (c.kind == TrayChange::Add && it == trayIcons.end()) {
                TrayIcon icon;
                XSetWindowAttributes a{};
                a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask;
                a.background_pixel = kTrayBackground;
                icon.xid = XCreateWindow(dpy, root, 0, 0, kTrayIconSize, kTrayIconSize, 0, depth,
                                         InputOutput, visual, CWEventMask | CWBackPixel, &a);
                icon.gc = XCreateGC(dpy, icon.xid, 0, nullptr);
                long info[2] = {0, 1};  // XEmbed version 0, XEMBED_MAPPED
                XChangeProperty(dpy, icon.xid, xembedInfo, xembedInfo, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(info), 2);
                trayByXid[icon.xid] = key;
                it = trayIcons.emplace(key, std::move(icon)).first;
                Dock(it->second);
            }
            if (it == trayIcons.end()) continue;
            TrayIcon& icon = it->second;
            icon.hasPicture = c.hasPicture;
            icon.picture = std::move(c.picture);
            XStoreName(dpy, icon.xid, c.tip.c_str());
            PaintTray(icon);
        }
        if (!changes.empty()) XFlush(dpy);
    }

    void HandleTray(const std::pair<HWND, UINT> key, XEvent& ev) {
        auto it = trayIcons.find(key);
        if (it == trayIcons.end()) return;
        TrayIcon& icon = it->second;
        switch (ev.type) {
            case Expose:
                if (ev.xexpose.count == 0) PaintTray(icon);
                break;
            case ButtonPress:
            case ButtonRelease: {
                const unsigned b = ev.xbutton.button;
                if (b != 1 && b != 2 && b != 3) break;
                const bool press = ev.type == ButtonPress;
                UINT msg;
                if (b == 1)
                    msg = press ? WM_LBUTTONDOWN : WM_LBUTTONUP;
                else if (b == 3)
                    msg = press ? WM_RBUTTONDOWN : WM_RBUTTONUP;
                else
                    msg = press ? WM_MBUTTONDOWN : WM_MBUTTONUP;
                if (press) {
                    // A second press of the same button soon after the first is a double click
                    // (DOWN + 2 is DBLCLK for every button); the next press starts afresh.
                    const bool twice = icon.lastButton == b &&
                                       ev.xbutton.time - icon.lastPress <= GetDoubleClickTime();
                    if (twice) msg += 2;
                    icon.lastButton = twice ? 0 : b;
                    icon.lastPress = ev.xbutton.time;
                }
                tarvex::user::ClickNotifyIcon(key.first, key.second, msg);
                break;
            }
            default:
                break;
        }
    }

    // ---- Tray icons, other threads (tarvex::user::NotifyIconBridge) -------------------------
    void QueueTray(TrayChange::Kind kind, const tarvex::user::NotifyIcon& icon) {
        TrayChange c;
        c.kind = kind;
        c.hwnd = icon.hwnd;
        c.id = icon.id;
        c.tip = tarvex::to_utf8(icon.tip);
        c.hasPicture =
            icon.icon && CapturePixelCursor(reinterpret_cast<HCURSOR>(icon.icon), c.picture);
        {
            std::lock_guard<std::mutex> g(mu);
            trayChanges.push_back(std::move(c));
        }
        Wake();
    }
    void IconAdded(const tarvex::user::NotifyIcon& icon) override {
        QueueTray(TrayChange::Add, icon);
    }
    void IconChanged(const tarvex::user::NotifyIcon& icon) override {
        QueueTray(TrayChange::Change, icon);
    }
    void IconRemoved(HWND hwnd, UINT id) override {
        tarvex::user::NotifyIcon gone;
        gone.hwnd = hwnd;
        gone.id = id;
        QueueTray(TrayChange::Remove, gone);
    }

    // ---- Clipboard, display thread side -----------------------------------------------------
    void Finish(const std::shared_ptr<Query>& q, bool ok, std::string text = {}) {
        std::lock_guard<std::mutex> g(mu);
        q->ok = ok;
        q->text = std::move(text);
        q->done = true;
        cv.notify_all();
    }

    static Bool IsStamp(::Display*, XEvent* ev, XPointer arg) {
        auto* self = reinterpret_cast<Impl*>(arg);
        return ev->type == PropertyNotify && ev->xproperty.window == self->clip &&
               ev->xproperty.atom == self->stampAtom;
    }

    // A server time for taking the selection: the time of an empty change to our own property.
    Time ServerTime() {
        unsigned char none = 0;
        XChangeProperty(dpy, clip, stampAtom, XA_INTEGER, 8, PropModeAppend, &none, 0);
        XEvent ev;
        XIfEvent(dpy, &ev, IsStamp, reinterpret_cast<XPointer>(this));
        return ev.xproperty.time;
    }

    void ClipboardWork() {
        std::optional<std::string> want;
        bool changed = false;
        unsigned serial = 0;
        std::shared_ptr<Query> next;
        {
            std::lock_guard<std::mutex> g(mu);
            if (offerApplied != offerSerial) {
                changed = true;
                want = offer;
                serial = offerSerial;
            }
            if (!converting && !queries.empty()) {
                next = queries.front();
                queries.pop_front();
            }
        }
        if (changed) {
            if (want) {
                owned = *want;
                if (!owning) {
                    ownedSince = ServerTime();
                    XSetSelectionOwner(dpy, clipboardAtom, clip, ownedSince);
                    owning = XGetSelectionOwner(dpy, clipboardAtom) == clip;
                }
            } else if (owning) {
                XSetSelectionOwner(dpy, clipboardAtom, None, ownedSince);
                owning = false;
                owned.clear();
            }
            XFlush(dpy);
            std::lock_guard<std::mutex> g(mu);
            offerApplied = serial;
            cv.notify_all();
        }
        if (next) {
            Window owner = XGetSelectionOwner(dpy, clipboardAtom);
            if (!next->fetch) {
                Finish(next, owner != None && owner != clip);
            } else if (owner == None) {
                Finish(next, false);
            } else if (owner == clip) {
                Finish(next, owning, owned);
            } else {
                XDeleteProperty(dpy, clip, transferAtom);
                XConvertSelection(dpy, clipboardAtom, utf8Atom, transferAtom, clip, CurrentTime);
                XFlush(dpy);
                converting = next;
                convertDeadline =
                    std::chrono::steady_clock::now() + std::chrono::milliseconds(kClipboardWaitMs);
            }
        }
        if (converting && std::chrono::steady_clock::now() >= convertDeadline) {
            Finish(converting, false);
            converting.reset();
        }
    }

    static std::string Latin1ToUtf8(const std::string& s) {
        std::u16string w(s.begin(), s.end());
        for (auto& ch : w) ch = static_cast<unsigned char>(ch);
        return tarvex::utf16_to_utf8(w);
    }

    static std::string Utf8ToLatin1(const std::string& s) {
        std::string out;
        for (char16_t ch : tarvex::utf8_to_utf16(s))
            out.push_back(ch < 0x100 ? static_cast<char>(ch) : '?');
        return out;
    }

    void HandleClipboard(XEvent& ev) {
        switch (ev.type) {
            case SelectionRequest: {
                const XSelectionRequestEvent& r = ev.xselectionrequest;
                XSelectionEvent reply{};
                reply.type = SelectionNotify;
                reply.display = dpy;
                reply.requestor = r.requestor;
                reply.selection = r.selection;
                reply.target = r.target;
                reply.time = r.time;
                reply.property = None;
                Atom property =
                    r.property == None ? r.target : r.property;  // clients from before ICCCM 2
                // Whole transfers only: text that does not fit one request is refused.
                size_t limit = static_cast<size_t>(XMaxRequestSize(dpy)) * 4 - 64;
                if (r.selection == clipboardAtom && owning) {
                    if (r.target == targetsAtom) {
                        Atom targets[] = {targetsAtom, utf8Atom, XA_STRING, textAtom};
                        XChangeProperty(dpy, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                                        reinterpret_cast<unsigned char*>(targets), 4);
                        reply.property = property;
                    } else if ((r.target == utf8Atom || r.target == textAtom) &&
                               owned.size() <= limit) {
                        XChangeProperty(dpy, r.requestor, property, utf8Atom, 8, PropModeReplace,
                                        reinterpret_cast<const unsigned char*>(owned.data()),
                                        static_cast<int>(owned.size()));
                        reply.property = property;
                    } else if (r.target == XA_STRING && owned.size() <= limit) {
                        std::string latin1 = Utf8ToLatin1(owned);
                        XChangeProperty(dpy, r.requestor, property, XA_STRING, 8, PropModeReplace,
                                        reinterpret_cast<const unsigned char*>(latin1.data()),
                                        static_cast<int>(latin1.size()));
                        reply.property = property;
                    }
                }
                XSendEvent(dpy, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
                XFlush(dpy);
                break;
            }
            case SelectionClear: {
                if (ev.xselectionclear.selection != clipboardAtom || !owning) break;
                owning = false;
                owned.clear();
                bool retaking;
                {
                    std::lock_guard<std::mutex> g(mu);
                    retaking = offerApplied != offerSerial;  // newer text is about to take it back
                }
                if (!retaking) tarvex::user::ClipboardTakenElsewhere();
                break;
            }
            case SelectionNotify: {
                if (!converting || ev.xselection.selection != clipboardAtom) break;
                auto q = std::move(converting);
                converting.reset();
                if (ev.xselection.property == None) {
                    Finish(q, false);
                    break;
                }
                Atom type = None;
                int format = 0;
                unsigned long count = 0, after = 0;
                unsigned char* data = nullptr;
                if (XGetWindowProperty(dpy, clip, transferAtom, 0, LONG_MAX / 4, True,
                                       AnyPropertyType, &type, &format, &count, &after,
                                       &data) != Success) {
                    Finish(q, false);
                    break;
                }
                std::string text;
                if (data && format == 8) text.assign(reinterpret_cast<const char*>(data), count);
                if (data) XFree(data);
                if (type == utf8Atom)
                    Finish(q, true, std::move(text));
                else if (type == XA_STRING)
                    Finish(q, true, Latin1ToUtf8(text));
                else
                    Finish(q, false);  // INCR transfers and other types are not taken
                break;
            }
            default:
                break;
        }
    }

    // ---- Clipboard, other threads (tarvex::user::ClipboardBridge) ---------------------------
    void Offer(std::optional<std::string> text) {
        unsigned mine;
        {
            std::lock_guard<std::mutex> g(mu);
            offer = std::move(text);
            mine = ++offerSerial;
        }
        Wake();
        // Once this returns other clients see the new owner.
        std::unique_lock<std::mutex> lock(mu);
        cv.wait_for(lock, std::chrono::milliseconds(kClipboardWaitMs),
                    [&] { return stop || static_cast<int>(offerApplied - mine) >= 0; });
    }
    void Publish(const std::string& utf8) override { Offer(utf8); }
    void Withdraw() override { Offer(std::nullopt); }

    bool Ask(bool fetch, std::string* text) {
        auto q = std::make_shared<Query>();
        q->fetch = fetch;
        {
            std::lock_guard<std::mutex> g(mu);
            if (stop) return false;
            queries.push_back(q);
        }
        Wake();
        std::unique_lock<std::mutex> lock(mu);
        // The display thread gives up on a transfer after kClipboardWaitMs; allow for the queue.
        if (!cv.wait_for(lock, std::chrono::milliseconds(2 * kClipboardWaitMs),
                         [&] { return q->done; }))
            return false;
        if (text) *text = q->text;
        return q->ok;
    }
    bool ForeignTextAvailable() override { return Ask(false, nullptr); }
    bool FetchForeignText(std::string* utf8) override { return Ask(true, utf8); }

    bool WorkPending() const {
        return !dirty.empty() || !gone.empty() || cursorDirty || overlayDirty ||
               !trayChanges.empty() || offerApplied != offerSerial ||
               (!converting && !queries.empty());
    }

    void Run() {
        pollfd fds[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {wake[0], POLLIN, 0}};
        while (!stop) {
            unsigned flushing;
            {
                std::lock_guard<std::mutex> g(mu);
                flushing = flushAsked;
            }
            Sync();
            TrayWork();
            ClipboardWork();
            // A flush waits for the server to have done our requests, and for the events they
            // caused (Expose of what they uncovered) to be handled.
            if (flushing != flushServed) XSync(dpy, False);
            while (XPending(dpy)) {
                XEvent ev;
                XNextEvent(dpy, &ev);
                Handle(ev);
            }
            int waitMs = 1000;
            {
                std::lock_guard<std::mutex> g(mu);
                if (WorkPending()) continue;
            }
            if (flushing != flushServed) {
                XSync(dpy, False);
                if (XPending(dpy)) continue;
                std::lock_guard<std::mutex> g(mu);
                flushServed = flushing;
                cv.notify_all();
                continue;
            }
            if (converting) {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    convertDeadline - std::chrono::steady_clock::now());
                waitMs = static_cast<int>(std::clamp<long long>(left.count() + 1, 0, 1000));
            }
            if (XPending(dpy)) continue;
            ::poll(fds, 2, waitMs);
            if (fds[1].revents & POLLIN) {
                char buf[64];
                [[maybe_unused]] auto n = ::read(wake[0], buf, sizeof buf);
            }
        }
        for (auto& [h, w] : windows) {
            FreeImage(w);
            if (w.gc) XFreeGC(dpy, w.gc);
            XDestroyWindow(dpy, w.xid);
        }
        windows.clear();
        while (!trayIcons.empty()) RemoveTray(trayIcons.begin()->first);
        {
            std::lock_guard<std::mutex> g(mu);
            for (auto& q : queries) q->done = true;
            queries.clear();
            if (converting) converting->done = true;
            converting.reset();
            offerApplied = offerSerial;
            flushServed = flushAsked;
            cv.notify_all();
        }
        // The desktop loses what we drew over it.
        if (rootXor) {
            XClearArea(dpy, root, 0, 0, 0, 0, False);
            XFreeGC(dpy, rootXor);
        }
        if (clip) XDestroyWindow(dpy, clip);
        XCloseDisplay(dpy);
        dpy = nullptr;
    }
};

std::unique_ptr<X11Display> X11Display::Open(const char* displayName) {
    ::Display* dpy = XOpenDisplay(displayName);
    if (!dpy) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->dpy = dpy;
    impl->screen = DefaultScreen(dpy);
    XVisualInfo want{};
    want.screen = impl->screen;
    want.depth = 24;
    want.c_class = TrueColor;
    int n = 0;
    XVisualInfo* found =
        XGetVisualInfo(dpy, VisualScreenMask | VisualDepthMask | VisualClassMask, &want, &n);
    if (!found || n == 0) {
        if (found) XFree(found);
        XCloseDisplay(dpy);
        return nullptr;  // only 24-bit true colour screens are supported
    }
    impl->visual = found[0].visual;
    impl->depth = 24;
    XFree(found);
    impl->shm = XShmQueryExtension(dpy);
    int shapeEvent = 0, shapeError = 0;
    impl->hasShape = XShapeQueryExtension(dpy, &shapeEvent, &shapeError) != False;
    impl->deleteAtom = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    impl->clipboardAtom = XInternAtom(dpy, "CLIPBOARD", False);
    impl->utf8Atom = XInternAtom(dpy, "UTF8_STRING", False);
    impl->targetsAtom = XInternAtom(dpy, "TARGETS", False);
    impl->textAtom = XInternAtom(dpy, "TEXT", False);
    impl->transferAtom = XInternAtom(dpy, "TARVEX_CLIPBOARD", False);
    impl->stampAtom = XInternAtom(dpy, "TARVEX_TIMESTAMP", False);
    const std::string traySelection = "_NET_SYSTEM_TRAY_S" + std::to_string(impl->screen);
    impl->traySelection = XInternAtom(dpy, traySelection.c_str(), False);
    impl->trayOpcode = XInternAtom(dpy, "_NET_SYSTEM_TRAY_OPCODE", False);
    impl->managerAtom = XInternAtom(dpy, "MANAGER", False);
    impl->xembedInfo = XInternAtom(dpy, "_XEMBED_INFO", False);
    impl->motifHints = XInternAtom(dpy, "_MOTIF_WM_HINTS", False);
    XSetWindowAttributes clipAttrs{};
    clipAttrs.event_mask = PropertyChangeMask;
    impl->clip = XCreateWindow(dpy, RootWindow(dpy, impl->screen), -10, -10, 1, 1, 0, 0, InputOnly,
                               CopyFromParent, CWEventMask, &clipAttrs);
    if (::pipe2(impl->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        XCloseDisplay(dpy);
        return nullptr;
    }
    impl->root = RootWindow(dpy, impl->screen);
    if (DefaultDepth(dpy, impl->screen) == impl->depth &&
        XVisualIDFromVisual(DefaultVisual(dpy, impl->screen)) ==
            XVisualIDFromVisual(impl->visual)) {
        XGCValues xorValues{};
        xorValues.function = GXxor;
        impl->rootXor = XCreateGC(dpy, impl->root, GCFunction, &xorValues);
    }
    // A tray announces itself with MANAGER, sent to the root for StructureNotify.
    XSelectInput(dpy, impl->root, StructureNotifyMask | (impl->rootXor ? ExposureMask : 0));
    tarvex::user::SetScreenSize(DisplayWidth(dpy, impl->screen), DisplayHeight(dpy, impl->screen));
    std::unique_ptr<X11Display> d(new X11Display(std::move(impl)));
    tarvex::user::SetPresenter(d.get());
    Impl* raw = d->impl_.get();
    raw->thread = std::thread([raw] { raw->Run(); });
    tarvex::user::SetClipboardBridge(raw);
    tarvex::user::SetNotifyIconBridge(raw);  // icons that exist already dock too
    // A person watches this screen: windows that animate their showing do so.
    tarvex::user::SetWindowAnimation(true);
    return d;
}

X11Display::X11Display(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

X11Display::~X11Display() {
    tarvex::user::SetWindowAnimation(false);
    tarvex::user::SetNotifyIconBridge(nullptr);
    tarvex::user::SetClipboardBridge(nullptr);
    tarvex::user::SetPresenter(nullptr);
    {
        std::lock_guard<std::mutex> g(impl_->mu);
        impl_->stop = true;
    }
    impl_->Wake();
    if (impl_->thread.joinable()) impl_->thread.join();
    ::close(impl_->wake[0]);
    ::close(impl_->wake[1]);
}

void X11Display::WindowChanged(HWND topLevel) {
    {
        std::lock_guard<std::mutex> g(impl_->mu);
        impl_->dirty.insert(topLevel);
        impl_->shownState[topLevel] = false;
    }
    impl_->Wake();
}

void X11Display::WindowDestroyed(HWND topLevel) {
    {
        std::lock_guard<std::mutex> g(impl_->mu);
        impl_->gone.insert(topLevel);
    }
    impl_->Wake();
}

void X11Display::CursorChanged(HCURSOR cursor) {
    PixelCursor pixels;
    bool pixel = CapturePixelCursor(cursor, pixels);
    {
        std::lock_guard<std::mutex> g(impl_->mu);
        impl_->cursor = cursor;
        impl_->cursorDirty = true;
        impl_->cursorHasPixels = pixel;
        impl_->cursorPixels = std::move(pixels);
    }
    impl_->Wake();
}

bool X11Display::WaitShown(HWND topLevel, int timeoutMs) {
    {
        std::lock_guard<std::mutex> g(impl_->mu);
        impl_->dirty.insert(topLevel);
    }
    impl_->Wake();
    std::unique_lock<std::mutex> lock(impl_->mu);
    return impl_->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        auto it = impl_->shownState.find(topLevel);
        return it != impl_->shownState.end() && it->second;
    });
}

void X11Display::ScreenOverlayChanged() {
    HBITMAP overlay = tarvex::user::ScreenOverlay();
    if (overlay == nullptr) return;
    auto view = tarvex::gfx::LockBitmapPixels(overlay);
    if (!view.pixels) return;
    {
        std::lock_guard<std::mutex> g(impl_->mu);
        auto& pending = impl_->overlayPending;
        const bool sameSize =
            impl_->overlayWidth == view.width && impl_->overlayHeight == view.height;
        if (!sameSize) {
            pending.assign(static_cast<size_t>(view.width) * view.height, 0);
            impl_->overlayWidth = view.width;
            impl_->overlayHeight = view.height;
        }
        // Screen DCs that only measured change nothing: no work for the display thread.
        bool changed = !sameSize;
        for (int y = 0; y < view.height; ++y) {
            const auto* src = reinterpret_cast<const std::uint32_t*>(
                reinterpret_cast<const unsigned char*>(view.pixels) + y * view.stride);
            std::uint32_t* dst = pending.data() + static_cast<size_t>(y) * view.width;
            if (std::memcmp(dst, src, static_cast<size_t>(view.width) * 4) == 0) continue;
            std::memcpy(dst, src, static_cast<size_t>(view.width) * 4);
            changed = true;
        }
        if (!changed) return;
        impl_->overlayDirty = true;
    }
    impl_->Wake();
}

bool X11Display::Flush(int timeoutMs) {
    unsigned mine;
    {
        std::lock_guard<std::mutex> g(impl_->mu);
        mine = ++impl_->flushAsked;
    }
    impl_->Wake();
    std::unique_lock<std::mutex> lock(impl_->mu);
    return impl_->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return impl_->stop || static_cast<int>(impl_->flushServed - mine) >= 0;
    });
}

bool X11Display::usesSharedMemory() const { return impl_->shm; }

}  // namespace tarvex::display
