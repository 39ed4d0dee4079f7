// The process's pool of 50 command-channel handles, used as a stack: the handle given back last
// is handed out first, so a burst of commands to one server reuses one connection. A take waits
// up to five times one second (the host's sleep) for a free handle.
#pragma once

#include <string>

class CWebHandle;

void InitWebHandlePool();
int CreateWebHandles();
CWebHandle* TakeWebHandle();
void PushFreeWebHandle(CWebHandle* handle);
// Takes a handle and points it at the address and port; false (and null) when none is free.
bool AcquireWebHandle(const std::string& server, int port, CWebHandle*& handle);
void ReturnWebHandle(CWebHandle* handle);
void FreeWebHandlePool();
// Handles in the free list (tests).
int CountFreeWebHandles();

// Holds a taken handle and gives it back when the scope ends, also by an exception.
class CWebHandleGuard {
public:
    CWebHandleGuard(const std::string& server, int port) { AcquireWebHandle(server, port, m_p); }
    ~CWebHandleGuard() { ReturnWebHandle(m_p); }
    CWebHandleGuard(const CWebHandleGuard&) = delete;
    CWebHandleGuard& operator=(const CWebHandleGuard&) = delete;
    CWebHandle* get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    CWebHandle* m_p = nullptr;
};
