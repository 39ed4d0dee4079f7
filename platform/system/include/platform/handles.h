// Kernel object handles: one handle table per process for threads, events, processes and pipe
// ends. A HANDLE is an opaque number, never a pointer: a stale or foreign handle is refused
// with ERROR_INVALID_HANDLE instead of being dereferenced. Several handles may name the same
// object (a process handle and its primary-thread handle); the object lives until its last
// handle is closed and, for threads and processes, until it has ended.
#pragma once

#include "platform/last_error.h"
#include "platform/win_types.h"

#ifndef WINAPI
#define WINAPI
#endif
#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef APIENTRY
#define APIENTRY
#endif

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
using PSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000u;
constexpr DWORD WAIT_ABANDONED = 0x00000080u;
constexpr DWORD WAIT_TIMEOUT = 0x00000102u;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;
// Exit code of a thread or process that is still running.
constexpr DWORD STILL_ACTIVE = 259;

// Closes one handle. FALSE with ERROR_INVALID_HANDLE for a handle that is not open.
BOOL CloseHandle(HANDLE handle);

// Waits until the object is signalled or the time-out (milliseconds, INFINITE for none)
// passes. Threads and processes are signalled once they have ended; an auto-reset event is
// reset by the wait that it satisfies. WAIT_OBJECT_0, WAIT_TIMEOUT, or WAIT_FAILED (with the
// last error set) for a handle that cannot be waited on.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// Waits for one (wait_all FALSE: the result is WAIT_OBJECT_0 + the lowest signalled index) or
// all of the objects (claimed together, so auto-reset events are only reset when every object
// is signalled). At most MAXIMUM_WAIT_OBJECTS handles.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD milliseconds);
