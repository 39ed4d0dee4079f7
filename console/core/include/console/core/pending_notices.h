// The HqU notices about task servers that the monitor tree keeps pending and the status bar shows
// one after the other: a process-wide list of PendingNotice records under one lock, and the
// display position into it.
//
// Ownership: the list owns its notices from the moment AddPendingNotice takes them; removal
// frees them. The lock is re-entrant: the monitor tree holds it while it handles a notice and
// calls AddPendingNotice inside.
#pragma once

#include <cstddef>
#include <list>
#include <mutex>

#include "platform/cstring.h"

struct PendingNotice {
    CString m_strLabel;   // the HqU notice text
    CString m_strServer;  // the task server it is about, or a text beginning with ":NOFIND"
    CString m_strShown;   // what the status bar shows
    CString m_strExtra;   // kept with the notice
};

// A task-server text of this prefix marks a notice about a server the HqU no longer knows.
constexpr const char* kNoFindPrefix = ":NOFIND";

// Makes the list, its lock and the display position (idempotent; the program's start calls it).
void InitPendingNotices();
// The lock the list is changed under.
std::recursive_mutex& GetPendingNoticeLock();
// The list itself; read it under the lock.
std::list<PendingNotice*>& GetPendingNotices();
// The index of the notice the status bar shows (0 at start).
std::size_t& GetPendingNoticePosition();

// The caller holds the lock. Appends the notice and answers true, unless a pending notice has the
// same server text and label: then the new notice is freed and the answer is false.
bool AddPendingNotice(PendingNotice* notice);
// Under the lock. Without a notice every pending notice is freed. With one, a pending notice
// stays only when its server text differs from the notice's and begins with ":NOFIND"; every
// other one is removed and freed. The given notice stays the caller's (taken out of the list
// when it is in it, never freed here).
void RemovePendingNotices(const PendingNotice* notice);
// The element at `index`, or null at or past the end.
PendingNotice* GetListItemAt(const std::list<PendingNotice*>& list, std::size_t index);
