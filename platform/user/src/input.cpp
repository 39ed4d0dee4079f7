// Input: routing of raw mouse and keyboard input to windows (capture, hit testing, activation on
// click, cursors, double clicks, hover and leave tracking), keyboard focus and activation, key
// states and the caret.
#include <algorithm>
#include <cstdlib>

#include "user_internal.h"

using namespace tarvex::user;
using namespace tarvex::user::detail;

namespace tarvex::user::detail {
Window* WindowAt(POINT screen);
}

namespace {

// Messages about activation, focus and capture that concern another thread's window are
// delivered without waiting: a thread busy elsewhere must not stall the one taking the input.
LRESULT SendOrNotify(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (GetWindowThreadProcessId(hwnd, nullptr) == CurrentThread())
        return SendMessage(hwnd, msg, wp, lp);
    SendNotifyMessage(hwnd, msg, wp, lp);
    // Callers get 0 rather than the window's answer when another thread owns it, because that
    // thread may not have handled the message yet. The callers here ignore the result.
    return 0;
}

// Both tables are read as [button][down], with false picking the release and true the press.
// Buttons 3 and 4 share one message, so ConvertMouse must add which of the two it was to wParam.
// Out-of-range numbers are clamped: 7 is treated as 4.
UINT ButtonMessage(int button, bool down, bool nc) {
    static const UINT client[5][2] = {{WM_LBUTTONUP, WM_LBUTTONDOWN},
                                      {WM_RBUTTONUP, WM_RBUTTONDOWN},
                                      {WM_MBUTTONUP, WM_MBUTTONDOWN},
                                      {WM_XBUTTONUP, WM_XBUTTONDOWN},
                                      {WM_XBUTTONUP, WM_XBUTTONDOWN}};
    static const UINT ncm[5][2] = {{WM_NCLBUTTONUP, WM_NCLBUTTONDOWN},
                                   {WM_NCRBUTTONUP, WM_NCRBUTTONDOWN},
                                   {WM_NCMBUTTONUP, WM_NCMBUTTONDOWN},
                                   {0x00AC, 0x00AB},
                                   {0x00AC, 0x00AB}};
    button = std::clamp(button, 0, 4);
    return nc ? ncm[button][down] : client[button][down];
}

int ButtonVk(int button) {
    static const int vks[5] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_XBUTTON1, VK_XBUTTON2};
    return vks[std::clamp(button, 0, 4)];
}

// Bit 0x80 means down and bit 0x01 is the toggle. From 0x00 a press gives 0x81, a repeated press
// leaves 0x81, the release gives 0x01, and the next press gives 0x80.
void SetKey(BYTE* keys, int vk, bool down) {
    if (down) {
        if (!(keys[vk] & 0x80)) keys[vk] ^= 0x01;  // toggle state flips on each press
        keys[vk] |= 0x80;
    } else {
        keys[vk] &= ~0x80;
    }
    // For a left or right key, the generic key's down bit becomes the OR of the two sides, so
    // letting go of one side while the other is held leaves it down. The generic key's own toggle
    // bit is kept.
    auto both = [&](int generic, int l, int r) {
        if (vk == l || vk == r)
            keys[generic] = static_cast<BYTE>((keys[l] | keys[r]) & 0x80) | (keys[generic] & 1);
    };
    both(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
    both(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
    both(VK_MENU, VK_LMENU, VK_RMENU);
}

// Posts WM_MOUSELEAVE when the tracked window is no longer the one under the mouse (or the mouse
// left the area tracked). Lock held.
void CheckLeave(Window* under, int hit) {
    auto& t = S().tracking;
    if (!t.hwnd || !(t.flags & TME_LEAVE)) return;
    bool nc = t.flags & TME_NONCLIENT;
    // Client tracking needs a client hit and non-client tracking any other hit. Moving from the
    // client area to the caption of the same window therefore counts as leaving, although the
    // handle still matches.
    bool still = under && under->handle == t.hwnd && (nc ? hit != HTCLIENT : hit == HTCLIENT);
    if (still) return;
    Window* w = Find(t.hwnd);
    if (w) {
        if (auto q = QueueFor(w->thread, false)) {
            q->posted.push_back(MSG{t.hwnd, nc ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0,
                                    tarvex::user::Now(), S().cursorPos});
            q->cv.notify_all();
        }
    }
    // Tracking is one-shot: the whole request is dropped, a hover request included, even if the
    // thread had no queue to post to. The window must call TrackMouseEvent again to hear of the
    // next leave.
    t = Tracking{};
}

// `pt` is in screen coordinates. The answer's low word is sign-extended so that negative codes
// such as HTTRANSPARENT (-1) and HTERROR (-2) compare correctly. This sends a message that may run
// a handler on another thread, so the callers release the lock first.
int HitTestFor(HWND hwnd, POINT pt) {
    LRESULT r = SendMessage(hwnd, WM_NCHITTEST, 0,
                            MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    return static_cast<int>(static_cast<SHORT>(r));
}

// Finds the window for a mouse event: the capture window, or the window under the point whose
// hit test is not transparent; none when that window's top-level window is disabled.
HWND MouseTarget(POINT pt, int& hit) {
    HWND cap;
    {
        Lock lock;
        cap = S().capture;
    }
    // A capturing window takes the event wherever the mouse is, with no hit test, and sees it as a
    // client-area event. A capture handle that is no longer a window is passed over.
    if (cap && IsWindow(cap)) {
        hit = HTCLIENT;
        return cap;
    }
    std::vector<HWND> skipped;
    // Each round looks one window deeper than those that answered HTTRANSPARENT. The bound ends
    // the search after 64 such layers, and the event then has no target.
    for (int guard = 0; guard < 64; ++guard) {
        HWND h;
        {
            Lock lock;
            // Temporarily hide windows that answered HTTRANSPARENT to look beneath them.
            std::vector<std::pair<Window*, DWORD>> hidden;
            for (HWND s : skipped)
                if (Window* w = Find(s)) {
                    hidden.push_back({w, w->style});
                    w->style &= ~WS_VISIBLE;
                }
            Window* w = WindowAt(pt);
            // The styles go back before the lock is released, so no other thread holding the lock
            // sees these windows as hidden. The hit test below is sent only after that.
            for (auto& [hw, st] : hidden) hw->style = st;
            h = w ? w->handle : nullptr;
        }
        if (!h) {
            hit = HTNOWHERE;
            return nullptr;
        }
        if (!IsWindowEnabled(GetAncestor(h, GA_ROOT))) {
            // A disabled top-level window (the owner of a running modal box) takes no mouse
            // input, and neither does anything inside it.
            hit = HTERROR;
            return nullptr;
        }
        hit = HitTestFor(h, pt);
        if (hit != HTTRANSPARENT) return h;
        skipped.push_back(h);
    }
    hit = HTNOWHERE;
    return nullptr;
}

// Runs on the thread that owns the target. It records the key state, offers activation, asks for
// the cursor, and only then builds one message for `q.input`. It can return with nothing queued,
// when the window is gone or the click was eaten, and RouteInput then goes on to the next event.
void ConvertMouse(Queue& q, const RoutedInput& ri) {
    const InputEvent& e = ri.event;
    HWND hwnd = ri.target;
    int hit = ri.hit;
    if (!IsWindow(hwnd)) return;
    DWORD now = tarvex::user::Now();
    bool down = e.kind == tarvex::user::InputKind::ButtonDown;
    bool up = e.kind == tarvex::user::InputKind::ButtonUp;
    HWND cap;
    {
        Lock lock;
        cap = S().capture;
        S().cursorPos = e.pt;
        // The key state changes before anything is sent, so a WM_MOUSEACTIVATE or WM_SETCURSOR
        // handler that calls GetKeyState already sees the button's new state.
        if (down || up) SetKey(S().keys, ButtonVk(e.button), down);
    }
    // While a window has the capture it gets client messages even when the mouse is outside its
    // client area.
    bool nc = !cap && hit != HTCLIENT;
    UINT msg;
    switch (e.kind) {
        case tarvex::user::InputKind::MouseMove:
            msg = nc ? WM_NCMOUSEMOVE : WM_MOUSEMOVE;
            break;
        case tarvex::user::InputKind::Wheel:
            msg = WM_MOUSEWHEEL;
            break;
        case tarvex::user::InputKind::HWheel:
            msg = WM_MOUSEHWHEEL;
            break;
        default:
            msg = ButtonMessage(e.button, down, nc);
            break;
    }
    if (down) {
        // Clicking an inactive top-level window activates it unless it says otherwise.
        HWND top = GetAncestor(hwnd, GA_ROOT);
        if (top && top != GetActiveWindow()) {
            LRESULT ma = SendMessage(hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                     MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(msg)));
            bool noActivate = (GetWindowLongPtr(top, GWL_EXSTYLE) & WS_EX_NOACTIVATE) != 0;
            // An answer of 0 counts as MA_ACTIVATE. WS_EX_NOACTIVATE on the top-level window wins
            // over the answer, but the click itself still goes through.
            if ((ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT || ma == 0) && !noActivate)
                SetActiveInternal(top, WA_CLICKACTIVE);
            // An eaten click queues no button message, asks for no cursor and leaves the
            // double-click record as it was.
            if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT) return;
            // The handlers run by the activation may have destroyed the window.
            if (!IsWindow(hwnd)) return;
        }
    }
    // Wheel events do not ask for a cursor, and neither does a mouse that is captured, so the
    // capturing window's cursor stays.
    if (!cap && (e.kind == tarvex::user::InputKind::MouseMove || down || up))
        SendMessage(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                    MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(msg)));
    if (!IsWindow(hwnd)) return;
    // The lock is taken only after the last message has been sent. The window is looked up afresh
    // because handlers may have destroyed it in the meantime.
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return;
    auto& s = S();
    WPARAM wp = KeyFlags();
    LPARAM lp;
    if (msg == WM_MOUSEWHEEL || msg == WM_MOUSEHWHEEL) {
        // The high word carries the signed wheel distance: -120 is stored as 0xFF88 and reads back
        // as -120 when taken as a signed 16-bit value. Wheel positions stay in screen coordinates.
        wp = MAKEWPARAM(static_cast<WORD>(wp), static_cast<WORD>(static_cast<SHORT>(e.delta)));
        lp = MAKELPARAM(static_cast<WORD>(e.pt.x), static_cast<WORD>(e.pt.y));
    } else if (nc) {
        wp = static_cast<WPARAM>(hit);
        lp = MAKELPARAM(static_cast<WORD>(e.pt.x), static_cast<WORD>(e.pt.y));
    } else {
        // Screen point (150, 90) with the client origin at (100, 60) becomes (50, 30). During
        // capture the result can be negative: -5 is stored as 0xFFFB, so receivers must read the
        // words as signed.
        POINT o = ClientOrigin(w);
        lp = MAKELPARAM(static_cast<WORD>(e.pt.x - o.x), static_cast<WORD>(e.pt.y - o.y));
    }
    // The high word tells the two extra buttons apart, since they share a message. The low word
    // keeps the hit code in the non-client area and the key flags elsewhere. This has to come
    // before the double-click step below, which changes `msg`.
    if (e.button >= 3 && (down || up) &&
        (msg == WM_XBUTTONDOWN || msg == WM_XBUTTONUP || msg == 0x00AB || msg == 0x00AC))
        wp = MAKEWPARAM(static_cast<WORD>(nc ? hit : static_cast<int>(wp)),
                        e.button == 3 ? XBUTTON1 : XBUTTON2);
    if (down) {
        // A second press of the same button on the same window, soon and near enough, is a
        // double click: in the client area only for classes that ask for them.
        bool wants = nc || (w->cls->style & CS_DBLCLKS);
        int dx = std::abs(e.pt.x - s.lastClickPos.x), dy = std::abs(e.pt.y - s.lastClickPos.y);
        // Comparing the message as well as the window keeps a caption press and a client press
        // from pairing up. The unsigned time difference stays right when the tick count wraps.
        // With a double-click width of 4, the second press may be up to 2 pixels away on either
        // side.
        bool isDouble = s.lastClickHwnd == hwnd && s.lastClickMsg == msg &&
                        now - s.lastClickTime <= s.doubleClickTime &&
                        dx <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                        dy <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        if (isDouble && wants) {
            msg += 2;  // ...DOWN -> ...DBLCLK
            // Forgetting the window makes a third quick press start over, so three presses give
            // down, double click, down.
            s.lastClickHwnd = nullptr;
        } else {
            // A second press on a class that does not want double clicks also lands here, and is
            // kept as a new first press.
            s.lastClickHwnd = hwnd;
            s.lastClickMsg = msg;
            s.lastClickTime = now;
            s.lastClickPos = e.pt;
        }
    }
    q.input.push_back(MSG{hwnd, msg, wp, lp, now, e.pt});
}

// Sets the key state a key press or release leaves (the side keys also move their generic key)
// and answers the generic key's code; `wasDown` tells whether the key was down before. Lock held.
int KeepKeyState(const InputEvent& e, bool* wasDown) {
    auto& s = S();
    const bool down = e.kind == tarvex::user::InputKind::KeyDown;
    int vk = e.vkey & 0xFF;
    *wasDown = s.keys[vk] & 0x80;
    SetKey(s.keys, vk, down);
    // Messages carry the generic code, so the left and right keys are folded into it here, after
    // the side key's own state has been set above.
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) vk = VK_SHIFT;
    if (vk == VK_LCONTROL || vk == VK_RCONTROL) vk = VK_CONTROL;
    if (vk == VK_LMENU || vk == VK_RMENU) vk = VK_MENU;
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) SetKey(s.keys, vk, down);
    if (down && vk == VK_MENU) {
        // Only the first press of ALT sets the flag. After ALT then F, the auto-repeat of a held
        // ALT finds it already down and leaves the flag false. Releases do not touch it, so it can
        // still be asked for once ALT is up.
        if (!*wasDown) s.altAlone = true;
    } else if (down) {
        s.altAlone = false;
    }
    return vk;
}

// A key or button event that no window takes (nothing has the focus or lies under the mouse)
// still moves the key state: a key released then is up for whoever asks next. Lock held.
void KeepStateOfUntakenInput(const InputEvent& e) {
    using tarvex::user::InputKind;
    // Characters, moves and wheel turns carry no key change and fall through both branches.
    if (e.kind == InputKind::KeyDown || e.kind == InputKind::KeyUp) {
        bool wasDown = false;
        KeepKeyState(e, &wasDown);
    } else if (e.kind == InputKind::ButtonDown || e.kind == InputKind::ButtonUp) {
        SetKey(S().keys, ButtonVk(e.button), e.kind == InputKind::ButtonDown);
    }
}

// RouteInput has already chosen the target. The key state is updated here, when the message is
// made, so GetKeyState follows the message stream while GetAsyncKeyState is already ahead of it.
void ConvertKey(Queue& q, const RoutedInput& ri) {
    const InputEvent& e = ri.event;
    Lock lock;
    auto& s = S();
    DWORD now = tarvex::user::Now();
    // A character arrives ready-made: it is queued with a repeat count of 1 and changes no key
    // state.
    if (e.kind == tarvex::user::InputKind::Char) {
        q.input.push_back(MSG{ri.target, WM_CHAR, e.ch, 1, now, s.cursorPos});
        return;
    }
    bool down = e.kind == tarvex::user::InputKind::KeyDown;
    bool wasDown = false;
    const int vk = KeepKeyState(e, &wasDown);
    bool alt = s.keys[VK_MENU] & 0x80;
    bool ctrl = s.keys[VK_CONTROL] & 0x80;
    // ALT makes a system key unless CTRL is down too, so characters typed with AltGr, which reads
    // as CTRL+ALT, stay ordinary keys. With no focus window the key goes to the active window as a
    // system key.
    bool sys = (alt && !ctrl) || (!s.focus && vk != 0);
    if (s.focus) sys = alt && !ctrl;
    if (vk == VK_F1 + 9) sys = true;  // F10 is a system key: it opens the menu bar
    UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // The low bits hold the repeat count, bit 29 ALT, bit 30 that the key was down before, and bit
    // 31 a release. A first press gives 0x00000001, an auto-repeat 0x40000001, a first press with
    // ALT held 0x20000001, and a release without ALT 0xC0000001 in the low 32 bits.
    LPARAM lp = 1;
    if (alt) lp |= 1L << 29;
    if (wasDown) lp |= 1L << 30;
    if (!down) lp |= (1L << 30) | (1L << 31);
    q.input.push_back(MSG{ri.target, msg, static_cast<WPARAM>(vk), lp, now, s.cursorPos});
}

}  // namespace

namespace tarvex::user::detail {

// Takes no lock itself, so it must be called with the lock held, as RouteInput does. A `rawTaker`
// of 0 means that no thread is in the middle of finding a target.
bool RawInputWaiting() { return !S().raw.empty() && S().rawTaker == 0; }

bool AltPressedAlone() {
    Lock lock;
    return S().altAlone;
}

namespace {
// Ends a thread's turn at taking raw input (when it had one) and wakes the threads waiting for it.
class RawTaking {
public:
    // With `taking` false the object does nothing, which is the case for events that another
    // thread has already routed.
    explicit RawTaking(bool taking) : taking_(taking) {}
    ~RawTaking() { Done(); }
    RawTaking(const RawTaking&) = delete;
    RawTaking& operator=(const RawTaking&) = delete;
    // May be called early and again by the destructor: the second call finds `taking_` false and
    // leaves a turn that another thread has since begun alone. Without the wake, threads that were
    // turned away while the turn lasted could go on waiting although events are left.
    void Done() {
        if (!taking_) return;
        taking_ = false;
        Lock lock;
        S().rawTaker = 0;
        WakeAll();
    }

private:
    bool taking_;
};
}  // namespace

// Events come from `routed` or from the shared `raw` list, get a target, and are either handed to
// the thread owning it or converted into `q.input`. The loop goes on past events that produce no
// message. The answer is true once a message was queued, and false when nothing can be taken now
// or `q.input` already holds messages.
bool RouteInput(Queue& q) {
    for (;;) {
        RoutedInput ri;
        bool mine = false;
        {
            Lock lock;
            // No further event is routed while converted messages are waiting, so the next one is
            // sent by the capture, focus and activation that handling those messages leaves
            // behind.
            if (!q.input.empty()) return false;
            // Events handed over by other threads go first because they were taken from `raw`
            // before whatever is still in it.
            if (!q.routed.empty()) {
                ri = q.routed.front();
                q.routed.pop_front();
                mine = true;
            } else if (!RawInputWaiting()) {
                // None, or another thread is still taking the event before it to its window.
                return false;
            } else {
                ri.event = S().raw.front();
                S().raw.pop_front();
                S().rawTaker = q.thread;
            }
        }
        // Finding the target sends hit tests, possibly to other threads, with the lock released:
        // until this event is in its window's queue no other thread takes the next one.
        RawTaking taking(!mine);
        // Each `continue` in this block gives the turn back through the destructor of `taking`. It
        // was declared before the inner locks, so they are released before Done takes the lock
        // again.
        if (!mine) {
            const InputEvent& e = ri.event;
            bool keyboard = e.kind == InputKind::KeyDown || e.kind == InputKind::KeyUp ||
                            e.kind == InputKind::Char;
            if (e.kind == InputKind::Deactivate) {
                // Handled by the thread of the active window; nothing to do without one.
                Lock lock;
                ri.target = S().active;
                if (!ri.target) continue;
            } else if (e.kind == InputKind::Activate) {
                // Handled by the thread of the window the focus came back to.
                Lock lock;
                // The event may name a child window, but activation works on top-level windows, so
                // the climb follows parents for as long as the window is a child.
                Window* w = Find(e.hwnd);
                while (w && w->parent && (w->style & WS_CHILD)) w = w->parent;
                ri.target = w ? w->handle : nullptr;
                if (!ri.target) continue;
            } else if (keyboard) {
                Lock lock;
                // Without a focus window the active window gets the keys.
                ri.target = S().focus ? S().focus : S().active;
                if (!ri.target) {
                    KeepStateOfUntakenInput(e);
                    continue;
                }
            } else {
                ri.target = MouseTarget(e.pt, ri.hit);
                if (e.kind == InputKind::Wheel || e.kind == InputKind::HWheel) {
                    // The wheel goes to the focus window, as the platform routes it.
                    Lock lock;
                    if (S().focus && !S().capture) ri.target = S().focus;
                    ri.hit = HTCLIENT;
                }
                Lock lock;
                HWND under = ri.target;
                int underHit = ri.hit;
                // With a capture the target says nothing about what is under the mouse, so that
                // window is found separately for leave and hover tracking. The lock is let go
                // because the hit test sends a message.
                if (S().capture) {
                    lock.unlock();
                    under = nullptr;
                    HWND h = WindowFromPoint(e.pt);
                    if (h) {
                        under = h;
                        underHit = HitTestFor(h, e.pt);
                    }
                    lock.lock();
                }
                S().cursorPos = e.pt;
                S().mouseOver = under;
                S().mouseOverHit = underHit;
                // Runs even when no window takes the event, so moving off onto empty screen still
                // posts the leave message.
                CheckLeave(Find(under), underHit);
                auto& t = S().tracking;
                if (t.hwnd && (t.flags & TME_HOVER) && e.kind == InputKind::MouseMove) {
                    // Half the double-click width is the tolerance on both axes. With a width of
                    // 4, moving from x = 100 to 102 keeps the hover timer running, while 103
                    // restarts it from the new point.
                    int hw = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
                    if (std::abs(e.pt.x - t.hoverPoint.x) > hw ||
                        std::abs(e.pt.y - t.hoverPoint.y) > hw) {
                        t.hoverPoint = e.pt;
                        t.hoverStart = Now();
                    }
                }
                if (!ri.target) {
                    KeepStateOfUntakenInput(e);
                    continue;
                }
            }
            Lock lock;
            Window* w = Find(ri.target);
            if (!w) {
                KeepStateOfUntakenInput(ri.event);
                continue;
            }
            // Conversion sends messages and fills a queue that belong to the window's own thread,
            // so the event travels there with its target and hit code already decided. If that
            // thread has no queue the event is dropped.
            if (w->thread != q.thread) {
                if (auto tq = QueueFor(w->thread, false)) {
                    tq->routed.push_back(ri);
                    tq->cv.notify_all();
                }
                continue;
            }
        }
        // The event is this thread's: later events may be taken while it is converted (what the
        // conversion sends may run a loop of its own; this thread converts them after this one).
        taking.Done();
        if (ri.event.kind == InputKind::Deactivate) {
            // Only if nothing activated another window of ours since the event was queued.
            if (GetActiveWindow() == ri.target) SetActiveInternal(nullptr, WA_INACTIVE);
            continue;
        }
        if (ri.event.kind == InputKind::Activate) {
            // Only if nothing of ours is active: a window activated meanwhile keeps activation.
            if (!GetActiveWindow() && IsWindow(ri.target) && IsWindowVisible(ri.target) &&
                IsWindowEnabled(ri.target))
                SetActiveInternal(ri.target, WA_ACTIVE);
            continue;
        }
        bool keyboard = ri.event.kind == InputKind::KeyDown || ri.event.kind == InputKind::KeyUp ||
                        ri.event.kind == InputKind::Char;
        if (keyboard)
            ConvertKey(q, ri);
        else
            ConvertMouse(q, ri);
        Lock lock;
        // An eaten click or a window that has gone leaves the queue empty, and the loop then tries
        // the next event.
        if (!q.input.empty()) return true;
    }
}

// Takes no lock, so the caller must hold it. Capture, focus and activation are cleared without
// telling any window.
void ForgetWindowInput(Window* w) {
    auto& s = S();
    if (s.capture == w->handle) s.capture = nullptr;
    if (s.focus == w->handle) s.focus = nullptr;
    if (s.active == w->handle) s.active = nullptr;
    if (s.tracking.hwnd == w->handle) s.tracking = Tracking{};
    if (s.lastClickHwnd == w->handle) s.lastClickHwnd = nullptr;
    if (s.mouseOver == w->handle) s.mouseOver = nullptr;
    // All threads' queues are searched, so that no thread later picks up a message for this
    // handle.
    for (auto& [k, q] : s.queues) {
        std::erase_if(q->posted, [&](const MSG& m) { return m.hwnd == w->handle; });
        std::erase_if(q->input, [&](const MSG& m) { return m.hwnd == w->handle; });
    }
}

// Fills in the hover message when it is due but leaves the tracking request as it is. It takes no
// lock, and answers only to the thread that owns the tracked window.
bool HoverDue(DWORD thread, MSG* out, DWORD now) {
    auto& t = S().tracking;
    if (!t.hwnd || !(t.flags & TME_HOVER)) return false;
    Window* w = Find(t.hwnd);
    if (!w || w->thread != thread) return false;
    // The signed difference copes with the tick count wrapping: a start of 0xFFFFFFF0 and a `now`
    // of 0x10 give 32 ms. A `now` slightly before the start gives a negative number and is not
    // due, instead of a huge wait.
    if (static_cast<LONG>(now - t.hoverStart) < static_cast<LONG>(t.hoverTime)) return false;
    bool nc = t.flags & TME_NONCLIENT;
    POINT o = ClientOrigin(w);
    LPARAM lp =
        nc ? MAKELPARAM(static_cast<WORD>(S().cursorPos.x), static_cast<WORD>(S().cursorPos.y))
           : MAKELPARAM(static_cast<WORD>(S().cursorPos.x - o.x),
                        static_cast<WORD>(S().cursorPos.y - o.y));
    *out = MSG{t.hwnd,
               nc ? WM_NCMOUSEHOVER : WM_MOUSEHOVER,
               nc ? static_cast<WPARAM>(S().mouseOverHit) : KeyFlags(),
               lp,
               now,
               S().cursorPos};
    return true;
}

// Activation moves from the active window to `hwnd` (a top-level window or null).
void SetActiveInternal(HWND hwnd, UINT how) {
    HWND old;
    DWORD oldThread = 0, newThread = 0;
    {
        Lock lock;
        old = S().active;
        if (old == hwnd) return;
        if (hwnd) {
            Window* w = Find(hwnd);
            if (!w) return;
            newThread = w->thread;
        }
        if (Window* o = Find(old)) oldThread = o->thread;
        // The new window is recorded before any message goes out, so handlers see it as active,
        // and a nested call for the same window returns at once.
        S().active = hwnd;
    }
    if (hwnd) {
        // The window being activated comes to the top of the z-order (its owned windows with it).
        bool onTop = true;
        {
            Lock lock;
            Window* w = Find(hwnd);
            if (w && !w->parent) {
                // Windows ahead of this one in the list matter only if visible. A topmost window
                // above a normal one is in its proper place, and so is one owned by it directly or
                // through a chain of owners. Any other clears `onTop`.
                for (Window* t : S().topLevels) {
                    if (t == w) break;
                    if (!(t->style & WS_VISIBLE) ||
                        ((t->exStyle & WS_EX_TOPMOST) && !(w->exStyle & WS_EX_TOPMOST)))
                        continue;
                    bool owned = false;
                    for (Window* o = t->owner; o; o = o->owner)
                        if (o == w) owned = true;
                    if (!owned) onTop = false;
                }
            }
        }
        if (!onTop)
            SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // The old window hears first, then the threads involved, then the new window. Handlers may
    // destroy either window on the way, hence the repeated IsWindow checks.
    if (old && IsWindow(old)) {
        SendOrNotify(old, WM_NCACTIVATE, FALSE, 0);
        SendOrNotify(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0),
                     reinterpret_cast<LPARAM>(hwnd));
    }
    if (oldThread != newThread) {
        // The handles are collected under the lock and messaged after it is released, because
        // handlers may create or destroy top-level windows and change the list.
        auto tell = [](DWORD thread, BOOL active, DWORD other) {
            std::vector<HWND> tops;
            {
                Lock lock;
                for (Window* t : S().topLevels)
                    if (t->thread == thread) tops.push_back(t->handle);
            }
            for (HWND t : tops) SendOrNotify(t, WM_ACTIVATEAPP, active, static_cast<LPARAM>(other));
        };
        if (oldThread) tell(oldThread, FALSE, newThread);
        if (newThread) tell(newThread, TRUE, oldThread);
    }
    if (hwnd && IsWindow(hwnd)) {
        SendOrNotify(hwnd, WM_NCACTIVATE, TRUE, 0);
        SendOrNotify(hwnd, WM_ACTIVATE, MAKEWPARAM(static_cast<WORD>(how), IsIconic(hwnd) ? 1 : 0),
                     reinterpret_cast<LPARAM>(old));
    }
    if (!hwnd) {
        // With nothing active the focus is dropped as well, and its window gets WM_KILLFOCUS.
        HWND f = GetFocus();
        if (f) SetFocus(nullptr);
    }
}

// The active window is going away or hiding: the next visible top-level window of the same
// thread (owner first) takes activation, or none.
void ActivateOtherThan(HWND hwnd) {
    HWND next = nullptr;
    {
        Lock lock;
        Window* w = Find(hwnd);
        DWORD thread = w ? w->thread : CurrentThread();
        // The owner is taken even when minimized, while the search below passes over minimized
        // windows.
        if (w && w->owner && (w->owner->style & WS_VISIBLE) && !(w->owner->style & WS_DISABLED) &&
            !w->owner->destroying)
            next = w->owner->handle;
        for (Window* t : S().topLevels) {
            if (next) break;
            if (t->handle == hwnd || t->thread != thread || t->destroying) continue;
            if (!(t->style & WS_VISIBLE) || (t->style & (WS_DISABLED | WS_MINIMIZE))) continue;
            // Tool windows and windows that refuse activation are not picked automatically.
            if (t->exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) continue;
            next = t->handle;
        }
    }
    // If no candidate was found this passes null, which leaves nothing active and drops the focus.
    SetActiveInternal(next, WA_ACTIVE);
}

}  // namespace tarvex::user::detail

// ---- Public input API ---------------------------------------------------------------------

namespace tarvex::user {

// The asynchronous key state changes at once, while the state behind GetKeyState waits until the
// event is routed. All threads are woken because the target is not known yet.
void InjectInput(const InputEvent& event) {
    Lock lock;
    auto& s = S();
    if (event.kind == InputKind::ButtonDown || event.kind == InputKind::ButtonUp)
        SetKey(s.asyncKeys, ButtonVk(event.button), event.kind == InputKind::ButtonDown);
    if (event.kind == InputKind::KeyDown || event.kind == InputKind::KeyUp)
        SetKey(s.asyncKeys, event.vkey & 0xFF, event.kind == InputKind::KeyDown);
    s.raw.push_back(event);
    WakeAll();
}

// Undoes LoadCursor, whose handles are the identifiers themselves. Handles outside the range, null
// included, give 0.
int StandardCursorId(HCURSOR cursor) {
    auto v = reinterpret_cast<ULONG_PTR>(cursor);
    return (v >= 32512 && v <= 32651) ? static_cast<int>(v) : 0;
}

}  // namespace tarvex::user

HWND SetCapture(HWND hwnd) {
    HWND old;
    {
        Lock lock;
        // An unknown window changes nothing. A null handle is accepted and ends the capture, with
        // the old window told as usual.
        if (hwnd && !Find(hwnd)) return nullptr;
        old = S().capture;
        if (old == hwnd) return old;
        S().capture = hwnd;
    }
    if (old && IsWindow(old))
        SendOrNotify(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    HWND old;
    {
        Lock lock;
        old = S().capture;
        S().capture = nullptr;
    }
    if (old && IsWindow(old)) SendOrNotify(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    Lock lock;
    return S().capture;
}

HWND SetFocus(HWND hwnd) {
    HWND old;
    {
        Lock lock;
        old = S().focus;
        if (hwnd) {
            Window* w = Find(hwnd);
            if (!w) return nullptr;
            // A disabled or minimized window anywhere up the parent chain refuses the focus, and
            // the caller gets null with nothing changed.
            for (Window* a = w; a; a = a->parent)
                if (a->style & (WS_DISABLED | WS_MINIMIZE)) return nullptr;
        }
        if (old == hwnd) return old;
    }
    if (hwnd) {
        HWND top = GetAncestor(hwnd, GA_ROOT);
        // Activation comes first because its handlers may set the focus themselves.
        if (top != GetActiveWindow()) SetActiveInternal(top, WA_ACTIVE);
        Lock lock;
        if (S().focus == hwnd) return old;  // activation already gave it the focus
        // Read again because activation may have moved the focus: WM_KILLFOCUS has to go to the
        // window that holds it now.
        old = S().focus;
    }
    {
        Lock lock;
        // Set before WM_KILLFOCUS is sent, so GetFocus in that handler already answers the new
        // window.
        S().focus = hwnd;
    }
    if (old && IsWindow(old)) SendOrNotify(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    {
        Lock lock;
        // If the handler moved the focus elsewhere, that inner call has sent its own messages, and
        // a WM_SETFOCUS here would tell a window it has a focus it has lost.
        if (S().focus != hwnd) return old;  // changed again by the kill-focus handler
    }
    if (hwnd && IsWindow(hwnd)) SendOrNotify(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() {
    Lock lock;
    return S().focus;
}

HWND SetActiveWindow(HWND hwnd) {
    HWND old = GetActiveWindow();
    if (hwnd) {
        // A child stands for its top-level window, since only those are activated.
        hwnd = GetAncestor(hwnd, GA_ROOT);
        if (!hwnd) return nullptr;
    }
    SetActiveInternal(hwnd, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() {
    Lock lock;
    return S().active;
}

BOOL SetForegroundWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) return FALSE;
    HWND top = GetAncestor(hwnd, GA_ROOT);
    // Raised separately because SetActiveInternal returns at once, without touching the z-order,
    // when the window is already active.
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetActiveInternal(top, WA_ACTIVE);
    return TRUE;
}

// One active window is shared by all threads here, so it is the foreground window too.
HWND GetForegroundWindow() { return GetActiveWindow(); }

SHORT GetKeyState(int vkey) {
    Lock lock;
    BYTE k = S().keys[vkey & 0xFF];
    // A key that is down makes the result negative, and bit 0 is the toggle: a state of 0x81 gives
    // 0x8001.
    return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 1));
}

SHORT GetAsyncKeyState(int vkey) {
    Lock lock;
    BYTE k = S().asyncKeys[vkey & 0xFF];
    return static_cast<SHORT>((k & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* state) {
    if (!state) return FALSE;
    Lock lock;
    // The caller's buffer must have room for the whole key table.
    std::copy(std::begin(S().keys), std::end(S().keys), state);
    return TRUE;
}

BOOL GetCursorPos(LPPOINT point) {
    if (!point) return FALSE;
    Lock lock;
    *point = S().cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    // The queued move goes through normal routing, so hit testing, hover and leave tracking react
    // as they do to a real one. The position is also set directly below, so that GetCursorPos
    // answers it before the event is routed.
    tarvex::user::InjectInput(tarvex::user::InputEvent{tarvex::user::InputKind::MouseMove, {x, y}});
    Lock lock;
    S().cursorPos = {x, y};
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old;
    Presenter* p;
    {
        Lock lock;
        old = S().cursor;
        S().cursor = cursor;
        p = S().presenter;
    }
    // The presenter is called after the lock is released, and only when the cursor really changed.
    if (p && old != cursor) p->CursorChanged(cursor);
    return old;
}

HCURSOR GetCursor() {
    Lock lock;
    return S().cursor;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (instance || !IS_INTRESOURCE(name))
        return nullptr;  // cursor resources live with the modules
    // The identifier itself becomes the handle, so nothing is allocated and there is nothing to
    // free.
    auto id = reinterpret_cast<ULONG_PTR>(name);
    static const ULONG_PTR known[] = {32512, 32513, 32514, 32515, 32516, 32642, 32643,
                                      32644, 32645, 32646, 32648, 32649, 32650, 32651};
    for (ULONG_PTR k : known)
        if (k == id) return reinterpret_cast<HCURSOR>(id);
    return nullptr;
}

int ShowCursor(BOOL show) {
    Lock lock;
    // Calls add up and the new count is returned, so each hide needs its own show.
    return show ? ++S().cursorShow : --S().cursorShow;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
    if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
    Lock lock;
    auto& t = S().tracking;
    // A query comes before the window lookup because it needs no window handle: it reports
    // whatever is being tracked.
    if (track->dwFlags & TME_QUERY) {
        track->dwFlags = t.flags;
        track->hwndTrack = t.hwnd;
        track->dwHoverTime = t.hoverTime;
        return TRUE;
    }
    Window* w = Find(track->hwndTrack);
    if (!w) return FALSE;
    if (track->dwFlags & TME_CANCEL) {
        if (t.hwnd == track->hwndTrack) {
            // Only the named requests are cancelled: cancelling hover leaves a leave request
            // standing. When neither remains the whole record is reset.
            t.flags &= ~(track->dwFlags & (TME_HOVER | TME_LEAVE));
            if (!(t.flags & (TME_HOVER | TME_LEAVE))) t = Tracking{};
        }
        return TRUE;
    }
    bool nc = track->dwFlags & TME_NONCLIENT;
    // Compares with the window and hit code RouteInput recorded at the last mouse event. No new
    // hit test is made.
    bool over = S().mouseOver == track->hwndTrack &&
                (nc ? S().mouseOverHit != HTCLIENT : S().mouseOverHit == HTCLIENT);
    if (!over) {
        // Not over the window: a leave request is answered at once.
        if (track->dwFlags & TME_LEAVE) {
            if (auto q = QueueFor(w->thread, false)) {
                q->posted.push_back(MSG{track->hwndTrack, nc ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0,
                                        0, tarvex::user::Now(), S().cursorPos});
                q->cv.notify_all();
            }
        }
        return TRUE;
    }
    // A request for another window replaces the old one without a leave message. For the same
    // window the flags add up, so asking for hover keeps an earlier leave request.
    if (t.hwnd != track->hwndTrack) t = Tracking{};
    t.hwnd = track->hwndTrack;
    t.flags |= track->dwFlags & (TME_HOVER | TME_LEAVE | TME_NONCLIENT);
    if (track->dwFlags & TME_HOVER) {
        t.hoverTime = track->dwHoverTime == HOVER_DEFAULT ? 400 : track->dwHoverTime;
        t.hoverStart = S().clock ? S().clock() : tarvex::user::Now();
        t.hoverPoint = S().cursorPos;
    }
    return TRUE;
}

UINT GetDoubleClickTime() {
    Lock lock;
    return S().doubleClickTime;
}

BOOL SetDoubleClickTime(UINT ms) {
    Lock lock;
    // Zero restores the default of 500 ms.
    S().doubleClickTime = ms ? ms : 500;
    return TRUE;
}

BOOL DragDetect(HWND hwnd, POINT point) {
    // Waits for the mouse to leave the drag rectangle around `point` (screen coordinates) before
    // the left button is released.
    if (!IsWindow(hwnd)) return FALSE;
    // Capture keeps the moves coming to this window once the mouse is outside it.
    SetCapture(hwnd);
    BOOL dragged = FALSE;
    MSG m;
    int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);
    while (ModalGet(&m)) {
        if (m.message == WM_MOUSEMOVE) {
            // The distance must be exceeded: with a drag width of 4, a move from x = 100 to 104 is
            // still a click, and 105 is a drag.
            if (std::abs(m.pt.x - point.x) > cx || std::abs(m.pt.y - point.y) > cy) {
                dragged = TRUE;
                break;
            }
        } else if (m.message == WM_LBUTTONUP || m.message == WM_RBUTTONUP ||
                   (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE)) {
            // A release of either button or Escape ends the wait as not dragged. That message is
            // used up here and not dispatched to the window.
            break;
        } else {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        // A handler dispatched above may have taken the capture away, and the wait then ends as
        // not dragged. The capture is released below only if it is still this window's.
        if (GetCapture() != hwnd) break;
    }
    if (GetCapture() == hwnd) ReleaseCapture();
    return dragged;
}

// ---- Caret --------------------------------------------------------------------------------
// One caret for the process, drawn by inverting its rectangle in the owner's client area. It does
// not blink: a steady caret keeps screenshots reproducible.

namespace tarvex::user::detail {
// Inverting the same rectangle twice restores the pixels, so the caret must be erased before its
// window, position or size changes. The `drawn` flag keeps a repeated call from inverting it back.
// Callers hold the lock.
void DrawCaretLocked(bool on) {
    auto& c = S().caret;
    if (c.drawn == on || !c.hwnd) return;
    Window* w = Find(c.hwnd);
    if (!w || !IsVisibleChain(w)) {
        // A hidden window has nothing to invert, so the caret just counts as not drawn.
        c.drawn = false;
        return;
    }
    Window* top = Top(w);
    EnsureSurface(top);
    HRGN vis = VisibleRegion(w, true);
    POINT co = ClientOrigin(w);
    POINT to{ScreenRect(top).left, ScreenRect(top).top};
    // Drawing goes to the top-level window's surface, so the client origin is made relative to it:
    // a client area at (130, 90) in a window at (100, 50) gives (30, 40).
    POINT origin{co.x - to.x, co.y - to.y};
    HDC dc = tarvex::gfx::CreateSurfaceDC(top->surface, origin, nullptr);
    tarvex::gfx::SetSurfaceDCArea(dc, origin, vis);
    DeleteObject(vis);
    RECT r{c.pos.x, c.pos.y, c.pos.x + c.width, c.pos.y + c.height};
    InvertRect(dc, &r);
    DeleteDC(dc);
    c.drawn = on;
}
}  // namespace tarvex::user::detail

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
    Lock lock;
    if (!Find(hwnd)) return FALSE;
    // The old caret is erased while its window and rectangle are still known.
    DrawCaretLocked(false);
    auto& c = S().caret;
    c = Caret{};
    c.hwnd = hwnd;
    c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    c.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    // A new caret starts hidden, and one ShowCaret brings it up. The bitmap argument is not used.
    c.hideCount = 1;
    return TRUE;
}

BOOL DestroyCaret() {
    HWND top = nullptr;
    {
        Lock lock;
        if (!S().caret.hwnd) return FALSE;
        // The top-level window is looked up before the caret record is cleared, so the presenter
        // can be told once the lock is released.
        if (Window* w = Find(S().caret.hwnd)) top = Top(w)->handle;
        DrawCaretLocked(false);
        S().caret = Caret{};
    }
    if (top) NotifyPresenter(top);
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    HWND top = nullptr;
    {
        Lock lock;
        auto& c = S().caret;
        if (!c.hwnd) return FALSE;
        bool was = c.drawn;
        // Erased at the old position before `pos` changes, and drawn again only if it was showing,
        // so moving a hidden caret keeps it hidden.
        DrawCaretLocked(false);
        c.pos = {x, y};
        if (was) DrawCaretLocked(true);
        if (Window* w = Find(c.hwnd)) top = Top(w)->handle;
    }
    if (top) NotifyPresenter(top);
    return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
    Lock lock;
    if (!point || !S().caret.hwnd) return FALSE;
    *point = S().caret.pos;
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    HWND top = nullptr;
    {
        Lock lock;
        auto& c = S().caret;
        if (!c.hwnd || (hwnd && hwnd != c.hwnd) || c.hideCount == 0) return FALSE;
        // Hides are counted: after CreateCaret (1) and HideCaret (2), the first ShowCaret gives 1
        // and draws nothing, the second gives 0 and draws, and a third fails. A null window means
        // whichever one owns the caret.
        if (--c.hideCount == 0) DrawCaretLocked(true);
        if (Window* w = Find(c.hwnd)) top = Top(w)->handle;
    }
    if (top) NotifyPresenter(top);
    return TRUE;
}

BOOL HideCaret(HWND hwnd) {
    HWND top = nullptr;
    {
        Lock lock;
        auto& c = S().caret;
        if (!c.hwnd || (hwnd && hwnd != c.hwnd)) return FALSE;
        // Only the step from 0 to 1 erases the caret. Deeper hides just raise the count that
        // ShowCaret has to undo.
        if (c.hideCount++ == 0) DrawCaretLocked(false);
        if (Window* w = Find(c.hwnd)) top = Top(w)->handle;
    }
    if (top) NotifyPresenter(top);
    return TRUE;
}

UINT GetCaretBlinkTime() { return 530; }
