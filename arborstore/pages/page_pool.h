// The page pool of one store: the file set (create, load with its repairs, growth, the pool
// heads) and the page cache (pages by number with reference counts, write-back, the cache kept
// after release, the free-page stack, page scrambling).
//
// Lock order: load -> reference -> used map or cache; free stack -> load (through GetPage and
// ReleasePage); growth -> free stack. The two maps and every page's reference count change only
// under the load lock, so fetching a page already in memory takes that one lock and changes no
// map. The page check thread holds the cache lock and only tries the others. The write lock
// (pending writes and every file write) comes after all of them.
//
// Writes of one call: while a CallWrites scope of this pool is open on a thread, the pages that
// thread releases are not written one by one but copied, in release order, into the pool's
// pending writes; the scope's end writes them in that same order, each run of pages that lie
// back to back in one file with one write. Any other write of the pool (a head, a fresh batch,
// a size change, a sync, a page written outside a scope) first writes what is pending, so the
// files see exactly the order of changes that writing each page at its release would give. A
// page read from its file while its write is pending is read from the pending copy.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "pages/block_pool.h"
#include "pages/page.h"
#include "pages/page_files.h"
#include "pages/page_map.h"
#include "pages/pool_head.h"

namespace arb {

class CheckPagesThread;

class PagePool {
public:
    using Clock = int64_t (*)();

    PagePool();
    ~PagePool();
    PagePool(const PagePool&) = delete;
    PagePool& operator=(const PagePool&) = delete;

    // Settings; each only stores its values.
    void SetDataBufferLimits(int initial, int maxBlocks, int kept);
    void SetPageBufferLimits(int initial, int maxBlocks, int kept);
    void SetCacheLimits(int sizeLimit, int ageLimitSeconds, int intervalSeconds);
    void SetSizes(int pageSize, int newStorePages, int growthPages, int evictionsPerPass);
    void SetMaxFileSize(uint32_t maxFileSize);
    void SetOptions(uint32_t options);
    // Source of "now" in whole seconds for page ages (tests inject their own).
    void SetClock(Clock clock) { clock_ = clock; }

    // Opens or creates the store at the base path and starts the page check thread.
    bool Init(const std::string& path);
    bool Load(const std::string& path, int pageSize);
    bool LoadHead(const std::string& path, int pageSize);
    bool CreateNew(const std::string& path, int pageSize, int pageCount, uint32_t maxFileSize);
    bool GetIndexPos(int64_t n, int& fileId, int64_t& position);
    int AddNewPages(int n);
    bool FlushHead();
    bool WriteHead(const PoolHead& head, int length, int fileId);
    bool RepairPageCount();
    // True when the store was found without its closed-cleanly flag at load.
    bool ForceClosed() const { return forceClosed_; }
    // Reads page n from its file into `block` (page-size bytes, unscrambled) without caching it;
    // false when it cannot be read or is not page n.
    bool PeekPage(int64_t n, uint8_t* block);
    // Reads up to `most` pages from page `first` on, as they lie in the files, into `blocks`
    // (`most` pages of page-size bytes) with one read; returns how many (0 when none could be
    // read). Each page is then checked and made plain by ReadyPeeked. For walks of the whole
    // store, which meet pages mostly in file order.
    int PeekRun(int64_t first, int most, uint8_t* blocks);
    // Checks that `block` holds page n as PeekPage accepts it and unscrambles its data area.
    bool ReadyPeeked(int64_t n, uint8_t* block);
    // Copies page n into `block` (page-size bytes, unscrambled): the page in memory when it is
    // there, else the file's, which is then not cached. For walks that read many pages once.
    bool CopyPage(int64_t n, uint8_t* block);
    // Copies page n into `block` when it is in memory; false, with nothing copied, otherwise.
    bool CopyCached(int64_t n, uint8_t* block);
    // Makes every page not marked in `inUse` (indexed by page number) free and links them as the
    // free-page stack, in page order. Only while no page is held; false when one is.
    bool RebuildFreeList(const std::vector<uint8_t>& inUse);
    static int CheckVersion(int32_t version);

    // Page cache.
    Page* GetPage(int64_t n);
    Page* GetFreePageChecked();
    Page* GetFreePage(bool& bad);
    bool InitFreePageList();
    void FreePage(Page* page);
    // Drops one reference. False when the page had to be written and the write failed: the page
    // then stays dirty in memory so that a later release or close writes it again.
    bool ReleasePage(Page* page);
    bool WritePage(Page* page);
    void DestroyPage(Page* page);
    Page* NewPage();
    bool LoadPageFields(Page* page);
    Page* FindUsed(int64_t n);
    // A hint: page n is about to be fetched (its map slot is brought into the processor's cache).
    void PrefetchPage(int64_t n);
    Page* FindCached(int64_t n);
    static bool Scramble(uint8_t* bytes, int count, int direction);
    void Dump();

    // Failed writes (pages, heads, syncs) since the pool opened. After one, no page is written
    // until EndCall: the files keep the state from before the write that failed, never a later
    // page that refers to the one that is missing.
    uint64_t WriteFailures() const { return writeFailures_.load(); }
    // Ends the refusal that follows a failed write (the exported call that saw it is over).
    void EndCall() { refuseWrites_ = false; }
    // Writes what is pending, in order; false when a write failed (what was not written stays
    // pending, for the next flush after EndCall).
    bool FlushWrites();
    // Pending page and head writes (tests).
    size_t PendingWrites();

    // Holds back the page writes of this thread for the pool until the scope ends (see above).
    // Scopes nest; each end writes what is pending. A null pool holds nothing back.
    class CallWrites {
    public:
        explicit CallWrites(PagePool* pool);
        ~CallWrites();
        CallWrites(const CallWrites&) = delete;
        CallWrites& operator=(const CallWrites&) = delete;

    private:
        PagePool* pool_;
        PagePool* outer_;
    };

    PoolHead& Head() { return head_; }
    int PageSize() const { return pageSize_; }
    int64_t FreeStackTop() const { return freeTop_; }
    size_t UsedCount();
    int64_t FrequencyCount() const { return freqCount_; }
    bool Closing() const { return closing_.load(); }
    int64_t Now() const { return clock_(); }
    PageFiles& Files() { return files_; }
    int GrowthPages() const { return growthPages_; }

private:
    friend class CheckPagesThread;

    void Close();
    // Sizes both fixed-block buffers from the settings, once.
    bool EnsureBuffers();
    Page* HoldLinkedPage(int64_t n);
    // Writes `n` fresh free pages at (fileId, position), linked as a batch.
    void WriteFreshBatch(int n, int fileId, int64_t position, int64_t firstNumber,
                         int64_t olderOfFirst);
    // Fills `block` (page-size bytes) with page `number` of a fresh batch as WriteFreshBatch
    // writes it.
    void FillFresh(uint8_t* block, int64_t number, int fileId, int64_t position, int64_t newer,
                   int64_t older) const;
    // Page n as the last fresh batch wrote it, into `block`, when n still lies in the run of
    // that batch nothing has fetched since; the page then leaves the run. Under the load lock.
    bool TakeFresh(int64_t n, uint8_t* block);
    void ForgetFresh();

    // Writes `length` bytes at (fileId, position): held back while this thread is in a
    // CallWrites scope of the pool, otherwise written at once after what is pending.
    bool EmitWrite(const uint8_t* bytes, int length, int fileId, int64_t position);
    // The file calls of the pool that change or read the files: each lets what is pending go
    // first (reads take a pending copy of the bytes when there is one).
    bool FileWrite(const void* bytes, int length, int fileId, int64_t position);
    bool FileRead(void* bytes, int length, int fileId, int64_t position);
    bool FileSetSize(int64_t size, int fileId);
    bool FileSync(int fileId);
    // Under writeLock_.
    bool FlushLocked();
    bool Deferring() const;

    PoolHead head_;

    int dataInitial_ = 1000, dataMax_ = 0, dataKept_ = 2000000;
    int pageInitial_ = 1000, pageMax_ = 0, pageKept_ = 2000000;
    int cacheSizeLimit_ = 100000, cacheAgeLimit_ = 60, checkInterval_ = 30;
    int pageSize_ = 1024, newStorePages_ = 10, growthPages_ = 1024, evictionsPerPass_ = 10000;
    uint32_t maxFileSize_ = 0;
    uint32_t options_ = 0;
    Clock clock_;

    PageFiles files_;
    BlockPool<uint8_t> dataBuffer_;
    BlockPool<Page> pageBuffer_;
    PageMap used_;
    PageMap frequency_;
    std::atomic<int64_t> freqCount_{0};
    int64_t freeTop_ = 0;
    // The pages of the last fresh batch not fetched since it was written, [freshFirst_,
    // freshLast_]: their files hold exactly what FillFresh makes, so fetching the one below the
    // free-stack top needs no read. Changed under the load lock.
    struct FreshRun {
        int64_t first = 0, last = -1, older = 0, batchLast = 0, position = 0;
        int fileId = 0;
    } fresh_;

    std::recursive_mutex loadLock_, usedLock_, cacheLock_, refLock_, freeLock_, growthLock_;
    struct PendingWrite {
        int fileId;
        int length;
        int64_t position;
        size_t offset;  // in pendingBytes_
    };
    std::mutex writeLock_;
    std::vector<PendingWrite> pending_;
    std::vector<uint8_t> pendingBytes_;
    std::atomic<size_t> pendingCount_{0};
    bool buffersReady_ = false;
    bool forceClosed_ = false;
    std::atomic<uint64_t> writeFailures_{0};
    std::atomic<bool> refuseWrites_{false};
    // Counts a failed write and refuses further ones; returns false for the caller to pass on.
    bool NoteWriteFailure();
    std::atomic<bool> closing_{true};
    std::unique_ptr<CheckPagesThread> checker_;
};

// Scoped holder of one page of a pool.
class PageRef {
public:
    explicit PageRef(PagePool* pool) : pool_(pool) {}
    // With newPage a page is popped from the free-page stack, otherwise page `number` is fetched;
    // none throws QdException "Get Page error".
    PageRef(PagePool* pool, int64_t number, bool newPage);
    ~PageRef();
    PageRef(const PageRef&) = delete;
    PageRef& operator=(const PageRef&) = delete;

    Page* Get() const { return page_; }
    Page* operator->() const { return page_; }
    bool IsNull() const { return page_ == nullptr; }
    void Assign(Page* page);
    Page* Detach() {
        owns_ = false;
        return page_;
    }
    void SetFreeOnRelease(bool flag) { freeOnRelease_ = flag; }
    void Release();

private:
    PagePool* pool_;
    Page* page_ = nullptr;
    bool owns_ = true;
    bool freeOnRelease_ = false;
};

}  // namespace arb
