// Pools of open key handles of the data server's tree: one pool of ten handles per server
// address (exactly as passed) and main key (ZQSE, PluginData, ZQ_INI, EntityTemplate, NNM).
// A caller leases a handle, moves it where it needs, and the lease's end puts it back, still
// open, at the back of the free list (first in, first out).
//
// Locks: the registry lock (one for the process) is held across lookups, the free-list pop and
// the OpenKey/ReopenSubKey exchange of CConfHadnle::Open, so key opens run one at a time; it is
// released during the 1-second waits for a free handle. The handle-log lock is taken after it.
#pragma once

#include <list>
#include <map>
#include <string>

class CConfHadnle {
public:
    // A mode of -1 chooses by table: 40 for exactly "ZQSE", 8 otherwise.
    CConfHadnle(const std::string& table, int mode);
    ~CConfHadnle();
    CConfHadnle(const CConfHadnle&) = delete;
    CConfHadnle& operator=(const CConfHadnle&) = delete;

    // Opens the handle at the table's root key, or points an open one back at it (reopening it
    // when that fails). Every real OpenKey writes one handle-log line.
    bool Open(const std::string& server);
    void Close();

    std::string m_strTable;
    unsigned m_nMode;
    void* m_hKey;
};

class CKeyHandlePool {
public:
    static constexpr int kHandles = 10;
    CKeyHandlePool(const std::string& table, int mode);
    ~CKeyHandlePool();  // closes and frees the handles in the free list
    CKeyHandlePool(const CKeyHandlePool&) = delete;
    CKeyHandlePool& operator=(const CKeyHandlePool&) = delete;
    void Init();
    void FillHandles();

    std::string m_strTable;
    int m_nMode;
    std::list<CConfHadnle*> m_freeList;
};

class CKeyPoolSet {
public:
    explicit CKeyPoolSet(const std::string& server);
    ~CKeyPoolSet();
    CKeyPoolSet(const CKeyPoolSet&) = delete;
    CKeyPoolSet& operator=(const CKeyPoolSet&) = delete;

    std::map<std::string, CKeyHandlePool*> m_pools;
    std::string m_strServer;
};

// The caller's lease: both words null before the acquire; its end returns the handle.
class CKeyHandleLease {
public:
    CKeyHandleLease() = default;
    ~CKeyHandleLease();
    CKeyHandleLease(const CKeyHandleLease&) = delete;
    CKeyHandleLease& operator=(const CKeyHandleLease&) = delete;
    // The leased Datalane key handle, for every key call of the lessee.
    void*& Key() { return m_pHandle->m_hKey; }

    CConfHadnle* m_pHandle = nullptr;
    CKeyHandlePool* m_pPool = nullptr;
};

// 1 when the lease holds a handle open at the root key of `table` on `server`, else 0 (an
// unknown table, no free handle within five 1-second waits, or a failed open; after a failed
// open the lease holds the closed handle and its end returns it).
int AcquireKeyHandle(CKeyHandleLease* lease, const std::string& table, const std::string& server);
void ReturnKeyHandle(CConfHadnle* handle, CKeyHandlePool* pool);

void InitKeyPoolRegistry();
// Closes and frees every handle in a free list, then the pools and sets. Leased handles are
// left alone.
void DestroyKeyPoolRegistry();

// Appends "<time>\t<message>\n" to <program folder>log\handle<y><m><d>.log (time pattern: text
// 185).
void WriteHandleLog(const std::string& message);
