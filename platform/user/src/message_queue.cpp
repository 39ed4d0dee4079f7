// Per-thread message queues: sent messages (synchronous and re-entrant, across threads too),
// posted and thread messages, WM_QUIT, retrieval with filters and removal flags, translation and
// dispatch, hooks, timers, registered messages and the replaceable clock.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/calendar.h"
#include "platform/handles.h"
#include "platform/threads.h"
#include "user_internal.h"

using namespace tarvex::user;
using namespace tarvex::user::detail;

namespace tarvex::user::detail {

namespace {
struct QueueHolder {
    std::shared_ptr<Queue> q;
    ~QueueHolder() {
        if (!q) return;
        // The thread is gone: senders still waiting on it get 0, and its windows go with it
        // (no procedure of theirs can run any more, so no messages are sent).
        std::vector<HWND> tops = ReleaseThreadWindows(q->thread);
        for (HWND t : tops) {
            ForgetNotifyIcons(t);
            NotifyDestroyed(t);
        }
        Lock lock;
        q->alive = false;
        auto& timers = S().timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(),
                                    [&](const Timer& t) { return t.thread == q->thread; }),
                     timers.end());
        for (auto& m : q->sent) {
            m->done = true;
            if (auto s = QueueFor(m->senderThread, false)) s->cv.notify_all();
        }
        q->sent.clear();
        S().queues.erase(q->thread);
    }
};
thread_local QueueHolder t_queue;
}  // namespace

std::shared_ptr<Queue> QueueFor(DWORD thread, bool create) {
    auto& s = S();
    auto it = s.queues.find(thread);
    if (it != s.queues.end()) return it->second;
    if (!create) return nullptr;
    auto q = std::make_shared<Queue>();
    q->thread = thread;
    s.queues[thread] = q;
    if (thread == CurrentThread()) t_queue.q = q;
    return q;
}

std::shared_ptr<Queue> CurrentQueue() {
    if (t_queue.q) return t_queue.q;
    Lock lock;
    return QueueFor(CurrentThread(), true);
}

void WakeAll() {
    for (auto& [k, q] : S().queues) q->cv.notify_all();
    tarvex::message_input_arrived();
}

std::shared_ptr<Queue> QueueToWake(const std::shared_ptr<Queue>& q) {
    return q && (q->waiting || q->objectWaiting) ? q : nullptr;
}

void WakeQueue(const std::shared_ptr<Queue>& q) {
    if (!q) return;
    q->cv.notify_all();
    tarvex::message_input_arrived();
}

namespace {
// What MsgWaitForMultipleObjects asks of the calling thread's queue: the kinds of input that
// the next PeekMessage would find.
DWORD PendingInputKinds() {
    auto q = CurrentQueue();
    Lock lock;
    DWORD kinds = 0;
    if (!q->posted.empty() || q->quit) kinds |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
    if (!q->input.empty() || !q->routed.empty() || RawInputWaiting()) kinds |= QS_INPUT;
    if (!q->sent.empty()) kinds |= QS_SENDMESSAGE;
    if (FindPaintWindow(q->thread, nullptr)) kinds |= QS_PAINT;
    DWORD now = S().clock ? S().clock() : ::GetTickCount();
    for (auto& t : S().timers)
        if (t.thread == q->thread && static_cast<LONG>(now - t.due) >= 0) kinds |= QS_TIMER;
    MSG hover;
    if (HoverDue(q->thread, &hover, now)) kinds |= QS_MOUSEMOVE;
    return kinds;
}

void BeginObjectWait() {
    auto q = CurrentQueue();
    Lock lock;
    q->objectWaiting = true;
}

void EndObjectWait() {
    auto q = CurrentQueue();
    Lock lock;
    q->objectWaiting = false;
}

const tarvex::MessageWaitSource kMessageWaitSource{&PendingInputKinds, &BeginObjectWait,
                                                   &EndObjectWait};

// The queues are this module's: it answers the message waits of the process while loaded.
struct MessageWaitRegistration {
    MessageWaitRegistration() { tarvex::set_message_wait_source(&kMessageWaitSource); }
    ~MessageWaitRegistration() { tarvex::set_message_wait_source(nullptr); }
};
const MessageWaitRegistration kMessageWaitRegistration;
}  // namespace

namespace {
// Marks the queue's thread as waiting for the length of one wait on its condition variable.
class WaitingMark {
public:
    explicit WaitingMark(Queue& q) : q_(q) { q_.waiting = true; }
    ~WaitingMark() { q_.waiting = false; }
    WaitingMark(const WaitingMark&) = delete;
    WaitingMark& operator=(const WaitingMark&) = delete;

private:
    Queue& q_;
};
}  // namespace

WPARAM KeyFlags() {
    auto& s = S();
    WPARAM f = 0;
    if (s.keys[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
    if (s.keys[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
    if (s.keys[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
    if (s.keys[VK_XBUTTON1] & 0x80) f |= MK_XBUTTON1;
    if (s.keys[VK_XBUTTON2] & 0x80) f |= MK_XBUTTON2;
    if (s.keys[VK_SHIFT] & 0x80) f |= MK_SHIFT;
    if (s.keys[VK_CONTROL] & 0x80) f |= MK_CONTROL;
    return f;
}

namespace {

LRESULT RunHooks(int type, int code, WPARAM wparam, LPARAM lparam) {
    std::vector<HOOKPROC> procs;
    std::vector<HHOOK> handles;
    {
        Lock lock;
        DWORD me = CurrentThread();
        for (auto it = S().hooks.rbegin(); it != S().hooks.rend(); ++it)
            if (it->type == type && (it->thread == 0 || it->thread == me)) {
                procs.push_back(it->proc);
                handles.push_back(it->handle);
            }
    }
    if (procs.empty()) return 0;
    // The newest hook runs first; it passes on with CallNextHookEx.
    try {
        return procs.front()(code, wparam, lparam);
    } catch (...) {
        return 0;
    }
}

bool HasHooks(int type) {
    Lock lock;
    DWORD me = CurrentThread();
    for (auto& h : S().hooks)
        if (h.type == type && (h.thread == 0 || h.thread == me)) return true;
    return false;
}

}  // namespace

LRESULT CallProcedure(HWND hwnd, WNDPROC proc, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (!proc) return 0;
    try {
        return proc(hwnd, msg, wparam, lparam);
    } catch (...) {
        // A window procedure's exception stops at the window manager's boundary.
        std::fprintf(stderr, "window procedure threw on message 0x%04x\n", msg);
        return 0;
    }
}

LRESULT SendToWindow(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    WNDPROC proc;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return 0;
        proc = w->proc;
    }
    bool hooks = HasHooks(WH_CALLWNDPROC);
    if (hooks) {
        CWPSTRUCT cwp{lparam, wparam, msg, hwnd};
        RunHooks(WH_CALLWNDPROC, HC_ACTION, 0, reinterpret_cast<LPARAM>(&cwp));
        // A hook may change nothing but may destroy the window.
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return 0;
        proc = w->proc;
    }
    LRESULT r = CallProcedure(hwnd, proc, msg, wparam, lparam);
    if (HasHooks(WH_CALLWNDPROCRET)) {
        CWPRETSTRUCT ret{r, lparam, wparam, msg, hwnd};
        RunHooks(WH_CALLWNDPROCRET, HC_ACTION, 0, reinterpret_cast<LPARAM>(&ret));
    }
    return r;
}

bool ProcessSent(Queue& q) {
    bool any = false;
    for (;;) {
        std::shared_ptr<SentMessage> m;
        {
            Lock lock;
            if (q.sent.empty()) return any;
            m = q.sent.front();
            q.sent.pop_front();
            q.receiving.push_back(m);
        }
        any = true;
        LRESULT r = SendToWindow(m->hwnd, m->msg, m->wparam, m->lparam);
        std::shared_ptr<Queue> sender;
        {
            Lock lock;
            q.receiving.pop_back();
            if (!m->done) {
                m->result = r;
                m->done = true;
            }
            sender = QueueToWake(QueueFor(m->senderThread, false));
        }
        WakeQueue(sender);
    }
}

void WaitForWork(Queue& q, DWORD timeoutMs) {
    // What a loop drew through DCs it still holds shows before the thread sleeps.
    ::GdiFlush();
    Lock lock;
    if (!q.sent.empty() || !q.posted.empty() || !q.input.empty() || !q.routed.empty() ||
        RawInputWaiting())
        return;
    WaitingMark mark(q);
    q.cv.wait_for(lock.raw(), std::chrono::milliseconds(timeoutMs));
}

DWORD NextTimerDue(DWORD thread, DWORD now, bool& any) {
    any = false;
    DWORD best = 0xFFFFFFFF;
    for (auto& t : S().timers)
        if (t.thread == thread) {
            any = true;
            LONG d = static_cast<LONG>(t.due - now);
            best = std::min<DWORD>(best, d < 0 ? 0 : static_cast<DWORD>(d));
        }
    return best;
}

void KillWindowTimers(HWND hwnd) {
    Lock lock;
    auto& v = S().timers;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
            v.end());
}

namespace {

bool WindowMatches(HWND msgHwnd, HWND filter) {
    if (!filter) return true;
    if (filter == reinterpret_cast<HWND>(-1)) return msgHwnd == nullptr;
    if (msgHwnd == filter) return true;
    Window* w = Find(msgHwnd);
    Window* f = Find(filter);
    if (!w || !f) return false;
    for (Window* a = w->parent; a; a = a->parent)
        if (a == f) return true;
    return false;
}

bool RangeMatches(UINT msg, UINT fmin, UINT fmax) {
    if (fmin == 0 && fmax == 0) return true;
    return msg >= fmin && msg <= fmax;
}

bool TakeFrom(std::deque<MSG>& dq, MSG* out, HWND hwnd, UINT fmin, UINT fmax, bool remove) {
    for (auto it = dq.begin(); it != dq.end(); ++it) {
        if (!RangeMatches(it->message, fmin, fmax) || !WindowMatches(it->hwnd, hwnd)) continue;
        *out = *it;
        if (remove) dq.erase(it);
        return true;
    }
    return false;
}

}  // namespace

bool PeekInternal(MSG* out, HWND hwnd, UINT fmin, UINT fmax, UINT flags) {
    auto qp = CurrentQueue();
    Queue& q = *qp;
    bool remove = flags & PM_REMOVE;
    for (;;) {
        ProcessSent(q);
        {
            Lock lock;
            if (TakeFrom(q.posted, out, hwnd, fmin, fmax, remove)) {
                q.msgTime = out->time;
                q.msgPos = out->pt;
                return true;
            }
            if (TakeFrom(q.input, out, hwnd, fmin, fmax, remove)) {
                q.msgTime = out->time;
                q.msgPos = out->pt;
                return true;
            }
        }
        if (RouteInput(q)) continue;
        Lock lock;
        if (!q.sent.empty()) continue;
        DWORD now = Now();
        if (q.quit && (!hwnd || hwnd == reinterpret_cast<HWND>(-1)) &&
            RangeMatches(WM_QUIT, fmin, fmax)) {
            *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, now, S().cursorPos};
            if (remove) q.quit = false;
            return true;
        }
        if (RangeMatches(WM_PAINT, fmin, fmax)) {
            if (Window* w = FindPaintWindow(q.thread, hwnd)) {
                *out = MSG{w->handle, WM_PAINT, 0, 0, now, S().cursorPos};
                return true;
            }
        }
        if (RangeMatches(WM_MOUSEHOVER, fmin, fmax) && HoverDue(q.thread, out, now)) {
            if (WindowMatches(out->hwnd, hwnd)) {
                if (remove) S().tracking.flags &= ~TME_HOVER;
                return true;
            }
        }
        if (RangeMatches(WM_TIMER, fmin, fmax)) {
            for (auto& t : S().timers) {
                if (t.thread != q.thread || static_cast<LONG>(now - t.due) < 0) continue;
                if (!WindowMatches(t.hwnd, hwnd) && !(hwnd == nullptr)) continue;
                *out = MSG{t.hwnd, WM_TIMER,     t.id, reinterpret_cast<LPARAM>(t.proc),
                           now,    S().cursorPos};
                if (remove) t.due = now + t.elapse;  // one message however late: timers coalesce
                q.msgTime = now;
                return true;
            }
        }
        return false;
    }
}

}  // namespace tarvex::user::detail

// ---- Clock --------------------------------------------------------------------------------

namespace tarvex::user {

void SetClock(Clock clock) {
    {
        Lock lock;
        S().clock = std::move(clock);
        WakeAll();
    }
}

DWORD Now() {
    Clock c;
    {
        Lock lock;
        c = S().clock;
    }
    return c ? c() : ::GetTickCount();
}

void ClockMoved() {
    Lock lock;
    WakeAll();
}

bool WaitForMessages(DWORD timeoutMs) {
    ::GdiFlush();
    auto q = CurrentQueue();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (!QueueIdle()) return true;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        WaitForWork(*q, static_cast<DWORD>(std::min<long long>(left.count(), 20)));
    }
}

bool QueueIdle() {
    auto q = CurrentQueue();
    Lock lock;
    // Input on its way to a window (taken by another thread, not yet in a queue) is not idle.
    if (!q->sent.empty() || !q->posted.empty() || !q->input.empty() || !q->routed.empty() ||
        !S().raw.empty() || S().rawTaker != 0 || q->quit)
        return false;
    if (FindPaintWindow(q->thread, nullptr)) return false;
    DWORD now = S().clock ? S().clock() : ::GetTickCount();
    for (auto& t : S().timers)
        if (t.thread == q->thread && static_cast<LONG>(now - t.due) >= 0) return false;
    MSG m;
    if (HoverDue(q->thread, &m, now)) return false;
    return true;
}

}  // namespace tarvex::user

// ---- Sending and posting ------------------------------------------------------------------

namespace {

constexpr DWORD INFINITE_WAIT_MS = 0xFFFFFFFF;

bool SendAcross(HWND hwnd, DWORD target, UINT msg, WPARAM wparam, LPARAM lparam, DWORD timeoutMs,
                LRESULT* result) {
    auto me = CurrentQueue();
    auto m = std::make_shared<SentMessage>();
    *m = SentMessage{hwnd, msg, wparam, lparam, me->thread, false, false, 0};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::shared_ptr<Queue> receiver;
    {
        Lock lock;
        auto tq = QueueFor(target, false);
        if (!tq || !tq->alive) return false;
        tq->sent.push_back(m);
        receiver = QueueToWake(tq);
    }
    WakeQueue(receiver);
    for (;;) {
        // While waiting, answer what others send to this thread: two threads may send to each
        // other at the same time.
        ProcessSent(*me);
        Lock lock;
        if (m->done) {
            if (result) *result = m->result;
            return true;
        }
        if (!me->sent.empty()) continue;
        WaitingMark mark(*me);
        if (timeoutMs == INFINITE_WAIT_MS) {
            me->cv.wait(lock.raw());
        } else {
            if (std::chrono::steady_clock::now() >= deadline) {
                m->done = true;  // the receiver will still run it, nobody waits for the answer
                return false;
            }
            me->cv.wait_until(lock.raw(), deadline);
        }
    }
}

}  // namespace

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (hwnd == HWND_BROADCAST) {
        std::vector<HWND> tops;
        {
            Lock lock;
            for (Window* t : S().topLevels) tops.push_back(t->handle);
        }
        for (HWND t : tops) SendMessage(t, msg, wparam, lparam);
        return 0;
    }
    DWORD target;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return 0;
        target = w->thread;
    }
    if (target == CurrentThread()) return SendToWindow(hwnd, msg, wparam, lparam);
    LRESULT r = 0;
    SendAcross(hwnd, target, msg, wparam, lparam, INFINITE_WAIT_MS, &r);
    return r;
}

BOOL SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT, UINT timeout,
                        DWORD_PTR* result) {
    DWORD target;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        target = w->thread;
    }
    LRESULT r = 0;
    if (target == CurrentThread()) {
        r = SendToWindow(hwnd, msg, wparam, lparam);
    } else if (!SendAcross(hwnd, target, msg, wparam, lparam, timeout, &r)) {
        return FALSE;
    }
    if (result) *result = static_cast<DWORD_PTR>(r);
    return TRUE;
}

BOOL SendNotifyMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    std::shared_ptr<Queue> receiver;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        if (w->thread == CurrentThread()) {
            lock.unlock();
            SendToWindow(hwnd, msg, wparam, lparam);
            return TRUE;
        }
        auto tq = QueueFor(w->thread, false);
        if (!tq) return FALSE;
        auto m = std::make_shared<SentMessage>();
        *m = SentMessage{hwnd, msg, wparam, lparam, 0, true, false, 0};
        tq->sent.push_back(m);
        receiver = QueueToWake(tq);
    }
    WakeQueue(receiver);
    return TRUE;
}

// Posting appends under the lock (so each queue keeps the order of the posts it got) and wakes
// the receiving thread after the lock is released, only when that thread waits on its queue.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (!hwnd) return PostThreadMessage(CurrentThread(), msg, wparam, lparam);
    if (hwnd == HWND_BROADCAST) {
        std::vector<std::shared_ptr<Queue>> receivers;
        {
            Lock lock;
            for (Window* t : S().topLevels)
                if (auto q = QueueFor(t->thread, false)) {
                    q->posted.push_back(MSG{t->handle, msg, wparam, lparam, Now(), S().cursorPos});
                    if (auto r = QueueToWake(q);
                        r && std::find(receivers.begin(), receivers.end(), r) == receivers.end())
                        receivers.push_back(std::move(r));
                }
        }
        for (const auto& r : receivers) WakeQueue(r);
        return TRUE;
    }
    std::shared_ptr<Queue> receiver;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        auto q = QueueFor(w->thread, true);
        q->posted.push_back(MSG{hwnd, msg, wparam, lparam, Now(), S().cursorPos});
        receiver = QueueToWake(q);
    }
    WakeQueue(receiver);
    return TRUE;
}

BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wparam, LPARAM lparam) {
    std::shared_ptr<Queue> receiver;
    {
        Lock lock;
        auto q = QueueFor(threadId, threadId == CurrentThread());
        if (!q) return FALSE;
        q->posted.push_back(MSG{nullptr, msg, wparam, lparam, Now(), S().cursorPos});
        receiver = QueueToWake(q);
    }
    WakeQueue(receiver);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    auto q = CurrentQueue();
    Lock lock;
    q->quit = true;
    q->quitCode = exitCode;
    q->cv.notify_all();
    tarvex::message_input_arrived();
}

namespace {
void GetMessageHook(MSG* msg, UINT flags) {
    if (HasHooks(WH_GETMESSAGE))
        RunHooks(WH_GETMESSAGE, HC_ACTION, flags & PM_REMOVE, reinterpret_cast<LPARAM>(msg));
}
}  // namespace

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT fmin, UINT fmax, UINT flags) {
    if (!msg) return FALSE;
    if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !IsWindow(hwnd)) return FALSE;
    if (!PeekInternal(msg, hwnd, fmin, fmax, flags)) return FALSE;
    GetMessageHook(msg, flags);
    return TRUE;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT fmin, UINT fmax) {
    if (!msg) return -1;
    if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !IsWindow(hwnd)) return -1;
    auto q = CurrentQueue();
    for (;;) {
        if (PeekInternal(msg, hwnd, fmin, fmax, PM_REMOVE)) {
            GetMessageHook(msg, PM_REMOVE);
            return msg->message == WM_QUIT ? FALSE : TRUE;
        }
        DWORD wait = 1000;
        {
            Lock lock;
            bool any;
            bool virtualClock = static_cast<bool>(S().clock);
            DWORD next = NextTimerDue(q->thread, Now(), any);
            if (any && !virtualClock) wait = std::min<DWORD>(wait, std::max<DWORD>(next, 1));
            if (S().tracking.hwnd && (S().tracking.flags & TME_HOVER) && !virtualClock)
                wait = std::min<DWORD>(wait, 10);
        }
        WaitForWork(*q, wait);
    }
}

namespace tarvex::user::detail {
bool ModalGet(MSG* msg) {
    BOOL r = GetMessage(msg, nullptr, 0, 0);
    if (r == 0) PostQuitMessage(static_cast<int>(msg->wParam));
    return r > 0;
}
}  // namespace tarvex::user::detail

BOOL WaitMessage() {
    auto q = CurrentQueue();
    MSG m;
    for (;;) {
        if (PeekInternal(&m, nullptr, 0, 0, PM_NOREMOVE)) return TRUE;
        WaitForWork(*q, 50);
    }
}

BOOL InSendMessage() {
    auto q = CurrentQueue();
    Lock lock;
    return q->receiving.empty() ? FALSE : TRUE;
}

BOOL ReplyMessage(LRESULT result) {
    auto q = CurrentQueue();
    Lock lock;
    if (q->receiving.empty()) return FALSE;
    auto m = q->receiving.back();
    if (m->done) return FALSE;
    m->result = result;
    m->done = true;
    auto sender = QueueToWake(QueueFor(m->senderThread, false));
    lock.unlock();
    WakeQueue(sender);
    return TRUE;
}

DWORD GetMessageTime() {
    auto q = CurrentQueue();
    Lock lock;
    return q->msgTime;
}

DWORD GetMessagePos() {
    auto q = CurrentQueue();
    Lock lock;
    return MAKELONG(static_cast<WORD>(q->msgPos.x), static_cast<WORD>(q->msgPos.y));
}

DWORD GetQueueStatus(UINT) {
    auto q = CurrentQueue();
    Lock lock;
    DWORD s = 0;
    if (!q->posted.empty()) s |= 0x0008;  // QS_POSTMESSAGE
    if (!q->input.empty() || !q->routed.empty()) s |= 0x0007;
    if (!q->sent.empty()) s |= 0x0040;
    if (FindPaintWindow(q->thread, nullptr)) s |= 0x0020;
    return MAKELONG(static_cast<WORD>(s), static_cast<WORD>(s));
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        // A timer with a callback: the callback runs instead of the window procedure, and only
        // while the timer still exists.
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        {
            Lock lock;
            bool alive = false;
            for (auto& t : S().timers)
                if (t.hwnd == msg->hwnd && t.id == msg->wParam && t.proc == proc) alive = true;
            if (!alive) return 0;
        }
        try {
            proc(msg->hwnd, WM_TIMER, msg->wParam, Now());
        } catch (...) {
        }
        return 0;
    }
    if (!msg->hwnd) return 0;
    WNDPROC proc;
    {
        Lock lock;
        Window* w = Find(msg->hwnd);
        if (!w || w->thread != CurrentThread()) return 0;
        proc = w->proc;
    }
    LRESULT r = CallProcedure(msg->hwnd, proc, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_PAINT) {
        // A WM_PAINT handler that did not validate would loop forever; the platform validates.
        Lock lock;
        Window* w = Find(msg->hwnd);
        if (w && !w->painting) w->ncPaint = false;
        if (w && (w->update || w->internalPaint) && !w->painting) {
            lock.unlock();
            ValidateRect(msg->hwnd, nullptr);
            Lock l2;
            if (Window* ww = Find(msg->hwnd)) ww->internalPaint = false;
        }
    }
    return r;
}

namespace {

// Characters of the US keyboard layout for a virtual key.
int CharFor(int vk, bool shift, bool caps) {
    if (vk >= 'A' && vk <= 'Z') return (shift != caps) ? vk : vk + 32;
    if (vk >= '0' && vk <= '9') {
        static const char shifted[] = ")!@#$%^&*(";
        return shift ? shifted[vk - '0'] : vk;
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return '0' + (vk - VK_NUMPAD0);
    switch (vk) {
        case VK_SPACE:
            return ' ';
        case VK_RETURN:
            return '\r';
        case VK_BACK:
            return '\b';
        case VK_TAB:
            return '\t';
        case VK_ESCAPE:
            return 0x1B;
        case VK_MULTIPLY:
            return '*';
        case VK_ADD:
            return '+';
        case VK_SUBTRACT:
            return '-';
        case VK_DECIMAL:
            return '.';
        case VK_DIVIDE:
            return '/';
        case VK_OEM_1:
            return shift ? ':' : ';';
        case VK_OEM_PLUS:
            return shift ? '+' : '=';
        case VK_OEM_COMMA:
            return shift ? '<' : ',';
        case VK_OEM_MINUS:
            return shift ? '_' : '-';
        case VK_OEM_PERIOD:
            return shift ? '>' : '.';
        case VK_OEM_2:
            return shift ? '?' : '/';
        case VK_OEM_3:
            return shift ? '~' : '`';
        case VK_OEM_4:
            return shift ? '{' : '[';
        case VK_OEM_5:
            return shift ? '|' : '\\';
        case VK_OEM_6:
            return shift ? '}' : ']';
        case VK_OEM_7:
            return shift ? '"' : '\'';
        default:
            return 0;
    }
}

}  // namespace

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    bool shift, caps, ctrl;
    {
        Lock lock;
        shift = S().keys[VK_SHIFT] & 0x80;
        ctrl = S().keys[VK_CONTROL] & 0x80;
        caps = S().keys[VK_CAPITAL] & 0x01;
    }
    int vk = static_cast<int>(msg->wParam);
    int ch = CharFor(vk, shift, caps);
    if (ctrl && vk >= 'A' && vk <= 'Z') ch = vk - 'A' + 1;  // control characters
    if (!ch) return FALSE;
    UINT out = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    Lock lock;
    auto q = QueueFor(CurrentThread(), true);
    // The character comes next, ahead of later input, as the platform posts it.
    q->posted.push_front(
        MSG{msg->hwnd, out, static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt});
    return TRUE;
}

SHORT VkKeyScan(CHAR ch) {
    for (int vk = 0; vk < 256; ++vk) {
        if (CharFor(vk, false, false) == ch) return static_cast<SHORT>(vk);
        if (CharFor(vk, true, false) == ch) return static_cast<SHORT>(vk | 0x100);
    }
    return -1;
}

UINT RegisterWindowMessage(LPCSTR name) {
    if (!name || !*name) return 0;
    Lock lock;
    std::string key(name);
    for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto& m = S().registeredMessages;
    auto it = m.find(key);
    if (it != m.end()) return it->second;
    if (S().nextMessage > 0xFFFF) return 0;
    UINT id = S().nextMessage++;
    m[key] = id;
    return id;
}

// ---- Hooks --------------------------------------------------------------------------------

HHOOK SetWindowsHookEx(int type, HOOKPROC proc, HINSTANCE, DWORD threadId) {
    if (!proc) return nullptr;
    if (type != WH_CALLWNDPROC && type != WH_CALLWNDPROCRET && type != WH_GETMESSAGE &&
        type != WH_MSGFILTER && type != WH_KEYBOARD && type != WH_MOUSE && type != WH_CBT)
        return nullptr;
    Lock lock;
    HHOOK h = reinterpret_cast<HHOOK>(S().nextHook);
    S().nextHook += 4;
    S().hooks.push_back(Hook{h, type, proc, threadId});
    return h;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    Lock lock;
    auto& v = S().hooks;
    auto it = std::find_if(v.begin(), v.end(), [&](const Hook& h) { return h.handle == hook; });
    if (it == v.end()) return FALSE;
    v.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wparam, LPARAM lparam) {
    HOOKPROC next = nullptr;
    {
        Lock lock;
        auto& v = S().hooks;
        DWORD me = CurrentThread();
        auto it = std::find_if(v.begin(), v.end(), [&](const Hook& h) { return h.handle == hook; });
        if (it == v.end()) return 0;
        int type = it->type;
        // Hooks run newest first: the next one is the previous entry of the same type.
        while (it != v.begin()) {
            --it;
            if (it->type == type && (it->thread == 0 || it->thread == me)) {
                next = it->proc;
                break;
            }
        }
    }
    if (!next) return 0;
    try {
        return next(code, wparam, lparam);
    } catch (...) {
        return 0;
    }
}

// ---- Timers -------------------------------------------------------------------------------

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    Lock lock;
    if (hwnd) {
        Window* w = Find(hwnd);
        if (!w || w->thread != CurrentThread()) return 0;
    }
    elapse = std::clamp<UINT>(elapse, 10, 0x7FFFFFFF);
    DWORD now = S().clock ? S().clock() : ::GetTickCount();
    auto& v = S().timers;
    if (!hwnd) {
        // Thread timers: an existing id is replaced, id 0 asks for a new one.
        if (id) {
            for (auto& t : v)
                if (!t.hwnd && t.id == id && t.thread == CurrentThread()) {
                    t.elapse = elapse;
                    t.proc = proc;
                    t.due = now + elapse;
                    return id;
                }
        }
        id = S().nextTimerId++;
    }
    for (auto& t : v)
        if (hwnd && t.hwnd == hwnd && t.id == id) {
            t.elapse = elapse;
            t.proc = proc;
            t.due = now + elapse;
            return id ? id : 1;
        }
    v.push_back(Timer{hwnd, id, elapse, proc, now + elapse, CurrentThread()});
    QueueFor(CurrentThread(), true)->cv.notify_all();
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    Lock lock;
    auto& v = S().timers;
    auto it = std::find_if(v.begin(), v.end(), [&](const Timer& t) {
        return t.hwnd == hwnd && t.id == id && (hwnd || t.thread == CurrentThread());
    });
    if (it == v.end()) return FALSE;
    v.erase(it);
    return TRUE;
}
