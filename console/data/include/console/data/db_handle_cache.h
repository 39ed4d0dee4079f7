// Open handles of the record database "zqdb", one per server, for pages that read records from
// several servers. Each page that reads records owns one cache for its life; the console keeps
// one more for the whole program.
//
// Locks: the cache's lock guards the two maps and every open (an open with its retries can take
// about 30 s); one lock per cached server serialises the use of that server's handle, and its
// user holds it only around its own reads. The cells and locks live as long as the cache, so the
// pointers Find gives stay valid.
//
// A server whose open failed is cached with the handle -1 (reads through it fail with 109) and
// is not tried again until the back-off has passed (SetDBHandleRetryBackoff, 60 s by default,
// on the host's tick count): Find then answers 0 once more, and the next Open tries again, so a
// server that was restarted comes back without the page being closed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/critical_section.h"
#include "platform/cstring.h"

class CDBHandleCache {
public:
    CDBHandleCache();
    // Closes every cached handle.
    ~CDBHandleCache();
    CDBHandleCache(const CDBHandleCache&) = delete;
    CDBHandleCache& operator=(const CDBHandleCache&) = delete;

    // 1 with the server's handle cell and lock when the server is cached (a failed open whose
    // back-off has not passed included: its cell holds -1); 0 otherwise.
    int Find(const std::string& server, void**& cell, CCriticalSection*& lock);
    // Opens "zqdb" on the server unless it is cached, retrying a refused open: a pause of 2 s
    // while less than 2001 ms have passed since the first try, at most four tries and no new
    // try after 30 s. An empty name does nothing.
    void Open(const std::string& server);

    int m_nReady = 1;
    CCriticalSection m_lock;
    CString m_strSpare;

private:
    struct Entry {
        void* handle = reinterpret_cast<void*>(-1);
        std::int64_t failedAt = 0;  // tick of the failed open; meaningful while handle is -1
        CCriticalSection lock;
    };
    bool RetryDue(const Entry& entry) const;
    void* OpenWithRetries(const std::string& server);

    std::map<std::string, std::unique_ptr<Entry>> m_entries;
};

// Seconds a failed open stays cached before the next Open tries again (default 60).
void SetDBHandleRetryBackoff(int seconds);
int GetDBHandleRetryBackoff();

// The program's own cache, for reads that belong to no page (a monitor's field numbers). It
// lives until the process ends.
CDBHandleCache& GetProgramDBHandleCache();
