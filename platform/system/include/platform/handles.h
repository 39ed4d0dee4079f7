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

// Kinds of queued input a message wait can wake for (the high word of GetQueueStatus).
constexpr DWORD QS_KEY = 0x0001;
constexpr DWORD QS_MOUSEMOVE = 0x0002;
constexpr DWORD QS_MOUSEBUTTON = 0x0004;
constexpr DWORD QS_POSTMESSAGE = 0x0008;
constexpr DWORD QS_TIMER = 0x0010;
constexpr DWORD QS_PAINT = 0x0020;
constexpr DWORD QS_SENDMESSAGE = 0x0040;
constexpr DWORD QS_HOTKEY = 0x0080;
constexpr DWORD QS_ALLPOSTMESSAGE = 0x0100;
constexpr DWORD QS_RAWINPUT = 0x0400;
constexpr DWORD QS_MOUSE = QS_MOUSEMOVE | QS_MOUSEBUTTON;
constexpr DWORD QS_INPUT = QS_MOUSE | QS_KEY | QS_RAWINPUT;
constexpr DWORD QS_ALLEVENTS = QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY;
constexpr DWORD QS_ALLINPUT = QS_ALLEVENTS | QS_SENDMESSAGE;

// As WaitForMultipleObjects, and also ends with WAIT_OBJECT_0 + count when the calling thread's
// message queue holds input of one of the wake_mask kinds (QS_*): what is waiting, not only what
// arrived during the wait, so a caller that peeks until the queue is empty between two waits
// never sleeps on a message it left. A signalled object wins over queued input. count may be 0
// (a wait for input alone). Nothing is taken from the queue and no message is dispatched. In a
// process without a window system (see tarvex::MessageWaitSource) no input ever waits.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all,
                                DWORD milliseconds, DWORD wake_mask);

namespace tarvex {

// The window system's side of MsgWaitForMultipleObjects, set once by the module that owns the
// message queues. Every function is called on the waiting thread, never under a lock of the
// handle table, so each may take the window system's own lock.
struct MessageWaitSource {
    // The QS_* kinds of input now waiting in the calling thread's queue (timers due, windows
    // to paint and WM_QUIT included: WM_QUIT as QS_POSTMESSAGE).
    DWORD (*pending)() = nullptr;
    // Around one wait: while marked, everything queued for the thread calls
    // message_input_arrived().
    void (*begin_wait)() = nullptr;
    void (*end_wait)() = nullptr;
};

// Null removes the source. The source must stay valid while waits can run.
void set_message_wait_source(const MessageWaitSource* source);

// Wakes the message waits of every thread to look at their queues again. Safe under any lock
// that a source's functions do not hold the other way round (the waits check the queue with no
// lock of their own held).
void message_input_arrived();

}  // namespace tarvex
