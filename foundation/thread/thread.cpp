#include "foundation/thread/thread.h"

#include "platform/threads.h"

namespace vorn {

Thread::Thread() { Create(0); }

Thread::Thread(SIZE_T stackSize) { Create(stackSize); }

void Thread::Create(SIZE_T stackSize) {
    m_handle = ::CreateThread(nullptr, stackSize, &Thread::ThreadEntry, this, CREATE_SUSPENDED,
                              &m_threadId);
    if (m_handle == nullptr) m_threadId = 0;
}

Thread::~Thread() {
    if (m_handle == nullptr) return;
    if (!m_started.exchange(true)) {
        // Never started: let the held thread return without touching this object any further.
        m_cancelled = true;
        ::ResumeThread(m_handle);
    }
    // The owner has stopped the work; wait for the thread to leave (not when the object is
    // being destroyed by its own thread).
    if (::GetCurrentThreadId() != m_threadId) ::WaitForSingleObject(m_handle, INFINITE);
    ::CloseHandle(m_handle);
}

bool Thread::Start() {
    if (m_handle == nullptr || m_started.exchange(true)) return false;
    OnStart();
    return ::ResumeThread(m_handle) != 0xFFFFFFFFu;
}

bool Thread::Wait(DWORD milliseconds) {
    if (m_handle == nullptr) return true;
    return ::WaitForSingleObject(m_handle, milliseconds) == WAIT_OBJECT_0;
}

DWORD Thread::GetExitCode() const {
    DWORD code = 0;
    if (m_handle == nullptr || !::GetExitCodeThread(m_handle, &code)) return 0;
    return code;
}

DWORD Thread::ThreadEntry(LPVOID param) {
    auto* self = static_cast<Thread*>(param);
    if (self->m_cancelled) return 0;
    try {
        self->Run();
    } catch (...) {
        try {
            self->OnException();
        } catch (...) {
            // An exception from the hook itself must not end the process.
        }
    }
    try {
        self->OnExit();
    } catch (...) {
    }
    return 1;
}

}  // namespace vorn
