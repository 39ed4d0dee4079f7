// File-set half of the page pool: creating and loading a store, its repairs, the page mapping,
// growth and the pool heads.
#include "pages/page_pool.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <new>
#include <vector>

#include "pages/check_pages_thread.h"
#include "pages/qd_exception.h"

namespace arb {

namespace {
// Fits in an int32_t, which matters because CreateNew stores a file size limit of at most this
// value, and the page positions below it, in 32-bit fields.
constexpr int64_t kFileSetMaxSize = 0x7D000000;
// The smallest page that still holds a pool head and an engine node with its name record.
constexpr int kMinPageSize = 256;
constexpr int kFreshWriteBytes = 64 * 1024;

int64_t SystemClock() { return int64_t(std::time(nullptr)); }
}  // namespace

PagePool::PagePool() : clock_(&SystemClock) {}

PagePool::~PagePool() {
    // Close writes to the files and may throw; an exception leaving a destructor would end the
    // process.
    try {
        Close();
    } catch (const QdException& e) {
        TraceLine("Close pool failed: %s", e.message);
    } catch (...) {
        TraceLine("Close pool failed");
    }
}

// These limits are read when EnsureBuffers sets up the buffers. Once buffersReady_ is set, a
// change here no longer reaches them.
void PagePool::SetDataBufferLimits(int initial, int maxBlocks, int kept) {
    dataInitial_ = initial;
    dataMax_ = maxBlocks;
    dataKept_ = kept;
}

void PagePool::SetPageBufferLimits(int initial, int maxBlocks, int kept) {
    pageInitial_ = initial;
    pageMax_ = maxBlocks;
    pageKept_ = kept;
}

void PagePool::SetCacheLimits(int sizeLimit, int ageLimitSeconds, int intervalSeconds) {
    cacheSizeLimit_ = sizeLimit;
    cacheAgeLimit_ = ageLimitSeconds;
    checkInterval_ = intervalSeconds;
}

// pageSize_ is also the block size given to dataBuffer_, so it has to be set before the first
// Init, LoadHead or CreateNew, and be no smaller than the page size of the store to be opened.
void PagePool::SetSizes(int pageSize, int newStorePages, int growthPages, int evictionsPerPass) {
    pageSize_ = pageSize;
    newStorePages_ = newStorePages;
    growthPages_ = growthPages;
    evictionsPerPass_ = evictionsPerPass;
}

void PagePool::SetMaxFileSize(uint32_t maxFileSize) { maxFileSize_ = maxFileSize; }
void PagePool::SetOptions(uint32_t options) { options_ = options; }

bool PagePool::EnsureBuffers() {
    if (buffersReady_) return true;
    if (!dataBuffer_.Init(dataInitial_, pageSize_, dataMax_, dataKept_)) {
        TraceLine("Init Data buffer failed");
        return false;
    }
    if (!pageBuffer_.Init(pageInitial_, 1, pageMax_, pageKept_)) {
        TraceLine("Init Page buffer failed");
        return false;
    }
    // Set only when both buffers are up, so after a failure the next call tries again.
    buffersReady_ = true;
    return true;
}

// Loads the store, or creates it and loads the result when the first load returns false. A store
// that exists but cannot be loaded is not overwritten by this: Publish inside CreateNew fails when
// the name is taken, and Init then returns false. An exception from Load, as for a newer file
// version, skips the creation altogether.
bool PagePool::Init(const std::string& path) {
    if (!EnsureBuffers()) return false;
    if (!Load(path, pageSize_)) {
        TraceLine("Load file failed");
        if (!CreateNew(path, pageSize_, newStorePages_, maxFileSize_)) {
            TraceLine("Create db file failed");
            return false;
        }
        if (!Load(path, pageSize_)) {
            TraceLine("Load db failed 2");
            return false;
        }
    }
    if (pageSize_ < head_.pageSize) {
        TraceLine("Option page size too small");
        return false;
    }
    // Close leaves this flag set, so it is cleared for a pool that is opened again.
    closing_ = false;
    checker_ = std::make_unique<CheckPagesThread>(this);
    // A failed start is only logged: the pool is opened without its checking thread.
    if (!checker_->Start()) TraceLine("Start check pages thread failed");
    return true;
}

// Gives 1 for an older version, 2 for the current one and 3 for a newer one. LoadHead turns away
// only the last.
int PagePool::CheckVersion(int32_t version) {
    if (version < PoolHead::kVersion) return 1;
    if (version == PoolHead::kVersion) return 2;
    return 3;
}

// Reads and checks the pool head of file 1, and sets head_ only when every check has passed. The
// file is opened through a local PageFiles whose destructor closes it on return. That releases the
// lock, without which Load could not open the same file again, since flock conflicts between two
// opens even within one process.
bool PagePool::LoadHead(const std::string& path, int pageSize) {
    if (!EnsureBuffers() || pageSize > pageSize_) return false;
    PageFiles temp;
    if (!temp.Open(path, 1, false, kFileSetMaxSize)) return false;
    int64_t size = 0;
    // The read below wants a full pageSize bytes and fails on a shorter file, and those bytes must
    // cover the pool head.
    if (!temp.GetSize(1, size) || size < pageSize || pageSize < PoolHead::kSize) return false;
    BlockRef<uint8_t> block(dataBuffer_);
    if (block.IsNull()) throw QdException("Alloc memory error", "MemoryException");
    if (!temp.Read(block.Get(), pageSize, 1, 0)) return false;
    PoolHead head;
    head.Decode(block.Get());
    if (head.headSize != PoolHead::kSize) {
        TraceLine("File format error");
        return false;
    }
    // Page reads and the page mapping divide by these; the head page must hold the pool head.
    if (head.pageSize <= 0 || head.maxFileSize <= head.pageSize ||
        head.headPageSize < PoolHead::kSize || head.headPageSize > head.pageSize ||
        head.fileCount < 1 || head.fileCount > PageFiles::kMaxFiles || head.PageCount < 0) {
        TraceLine("File format error");
        return false;
    }
    // Thrown rather than returned as false, because Init answers false by trying to create a
    // store.
    if (CheckVersion(head.version) == 3)
        throw QdException("Data file version highter", "Execption");
    head_ = head;
    return true;
}

bool PagePool::Load(const std::string& path, int pageSize) {
    if (!LoadHead(path, pageSize)) return false;
    // The head was read with the caller's page size, and the one stored in it may be larger. Pages
    // of that size would not fit the blocks of dataBuffer_.
    if (head_.pageSize > pageSize_) {
        TraceLine("Option page size too small");
        head_ = PoolHead{};
        return false;
    }
    if (!files_.Open(path, head_.fileCount, false, kFileSetMaxSize)) {
        head_ = PoolHead{};
        return false;
    }
    // A temporary store is not reused: its files are deleted, and the false result lets Init go on
    // to create a new one.
    if (head_.flags & PoolHead::kFlagTemporary) {
        TraceLine("PagePool file is temp data will delete");
        files_.DeleteAll();
        files_.Reset();
        head_ = PoolHead{};
        return false;
    }
    // Close sets this flag as its last change to the head, and it is taken out again here for the
    // time the store is open. A store found without it was therefore not shut down through Close.
    forceClosed_ = (head_.flags & PoolHead::kFlagClosedCleanly) == 0;
    if (forceClosed_) TraceLine("Last time DB was force-close!!!!");
    head_.flags &= ~PoolHead::kFlagClosedCleanly;
    FlushHead();
    // Has to come before the walk below, which uses PageCount as its limit.
    if (!RepairPageCount()) {
        files_.CloseAll();
        files_.Reset();
        head_ = PoolHead{};
        return false;
    }

    // Only the top of the free-page stack is kept in memory: find it by walking up from the
    // bottom. A link to a page that is not free, cannot be read, or a chain longer than the store
    // abandons the stack for a fresh batch, so no page in use is ever handed out again.
    freeTop_ = 0;
    // In a new store of 3 pages the links run 1, 2, 3, 0: the walk starts at firstFreePage 1 and
    // stops at page 3, whose next link is 0, so freeTop_ becomes 3. A firstFreePage of 0 means
    // that no page is free.
    int64_t current = head_.firstFreePage;
    if (current == 0) return true;
    int64_t visited = 0;
    while (true) {
        Page* page = nullptr;
        // The visit count ends a chain that loops back on itself. With 3 pages, a fourth step
        // leaves page null and leads to the repair.
        if (current > 0 && ++visited <= head_.PageCount) page = GetPage(current);
        if (page != nullptr && page->data == nullptr)
            throw QdException("Alloc page data buffer error", "MemoryException");
        if (page == nullptr || (page->Flags() & page_header::kFlagFree) == 0) {
            if (page != nullptr) ReleasePage(page);
            TraceLine("Get free page unused flag error -- on load");
            TraceLine("Repair free page list...");
            InitFreePageList();
            TraceLine("Repair free page list ok");
            return true;
        }
        // Taken before the release, after which this walk has no hold on the page.
        int64_t next = page->Next();
        ReleasePage(page);
        if (next == 0) {
            freeTop_ = current;
            return true;
        }
        current = next;
    }
}

// Reads page n into the caller's block, which needs room for head_.pageSize bytes, without
// creating a Page object. False means a number outside the store, a failed read or a header that
// does not match the page.
bool PagePool::PeekPage(int64_t n, uint8_t* block) {
    if (n <= 0 || n > head_.PageCount || block == nullptr) return false;
    int fileId = 0;
    int64_t position = 0;
    if (!GetIndexPos(n, fileId, position)) return false;
    if (!FileRead(block, head_.pageSize, fileId, position)) return false;
    return ReadyPeeked(n, block);
}

// Reads up to `most` neighbouring pages with one file read and returns how many were read, 0 on
// failure. The blocks need room for `most` pages. They come back as stored, so each one still has
// to go through ReadyPeeked before its content is used.
int PagePool::PeekRun(int64_t first, int most, uint8_t* blocks) {
    if (first <= 0 || first > head_.PageCount || most <= 0 || blocks == nullptr) return 0;
    int fileId = 0;
    int64_t position = 0;
    if (!GetIndexPos(first, fileId, position)) return 0;
    const int ps = head_.pageSize;
    // The run ends at the store's last page or the end of the file the first one lies in.
    int count = 1;
    while (count < most && first + count <= head_.PageCount) {
        int nextFile = 0;
        int64_t nextPosition = 0;
        if (!GetIndexPos(first + count, nextFile, nextPosition) || nextFile != fileId ||
            nextPosition != position + int64_t(count) * ps)
            break;
        ++count;
    }
    if (pendingCount_.load() != 0) count = 1;  // a page's pending copy is read page by page
    if (!FileRead(blocks, count * ps, fileId, position)) return 0;
    return count;
}

bool PagePool::ReadyPeeked(int64_t n, uint8_t* block) {
    const int ps = head_.pageSize;
    // These header fields are checked before use because areaStart sets where Scramble begins and
    // how many bytes it covers. With 4096-byte pages and an area starting at 100, for example,
    // used may be 0 to 3996.
    int32_t areaStart = LoadI32(block + page_header::kDataAreaStart);
    int32_t used = LoadI32(block + page_header::kUsed);
    if (LoadI64(block + page_header::kNumber) != n ||
        LoadI32(block + page_header::kPageSize) != ps || areaStart < page_header::kSize ||
        areaStart > ps || used < 0 || used > ps - areaStart) {
        return false;
    }
    uint32_t flags = LoadU32(block + page_header::kFlags);
    // A page flagged free is handed back as read, even when it carries the scrambled flag as well.
    if ((flags & page_header::kFlagScrambled) && !(flags & page_header::kFlagFree))
        Scramble(block + areaStart, ps - areaStart, 1);
    return true;
}

// Makes every page whose inUse entry is 0 free and links these pages in ascending order. The
// vector is indexed by page number, so it needs PageCount + 1 entries, and entry 0 is not looked
// at. With 5 pages, of which 1 and 3 are in use, the stack becomes 2, 4, 5: firstFreePage is 2,
// freeTop_ is 5, and page 4 links to 5 as newer and 2 as older.
bool PagePool::RebuildFreeList(const std::vector<uint8_t>& inUse) {
    // Locks are taken in the order growth, free, load, cache, used. AddNewPages follows the same
    // order for the first three, and a different order elsewhere could deadlock.
    std::lock_guard<std::recursive_mutex> growth(growthLock_);
    std::lock_guard<std::recursive_mutex> freeGuard(freeLock_);
    const int64_t count = head_.PageCount;
    if (int64_t(inUse.size()) < count + 1) return false;
    // Cached copies of pages that become free would be stale: every page leaves memory first.
    std::lock_guard<std::recursive_mutex> load(loadLock_);
    std::vector<Page*> all;
    {
        std::lock_guard<std::recursive_mutex> cache(cacheLock_);
        std::lock_guard<std::recursive_mutex> used(usedLock_);
        // Any page still in use or referenced makes the call fail. Both tests come before the
        // first change, so a refusal leaves the cache as it was.
        if (!used_.empty()) return false;
        bool held = false;
        frequency_.ForEach([&](int64_t, Page* page) { held = held || page->refCount != 0; });
        if (held) return false;
        frequency_.ForEach([&](int64_t, Page* page) { all.push_back(page); });
        frequency_.clear();
        freqCount_ = 0;
    }
    for (Page* page : all) {
        page->cached = false;
        DestroyPage(page);
    }

    // The remembered run describes links as the last batch wrote them. This rebuild replaces them,
    // and TakeFresh would otherwise hand out pages with the old ones.
    fresh_ = FreshRun{};
    BlockRef<uint8_t> block(dataBuffer_);
    if (block.IsNull()) throw QdException("Alloc memory error", "MemoryException");
    const int ps = head_.pageSize;
    uint8_t* b = block.Get();
    std::vector<int64_t> free;
    for (int64_t n = 1; n <= count; ++n) {
        if (!inUse[size_t(n)]) free.push_back(n);
    }
    for (size_t i = 0; i < free.size(); ++i) {
        int fileId = 0;
        int64_t position = 0;
        if (!GetIndexPos(free[i], fileId, position)) return false;
        FillFresh(b, free[i], fileId, position, i + 1 < free.size() ? free[i + 1] : 0,
                  i > 0 ? free[i - 1] : 0);
        if (!FileWrite(b, ps, fileId, position)) return false;
    }
    // The head is changed and written only after every free page has its new links, so a failed
    // page write above returns with firstFreePage and freeTop_ unchanged.
    head_.firstFreePage = free.empty() ? 0 : free.front();
    freeTop_ = free.empty() ? 0 : free.back();
    if (!FlushHead()) return false;
    for (int k = 1; k <= files_.Count(); ++k) FileSync(k);
    TraceLine("Repair free page list from the tree: %d free pages", int(free.size()));
    return true;
}

// Raises PageCount when the files hold more pages than the head says, which is the state left when
// growth extended a file but stopped before the head was written. Two files of 24576 bytes each,
// with 4096-byte pages and heads, hold 49152 - 8192 = 40960 bytes, or 10 pages: a count of 8
// becomes 10.
bool PagePool::RepairPageCount() {
    if (head_.fileCount < 0) return false;
    int64_t total = 0;
    for (int k = 1; k <= head_.fileCount; ++k) {
        int64_t size = 0;
        if (!files_.GetSize(k, size)) return false;
        total += size;
    }
    int64_t net = total - int64_t(head_.headPageSize) * head_.fileCount;
    // The division drops an incomplete page at the end.
    int64_t pages = net / head_.pageSize;
    // The count is never lowered here: a head that claims more pages than the files hold passes
    // unchanged.
    if (pages <= head_.PageCount) return true;
    TraceLine("Check pool head PageCount less file size,PageCount:%" PRId64
              ",PageSize:%d,file total size:%" PRId64,
              head_.PageCount, head_.pageSize, net);
    TraceLine("Repair pool head--PageCount...");
    head_.PageCount = pages;
    FlushHead();
    TraceLine("Repair pool head--PageCount ok");
    return true;
}

// Builds a one-file store with the head at offset 0 and page i at i * pageSize, all pages free and
// linked in ascending order. Returns false for unusable arguments or a name that is taken, and
// throws when a block cannot be had or a write fails.
bool PagePool::CreateNew(const std::string& path, int pageSize, int pageCount,
                         uint32_t maxFileSize) {
    if (path.empty() || pageSize <= 0 || pageCount <= 0) return false;
    if (pageSize < kMinPageSize || pageSize > pageSize_ || !EnsureBuffers()) return false;
    // The store is written whole under a staging name and renamed into place only then: a
    // creation stopped at any point (a kill, a full disk) leaves no half-made file under the
    // store's name that the next open could neither load nor replace. An existing file of that
    // name is never replaced.
    PageFiles temp;
    if (!temp.OpenStaging(path, kFileSetMaxSize)) {
        TraceLine("Initialize io calss failed");
        return false;
    }
    // A store that could not be written whole is removed again.
    auto abandon = [&temp]() { temp.DeleteAll(); };
    // The extra page is the head: 10 pages of 4096 bytes need 45056 bytes.
    uint64_t size = (uint64_t(pageCount) + 1) * uint64_t(pageSize);
    // The upper limit also keeps the 32-bit casts of positions and maxFileSize below from
    // overflowing.
    if (size == 0 || size > maxFileSize || maxFileSize > uint64_t(kFileSetMaxSize)) {
        TraceLine("Initialize file size error -- Create new");
        abandon();
        return false;
    }
    if (!temp.SetSize(int64_t(size), 1)) {
        abandon();
        return false;
    }
    BlockRef<uint8_t> block(dataBuffer_);
    if (block.IsNull()) {
        abandon();
        throw QdException("Alloc memory error", "MemoryException");
    }
    uint8_t* b = block.Get();
    std::memset(b, 0, size_t(pageSize));
    // The page image is prepared once; the loop then changes only the number, the position and the
    // two links.
    page_header::WriteFresh(b, pageSize, (options_ & PoolHead::kFlagScrambled) != 0);
    for (int i = 1; i <= pageCount; ++i) {
        StoreI64(b + page_header::kNumber, i);
        StoreI32(b + page_header::kFileId, 1);
        StoreI32(b + page_header::kPosition, int32_t(int64_t(i) * pageSize));
        StoreI64(b + page_header::kNext, i == pageCount ? 0 : i + 1);
        StoreI64(b + page_header::kPrev, i - 1);
        if (!temp.Write(b, pageSize, 1, int64_t(i) * pageSize)) {
            abandon();
            throw QdException("Initialize file space error -- Create new", "IOException");
        }
    }
    PoolHead head;
    head.headSize = PoolHead::kSize;
    head.fileId = 1;
    head.version = PoolHead::kVersion;
    // Marked as closed cleanly, so the first Load does not report a forced close.
    head.flags = options_ | PoolHead::kFlagClosedCleanly;
    head.headPageSize = pageSize;
    head.pageSize = pageSize;
    head.PageCount = pageCount;
    head.fileCount = 1;
    head.maxFileSize = int32_t(maxFileSize);
    head.firstFreePage = 1;
    // Both separators count, and only the part behind the last one is kept as the name.
    size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Longer names keep their first 99 characters.
    std::strncpy(head.fileName, name.c_str(), sizeof(head.fileName) - 1);
    std::memset(b, 0, size_t(pageSize));
    head.Encode(b);
    if (!temp.Write(b, pageSize, 1, 0)) {
        abandon();
        throw QdException("Initialize file header error -- Create new", "IOException");
    }
    // The flush comes before the rename, so the store's name does not appear before its content
    // has been synced. When the rename fails, abandon removes the staging file and leaves the
    // existing store alone.
    if (!temp.Flush(1) || !temp.Publish()) {
        abandon();
        return false;
    }
    return true;
}

// Maps a page number to its file and offset. Each file begins with a head page, so it holds
// maxFileSize - pageSize bytes of pages. With 4096-byte pages and files of 40960 bytes that span
// is 36864, or 9 pages: page 1 lies in file 1 at 4096, page 9 in file 1 at 36864, and page 10 in
// file 2 at 4096.
bool PagePool::GetIndexPos(int64_t n, int& fileId, int64_t& position) {
    if (n <= 0) return false;
    int64_t ps = head_.pageSize;
    int64_t span = int64_t(head_.maxFileSize) - ps;
    if (ps <= 0 || span <= 0) return false;
    int64_t c = n * ps;
    int64_t d = c / span;
    // A remainder of 0 marks the last page of a file, which belongs to file d and not to the start
    // of the next one.
    int64_t e = c % span;
    // The page must lie in a file the store has.
    if (e != 0) {
        if (d + 1 > head_.fileCount) return false;
        fileId = int(d + 1);
        position = e;
    } else {
        if (d < 1 || d > head_.fileCount) return false;
        fileId = int(d);
        position = span;
    }
    return true;
}

// Builds the complete image of a free page, including the zeros. `newer` is the neighbour toward
// the top of the free stack and `older` the one toward the bottom, with 0 for none. TakeFresh
// relies on getting the same bytes here as WriteFreshBatch wrote for that page.
void PagePool::FillFresh(uint8_t* block, int64_t number, int fileId, int64_t position,
                         int64_t newer, int64_t older) const {
    const int ps = head_.pageSize;
    std::memset(block, 0, size_t(ps));
    page_header::WriteFresh(block, ps, (head_.flags & PoolHead::kFlagScrambled) != 0);
    StoreI64(block + page_header::kNumber, number);
    StoreI32(block + page_header::kFileId, fileId);
    StoreI32(block + page_header::kPosition, int32_t(position));
    StoreI64(block + page_header::kNext, newer);
    StoreI64(block + page_header::kPrev, older);
}

void PagePool::WriteFreshBatch(int n, int fileId, int64_t position, int64_t firstNumber,
                               int64_t olderOfFirst) {
    // The old run goes first, so a batch that fails leaves no run behind.
    ForgetFresh();
    const int ps = head_.pageSize;
    // The batch goes out in runs of up to 64 KB, not one write per page. One buffer per thread
    // serves every batch.
    const int perWrite = std::max(1, std::min(n, kFreshWriteBytes / ps));
    thread_local std::vector<uint8_t> buffer;
    try {
        if (buffer.size() < size_t(perWrite) * size_t(ps)) buffer.resize(size_t(perWrite) * ps);
    } catch (const std::bad_alloc&) {
        throw QdException("Alloc memory error", "MemoryException");
    }
    const int64_t start = position;
    for (int i = 0; i < n;) {
        const int count = std::min(perWrite, n - i);
        // The inner loop advances i as well, which is why the outer loop has no step of its own.
        for (int j = 0; j < count; ++j, ++i) {
            const int64_t number = firstNumber + i;
            FillFresh(buffer.data() + size_t(j) * ps, number, fileId, position + int64_t(j) * ps,
                      i == n - 1 ? 0 : number + 1, i == 0 ? olderOfFirst : number - 1);
        }
        if (!FileWrite(buffer.data(), count * ps, fileId, position)) {
            NoteWriteFailure();
            throw QdException("Write file error -- Add new pages", "IOException");
        }
        position += int64_t(count) * ps;
    }
    std::lock_guard<std::recursive_mutex> load(loadLock_);
    // Recorded only after every write succeeded, since TakeFresh uses the run in place of reading
    // the pages back.
    fresh_ = FreshRun{firstNumber, firstNumber + n - 1, olderOfFirst, firstNumber + n - 1, start,
                      fileId};
}

void PagePool::ForgetFresh() {
    std::lock_guard<std::recursive_mutex> load(loadLock_);
    fresh_ = FreshRun{};
}

// Rebuilds the image of page n in memory when it belongs to the last batch, which saves reading
// it. False means that the page has to be read. No lock is taken here, so the caller has to hold
// loadLock_, under which WriteFreshBatch and ForgetFresh change the run.
bool PagePool::TakeFresh(int64_t n, uint8_t* block) {
    if (n < fresh_.first || n > fresh_.last) return false;
    const FreshRun run = fresh_;
    // Whatever happens to page n from here on happens in memory: it leaves the run, and so do
    // the pages above it (they stay exact on disk, but the run only shrinks from its top).
    fresh_.last = n - 1;
    int fileId = 0;
    int64_t position = 0;
    const int64_t at = run.position + (n - run.first) * head_.pageSize;
    if (!GetIndexPos(n, fileId, position) || fileId != run.fileId || position != at) return false;
    // batchLast keeps the end of the original batch: page 18 still links to 19 although the run
    // has shrunk, and only page 20 gets 0.
    FillFresh(block, n, fileId, position, n == run.batchLast ? 0 : n + 1,
              n == run.first ? run.older : n - 1);
    return true;
}

// Appends n free pages and puts them on top of the free stack. When the last file lacks room, it
// is filled first, a new file is added and the rest goes there. With files of 9 pages and 7 in
// use, a request for 5 puts 2 into file 1 and 3 into file 2. The calls to itself work because both
// locks are recursive.
int PagePool::AddNewPages(int n) {
    std::lock_guard<std::recursive_mutex> growth(growthLock_);
    std::lock_guard<std::recursive_mutex> freeGuard(freeLock_);
    if (n <= 0) return 0;
    int k = files_.Count();
    int64_t s = 0;
    if (k < 1 || !files_.GetSize(k, s))
        throw QdException("Get file size error -- Add new pages", "IOException");
    int64_t ps = head_.pageSize;
    int64_t span = int64_t(head_.maxFileSize) - ps;
    int64_t b = int64_t(n) * ps;
    if (b == 0) return 0;
    // New pages go where the page mapping expects page PageCount + 1, whatever stray bytes an
    // interrupted run left behind the last page.
    int64_t expected = head_.PageCount * ps - int64_t(k - 1) * span + ps;
    if (expected < head_.headPageSize || expected > head_.maxFileSize) {
        throw QdException("Get file size error -- Add new pages", "IOException");
    }
    if (s != expected) {
        TraceLine("File %d size %" PRId64 " differs from its pages, growth continues at %" PRId64,
                  k, s, expected);
        s = expected;
    }
    int64_t room = int64_t(head_.maxFileSize) - s;
    if (room < b) {
        int m = int(room / ps);
        if (m > 0) {
            int got = AddNewPages(m);
            if (got != m) return got;
        }
        int id = files_.AddFile();
        if (id < 1) throw QdException("Create new file error -- Add new page", "IOException");
        head_.fileCount = id;
        // Each further file carries its own head, whose PageCount covers that file alone. The head
        // in file 1 counts the pages of the whole store.
        PoolHead copy = head_;
        copy.fileId = id;
        copy.PageCount = 0;
        if (!WriteHead(copy, int(ps), id))
            throw QdException("Flush file head error1 -- add new page", "IOException");
        // Follows the new file's own head, so file 1 does not count a file whose head has not been
        // written.
        if (!FlushHead())
            throw QdException("Flush file head error2 -- Add new page", "IOException");
        return AddNewPages(n - m);
    }
    if (!FileSetSize(s + b, k)) {
        NoteWriteFailure();
        throw QdException("Reset file size error -- Add new pages", "IOException");
    }
    int64_t P = head_.PageCount;
    try {
        WriteFreshBatch(n, k, s, P + 1, freeTop_);
    } catch (...) {
        // Takes back the extension, so the size again matches PageCount, which has not changed
        // yet.
        FileSetSize(s, k);
        throw;
    }
    if (k != 1) {
        BlockRef<uint8_t> block(dataBuffer_);
        if (block.IsNull()) throw QdException("Alloc memory error", "MemoryException");
        if (!FileRead(block.Get(), head_.headPageSize, k, 0)) {
            throw QdException("Read file head error -- add new pages", "IOException");
        }
        PoolHead fileHead;
        fileHead.Decode(block.Get());
        // This is the count of file k alone, read back from its head because memory keeps only the
        // head of file 1.
        fileHead.PageCount += n;
        if (!WriteHead(fileHead, int(ps), k))
            throw QdException("Write file head error -- add new papges", "IOException");
        if (!FileSync(k)) NoteWriteFailure();
    }
    // The old top is linked to the batch only after the batch has been written, so the chain does
    // not lead to a page without its image. With an empty stack the first new page becomes the
    // bottom instead.
    if (freeTop_ != 0) {
        PageRef top(this, freeTop_, false);
        if (top->data == nullptr)
            throw QdException("Alloc page data buffer error", "MemoryException");
        top->SetNext(P + 1);
        top->dirty = true;
        top.Release();
    } else {
        head_.firstFreePage = P + 1;
    }
    // With 9 pages and n = 3, pages 10 to 12 are new, page 10 has the old top below it, and 12 is
    // the new top.
    freeTop_ = P + n;
    head_.PageCount = P + n;
    if (!FlushHead()) throw QdException("Flush file head error -- Add new page", "IOException");
    // The pages are already part of the store at this point, so a failed sync is noted and not
    // thrown.
    if (!FileSync(1)) NoteWriteFailure();
    return n;
}

bool PagePool::FlushHead() { return WriteHead(head_, head_.pageSize, 1); }

// Writes a pool head to the start of a file, padded with zeros to headPageSize. Impossible sizes
// throw, while false means that writes are refused, the file id is below 1 or the write itself
// failed.
bool PagePool::WriteHead(const PoolHead& head, int length, int fileId) {
    if (fileId < 1) return false;
    int h = head.headPageSize;
    // The head must fit the length given by the caller and a block of dataBuffer_, because h bytes
    // are cleared and written below.
    if (length < h || h < PoolHead::kSize || h > dataBuffer_.BlockSize()) {
        throw QdException("File head format error", "FormatError");
    }
    BlockRef<uint8_t> block(dataBuffer_);
    if (block.IsNull()) throw QdException("Alloc memory error", "MemoryException");
    std::memset(block.Get(), 0, size_t(h));
    head.Encode(block.Get());
    if (refuseWrites_) return false;
    return EmitWrite(block.Get(), h, fileId, 0);
}

size_t PagePool::UsedCount() {
    std::lock_guard<std::recursive_mutex> guard(usedLock_);
    return used_.size();
}

// Writes back what is in memory, marks the store as closed cleanly and returns the pool to its
// empty state. A second call, such as the one from the destructor, finds no open files and writes
// nothing.
void PagePool::Close() {
    closing_ = true;
    if (checker_) {
        // The checker was given this pool, so it is stopped before the pages and files go away.
        checker_->Stop();
        checker_.reset();
        TraceLine("Check thread join ok");
    }
    if (head_.fileId != 0 && files_.IsOpen()) {
        // The pages are listed first and released after the walk, so used_ cannot change
        // underneath ForEach.
        std::vector<Page*> held;
        {
            std::lock_guard<std::recursive_mutex> guard(usedLock_);
            used_.ForEach([&](int64_t, Page* page) { held.push_back(page); });
        }
        for (Page* page : held) ReleasePage(page);
        // Whatever is still in memory: write what is dirty, then give the memory back.
        std::vector<Page*> all;
        {
            std::lock_guard<std::recursive_mutex> guard(cacheLock_);
            frequency_.ForEach([&](int64_t, Page* page) { all.push_back(page); });
            frequency_.clear();
            freqCount_ = 0;
        }
        {
            std::lock_guard<std::recursive_mutex> guard(usedLock_);
            used_.ForEach([&](int64_t number, Page* page) {
                if (frequency_.Find(number) == nullptr) all.push_back(page);
            });
            used_.clear();
        }
        // A page may have been listed from both maps. Sorting and removing duplicates makes sure
        // that DestroyPage sees it once.
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        for (Page* page : all) DestroyPage(page);
        // The flag is set after the pages have been dealt with, so a Close that throws before this
        // point leaves the store marked as not closed cleanly.
        head_.flags |= PoolHead::kFlagClosedCleanly;
        FlushHead();
        for (int k = 1; k <= files_.Count(); ++k) FileSync(k);
    }
    {
        std::lock_guard<std::mutex> guard(writeLock_);
        pending_.clear();
        pendingBytes_.clear();
        pendingCount_ = 0;
    }
    // CloseAll has to come first, since Reset overwrites the descriptors without closing them.
    files_.CloseAll();
    files_.Reset();
    head_ = PoolHead{};
    fresh_ = FreshRun{};
}

}  // namespace arb
