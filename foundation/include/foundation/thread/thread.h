// Base class of an object that owns one thread and runs its own Run on it. The thread is made
// suspended by the constructor and runs once Start is called:
//   OnStart (caller's thread) -> Run -> OnException (only when Run threw) -> OnExit.
// The owner stops the work (its own flag or event) and waits for the thread before it destroys
// the object; the destructor waits for a started thread to end, and ends a never-started one
// without running anything.
#pragma once

#include <atomic>

#include "platform/handles.h"
#include "platform/win_types.h"

namespace vorn {

class Thread {
public:
    Thread();
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // False when the thread could not be made (OnStart is then not called) or has been started
    // already; otherwise OnStart, then the thread runs. True unless resuming failed.
    virtual bool Start();

    // Waits up to milliseconds (INFINITE for no bound) for the thread to end; true when it has
    // ended. A thread that has no handle counts as ended.
    bool Wait(DWORD milliseconds);
    // STILL_ACTIVE while the thread runs, then its exit code (1); 0 when there is no thread.
    DWORD GetExitCode() const;
    HANDLE GetHandle() const { return m_handle; }
    DWORD GetThreadId() const { return m_threadId; }

protected:
    // For derived classes that need a thread of a given stack size (bytes; 0 for the default).
    explicit Thread(SIZE_T stackSize);

    virtual void OnStart() {}
    virtual void Run() = 0;
    virtual void OnExit() {}
    virtual void OnException() {}

private:
    static DWORD ThreadEntry(LPVOID self);
    void Create(SIZE_T stackSize);

    HANDLE m_handle = nullptr;
    DWORD m_threadId = 0;
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_cancelled{false};  // set when the object dies before Start
};

}  // namespace vorn
