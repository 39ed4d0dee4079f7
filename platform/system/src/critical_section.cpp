/*
 * Gives critical sections and events a common Lock/Unlock interface, and adds a scoped holder that
 * releases in its destructor what it acquired.
 */
#include "platform/critical_section.h"

CSyncObject::~CSyncObject() = default;

CCriticalSection::CCriticalSection() { InitializeCriticalSection(&m_sect); }
CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&m_sect); }

BOOL CCriticalSection::Lock() {
    EnterCriticalSection(&m_sect);
    return TRUE;
}

// The timeout is not used; the call waits until the section is free.
BOOL CCriticalSection::Lock(DWORD) { return Lock(); }

BOOL CCriticalSection::Unlock() {
    LeaveCriticalSection(&m_sect);
    return TRUE;
}

CEvent::CEvent(BOOL initially_owned, BOOL manual_reset, LPCSTR name,
               LPSECURITY_ATTRIBUTES attributes) {
    m_hObject = CreateEventA(attributes, manual_reset, initially_owned, name);
}

CEvent::~CEvent() {
    if (m_hObject) CloseHandle(m_hObject);
}

BOOL CEvent::SetEvent() { return ::SetEvent(m_hObject); }
BOOL CEvent::ResetEvent() { return ::ResetEvent(m_hObject); }
BOOL CEvent::Lock(DWORD timeout) {
    // A timeout and a failed wait both come back as FALSE.
    return WaitForSingleObject(m_hObject, timeout) == WAIT_OBJECT_0;
}
BOOL CEvent::Unlock() { return TRUE; }

CSingleLock::CSingleLock(CSyncObject* object, BOOL initial_lock) : m_pObject(object) {
    if (initial_lock) Lock();
}

CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock(DWORD timeout) {
    // Locking again while held does not enter the object a second time, so a single Unlock
    // balances it.
    if (m_pObject == nullptr || m_bAcquired) return m_bAcquired;
    m_bAcquired = m_pObject->Lock(timeout);
    return m_bAcquired;
}

BOOL CSingleLock::Unlock() {
    if (m_pObject == nullptr || !m_bAcquired) return TRUE;
    // If the object refuses to unlock, the holder still counts as acquired.
    m_bAcquired = !m_pObject->Unlock();
    return !m_bAcquired;
}
