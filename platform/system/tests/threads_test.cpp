/*
 * Exercises events, handles, threads, critical sections, interlocked operations, per-thread state
 * and message waits through the Win32-style calls and the tarvex::Thread wrapper. The usual
 * pattern is to drive an object into a state, then read that state back through a wait result, an
 * exit code or the last error. Zero timeouts poll, kShort shows that something stays blocked, and
 * kLongWait bounds waits that should succeed. The message-wait tests replace the window system
 * with FakeQueue, whose static state is shared between the test thread and its helpers, so the
 * fixture clears its input and connects it before each test and disconnects it afterwards.
 */
#include "platform/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// Generous bound for waits that must succeed; short bound for waits that must time out.
constexpr DWORD kLongWait = 10000;
constexpr DWORD kShort = 30;

// Closes its handle at scope exit, also when an ASSERT leaves the test early; a null handle is
// skipped. Declare it before a tarvex::Thread that uses the handle: destruction runs in reverse
// order, so the thread is joined before the handle closes. A copy would close the same handle
// twice.
struct HandleCloser {
    HANDLE h;
    ~HandleCloser() {
        if (h) CloseHandle(h);
    }
};

TEST(EventTest, ManualResetReleasesEveryWaitUntilReset) {
    HANDLE e = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(e, nullptr);
    HandleCloser c{e};
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(e, kShort), WAIT_TIMEOUT);
    ASSERT_TRUE(SetEvent(e));
    // Two successful polls in a row show that a wait leaves a manual-reset event signalled; only
    // ResetEvent clears it.
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
    ASSERT_TRUE(ResetEvent(e));
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
}

// The event starts signalled, so the first wait succeeds without SetEvent and uses the signal up,
// which leaves the second to time out.
TEST(EventTest, AutoResetReleasesOneWaitThenResets) {
    HANDLE e = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    HandleCloser c{e};
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(e, kShort), WAIT_TIMEOUT);
}

TEST(EventTest, WaitWakesWhenAnotherThreadSignals) {
    HANDLE go = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HandleCloser c1{go}, c2{done};
    tarvex::Thread t([&] {
        if (WaitForSingleObject(go, kLongWait) == WAIT_OBJECT_0) SetEvent(done);
    });
    // The thread sets done only after its wait on go succeeds, so this timeout shows that it is
    // really blocked.
    EXPECT_EQ(WaitForSingleObject(done, kShort), WAIT_TIMEOUT);
    SetEvent(go);
    EXPECT_EQ(WaitForSingleObject(done, kLongWait), WAIT_OBJECT_0);
    t.join();
    // The auto-reset event was consumed by the thread's wait.
    EXPECT_EQ(WaitForSingleObject(go, 0), WAIT_TIMEOUT);
}

TEST(EventTest, WaitMultipleReportsLowestSignalledOrAll) {
    HANDLE a = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    HANDLE b = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    HandleCloser c1{a}, c2{b};
    HANDLE both[] = {a, b};
    // wait-all must not consume b while a is still unsignalled
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, kShort), WAIT_TIMEOUT);
    // Only b is signalled, so the result carries its index, 1. This wait also resets b, which is
    // why the same call times out next.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, kShort), WAIT_TIMEOUT);
    SetEvent(a);
    SetEvent(b);
    // With both set, wait-all succeeds and consumes both auto-reset events together, as the two
    // polls below confirm.
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_TIMEOUT);
    // The same handle given twice is refused as a bad parameter, and so is a count of zero;
    // neither is treated as a timeout.
    HANDLE twice[] = {a, a};
    EXPECT_EQ(WaitForMultipleObjects(2, twice, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(WaitForMultipleObjects(0, both, FALSE, 0), WAIT_FAILED);
}

TEST(EventTest, NamedEventsAreOneObject) {
    HANDLE a = CreateEvent(nullptr, TRUE, FALSE, "tarvex-test-named");
    ASSERT_NE(a, nullptr);
    // Creation succeeds in both cases, so the last error is what tells a new object from an
    // existing one. It has to be read before another call can change it.
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    HANDLE b = CreateEvent(nullptr, TRUE, FALSE, "tarvex-test-named");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    HandleCloser c1{a}, c2{b};
    // The handles differ but lead to one event: setting it through a releases a wait through b.
    // Each handle needs its own close.
    EXPECT_NE(a, b);
    SetEvent(a);
    EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_OBJECT_0);
}

TEST(HandleTest, InvalidAndClosedHandlesFail) {
    HANDLE e = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    ASSERT_TRUE(CloseHandle(e));
    // Four kinds of bad handle: one already closed, null, the invalid marker and an arbitrary
    // number. The event was created signalled, so a wait that still reached it would return
    // WAIT_OBJECT_0 instead of failing.
    struct Case {
        HANDLE h;
    } cases[] = {{e}, {nullptr}, {INVALID_HANDLE_VALUE}, {reinterpret_cast<HANDLE>(0x7)}};
    for (const auto& c : cases) {
        // Clears the error left by the case before, so that each case has to set
        // ERROR_INVALID_HANDLE itself.
        SetLastError(0);
        EXPECT_EQ(WaitForSingleObject(c.h, 0), WAIT_FAILED);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_FALSE(CloseHandle(c.h));
        EXPECT_FALSE(SetEvent(c.h));
    }
}

// Hands the parameter back as the exit code, which lets a test match each thread with the value it
// was started with.
DWORD WINAPI return_parameter(LPVOID p) {
    return static_cast<DWORD>(reinterpret_cast<uintptr_t>(p));
}

TEST(ThreadTest, SuspendedThreadRunsOnlyAfterResume) {
    // Static, because the body must convert to a plain function pointer and so cannot capture
    // locals. The assignment below resets it when the test is repeated in one process.
    static std::atomic<int> ran{0};
    ran = 0;
    auto body = [](LPVOID) -> DWORD {
        ran = 1;
        return 42;
    };
    DWORD id = 0;
    HANDLE t = CreateThread(nullptr, 0, body, nullptr, CREATE_SUSPENDED, &id);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(GetThreadId(t), id);
    EXPECT_EQ(WaitForSingleObject(t, kShort), WAIT_TIMEOUT);
    EXPECT_EQ(ran.load(), 0);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(t, &code));
    // A thread that has not finished, suspended or not, reports STILL_ACTIVE as its exit code.
    EXPECT_EQ(code, STILL_ACTIVE);
    // ResumeThread returns the suspend count from before the call: 1 here, which drops to 0 and
    // lets the body start. On the finished thread below it returns 0.
    EXPECT_EQ(ResumeThread(t), 1u);
    ASSERT_EQ(WaitForSingleObject(t, kLongWait), WAIT_OBJECT_0);
    EXPECT_EQ(ran.load(), 1);
    ASSERT_TRUE(GetExitCodeThread(t, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_EQ(ResumeThread(t), 0u);
    EXPECT_TRUE(CloseHandle(t));
}

// ExitThread must end the thread with code 7 and still run the destructors of its stack objects.
// The return 1 after it is there to give a different code if ExitThread came back.
TEST(ThreadTest, ExitThreadSetsCodeAndUnwinds) {
    static std::atomic<bool> destroyed{false};
    destroyed = false;
    auto body = [](LPVOID) -> DWORD {
        struct Probe {
            ~Probe() { destroyed = true; }
        } probe;
        ExitThread(7);
        return 1;
    };
    HANDLE t = CreateThread(nullptr, 0, body, nullptr, 0, nullptr);
    ASSERT_EQ(WaitForSingleObject(t, kLongWait), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(t, &code);
    EXPECT_EQ(code, 7u);
    EXPECT_TRUE(destroyed.load());
    CloseHandle(t);
}

TEST(ThreadTest, ClosingTheHandleDoesNotStopTheThread) {
    HANDLE go = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HandleCloser c1{go}, c2{done};
    // Lives on the test's stack, so the thread may use it only until the test returns. The body
    // reads it for the last time before it signals done, and the test waits for that signal.
    struct Pair {
        HANDLE go, done;
    } pair{go, done};
    auto body = [](LPVOID p) -> DWORD {
        auto* pr = static_cast<Pair*>(p);
        if (WaitForSingleObject(pr->go, kLongWait) != WAIT_OBJECT_0) return 1;
        SetEvent(pr->done);
        return 0;
    };
    HANDLE t = CreateThread(nullptr, 0, body, &pair, 0, nullptr);
    // The thread cannot have finished yet, because go is set only after this close. The done event
    // then proves that it kept running without an open handle.
    ASSERT_TRUE(CloseHandle(t));
    SetEvent(go);
    EXPECT_EQ(WaitForSingleObject(done, kLongWait), WAIT_OBJECT_0);
}

TEST(ThreadTest, WaitAllOnSeveralThreads) {
    std::vector<HANDLE> threads;
    for (uintptr_t i = 0; i < 8; ++i)
        threads.push_back(
            CreateThread(nullptr, 0, return_parameter, reinterpret_cast<LPVOID>(i), 0, nullptr));
    // Waits for all eight threads at once, so the exit codes read below are final. Thread i
    // returns i, giving 0 to 7 in the order of the vector.
    ASSERT_EQ(
        WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, kLongWait),
        WAIT_OBJECT_0);
    for (size_t i = 0; i < threads.size(); ++i) {
        // Starts at a value that no thread returns, so a call that fails to fill it in is noticed.
        DWORD code = 99;
        GetExitCodeThread(threads[i], &code);
        EXPECT_EQ(code, i);
        CloseHandle(threads[i]);
    }
}

// A suspended wrapper already has a thread with its own id, but the body waits for resume. Calling
// join before resume would not show that resume is what releases it.
TEST(ThreadTest, WrapperHoldsBodyAtGateUntilResumed) {
    std::atomic<bool> ran{false};
    tarvex::Thread t([&] { ran = true; }, tarvex::Thread::Start::Suspended);
    EXPECT_TRUE(t.joinable());
    EXPECT_NE(t.id(), 0u);
    EXPECT_NE(t.id(), GetCurrentThreadId());
    EXPECT_FALSE(ran.load());
    t.resume();
    t.join();
    EXPECT_TRUE(ran.load());
    EXPECT_FALSE(t.joinable());
}

TEST(ThreadTest, WrapperDestructorJoinsAndDetachRuns) {
    std::atomic<int> count{0};
    {
        // Never resumed explicitly: leaving the scope must release the body and join it, so count
        // is already 1 on the next line.
        tarvex::Thread t([&] { ++count; }, tarvex::Thread::Start::Suspended);
    }
    EXPECT_EQ(count.load(), 1);
    HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HandleCloser c{done};
    // Captures the handle by value, since a detached thread is no longer tied to this scope by a
    // join. The event is then the only sign that the body ran.
    tarvex::Thread d([done] { SetEvent(done); });
    d.detach();
    EXPECT_FALSE(d.joinable());
    EXPECT_EQ(WaitForSingleObject(done, kLongWait), WAIT_OBJECT_0);
}

// Follows the recursion depth: three entries bring it to 3, two leaves bring it down to 1, and
// another thread is still shut out. Only the third leave frees the section.
TEST(CriticalSectionTest, RecursiveEntryAndTryEnterFromAnotherThread) {
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    EXPECT_TRUE(TryEnterCriticalSection(&cs));  // recursion
    EnterCriticalSection(&cs);

    // Tries from a new thread, because the owner's own attempt would succeed as recursion. A
    // successful try is undone on that same thread, so the section is free again when it is
    // deleted.
    auto other_try = [&] {
        std::atomic<int> got{-1};
        tarvex::Thread t([&] {
            BOOL ok = TryEnterCriticalSection(&cs);
            got = ok;
            if (ok) LeaveCriticalSection(&cs);
        });
        t.join();
        return got.load();
    };
    EXPECT_EQ(other_try(), FALSE);
    LeaveCriticalSection(&cs);
    LeaveCriticalSection(&cs);
    EXPECT_EQ(other_try(), FALSE);  // still held once
    LeaveCriticalSection(&cs);
    EXPECT_EQ(other_try(), TRUE);
    DeleteCriticalSection(&cs);
}

TEST(CriticalSectionTest, LeaveByNonOwnerIsRefused) {
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    // The leave from a thread that does not own the section must change nothing. The probe thread
    // then still finds it held, and the owner's single leave below balances its single enter.
    tarvex::Thread t([&] { LeaveCriticalSection(&cs); });
    t.join();
    std::atomic<int> got{-1};
    tarvex::Thread probe([&] { got = TryEnterCriticalSection(&cs); });
    probe.join();
    EXPECT_EQ(got.load(), FALSE);
    LeaveCriticalSection(&cs);
    DeleteCriticalSection(&cs);
}

TEST(CriticalSectionTest, ProtectsCounterAcrossThreads) {
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    // A plain long, so its total depends entirely on the critical section; atomic_counter is
    // raised outside the section and tests InterlockedIncrement separately. Both should reach 4 *
    // 5000 = 20000.
    long counter = 0;
    volatile LONG atomic_counter = 0;
    {
        // The inner scope ends by destroying the vector, which joins the threads, so both totals
        // are read after the last increment.
        std::vector<tarvex::Thread> threads;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([&] {
                for (int k = 0; k < 5000; ++k) {
                    EnterCriticalSection(&cs);
                    ++counter;
                    LeaveCriticalSection(&cs);
                    InterlockedIncrement(&atomic_counter);
                }
            });
    }
    EXPECT_EQ(counter, 20000);
    EXPECT_EQ(atomic_counter, 20000);
    DeleteCriticalSection(&cs);
}

// Increment and decrement return the new value, while the exchange family returns the old one.
// Here v goes 5, 6, 5, 10, 13; the compare with 99 leaves 13, and the compare with 13 stores 20.
TEST(InterlockedTest, ReturnValuesFollowTheirContracts) {
    volatile LONG v = 5;
    EXPECT_EQ(InterlockedIncrement(&v), 6);
    EXPECT_EQ(InterlockedDecrement(&v), 5);
    EXPECT_EQ(InterlockedExchange(&v, 10), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&v, 3), 10);
    EXPECT_EQ(v, 13);
    EXPECT_EQ(InterlockedCompareExchange(&v, 20, 99), 13);  // no match: unchanged
    EXPECT_EQ(v, 13);
    EXPECT_EQ(InterlockedCompareExchange(&v, 20, 13), 13);
    EXPECT_EQ(v, 20);
    int x = 0, y = 0;
    PVOID volatile p = &x;
    EXPECT_EQ(InterlockedCompareExchangePointer(&p, &y, &x), &x);
    EXPECT_EQ(p, &y);
    EXPECT_EQ(InterlockedExchangePointer(&p, nullptr), &y);
}

// Changes the locale and last error on the test thread, then checks that a new thread starts with
// the defaults, 1033 and ERROR_SUCCESS, instead of inheriting them.
TEST(ThreadStateTest, LocaleAndLastErrorArePerThread) {
    EXPECT_EQ(GetThreadLocale(), 1033u);
    ASSERT_TRUE(SetThreadLocale(2052));
    SetLastError(ERROR_ACCESS_DENIED);
    LCID other_locale = 0;
    DWORD other_error = 1;
    tarvex::Thread t([&] {
        other_locale = GetThreadLocale();
        other_error = GetLastError();
    });
    // The locals written by the thread are not atomic; join is what orders those writes before the
    // reads below.
    t.join();
    EXPECT_EQ(other_locale, 1033u);
    EXPECT_EQ(other_error, ERROR_SUCCESS);
    EXPECT_EQ(GetThreadLocale(), 2052u);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(SetThreadLocale(0));
    // Puts the default back, because later tests may run on this same thread.
    EXPECT_TRUE(SetThreadLocale(1033));
}

}  // namespace

namespace {

// A message queue stand-in for the message waits: the kinds of input it holds, and whether a
// wait has it marked.
struct FakeQueue {
    // Static, so that plain function pointers can reach it, and atomic, because helper threads
    // change it while the test thread is waiting.
    static std::atomic<DWORD> kinds;
    // Counts the waits in progress: Begin raises it and End lowers it, so 0 after a wait means
    // that the two calls were balanced.
    static std::atomic<int> marked;
    static DWORD Pending() { return kinds.load(); }
    static void Begin() { ++marked; }
    static void End() { --marked; }
};
std::atomic<DWORD> FakeQueue::kinds{0};
std::atomic<int> FakeQueue::marked{0};

class MessageWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeQueue::kinds = 0;
        tarvex::set_message_wait_source(&source_);
    }
    // Disconnects the source before the fixture, which holds source_, is destroyed.
    void TearDown() override { tarvex::set_message_wait_source(nullptr); }
    tarvex::MessageWaitSource source_{&FakeQueue::Pending, &FakeQueue::Begin, &FakeQueue::End};
};

// Two objects take results 0 and 1, so input is reported as WAIT_OBJECT_0 + 2. Objects come before
// input, and input counts only if its kind is in the mask: QS_PAINT against QS_POSTMESSAGE times
// out.
TEST_F(MessageWaitTest, ResultByWhatIsSignalledAndWhatWaitsInTheQueue) {
    struct Case {
        const char* name;
        bool a_set, b_set;
        BOOL wait_all;
        DWORD queued, mask;
        DWORD expected;
    };
    const Case cases[] = {
        {"nothing", false, false, FALSE, 0, QS_ALLINPUT, WAIT_TIMEOUT},
        {"second object", false, true, FALSE, 0, QS_ALLINPUT, WAIT_OBJECT_0 + 1},
        {"object wins over input", true, false, FALSE, QS_POSTMESSAGE, QS_ALLINPUT, WAIT_OBJECT_0},
        {"posted message", false, false, FALSE, QS_POSTMESSAGE, QS_ALLINPUT, WAIT_OBJECT_0 + 2},
        {"input outside the mask", false, false, FALSE, QS_PAINT, QS_POSTMESSAGE, WAIT_TIMEOUT},
        {"one of all, input", false, true, TRUE, QS_KEY, QS_INPUT, WAIT_OBJECT_0 + 2},
        {"all signalled", true, true, TRUE, QS_KEY, QS_INPUT, WAIT_OBJECT_0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HANDLE a = CreateEvent(nullptr, FALSE, c.a_set, nullptr);
        HANDLE b = CreateEvent(nullptr, FALSE, c.b_set, nullptr);
        HandleCloser ca{a}, cb{b};
        HANDLE both[] = {a, b};
        FakeQueue::kinds = c.queued;
        EXPECT_EQ(MsgWaitForMultipleObjects(2, both, c.wait_all, kShort, c.mask), c.expected);
        EXPECT_EQ(FakeQueue::marked.load(), 0) << "every wait ends its mark";
        if (c.expected == WAIT_OBJECT_0 + 1) {
            EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_TIMEOUT) << "the wait claimed b";
        }
        // In this case only b was set, so input ended the wait before all objects were ready. b
        // must still be signalled, because a wait for all takes either every object or none.
        if (c.wait_all && c.expected == WAIT_OBJECT_0 + 2) {
            EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_OBJECT_0) << "a wait for all claims none";
        }
    }
}

TEST_F(MessageWaitTest, WakesForInputAnnouncedByAnotherThread) {
    HANDLE never = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HandleCloser c{never};
    std::atomic<bool> waiting{false};
    // Holds back until the main thread has marked the queue, so the input arrives during the wait
    // and not before it.
    tarvex::Thread poster([&] {
        while (FakeQueue::marked.load() == 0) Sleep(1);
        waiting = true;
        FakeQueue::kinds = QS_SENDMESSAGE;
        // Announced after kinds is set, so that a woken wait finds the input when it looks. With
        // no timeout and an event that is not signalled, this is what ends the wait.
        tarvex::message_input_arrived();
    });
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &never, FALSE, INFINITE, QS_ALLINPUT),
              WAIT_OBJECT_0 + 1);
    EXPECT_TRUE(waiting.load());
    poster.join();
}

TEST_F(MessageWaitTest, WakesWhenAnObjectIsSignalledWhileInputIsElsewhere) {
    HANDLE go = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    HandleCloser c{go};
    // Input is pending throughout but outside the mask, so it must neither end the wait nor keep
    // the event from ending it.
    FakeQueue::kinds = QS_PAINT;  // not asked for
    tarvex::Thread signaller([&] {
        while (FakeQueue::marked.load() == 0) Sleep(1);
        SetEvent(go);
    });
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &go, FALSE, kLongWait, QS_POSTMESSAGE), WAIT_OBJECT_0);
    signaller.join();
    EXPECT_EQ(WaitForSingleObject(go, 0), WAIT_TIMEOUT) << "the wait claimed the auto-reset event";
}

TEST_F(MessageWaitTest, InputAloneAndBadHandles) {
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, kShort, QS_ALLINPUT), WAIT_TIMEOUT);
    FakeQueue::kinds = QS_TIMER;
    // With no objects, the input result is WAIT_OBJECT_0 + 0, so plain WAIT_OBJECT_0 means input
    // here. The timer input is already queued, so the infinite wait returns.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    HANDLE stale = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    CloseHandle(stale);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &stale, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    HANDLE e = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    HandleCloser c{e};
    std::vector<HANDLE> too_many(MAXIMUM_WAIT_OBJECTS, e);
    EXPECT_EQ(
        MsgWaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS, too_many.data(), FALSE, 0, QS_ALLINPUT),
        WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// With no source connected, a message wait depends on its handles alone: it times out until the
// event is set.
TEST(MessageWaitWithoutWindowSystemTest, NoInputEverWaits) {
    tarvex::set_message_wait_source(nullptr);
    HANDLE e = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HandleCloser c{e};
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &e, FALSE, kShort, QS_ALLINPUT), WAIT_TIMEOUT);
    SetEvent(e);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &e, FALSE, kShort, QS_ALLINPUT), WAIT_OBJECT_0);
}

}  // namespace
