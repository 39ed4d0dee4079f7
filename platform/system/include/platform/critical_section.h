// The framework's synchronisation objects over the system ones: CCriticalSection (recursive),
// CEvent, and CSingleLock, which holds one of them for a scope.
#pragma once

#include "platform/threads.h"

class CSyncObject {
public:
    CSyncObject() = default;
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;
    virtual ~CSyncObject();

    // TRUE when the object was acquired within the time-out (milliseconds).
    virtual BOOL Lock(DWORD timeout = INFINITE) = 0;
    virtual BOOL Unlock() = 0;

    // The kernel handle behind the object (NULL for a critical section).
    HANDLE m_hObject = nullptr;
};

class CCriticalSection : public CSyncObject {
public:
    CCriticalSection();
    ~CCriticalSection() override;

    BOOL Lock();
    // A critical section has no time-out: this waits as long as it takes, like Lock().
    BOOL Lock(DWORD timeout) override;
    BOOL Unlock() override;

    operator CRITICAL_SECTION*() { return &m_sect; }

    CRITICAL_SECTION m_sect;
};

class CEvent : public CSyncObject {
public:
    // `initially_owned` TRUE starts the event signalled.
    explicit CEvent(BOOL initially_owned = FALSE, BOOL manual_reset = FALSE, LPCSTR name = nullptr,
                    LPSECURITY_ATTRIBUTES attributes = nullptr);
    ~CEvent() override;

    BOOL SetEvent();
    BOOL ResetEvent();
    // Waits for the event (an auto-reset event is reset by the wait that it ends).
    BOOL Lock(DWORD timeout = INFINITE) override;
    BOOL Unlock() override;
};

class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* object, BOOL initial_lock = FALSE);
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;
    ~CSingleLock();

    BOOL Lock(DWORD timeout = INFINITE);
    BOOL Unlock();
    BOOL IsLocked() const { return m_bAcquired; }

private:
    CSyncObject* m_pObject;
    BOOL m_bAcquired = FALSE;
};
