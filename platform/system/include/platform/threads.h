// Threads, critical sections, events, interlocked operations and per-thread state (thread
// locale, last error) with the behaviour of the original system calls.
#pragma once

#include <pthread.h>

#include <functional>
#include <memory>

#include "platform/handles.h"
#include "platform/last_error.h"
#include "platform/win_types.h"

// ---- Threads ---------------------------------------------------------------------------------

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID);
using PTHREAD_START_ROUTINE = LPTHREAD_START_ROUTINE;

constexpr DWORD CREATE_SUSPENDED = 0x00000004u;
constexpr DWORD STACK_SIZE_PARAM_IS_A_RESERVATION = 0x00010000u;

// Starts a thread running start(parameter). With CREATE_SUSPENDED it is created but held at its
// start gate until ResumeThread. The returned handle is signalled when the thread has ended;
// the thread runs on whether or not its handle is closed (it is detached: its end is observed
// only through the handle). NULL with the last error set when no thread could be made.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stack_size,
                    LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD creation_flags,
                    LPDWORD thread_id);

// Lowers the suspend count of a thread made with CREATE_SUSPENDED and lets it run when the
// count reaches zero. Returns the previous count (0 for a running thread), or 0xFFFFFFFF for a
// handle that is not a thread.
DWORD ResumeThread(HANDLE thread);

// Ends the calling thread with the given exit code (destructors of its frames run). Only for
// threads started by CreateThread; elsewhere it is refused and returns.
void ExitThread(DWORD exit_code);

// STILL_ACTIVE while the thread runs, then its exit code.
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exit_code);

// The kernel id of the calling thread (unique among live threads of the system).
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
// The id of the thread behind a CreateThread handle; 0 with the last error set otherwise.
DWORD GetThreadId(HANDLE thread);

void Sleep(DWORD milliseconds);

// ---- Thread locale ---------------------------------------------------------------------------

constexpr LCID LOCALE_ENGLISH_US = 1033;
constexpr LCID LOCALE_CHINESE_PRC = 2052;

// Each thread starts with the process default locale (1033 unless changed with
// tarvex::set_default_thread_locale) and may switch its own.
LCID GetThreadLocale();
BOOL SetThreadLocale(LCID locale);

namespace tarvex {
// The locale threads start with from now on; existing threads keep theirs.
void set_default_thread_locale(LCID locale);
LCID default_thread_locale();
}  // namespace tarvex

// ---- Critical sections -----------------------------------------------------------------------

// A recursive lock: the owning thread may enter it again and must leave it as often.
struct CRITICAL_SECTION {
    pthread_mutex_t mutex;
    volatile LONG recursion;
    volatile DWORD owner;
    volatile LONG initialized;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD spin_count);
void DeleteCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
// TRUE when the lock was taken (or already held by this thread) without waiting.
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);

// ---- Events ----------------------------------------------------------------------------------

// A manual-reset event stays signalled until ResetEvent and releases every waiter; an
// auto-reset event releases one waiter and resets itself. Events with the same non-empty name
// are one object within the process; opening an existing one sets ERROR_ALREADY_EXISTS.
HANDLE CreateEventA(LPSECURITY_ATTRIBUTES attributes, BOOL manual_reset, BOOL initial_state,
                    LPCSTR name);
inline HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manual_reset, BOOL initial_state,
                          LPCSTR name) {
    return CreateEventA(attributes, manual_reset, initial_state, name);
}
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// ---- Interlocked operations (sequentially consistent, on naturally aligned values) -----------

inline LONG InterlockedIncrement(volatile LONG* target) {
    return __atomic_add_fetch(target, 1, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedDecrement(volatile LONG* target) {
    return __atomic_sub_fetch(target, 1, __ATOMIC_SEQ_CST);
}
// Returns the previous value.
inline LONG InterlockedExchange(volatile LONG* target, LONG value) {
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
// Returns the previous value.
inline LONG InterlockedExchangeAdd(volatile LONG* target, LONG value) {
    return __atomic_fetch_add(target, value, __ATOMIC_SEQ_CST);
}
// Stores exchange when *target equals comparand; returns the previous value either way.
inline LONG InterlockedCompareExchange(volatile LONG* target, LONG exchange, LONG comparand) {
    __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST,
                                __ATOMIC_SEQ_CST);
    return comparand;
}
inline PVOID InterlockedExchangePointer(PVOID volatile* target, PVOID value) {
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
inline PVOID InterlockedCompareExchangePointer(PVOID volatile* target, PVOID exchange,
                                               PVOID comparand) {
    __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST,
                                __ATOMIC_SEQ_CST);
    return comparand;
}

// ---- Modern wrapper --------------------------------------------------------------------------

namespace tarvex {

// An owned thread with an explicit start gate, join and detach. A thread made Suspended runs
// nothing until resume(). The destructor of a joinable thread opens the gate and joins, so a
// Thread never outlives its owner by accident; detach() is the explicit way to let it.
class Thread {
public:
    enum class Start { Now, Suspended };

    Thread() noexcept;
    explicit Thread(std::function<void()> body, Start start = Start::Now);
    Thread(Thread&& other) noexcept;
    Thread& operator=(Thread&& other) noexcept;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    ~Thread();

    // Opens the start gate; no effect on a thread that already runs.
    void resume();
    bool joinable() const noexcept;
    // Opens the gate if still closed and waits for the body to return.
    void join();
    // Opens the gate if still closed and lets the thread run on its own.
    void detach();
    // The kernel id of the thread (known as soon as the constructor returns); 0 when empty.
    DWORD id() const noexcept;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace tarvex
