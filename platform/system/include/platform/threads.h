// Threads and per-thread state (thread locale; the last error is in platform/last_error.h) with
// the behaviour of the original system calls. Critical sections, events and interlocked
// operations are in platform/sync.h, which this header includes for its callers.
#pragma once

#include <pthread.h>

#include <functional>
#include <memory>

#include "platform/handles.h"
#include "platform/last_error.h"
#include "platform/sync.h"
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
