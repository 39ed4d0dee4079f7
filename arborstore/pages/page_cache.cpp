// Page-cache half of the page pool: pages by number with reference counts, write-back, the
// pages kept after their last release, the free-page stack and page scrambling.
#include <array>
#include <cinttypes>
#include <cstring>
#include <new>
#include <vector>

#include "pages/page_pool.h"
#include "pages/qd_exception.h"

namespace arb {

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// The store's own 512-byte scramble table. Stores written with another table cannot be read,
// so these values never change.
constexpr std::array<uint8_t, 512> MakeScrambleTable() {
    std::array<uint8_t, 512> table{};
    uint32_t state = 0x5A17C0DEu;
    for (size_t i = 0; i < table.size(); ++i) {
        state = state * 1103515245u + 12345u;
        table[i] = uint8_t((state >> 16) ^ (state >> 24) ^ uint32_t(i * 0x3D));
    }
    return table;
}
constexpr std::array<uint8_t, 512> kScrambleTable = MakeScrambleTable();

// The table backwards: the k-th byte from the end takes entry k % 512, so a run of up to 512
// bytes ending at `end` is a forward pass over the tail of this table.
constexpr std::array<uint8_t, 512> MakeReversedTable() {
    std::array<uint8_t, 512> reversed{};
    for (size_t i = 0; i < reversed.size(); ++i) reversed[i] = kScrambleTable[511 - i];
    return reversed;
}
constexpr std::array<uint8_t, 512> kReversedTable = MakeReversedTable();

}  // namespace

bool PagePool::Scramble(uint8_t* bytes, int count, int /*direction*/) {
    if (bytes == nullptr) return false;
    // XOR is its own inverse: the same pass scrambles on write and unscrambles on read. Byte
    // count - 1 - k takes table entry k % 512; walked forward in runs of 512 from the end, eight
    // bytes at a time (the same bytes against the same entries, whatever the host's byte order),
    // the last bytes of a run that is no multiple of eight one by one.
    for (int done = 0; done < count; done += 512) {
        const int run = count - done < 512 ? count - done : 512;
        uint8_t* first = bytes + (count - done - run);
        const uint8_t* table = kReversedTable.data() + (512 - run);
        int m = 0;
        for (; m + 8 <= run; m += 8) {
            uint64_t word = 0;
            uint64_t key = 0;
            std::memcpy(&word, first + m, 8);
            std::memcpy(&key, table + m, 8);
            word ^= key;
            std::memcpy(first + m, &word, 8);
        }
        for (; m < run; ++m) first[m] ^= table[m];
    }
    return true;
}

Page* PagePool::FindUsed(int64_t n) {
    Guard guard(usedLock_);
    return used_.Find(n);
}

void PagePool::PrefetchPage(int64_t n) {
    Guard load(loadLock_);
    frequency_.Prefetch(n);
}

Page* PagePool::FindCached(int64_t n) {
    Guard guard(cacheLock_);
    return frequency_.Find(n);
}

bool PagePool::CopyCached(int64_t n, uint8_t* block) {
    if (n <= 0 || n > head_.PageCount || block == nullptr) return false;
    Guard load(loadLock_);
    Page* page = frequency_.Find(n);
    if (page == nullptr) page = used_.Find(n);
    if (page == nullptr || page->data == nullptr) return false;
    std::memcpy(block, page->data, size_t(head_.pageSize));
    return true;
}

bool PagePool::CopyPage(int64_t n, uint8_t* block) {
    if (n <= 0 || n > head_.PageCount || block == nullptr) return false;
    // Under the load lock no page is read in or moved to the cache meanwhile: a page in memory
    // is the current one (perhaps newer than its file); any other is read as its file holds it.
    Guard load(loadLock_);
    Page* page = frequency_.Find(n);
    if (page == nullptr) page = used_.Find(n);
    if (page != nullptr) {
        if (page->data == nullptr) return false;
        std::memcpy(block, page->data, size_t(head_.pageSize));
        return true;
    }
    return PeekPage(n, block);
}

Page* PagePool::NewPage() {
    Page* page = pageBuffer_.Alloc();
    if (page == nullptr) throw QdException("Alloc memory error", "MemoryException");
    uint8_t* data = dataBuffer_.Alloc();
    if (data == nullptr) {
        pageBuffer_.Free(page);
        throw QdException("Alloc memory error", "MemoryException");
    }
    *page = Page{};
    page->data = data;
    return page;
}

bool PagePool::LoadPageFields(Page* page) {
    if (page == nullptr || page->data == nullptr) return false;
    page->number = page->I64(page_header::kNumber);
    page->fileId = page->I32(page_header::kFileId);
    page->position = page->I32(page_header::kPosition);
    page->free = (page->Flags() & page_header::kFlagFree) != 0;
    page->dirty = false;
    page->discard = false;
    page->refCount = 0;
    return true;
}

Page* PagePool::GetPage(int64_t n) {
    if (n <= 0 || n > head_.PageCount) return nullptr;
    Guard load(loadLock_);
    // A page in memory costs one lookup under the load lock and no change of either map: the
    // maps and the reference counts change only under the load lock.
    {
        Page* page = frequency_.Find(n);
        if (page == nullptr) page = used_.Find(n);
        if (page != nullptr) {
            if (page->data == nullptr) TraceLine("Find used page data is NULL error");
            ++page->refCount;
            page->lastAccess = Now();
            return page;
        }
    }
    int fileId = 0;
    int64_t position = 0;
    if (!GetIndexPos(n, fileId, position)) {
        TraceLine("Get index pos error -- index :%d", int32_t(n));
        return nullptr;
    }
    Page* page = NewPage();
    int ps = head_.pageSize;
    if (!TakeFresh(n, page->data) && !FileRead(page->data, ps, fileId, position)) {
        TraceLine("Read file data failed -- GetPage -- findex:%d,pos:%d", fileId,
                  int32_t(position));
        DestroyPage(page);
        return nullptr;
    }
    int32_t areaStart = page->DataAreaStart();
    int32_t used = page->Used();
    if (page->I64(page_header::kNumber) != n || page->PageSize() != ps ||
        areaStart < page_header::kSize || areaStart > ps || used < 0 || used > ps - areaStart) {
        DestroyPage(page);
        TraceLine("Read data format error");
        return nullptr;
    }
    uint32_t flags = page->Flags();
    if ((flags & page_header::kFlagScrambled) && !(flags & page_header::kFlagFree)) {
        if (!Scramble(page->data + areaStart, ps - areaStart, 1)) {
            DestroyPage(page);
            TraceLine("Decrypt error");
            return nullptr;
        }
    }
    LoadPageFields(page);
    // The page knows where it lives from where it was read, whatever its header claims.
    page->fileId = fileId;
    page->position = int32_t(position);
    {
        Guard ref(refLock_);
        ++page->refCount;
        if (page->refCount <= 0) TraceLine("Page ref less zero!!!");
        page->lastAccess = Now();
        Guard usedGuard(usedLock_);
        used_.Put(n, page, page->data);
    }
    return page;
}

bool PagePool::NoteWriteFailure() {
    ++writeFailures_;
    refuseWrites_ = true;
    return false;
}

bool PagePool::WritePage(Page* page) {
    if (page == nullptr || page->data == nullptr) return false;
    if (refuseWrites_) return false;
    int ps = head_.pageSize;
    int32_t areaStart = page->DataAreaStart();
    if (areaStart < page_header::kSize || areaStart > ps) return false;
    uint32_t flags = page->Flags();
    if ((flags & page_header::kFlagScrambled) && !(flags & page_header::kFlagFree)) {
        // The scrambled copy goes to the file; the page in memory stays readable. One copy
        // buffer per thread serves every write, so writing a page allocates nothing.
        thread_local std::vector<uint8_t> copy;
        if (copy.size() < size_t(ps)) {
            try {
                copy.resize(size_t(ps));
            } catch (const std::bad_alloc&) {
                throw QdException("Alloc memory error", "MemoryException");
            }
        }
        std::memcpy(copy.data(), page->data, size_t(ps));
        if (!Scramble(copy.data() + areaStart, ps - areaStart, 0)) return false;
        return EmitWrite(copy.data(), ps, page->fileId, page->position);
    }
    if ((flags & page_header::kFlagFree) && (options_ & PoolHead::kFlagScrambled)) {
        std::memset(page->data + areaStart, 0, size_t(ps - areaStart));
    }
    return EmitWrite(page->data, ps, page->fileId, page->position);
}

void PagePool::DestroyPage(Page* page) {
    if (page == nullptr) return;
    // A page leaves memory only with its changes on disk; a failed write is reported.
    if (page->dirty && !page->discard) {
        if (WritePage(page)) {
            page->dirty = false;
        } else {
            TraceLine("Write page failed, changes lost -- DestroyPage page:%" PRId64, page->number);
        }
    }
    page->discard = false;
    dataBuffer_.Free(page->data);
    pageBuffer_.Free(page);
}

bool PagePool::ReleasePage(Page* page) {
    if (page == nullptr) return true;
    // Releasing and fetching are serialised so that a page is never read from its file while
    // its last holder is still moving it into the cache.
    Guard load(loadLock_);
    // Reference counts change only under the load lock: a page that stays held, or goes back to
    // rest in the cache with nothing to write, needs no other lock.
    if (page->refCount > 1 && !page->discard) {
        --page->refCount;
        return true;
    }
    if (page->refCount == 1 && page->cached && !page->dirty && !page->discard) {
        page->refCount = 0;
        return true;
    }
    bool ok = true;
    {
        Guard ref(refLock_);
        --page->refCount;
        if (page->refCount < 0) {
            ++page->refCount;
            TraceLine("Page ref error");
            return true;
        }
        uint32_t flags = page->Flags();
        if (!(flags & page_header::kFlagWriteOnDrop) && page->dirty && !page->discard &&
            page->refCount == 0) {
            if (WritePage(page)) {
                page->dirty = false;
            } else {
                ok = false;
                TraceLine("Write page failed -- ReleasePage page:%" PRId64, page->number);
            }
        }
        if (page->refCount > 0) return ok;
        // A cached page stays where it is.
        if (page->cached && !page->discard) return ok;
        Guard used(usedLock_);
        used_.EraseIf(page->number, page);
    }
    if (page->discard) {
        {
            Guard cache(cacheLock_);
            if (frequency_.EraseIf(page->number, page)) --freqCount_;
            page->cached = false;
        }
        if (!(page->Flags() & page_header::kFlagWriteOnDrop)) {
            page->discard = false;
            page->dirty = false;
        }
        TraceLine("--ReLoad FreeRawPage--ref:%d", page->refCount);
        DestroyPage(page);
        return ok;
    }
    Guard cache(cacheLock_);
    if (freqCount_ >= cacheSizeLimit_) {
        DestroyPage(page);
    } else {
        frequency_.Put(page->number, page, page->data);
        page->cached = true;
        ++freqCount_;
    }
    return ok;
}

Page* PagePool::GetFreePage(bool& bad) {
    Guard growth(growthLock_);
    Guard freeGuard(freeLock_);
    bad = false;
    if (freeTop_ == 0) {
        if (AddNewPages(growthPages_) == 0) return nullptr;
    }
    PageRef top(this, freeTop_, false);
    if (top->data == nullptr) throw QdException("Alloc page data buffer error", "MemoryException");
    if ((top->Flags() & page_header::kFlagFree) == 0) {
        TraceLine("Get free page unused flag error");
        bad = true;
        return nullptr;
    }
    int64_t older = top->Prev();
    if (older != 0) {
        PageRef below(this, older, false);
        if (below->data == nullptr)
            throw QdException("Alloc page data buffer error", "MemoryException");
        // The page below must be free too, or its chain link is engine data.
        if ((below->Flags() & page_header::kFlagFree) == 0) {
            TraceLine("Get free page unused flag error");
            bad = true;
            return nullptr;
        }
        below->SetNext(0);
        below->dirty = true;
        below.Release();
        freeTop_ = older;
    } else {
        freeTop_ = 0;
        head_.firstFreePage = 0;
        FlushHead();
    }
    top->SetNext(0);
    top->SetPrev(0);
    return top.Detach();
}

Page* PagePool::GetFreePageChecked() {
    for (int attempt = 0; attempt < 3; ++attempt) {
        bool bad = false;
        Page* page = GetFreePage(bad);
        if (page != nullptr) return page;
        if (!bad) return nullptr;
        TraceLine("Skip bad free page list,will InitFreePageList!!!");
        InitFreePageList();
    }
    return nullptr;
}

bool PagePool::InitFreePageList() {
    Guard growth(growthLock_);
    Guard freeGuard(freeLock_);
    freeTop_ = 0;
    return AddNewPages(growthPages_) != 0;
}

void PagePool::FreePage(Page* page) {
    if (page == nullptr) return;
    Guard freeGuard(freeLock_);
    bool onStack = (page->Flags() & page_header::kFlagFree) &&
                   (page->Next() != 0 || page->Prev() != 0 || page->number == freeTop_ ||
                    page->number == head_.firstFreePage);
    if (onStack) {
        ReleasePage(page);
        return;
    }
    page->SetFlags(page_header::kFlagFree);
    page->SetPrev(freeTop_);
    page->SetNext(0);
    page->SetUsed(0);
    page->SetI32(page_header::kDataStart, page_header::kSize);
    page->SetI32(page_header::kDataAreaStart, page_header::kSize);
    page->SetPieces(0);
    page->free = true;
    if (freeTop_ == 0) {
        head_.firstFreePage = page->number;
        FlushHead();
    } else {
        PageRef top(this, freeTop_, false);
        if (top->data == nullptr)
            throw QdException("Alloc page data buffer error", "MemoryException");
        top->SetNext(page->number);
        top->dirty = true;
        top.Release();
    }
    freeTop_ = page->number;
    page->dirty = true;
    ReleasePage(page);
}

void PagePool::Dump() {
    TraceLine("-----------Data buffer-----------");
    TraceLine("-----------Page buffer------------");
    TraceLine("-----------Used page-------------");
    TraceLine("Used page size :%d\n", int(UsedCount()));
    TraceLine("-----------Frequency-------------");
    {
        Guard cache(cacheLock_);
        TraceLine("Frequency page size :%d\n", int(frequency_.size()));
    }
    Guard freeGuard(freeLock_);
    TraceLine("Free Page:");
    int total = 0;
    int64_t current = freeTop_;
    while (current != 0 && total <= head_.PageCount) {
        PageRef ref(this, current, false);
        if (ref->data == nullptr)
            throw QdException("Alloc page data buffer error", "MemoryException");
        TraceLine("%" PRId64, current);
        current = ref->Prev();
        ++total;
    }
    TraceLine("\nTotal free page:%d\n", total);
}

PageRef::PageRef(PagePool* pool, int64_t number, bool newPage) : pool_(pool) {
    page_ = newPage ? pool_->GetFreePageChecked() : pool_->GetPage(number);
    if (page_ == nullptr) throw QdException("Get Page error", "Execption");
}

PageRef::~PageRef() {
    try {
        Release();
    } catch (const QdException& e) {
        TraceLine("Release page failed: %s", e.message);
    } catch (...) {
        TraceLine("Release page failed");
    }
}

void PageRef::Assign(Page* page) {
    Release();
    page_ = page;
    owns_ = true;
    freeOnRelease_ = false;
}

void PageRef::Release() {
    Page* page = page_;
    bool owns = owns_;
    bool freeIt = freeOnRelease_;
    page_ = nullptr;
    owns_ = true;
    freeOnRelease_ = false;
    if (page == nullptr || pool_ == nullptr || !owns) return;
    if (freeIt || (!page->dirty && (page->Flags() & page_header::kFlagFree))) {
        pool_->FreePage(page);
    } else {
        pool_->ReleasePage(page);
    }
}

}  // namespace arb
