// Queues: posting and retrieval with filters, WM_QUIT, sending across threads (also while the
// receiver is itself sending back), posts and sends racing the receivers' waits, timeouts, and
// timers on the virtual clock.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/handles.h"
#include "platform/threads.h"
#include "test_windows.h"
#include "testing/window_clock.h"

using namespace usertest;

namespace {

// Each test gets emptied test logs and handlers and one popup, w_, owned by the test's own thread.
// A handler that a test installs captures its locals by reference and stays registered until the
// next SetUp, while TearDown destroys the windows after those locals are gone. So a handler must
// turn down messages it does not expect before it touches a capture.
class MessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        Handlers().clear();
        DefaultHandler() = nullptr;
        RegisterTestClass("MsgWindow");
        w_ = CreateWindowEx(0, "MsgWindow", "w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            TestInstance(), nullptr);
    }
    void TearDown() override { DestroyAllWindows(); }
    HWND w_ = nullptr;
};

TEST_F(MessageTest, PeekHonoursFiltersAndRemoval) {
    HWND other = CreateWindowEx(0, "MsgWindow", "o", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                TestInstance(), nullptr);
    PostMessage(w_, WM_USER + 1, 1, 0);
    PostMessage(other, WM_USER + 2, 2, 0);
    PostMessage(w_, WM_USER + 3, 3, 0);
    PostThreadMessage(GetCurrentThreadId(), WM_USER + 4, 4, 0);
    MSG m;
    // The window filter passes over the older message for w_. PM_NOREMOVE leaves this one queued,
    // which is why it turns up again in the final drain.
    ASSERT_TRUE(PeekMessage(&m, other, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_USER + 2u);
    // Both ends of the range are included, so WM_USER + 3 and + 4 both match, and the older one is
    // returned.
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER + 3, WM_USER + 4, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 3u);
    ASSERT_TRUE(
        PeekMessage(&m, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));  // thread messages only
    EXPECT_EQ(m.message, WM_USER + 4u);
    EXPECT_EQ(m.hwnd, nullptr);
    // What is left is + 1 and the + 2 that was peeked without removal, still in posting order
    // although they belong to different windows. The range keeps other kinds of message out of the
    // list.
    std::vector<UINT> order;
    while (PeekMessage(&m, nullptr, WM_USER, WM_USER + 10, PM_REMOVE)) order.push_back(m.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
}

TEST_F(MessageTest, QuitEndsGetMessageAfterPostedMessages) {
    PostMessage(w_, WM_USER, 0, 0);
    // A quit request does not take a place among the posted messages: GetMessage reports it once
    // they are used up, returning 0 with the exit code in wParam.
    PostQuitMessage(7);
    MSG m;
    EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), TRUE);
    EXPECT_EQ(m.message, WM_USER);
    EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), FALSE);
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 7u);
    // The quit is handed out once. If it stayed pending, it would end the next message loop run on
    // this thread.
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(MessageTest, PostToDeadWindowFails) {
    HWND gone = CreateWindowEx(0, "MsgWindow", "g", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               TestInstance(), nullptr);
    // Posted while the window is alive, so the message really is queued and DestroyWindow has
    // something to drop.
    PostMessage(gone, WM_USER, 0, 0);
    DestroyWindow(gone);
    EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(gone, WM_USER, 0, 0), 0);
    MSG m;
    EXPECT_FALSE(
        PeekMessage(&m, nullptr, WM_USER, WM_USER, PM_REMOVE));  // its queued message went with it
}

// A thread with its own window and message loop, for cross-thread tests.
class UiThread {
public:
    // Returns once the thread has created its window, so hwnd() can be used at once. The handler
    // runs on the new thread, so what it captures must outlive this object or be captured by
    // value.
    explicit UiThread(std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> handler)
        : handler_(std::move(handler)) {
        ready_ = CreateEvent(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([this] {
            WNDCLASS wc{};
            wc.lpfnWndProc = &UiThread::Proc;
            wc.hInstance = reinterpret_cast<HINSTANCE>(0x7000);
            wc.lpszClassName = "UiThreadWindow";
            // The result is not checked because two of these threads can live in one test and
            // register the same name. Both give the same Proc, so either registration serves both.
            RegisterClass(&wc);
            hwnd_ = CreateWindowEx(0, "UiThreadWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                   nullptr, wc.hInstance, this);
            // Set after creation, so messages that arrive during CreateWindowEx find a null
            // pointer in Proc and go to DefWindowProc.
            SetWindowLongPtr(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
            // Must follow the writes to hwnd_ and the user data, since the constructor returns on
            // this event and its caller reads hwnd_.
            SetEvent(ready_);
            MSG m;
            while (GetMessage(&m, nullptr, 0, 0) > 0) DispatchMessage(&m);
            // A window can be destroyed only by the thread that created it, so this happens here
            // and not in the destructor.
            DestroyWindow(hwnd_);
        });
        WaitForSingleObject(ready_, 5000);
    }
    ~UiThread() {
        // PostQuitMessage acts on the calling thread, so the destructor posts a private message
        // that Proc turns into a quit on the right one. The join comes before the members go,
        // because the thread uses handler_ and ready_.
        PostMessage(hwnd_, WM_USER + 100, 0, 0);
        thread_.join();
        CloseHandle(ready_);
    }
    HWND hwnd() const { return hwnd_; }

private:
    static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
        auto* self = reinterpret_cast<UiThread*>(GetWindowLongPtr(h, GWLP_USERDATA));
        // Tested before the handler is called, so WM_USER + 100 is reserved and tests must use
        // other numbers.
        if (m == WM_USER + 100) {
            PostQuitMessage(0);
            return 0;
        }
        if (self && m >= WM_USER) return self->handler_(h, m, w, l);
        return DefWindowProc(h, m, w, l);
    }
    std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> handler_;
    HANDLE ready_;
    HWND hwnd_ = nullptr;
    std::thread thread_;
};

TEST_F(MessageTest, CrossThreadSendIsAnsweredWhileTheReceiverSendsBack) {
    // The other thread, while handling our send, sends back to us: we are blocked in SendMessage
    // and must still answer it.
    std::atomic<DWORD> answeredOn{0};
    // Returning false leaves the message to the test window's usual handling; returning true makes
    // r the answer.
    Handlers()[w_] = [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT& r) {
        if (msg != WM_USER + 1) return false;
        answeredOn = GetCurrentThreadId();
        r = static_cast<LRESULT>(wp * 10);
        return true;
    };
    HWND mine = w_;
    UiThread other([mine](HWND, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
        if (msg != WM_USER) return 0;
        LRESULT back = SendMessage(mine, WM_USER + 1, wp + 1, 0);
        return back + 1;
    });
    // 4 goes out, the other thread sends back 5, the handler here answers 50, and the other thread
    // adds 1: 51. The inner send can be answered only from inside this blocked call.
    EXPECT_EQ(SendMessage(other.hwnd(), WM_USER, 4, 0), 51);
    EXPECT_EQ(answeredOn.load(),
              GetCurrentThreadId());  // the window procedure ran on its own thread
}

TEST_F(MessageTest, SendMessageTimeoutGivesUpOnABusyThread) {
    // Manual reset, so once set it stays set and cannot hold the busy thread a second time.
    HANDLE release = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE stuck = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    UiThread busy([release, stuck](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
        if (msg == WM_USER + 1) {
            SetEvent(stuck);
            WaitForSingleObject(release, 10000);  // stuck until released
        }
        return 5;
    });
    // Posted and not sent, because a send would block this thread along with the busy one.
    PostMessage(busy.hwnd(), WM_USER + 1, 0, 0);
    // Proves the other thread is already inside its handler. Without this the timed send could be
    // answered before the thread got stuck, and the expected timeout would not come.
    ASSERT_EQ(WaitForSingleObject(stuck, 10000), 0u);
    DWORD_PTR result = 0;
    EXPECT_FALSE(SendMessageTimeout(busy.hwnd(), WM_USER + 2, 0, 0, SMTO_NORMAL, 50, &result));
    SetEvent(release);
    // Now the handler can return to its loop and answer with 5 well inside the longer limit.
    EXPECT_TRUE(SendMessageTimeout(busy.hwnd(), WM_USER + 2, 0, 0, SMTO_NORMAL, 5000, &result));
    EXPECT_EQ(result, 5u);
    CloseHandle(release);
    CloseHandle(stuck);
}

// Posting races the receiver going to sleep: every post is answered before the next, so the
// receiver waits (or is about to) each time one arrives. Every message must come, once, in its
// poster's order, and every waiting receiver must wake for it.
TEST_F(MessageTest, PostsRacingTheReceiversWaitAllArriveInOrder) {
    constexpr int kPosters = 3;
    constexpr int kRounds = 2000;
    HANDLE ready = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE answered[kPosters];
    // Auto reset: each answer releases one wait and the event is ready for the next round without
    // a reset call.
    for (HANDLE& h : answered) h = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    std::atomic<DWORD> receiverId{0};
    // These counters are plain ints because the receiver alone touches them while it runs; the
    // test reads them after the join.
    int next[kPosters] = {};
    int outOfOrder = 0;
    std::thread receiver([&] {
        MSG m;
        PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before anyone posts
        receiverId = GetCurrentThreadId();
        SetEvent(ready);
        while (GetMessage(&m, nullptr, 0, 0) > 0) {
            // wParam is used as an array index below, so anything outside 0..kPosters - 1 is
            // skipped first.
            if (m.message != WM_USER + 1 || m.wParam >= kPosters) continue;
            const int poster = static_cast<int>(m.wParam);
            // lParam is the poster's round number, so a lost or repeated message shows as a
            // mismatch. Resuming from the number received counts one gap once: if 6 comes when 5
            // is expected, outOfOrder grows by one and 7 is expected next.
            if (m.lParam != next[poster]) ++outOfOrder;
            next[poster] = static_cast<int>(m.lParam) + 1;
            SetEvent(answered[poster]);
        }
    });
    ASSERT_EQ(WaitForSingleObject(ready, 10000), 0u);
    std::atomic<int> unanswered{0};
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p)
        posters.emplace_back([&, p] {
            for (int i = 0; i < kRounds; ++i) {
                // Waiting for the answer keeps at most one message per poster in flight, so the
                // receiver's queue keeps running empty. The time limit turns a lost wake-up into a
                // counted failure instead of a hang.
                if (!PostThreadMessage(receiverId, WM_USER + 1, static_cast<WPARAM>(p), i) ||
                    WaitForSingleObject(answered[p], 30000) != 0) {
                    ++unanswered;
                    return;
                }
            }
        });
    for (auto& t : posters) t.join();
    // Posted directly, since PostQuitMessage would quit this thread instead. The posters have been
    // joined, so no round can be left behind it.
    PostThreadMessage(receiverId, WM_QUIT, 0, 0);
    receiver.join();
    EXPECT_EQ(unanswered.load(), 0);
    EXPECT_EQ(outOfOrder, 0);
    // The last round is 1999, so a poster whose messages all came leaves 2000 here.
    for (int p = 0; p < kPosters; ++p) EXPECT_EQ(next[p], kRounds) << "poster " << p;
    for (HANDLE h : answered) CloseHandle(h);
    CloseHandle(ready);
}

// A chain of sends across three threads: this thread sends to X, X's procedure sends to Y, Y's
// sends back to this thread's window. Each thread in the chain waits for its answer without a
// time limit while the next send or answer arrives, so a lost wake-up hangs the test.
TEST_F(MessageTest, SendsAroundThreeThreadsNeverLoseAWakeUp) {
    constexpr int kRounds = 2000;
    int answeredHere = 0;
    Handlers()[w_] = [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT& r) {
        if (msg != WM_USER + 3) return false;
        // A plain int is enough, because the window's procedure runs on the test's thread, inside
        // its blocked SendMessage.
        ++answeredHere;
        r = static_cast<LRESULT>(wp + 1);
        return true;
    };
    HWND mine = w_;
    // Built before x, whose handler needs y's window, and destroyed after it, so x never sends to
    // a finished thread.
    UiThread y([mine](HWND, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
        if (msg != WM_USER + 2) return 0;
        return SendMessage(mine, WM_USER + 3, wp + 1, 0) + 1;
    });
    HWND yWindow = y.hwnd();
    UiThread x([yWindow](HWND, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
        if (msg != WM_USER + 1) return 0;
        return SendMessage(yWindow, WM_USER + 2, wp + 1, 0) + 1;
    });
    int wrong = 0;
    // For i, X passes on i + 1 and Y passes on i + 2. The handler here answers i + 3, and Y and X
    // add one each on the way back, which gives i + 5.
    for (int i = 0; i < kRounds; ++i)
        if (SendMessage(x.hwnd(), WM_USER + 1, static_cast<WPARAM>(i), 0) != i + 5) ++wrong;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(answeredHere, kRounds);
}

TEST_F(MessageTest, TimersFireOnTheVirtualClockAndCoalesce) {
    // Created before SetTimer, so the timer's due time is counted on the clock the test moves.
    tarvex_test::WindowClock clock;
    ASSERT_EQ(SetTimer(w_, 42, 100, nullptr), 42u);
    // Counts from the log, so the figures are running totals and include earlier firings.
    auto timers = [&] { return Messages(w_, {WM_TIMER}).size(); };
    Pump();
    clock.Advance(99);
    Pump();
    EXPECT_EQ(timers(), 0u);
    clock.Advance(1);
    Pump();
    EXPECT_EQ(timers(), 1u);
    // Now at 450, past the due times 200, 300 and 400.
    clock.Advance(350);  // three periods late: still one message
    Pump();
    EXPECT_EQ(timers(), 2u);
    clock.Advance(100);
    Pump();
    EXPECT_EQ(timers(), 3u);
    EXPECT_EQ(Log().back().wparam, 42u);
    EXPECT_TRUE(KillTimer(w_, 42));
    EXPECT_FALSE(KillTimer(w_, 42));
    // Ten periods pass without the total changing, so the killed timer is really gone.
    clock.Advance(1000);
    Pump();
    EXPECT_EQ(timers(), 3u);
}

// A timer procedure is a plain function with no context argument, so the ids it sees go into a
// global that the test clears first.
std::vector<UINT_PTR> g_callbackIds;
void TimerCallback(HWND, UINT msg, UINT_PTR id, DWORD) {
    if (msg == WM_TIMER) g_callbackIds.push_back(id);
}

TEST_F(MessageTest, CallbackTimersRunTheirProcedureInsteadOfTheWindow) {
    tarvex_test::WindowClock clock;
    g_callbackIds.clear();
    // With no window the id passed in is not used; the system picks one, and the return value is
    // the way to learn it.
    UINT_PTR threadTimer = SetTimer(nullptr, 0, 30, TimerCallback);
    ASSERT_NE(threadTimer, 0u);
    SetTimer(w_, 5, 20, TimerCallback);
    clock.Advance(30);
    Pump();
    // The test does not depend on which of the two due timers runs first. The expected list is
    // ascending, so the id picked for the thread timer has to be above 5.
    std::sort(g_callbackIds.begin(), g_callbackIds.end());
    EXPECT_EQ(g_callbackIds, (std::vector<UINT_PTR>{5, threadTimer}));
    EXPECT_TRUE(Messages(w_, {WM_TIMER}).empty());
    // This timer belongs to no window, so destroying the windows in TearDown would not end it.
    KillTimer(nullptr, threadTimer);
    KillTimer(w_, 5);
}

TEST_F(MessageTest, TranslateMakesCharactersFromKeyDowns) {
    SetFocus(w_);
    ShowWindow(w_, SW_SHOW);
    SetFocus(w_);
    // Showing and focusing the window produce messages of their own, so the log is emptied before
    // the keys.
    Log().clear();
    auto key = [](tarvex::user::InputKind k, int vk) {
        tarvex::user::InputEvent e;
        e.kind = k;
        e.vkey = vk;
        tarvex::user::InjectInput(e);
    };
    key(tarvex::user::InputKind::KeyDown, 'A');
    key(tarvex::user::InputKind::KeyUp, 'A');
    key(tarvex::user::InputKind::KeyDown, VK_SHIFT);
    key(tarvex::user::InputKind::KeyDown, '1');
    key(tarvex::user::InputKind::KeyUp, '1');
    key(tarvex::user::InputKind::KeyUp, VK_SHIFT);
    Pump();
    std::string chars;
    for (auto& e : Log())
        if (e.msg == WM_CHAR) chars += static_cast<char>(e.wparam);
    // A key down without Shift gives 'a', and '1' with Shift held gives '!'. Shift itself and the
    // key ups make no character, hence three WM_KEYDOWN but two characters.
    EXPECT_EQ(chars, "a!");
    EXPECT_EQ(Messages(w_, {WM_KEYDOWN}).size(), 3u);
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
}

// MsgWaitForMultipleObjects over the real queues: each kind of queued work ends the wait as
// input, an object signalled ends it as that object, and a wait that sleeps is woken by a post
// or a send from another thread.
TEST_F(MessageTest, MessageWaitEndsForEachKindOfQueuedWork) {
    // Never signalled, so a wait can end only through the queue or by timing out. With one handle,
    // input is reported as WAIT_OBJECT_0 + 1.
    HANDLE never = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    tarvex_test::WindowClock clock;
    struct Case {
        const char* name;
        std::function<void()> queue;
        DWORD mask;
        DWORD expected;
    };
    const Case cases[] = {
        {"empty", [] {}, QS_ALLINPUT, WAIT_TIMEOUT},
        {"posted", [&] { PostMessage(w_, WM_USER, 0, 0); }, QS_ALLINPUT, WAIT_OBJECT_0 + 1},
        {"posted, paint asked", [&] { PostMessage(w_, WM_USER, 0, 0); }, QS_PAINT, WAIT_TIMEOUT},
        {"quit", [] { PostQuitMessage(3); }, QS_POSTMESSAGE, WAIT_OBJECT_0 + 1},
        {"to paint",
         [&] {
             ShowWindow(w_, SW_SHOWNOACTIVATE);
             InvalidateRect(w_, nullptr, FALSE);
         },
         QS_PAINT, WAIT_OBJECT_0 + 1},
        {"timer due",
         [&] {
             SetTimer(w_, 5, 10, nullptr);
             clock.Advance(10);
         },
         QS_TIMER, WAIT_OBJECT_0 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.queue();
        EXPECT_EQ(MsgWaitForMultipleObjects(1, &never, FALSE, 30, c.mask), c.expected);
        KillTimer(w_, 5);
        ShowWindow(w_, SW_HIDE);
        // WM_PAINT keeps coming back while the window has an invalid area, whether or not it is
        // peeked with removal, so the drain below would not end without this.
        ValidateRect(w_, nullptr);
        MSG m;
        // Also takes the pending quit of the "quit" case, which would otherwise end the next
        // case's wait.
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    CloseHandle(never);
}

TEST_F(MessageTest, MessageWaitIsWokenByAnotherThreadsPostSendOrEnd) {
    HANDLE never = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> handled{0};
    Handlers()[w_] = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT& result) {
        if (msg != WM_USER + 7) return false;
        ++handled;
        result = 9;
        return true;
    };
    // A post from another thread.
    std::thread poster([&] {
        // Gives the wait time to go to sleep first. The result is the same if the post wins the
        // race.
        Sleep(20);
        PostMessage(w_, WM_USER + 7, 0, 0);
    });
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &never, FALSE, INFINITE, QS_ALLINPUT),
              WAIT_OBJECT_0 + 1);
    poster.join();
    MSG m;
    // The wait reports the message but does not take it, so it must still be there.
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    DispatchMessage(&m);
    EXPECT_EQ(handled.load(), 1);
    // A send from another thread: the wait ends so that a peek can answer it.
    LRESULT answer = 0;
    std::thread sender([&] { answer = SendMessage(w_, WM_USER + 7, 0, 0); });
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &never, FALSE, INFINITE, QS_SENDMESSAGE),
              WAIT_OBJECT_0 + 1);
    // The peek runs the window procedure for the waiting send, whatever it returns itself. Without
    // it the sender would stay blocked and the join below would hang.
    PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
    sender.join();
    EXPECT_EQ(answer, 9);
    // The end of a thread waited on, with nothing queued.
    HANDLE worker = CreateThread(
        nullptr, 0,
        [](LPVOID) -> DWORD {
            Sleep(20);
            return 0;
        },
        nullptr, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    // A thread's handle is signalled when it ends, so the result is the handle's index, 0, and not
    // the input value 1. The steps above left the queue empty, which this relies on.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &worker, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    CloseHandle(worker);
    CloseHandle(never);
}

}  // namespace
