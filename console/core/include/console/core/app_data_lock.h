// The console's one application-wide data lock: a process-wide re-entrant lock around longer
// server work on the document's objects (saving, adding monitors, reading net-config keys) and
// around every reader or writer of the document's shared collections. Pairs must be taken and
// left on the same thread.
#pragma once

#include <mutex>

// The lock itself (the data code takes it through its host).
std::recursive_mutex& AppDataMutex();

// Enters the lock and returns its argument unchanged, so that it can wrap an expression.
template <typename T>
T LockAppData(T value);
// Enters the lock.
void LockAppData();
// Leaves the lock once.
void UnlockAppData();

// Holds the application-wide data lock for a scope.
class CAppDataLock {
public:
    CAppDataLock() { LockAppData(); }
    ~CAppDataLock() { UnlockAppData(); }
    CAppDataLock(const CAppDataLock&) = delete;
    CAppDataLock& operator=(const CAppDataLock&) = delete;
};

template <typename T>
T LockAppData(T value) {
    LockAppData();
    return value;
}
