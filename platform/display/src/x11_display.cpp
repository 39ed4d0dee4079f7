// The X11 display. One thread owns the X connection: it creates, places and maps an X window per
// visible top-level window, puts their pictures (MIT-SHM when the server offers it, XPutImage
// otherwise) and turns X input into window manager input. Other threads only mark windows dirty
// and wake it through a pipe.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/display.h"
#include "platform/gdi_surface.h"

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
        case XK_BackSpace: return VK_BACK;
        case XK_Tab: return VK_TAB;
        case XK_Return:
        case XK_KP_Enter: return VK_RETURN;
        case XK_Escape: return VK_ESCAPE;
        case XK_space: return VK_SPACE;
        case XK_Delete: return VK_DELETE;
        case XK_Insert: return VK_INSERT;
        case XK_Home: return VK_HOME;
        case XK_End: return VK_END;
        case XK_Page_Up: return VK_PRIOR;
        case XK_Page_Down: return VK_NEXT;
        case XK_Left: return VK_LEFT;
        case XK_Right: return VK_RIGHT;
        case XK_Up: return VK_UP;
        case XK_Down: return VK_DOWN;
        case XK_Shift_L: return VK_LSHIFT;
        case XK_Shift_R: return VK_RSHIFT;
        case XK_Control_L: return VK_LCONTROL;
        case XK_Control_R: return VK_RCONTROL;
        case XK_Alt_L: return VK_LMENU;
        case XK_Alt_R: return VK_RMENU;
        case XK_Caps_Lock: return VK_CAPITAL;
        case XK_semicolon: return VK_OEM_1;
        case XK_equal: return VK_OEM_PLUS;
        case XK_comma: return VK_OEM_COMMA;
        case XK_minus: return VK_OEM_MINUS;
        case XK_period: return VK_OEM_PERIOD;
        case XK_slash: return VK_OEM_2;
        case XK_grave: return VK_OEM_3;
        case XK_bracketleft: return VK_OEM_4;
        case XK_backslash: return VK_OEM_5;
        case XK_bracketright: return VK_OEM_6;
        case XK_apostrophe: return VK_OEM_7;
        default: return 0;
    }
}

unsigned XCursorFor(int id) {
    switch (id) {
        case 32513: return XC_xterm;
        case 32514: return XC_watch;
        case 32515: return XC_crosshair;
        case 32516: return XC_center_ptr;
        case 32642: return XC_bottom_right_corner;
        case 32643: return XC_bottom_left_corner;
        case 32644: return XC_sb_h_double_arrow;
        case 32645: return XC_sb_v_double_arrow;
        case 32646: return XC_fleur;
        case 32648: return XC_X_cursor;
        case 32649: return XC_hand2;
        case 32650: return XC_watch;
        case 32651: return XC_question_arrow;
        default: return XC_left_ptr;
    }
}

}  // namespace

struct X11Display::Impl {
    ::Display* dpy = nullptr;
    int screen = 0;
    Visual* visual = nullptr;
    int depth = 24;
    bool shm = false;
    int wake[2] = {-1, -1};
    std::thread thread;
    std::atomic<bool> stop{false};

    struct XWin {
        Window xid = 0;
        RECT rect{};
        bool popup = false;
        bool mapped = false;
        bool shown = false;  // mapped and painted since the last change
        GC gc = nullptr;
        XImage* image = nullptr;
        XShmSegmentInfo seg{};
        bool shmImage = false;
    };
    std::mutex mu;  // guards the fields below, shared with other threads
    std::condition_variable cv;
    std::set<HWND> dirty;
    std::set<HWND> gone;
    HCURSOR cursor = nullptr;
    bool cursorDirty = false;
    std::map<HWND, bool> shownState;
    // Owned by the display thread.
    std::map<HWND, XWin> windows;
    std::map<Window, HWND> byXid;
    Atom deleteAtom = 0;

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
            XImage* img = XShmCreateImage(dpy, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &w.seg,
                                          static_cast<unsigned>(width), static_cast<unsigned>(height));
            if (img) {
                w.seg.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(img->bytes_per_line) * height, IPC_CREAT | 0600);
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
        w.image = XCreateImage(dpy, visual, static_cast<unsigned>(depth), ZPixmap, 0, data, static_cast<unsigned>(width),
                               static_cast<unsigned>(height), 32, width * 4);
        if (!w.image) std::free(data);
        return w.image;
    }

    void Sync() {
        std::set<HWND> todo, removed;
        bool cursorNow = false;
        HCURSOR cur;
        {
            std::lock_guard<std::mutex> g(mu);
            todo.swap(dirty);
            removed.swap(gone);
            cursorNow = cursorDirty;
            cursorDirty = false;
            cur = cursor;
        }
        for (HWND h : removed) Remove(h);
        std::set<HWND> visible;
        tarvex::user::VisitLayers([&](const tarvex::user::Layer& l) {
            visible.insert(l.hwnd);
            auto it = windows.find(l.hwnd);
            bool fresh = it == windows.end();
            if (!fresh && !todo.count(l.hwnd) && EqualRect(&it->second.rect, &l.rect)) return;
            XWin& w = windows[l.hwnd];
            int width = std::max<int>(1, l.rect.right - l.rect.left), height = std::max<int>(1, l.rect.bottom - l.rect.top);
            if (fresh || w.popup != l.popup) {
                if (w.xid) Remove(l.hwnd);
                XWin& nw = windows[l.hwnd];
                XSetWindowAttributes a{};
                a.override_redirect = l.popup ? True : False;
                a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                               KeyReleaseMask | StructureNotifyMask | EnterWindowMask | LeaveWindowMask;
                a.background_pixel = 0;
                nw.xid = XCreateWindow(dpy, RootWindow(dpy, screen), l.rect.left, l.rect.top, static_cast<unsigned>(width),
                                       static_cast<unsigned>(height), 0, depth, InputOutput, visual,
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
                XMapRaised(dpy, nw.xid);
                nw.rect = l.rect;
                Put(nw, l, width, height);
                return;
            }
            if (!EqualRect(&w.rect, &l.rect)) {
                XMoveResizeWindow(dpy, w.xid, l.rect.left, l.rect.top, static_cast<unsigned>(width), static_cast<unsigned>(height));
                w.rect = l.rect;
            }
            XStoreName(dpy, w.xid, l.title.c_str());
            Put(w, l, width, height);
        });
        std::vector<HWND> stale;
        for (auto& [h, w] : windows)
            if (!visible.count(h)) stale.push_back(h);
        for (HWND h : stale) Remove(h);
        if (cursorNow) {
            Cursor c = XCreateFontCursor(dpy, XCursorFor(tarvex::user::StandardCursorId(cur)));
            for (auto& [h, w] : windows) XDefineCursor(dpy, w.xid, c);
            XFreeCursor(dpy, c);
        }
        XFlush(dpy);
    }

    void Put(XWin& w, const tarvex::user::Layer& l, int width, int height) {
        auto px = tarvex::gfx::LockBitmapPixels(l.surface);
        XImage* img = ImageFor(w, width, height);
        if (!px.pixels || !img) return;
        for (int y = 0; y < std::min(height, px.height); ++y) {
            auto* src = reinterpret_cast<const unsigned char*>(px.pixels) + y * px.stride;
            std::memcpy(img->data + y * img->bytes_per_line, src, static_cast<size_t>(std::min(width, px.width)) * 4);
        }
        if (w.shmImage)
            XShmPutImage(dpy, w.xid, w.gc, img, 0, 0, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), False);
        else
            XPutImage(dpy, w.xid, w.gc, img, 0, 0, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (w.mapped) {
            std::lock_guard<std::mutex> g(mu);
            shownState[l.hwnd] = true;
            cv.notify_all();
        }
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

    void Handle(XEvent& ev) {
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
            case UnmapNotify: w.mapped = false; break;
            case Expose: {
                std::lock_guard<std::mutex> g(mu);
                dirty.insert(h);
                break;
            }
            case ConfigureNotify:
                if (!w.popup && (ev.xconfigure.x != w.rect.left || ev.xconfigure.y != w.rect.top) && ev.xconfigure.send_event) {
                    // The X window manager moved a framed window: follow it.
                    SetWindowPos(h, nullptr, ev.xconfigure.x, ev.xconfigure.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                }
                break;
            case MotionNotify: Inject(InputKind::MouseMove, screenPt(ev.xmotion.x, ev.xmotion.y)); break;
            case ButtonPress:
            case ButtonRelease: {
                POINT p = screenPt(ev.xbutton.x, ev.xbutton.y);
                unsigned b = ev.xbutton.button;
                if (b >= 4 && b <= 7) {
                    if (ev.type == ButtonPress)
                        Inject(b <= 5 ? InputKind::Wheel : InputKind::HWheel, p, 0, (b == 4 || b == 7) ? WHEEL_DELTA : -WHEEL_DELTA);
                    break;
                }
                int button = b == 1 ? 0 : b == 3 ? 1 : b == 2 ? 2 : b == 8 ? 3 : 4;
                Inject(ev.type == ButtonPress ? InputKind::ButtonDown : InputKind::ButtonUp, p, button);
                break;
            }
            case KeyPress:
            case KeyRelease: {
                KeySym sym = XLookupKeysym(&ev.xkey, 0);
                int vk = VkFromKeysym(sym);
                if (vk) Inject(ev.type == KeyPress ? InputKind::KeyDown : InputKind::KeyUp, screenPt(ev.xkey.x, ev.xkey.y), 0, 0, vk);
                break;
            }
            case ClientMessage:
                if (static_cast<Atom>(ev.xclient.data.l[0]) == deleteAtom) PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
                break;
            default: break;
        }
    }

    void Run() {
        pollfd fds[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {wake[0], POLLIN, 0}};
        while (!stop) {
            Sync();
            while (XPending(dpy)) {
                XEvent ev;
                XNextEvent(dpy, &ev);
                Handle(ev);
            }
            {
                std::lock_guard<std::mutex> g(mu);
                if (!dirty.empty() || !gone.empty() || cursorDirty) continue;
            }
            ::poll(fds, 2, 1000);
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
    XVisualInfo* found = XGetVisualInfo(dpy, VisualScreenMask | VisualDepthMask | VisualClassMask, &want, &n);
    if (!found || n == 0) {
        if (found) XFree(found);
        XCloseDisplay(dpy);
        return nullptr;  // only 24-bit true colour screens are supported
    }
    impl->visual = found[0].visual;
    impl->depth = 24;
    XFree(found);
    impl->shm = XShmQueryExtension(dpy);
    impl->deleteAtom = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    if (::pipe2(impl->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        XCloseDisplay(dpy);
        return nullptr;
    }
    tarvex::user::SetScreenSize(DisplayWidth(dpy, impl->screen), DisplayHeight(dpy, impl->screen));
    std::unique_ptr<X11Display> d(new X11Display(std::move(impl)));
    tarvex::user::SetPresenter(d.get());
    Impl* raw = d->impl_.get();
    raw->thread = std::thread([raw] { raw->Run(); });
    return d;
}

X11Display::X11Display(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

X11Display::~X11Display() {
    tarvex::user::SetPresenter(nullptr);
    impl_->stop = true;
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
    {
        std::lock_guard<std::mutex> g(impl_->mu);
        impl_->cursor = cursor;
        impl_->cursorDirty = true;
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

bool X11Display::usesSharedMemory() const { return impl_->shm; }

}  // namespace tarvex::display
