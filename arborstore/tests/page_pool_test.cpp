/*
 * Drives PagePool on real store files, mostly with pages of 1024 bytes. Tests open a store through
 * OpenPool, take pages through PageRef, and compare what the pool answers with raw bytes at fixed
 * offsets in the files. The first page of each file holds a head, so page n of the first file
 * starts at byte n * 1024. Free pages form a stack whose top is handed out first, and an empty
 * stack makes the store grow by a batch. Destroying the pool closes the store, so tests that
 * damage a file do it between closing and reopening.
 */
#include "pages/page_pool.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>

#include "faulty_file_ops.h"
#include "pages/check_pages_thread.h"
#include "pages/le_fields.h"
#include "test_support.h"
#include "testing/temp_folder.h"

namespace arb {
namespace {

using tarvex_test::TempFolder;
using test::TraceCapture;

// Small counts let a test reach growth after a few pages. The file limit 0x7D000000 is
// 2,097,152,000 bytes, or 2,048,000 pages of 1024 with the head page included, so by default a
// store stays in one file.
struct PoolOptions {
    int pageSize = 1024;
    int newPages = 10;
    int growth = 16;
    uint32_t maxFileSize = 0x7D000000;
    uint32_t options = 0x40;
    int cacheLimit = 100000;
};

// Creates the store if it is missing and opens it otherwise. The settings go in before Init, which
// uses them for both. A refused store gives null, but a store of a newer version makes Init throw,
// and the exception passes through to the caller.
std::unique_ptr<PagePool> OpenPool(const std::string& base, const PoolOptions& o = {}) {
    auto pool = std::make_unique<PagePool>();
    pool->SetPageBufferLimits(8, 0, 1000);
    pool->SetDataBufferLimits(8, 0, 1000);
    pool->SetSizes(o.pageSize, o.newPages, o.growth, 100);
    pool->SetMaxFileSize(o.maxFileSize);
    pool->SetCacheLimits(o.cacheLimit, 60, 30);
    pool->SetOptions(o.options);
    if (!pool->Init(base)) return nullptr;
    return pool;
}

PoolHead ReadHead(const std::string& file) {
    auto bytes = test::ReadFileBytes(file);
    PoolHead head;
    // A file too short for a head is not decoded, so the caller gets the PoolHead as constructed.
    if (bytes.size() >= size_t(PoolHead::kSize)) head.Decode(bytes.data());
    return head;
}

// Takes pages from the pool and writes one byte into each so that they are in use.
std::vector<int64_t> TakePages(PagePool& pool, int n) {
    std::vector<int64_t> taken;
    for (int i = 0; i < n; ++i) {
        // Number 0 with true asks for a new page. The reference ends with each round, which
        // releases the page before the next is requested. Without the byte added below, that
        // release would put the page back on the free stack and the next round would get the same
        // one.
        PageRef ref(&pool, 0, true);
        uint8_t byte = uint8_t(i);
        EXPECT_EQ(ref->AddData(&byte, 1), 1);
        ref->SetType(5);
        taken.push_back(ref->number);
    }
    return taken;
}

TEST(PagePoolTest, NewStoreHasItsHeadAndFreshPages) {
    TempFolder dir;
    std::string base = dir.File("store");
    PagePool creator;
    creator.SetOptions(0x40);
    creator.SetMaxFileSize(0x7D000000);
    ASSERT_TRUE(creator.CreateNew(base, 1024, 10, 0x7D000000));
    auto bytes = test::ReadFileBytes(base + "001");
    // Ten new pages plus the head page make eleven. The creator is still alive here, so CreateNew
    // itself must have written the whole file.
    ASSERT_EQ(bytes.size(), 11u * 1024);
    PoolHead head = ReadHead(base + "001");
    EXPECT_EQ(head.headSize, 168);
    EXPECT_EQ(head.fileId, 1);
    EXPECT_EQ(head.version, 0x90100);
    // The option bit is stored together with 0x80000, the closed-cleanly bit, since a store that
    // was just created counts as closed.
    EXPECT_EQ(head.flags, 0x40u | 0x80000u);
    EXPECT_EQ(head.headPageSize, 1024);
    EXPECT_EQ(head.pageSize, 1024);
    EXPECT_EQ(head.PageCount, 10);
    EXPECT_EQ(head.fileCount, 1);
    // The head points at the bottom of the free stack. The links at offsets 56 and 64 of each page
    // lead to the newer and the older neighbour, with 0 for none: page 1 has 2 and 0, page 10 has
    // 0 and 9. Page 10 is therefore the top and is handed out first.
    EXPECT_EQ(head.firstFreePage, 1);
    EXPECT_STREQ(head.fileName, "store");
    for (int i = 1; i <= 10; ++i) {
        const uint8_t* p = bytes.data() + 1024 * i;
        EXPECT_EQ(LoadI64(p + 0), i);
        EXPECT_EQ(LoadI32(p + 8), 1);
        EXPECT_EQ(LoadI32(p + 12), 1024 * i);
        // A free page carries bit 0x1; the 0x40 beside it comes from the store's options.
        EXPECT_EQ(LoadU32(p + 28), 0x41u);
        EXPECT_EQ(LoadI32(p + 36), 72);
        EXPECT_EQ(LoadI32(p + 20), -1);
        EXPECT_EQ(LoadI64(p + 56), i == 10 ? 0 : i + 1);
        EXPECT_EQ(LoadI64(p + 64), i - 1);
    }
}

TEST(PagePoolTest, OpenClearsAndCloseSetsTheClosedCleanlyFlag) {
    TempFolder dir;
    TraceCapture trace;
    std::string base = dir.File("s");
    {
        auto pool = OpenPool(base);
        ASSERT_TRUE(pool);
        // The bit is already cleared on disk while the store is open, so a process that dies
        // without closing leaves the evidence behind.
        EXPECT_EQ(ReadHead(base + "001").flags & 0x80000u, 0u);
    }
    EXPECT_EQ(ReadHead(base + "001").flags, 0x40u | 0x80000u);
    EXPECT_FALSE(trace.Contains("Last time DB was force-close!!!!"));
    auto again = OpenPool(base);
    ASSERT_TRUE(again);
    EXPECT_FALSE(trace.Contains("Last time DB was force-close!!!!"));
}

TEST(PagePoolTest, GetIndexPosMapsPagesToFiles) {
    TempFolder dir;
    std::string base = dir.File("s");
    auto pool = OpenPool(base);
    ASSERT_TRUE(pool);
    int fileId = 0;
    int64_t pos = 0;
    // The last page of file 1: 2,047,999 * 1024 = 2,097,150,976, and its 1024 bytes end exactly at
    // the file limit.
    EXPECT_TRUE(pool->GetIndexPos(2047999, fileId, pos));
    EXPECT_EQ(fileId, 1);
    EXPECT_EQ(pos, 2097150976);
    EXPECT_TRUE(pool->GetIndexPos(1, fileId, pos));
    EXPECT_EQ(pos, 1024);
    EXPECT_FALSE(pool->GetIndexPos(0, fileId, pos));
    EXPECT_FALSE(pool->GetIndexPos(-3, fileId, pos));
    // Page 2,048,000 would live at 1024 in file 2, which this store does not have.
    EXPECT_FALSE(pool->GetIndexPos(2048000, fileId, pos));
    // Changes only the head in memory, to get past the file count check. It is set back to 1
    // before the pool closes, so that the count written to disk matches the files that exist.
    pool->Head().fileCount = 2;
    EXPECT_TRUE(pool->GetIndexPos(2048000, fileId, pos));
    EXPECT_EQ(fileId, 2);
    EXPECT_EQ(pos, 1024);
    pool->Head().fileCount = 1;
}

TEST(PagePoolTest, GetPageCountsReferencesAndCachesAfterRelease) {
    TempFolder dir;
    TraceCapture trace;
    auto pool = OpenPool(dir.File("s"));
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->GetPage(0), nullptr);
    EXPECT_EQ(pool->GetPage(-1), nullptr);
    // Valid numbers run from 1 to PageCount, here 10, so 11 is the first one past the end.
    EXPECT_EQ(pool->GetPage(pool->Head().PageCount + 1), nullptr);
    Page* a = pool->GetPage(3);
    // A second request for a page in use returns the same object and raises its count, so each
    // GetPage needs its own ReleasePage.
    Page* b = pool->GetPage(3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->refCount, 2);
    EXPECT_TRUE(pool->ReleasePage(a));
    EXPECT_TRUE(pool->ReleasePage(b));
    // When the last reference goes, the same object moves from the used pages to the cached ones;
    // nothing is copied.
    EXPECT_EQ(pool->FindUsed(3), nullptr);
    EXPECT_EQ(pool->FindCached(3), a);
    // One release too many is traced but still returns true, and the count stays at 0 instead of
    // going negative.
    EXPECT_TRUE(pool->ReleasePage(a));
    EXPECT_TRUE(trace.Contains("Page ref error"));
    EXPECT_EQ(a->refCount, 0);
}

TEST(PagePoolTest, ScrambledPageIsStoredScrambledAndReadBackPlain) {
    TempFolder dir;
    std::string base = dir.File("s");
    int64_t number = 0;
    {
        auto pool = OpenPool(base);
        ASSERT_TRUE(pool);
        // Declared after the pool, so it is destroyed first: the page is released while the pool
        // still exists, and then the store closes.
        PageRef ref(pool.get(), 0, true);
        number = ref->number;
        EXPECT_EQ(ref->Flags() & 0x40u, 0x40u);
        const char text[] = "plain text";
        ASSERT_EQ(ref->AddData(text, sizeof(text)), int(sizeof(text)));
    }
    auto bytes = test::ReadFileBytes(base + "001");
    const uint8_t* page = bytes.data() + 1024 * number;
    EXPECT_NE(std::memcmp(page + 72, "plain text", 10), 0);
    // The whole area from byte 72 to the end of the page has to be passed, 952 bytes, because the
    // table is lined up with the end. A shorter copy would be combined with the wrong entries. The
    // last argument is 1 for restoring and 0 for scrambling.
    std::vector<uint8_t> copy(page + 72, page + 1024);
    ASSERT_TRUE(PagePool::Scramble(copy.data(), int(copy.size()), 1));
    EXPECT_EQ(std::memcmp(copy.data(), "plain text", 10), 0);
    EXPECT_EQ(LoadI64(page), number);  // the header is never scrambled
    auto pool = OpenPool(base);
    ASSERT_TRUE(pool);
    PageRef ref(pool.get(), number, false);
    EXPECT_EQ(std::memcmp(ref->Body(), "plain text", 10), 0);
}

// Stores written by any build must read back in any other: the k-th byte from the end of a data
// area always takes the same table entry, k modulo the table's 512 bytes, whatever the length and
// wherever the area starts (words and the bytes left over alike).
TEST(PagePoolTest, ScrambleTakesTheTableFromTheEndOfAnyLength) {
    // The table's two ends as the files hold them: a store scrambled with other values is unread.
    const uint8_t head[16] = {0x5E, 0x7C, 0x2B, 0x49, 0x03, 0x49, 0x64, 0x41,
                              0xD6, 0x71, 0xC7, 0xC1, 0x9D, 0xF8, 0x59, 0xA9};
    const uint8_t tail[16] = {0x2C, 0x4A, 0x8C, 0x95, 0xFB, 0xC5, 0xE5, 0x41,
                              0x62, 0xC0, 0x92, 0x92, 0xEF, 0x55, 0x7C, 0xB6};
    // An area of zeros comes out as the table entries themselves, which makes them visible here
    // and gives the later loops a reference to compare with.
    std::vector<uint8_t> longest(3000, 0);
    ASSERT_TRUE(PagePool::Scramble(longest.data(), int(longest.size()), 0));
    // The last 512 bytes hold one whole pass of the table in order, so with 3000 bytes its first
    // entry lands at 2488 and its last at 2999.
    EXPECT_EQ(std::memcmp(longest.data() + longest.size() - 512, head, 16), 0);
    EXPECT_EQ(std::memcmp(longest.data() + longest.size() - 16, tail, 16), 0);
    // Here k counts back from the end: the byte at k = 512 must equal the last byte of the area,
    // at k = 0.
    for (size_t k = 512; k < longest.size(); ++k)
        ASSERT_EQ(longest[longest.size() - 1 - k], longest[longest.size() - 1 - (k - 512)]) << k;
    // The lengths lie around multiples of 8 and around the table's 512 bytes, and 952 is the data
    // area of a 1024-byte page. Starts 0 to 7 cover each alignment within an 8-byte word.
    for (int count : {1, 7, 8, 9, 15, 16, 17, 511, 512, 513, 519, 520, 952, 1024, 2047}) {
        for (int start = 0; start < 8; ++start) {
            SCOPED_TRACE("count " + std::to_string(count) + " start " + std::to_string(start));
            // Marked bytes on both sides of the area stay untouched.
            std::vector<uint8_t> buffer(size_t(count + 16), 0xA5);
            // The buffer is 16 bytes longer than the area, so even at start 7 there are 9 marked
            // bytes behind it to reveal an overrun.
            uint8_t* bytes = buffer.data() + start;
            std::memset(bytes, 0, size_t(count));
            ASSERT_TRUE(PagePool::Scramble(bytes, count, 0));
            for (int k = 0; k < count; ++k)
                ASSERT_EQ(bytes[count - 1 - k], longest[longest.size() - 1 - size_t(k)]) << k;
            for (int i = 0; i < start; ++i) ASSERT_EQ(buffer[size_t(i)], 0xA5) << i;
            for (size_t i = size_t(start + count); i < buffer.size(); ++i)
                ASSERT_EQ(buffer[i], 0xA5) << i;
            ASSERT_TRUE(PagePool::Scramble(bytes, count, 1));
            EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + count),
                      std::vector<uint8_t>(size_t(count), 0));
        }
    }
}

TEST(PagePoolTest, FreedPageIsWrittenBlankAndPoppedFirst) {
    TempFolder dir;
    std::string base = dir.File("s");
    auto pool = OpenPool(base);
    ASSERT_TRUE(pool);
    int64_t number = TakePages(*pool, 1)[0];
    {
        PageRef ref(pool.get(), number, false);
        // Makes the release free the page instead of keeping its contents. The file is read while
        // the pool is still open, so freeing must write the blank page at once.
        ref.SetFreeOnRelease(true);
    }
    auto bytes = test::ReadFileBytes(base + "001");
    const uint8_t* page = bytes.data() + 1024 * number;
    // Only the free bit is left. Without 0x40 the body is stored unscrambled, which is why the
    // zeros below can be checked directly in the file.
    EXPECT_EQ(LoadU32(page + 28), 0x1u);
    EXPECT_EQ(LoadI32(page + 40), 0);
    EXPECT_EQ(LoadI32(page + 36), 72);
    for (int i = 72; i < 1024; ++i) ASSERT_EQ(page[i], 0) << i;
    PageRef again(pool.get(), 0, true);
    EXPECT_EQ(again->number, number);
}

TEST(PagePoolTest, UnwrittenNewPageGoesBackOnTheStack) {
    TempFolder dir;
    auto pool = OpenPool(dir.File("s"));
    ASSERT_TRUE(pool);
    int64_t first = 0;
    {
        PageRef ref(pool.get(), 0, true);
        // Nothing was added to the page, so releasing it undoes the request, and the next request
        // pops the same number.
        first = ref->number;
    }
    PageRef ref(pool.get(), 0, true);
    EXPECT_EQ(ref->number, first);
}

TEST(PagePoolTest, EmptyingTheStackClearsTheHeadAndNextRequestGrows) {
    TempFolder dir;
    std::string base = dir.File("s");
    PoolOptions o;
    o.newPages = 3;
    o.growth = 4;
    auto pool = OpenPool(base, o);
    ASSERT_TRUE(pool);
    // Hands out 3, 2 and 1. The emptied stack must reach the head on disk as well, or a reopened
    // store would start its free chain at a page in use.
    auto taken = TakePages(*pool, 3);
    EXPECT_EQ(pool->FreeStackTop(), 0);
    EXPECT_EQ(ReadHead(base + "001").firstFreePage, 0);
    auto more = TakePages(*pool, 1);
    EXPECT_EQ(more[0], 7);  // the batch 4..7 is pushed, its top popped
    EXPECT_EQ(pool->Head().PageCount, 7);
    // The head page plus pages 1 to 7.
    EXPECT_EQ(std::filesystem::file_size(base + "001"), 8u * 1024);
}

TEST(PagePoolTest, GrowthCrossesIntoANewFile) {
    TempFolder dir;
    TraceCapture trace;
    std::string base = dir.File("s");
    PoolOptions o;
    o.newPages = 4;
    o.growth = 5;
    o.maxFileSize = 1024 * 8;  // head page + 7 pages per file
    std::set<int64_t> seen;
    {
        auto pool = OpenPool(base, o);
        ASSERT_TRUE(pool);
        // File 1 has room for pages 1 to 7 only, so twelve pages cannot fit without a second file.
        // Page 8 is the first page behind the head of file 2.
        auto taken = TakePages(*pool, 12);
        seen.insert(taken.begin(), taken.end());
        EXPECT_EQ(seen.size(), 12u);
        EXPECT_EQ(pool->Head().fileCount, 2);
        int fileId = 0;
        int64_t pos = 0;
        for (int64_t n : taken) {
            ASSERT_TRUE(pool->GetIndexPos(n, fileId, pos));
            PageRef ref(pool.get(), n, false);
            EXPECT_EQ(ref->number, n);
            // The file id stored with the page must agree with the one computed from its number.
            EXPECT_EQ(ref->fileId, fileId);
        }
    }
    EXPECT_EQ(std::filesystem::file_size(base + "001"), 8u * 1024);
    PoolHead second = ReadHead(base + "002");
    EXPECT_EQ(second.fileId, 2);
    PoolHead first = ReadHead(base + "001");
    EXPECT_EQ(first.fileCount, 2);
    // The head of file 1 counts the pages of the whole store, that of file 2 only its own: 14
    // pages in the store would mean 7 in the second head.
    EXPECT_EQ(second.PageCount, first.PageCount - 7);
    // Reopened, the store keeps handing out pages it has not handed out before.
    auto pool = OpenPool(base, o);
    ASSERT_TRUE(pool);
    // The insert fails for a number seen before closing as well as for one repeated now.
    for (int64_t n : TakePages(*pool, 10)) EXPECT_TRUE(seen.insert(n).second) << n;
}

// A run of pages read in one go stops at the end of the file its first page lies in and at the
// store's last page, and each page of it reads as PeekPage reads it alone.
TEST(PagePoolTest, PeekRunStaysInOneFileAndMatchesSinglePeeks) {
    TempFolder dir;
    std::string base = dir.File("s");
    PoolOptions o;
    o.newPages = 4;
    o.growth = 5;
    o.maxFileSize = 1024 * 8;  // head page + 7 pages per file
    auto pool = OpenPool(base, o);
    ASSERT_TRUE(pool);
    TakePages(*pool, 12);
    // The old pool has to go before the next one is opened. A plain assignment would run OpenPool
    // while the old pool still held the files, and a second opener is refused.
    pool.reset();
    pool = OpenPool(base, o);
    ASSERT_TRUE(pool);
    const int64_t count = pool->Head().PageCount;
    // Makes sure that the store reaches into file 2, which the case starting at page 8 relies on.
    ASSERT_GT(count, 7);
    struct Case {
        int64_t first;
        int most;
        int expected;
    };
    const Case cases[] = {
        {1, 64, 7},                                      // file 1 holds pages 1..7
        {3, 2, 2},                                       // as many as asked
        {8, 64, int(std::min<int64_t>(count, 14) - 7)},  // from the start of file 2
        {count, 64, 1},                                  // the last page
        {count + 1, 4, 0},                               // past the store
        {0, 4, 0},
    };
    std::vector<uint8_t> run(64 * 1024), single(1024);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        const int got = pool->PeekRun(c.first, c.most, run.data());
        EXPECT_EQ(got, c.expected);
        for (int i = 0; i < got; ++i) {
            uint8_t* page = run.data() + size_t(i) * 1024;
            // ReadyPeeked works on the buffer in place, one page at a time, and needs the page's
            // number; the comparison is made on its result.
            ASSERT_TRUE(pool->ReadyPeeked(c.first + i, page)) << i;
            ASSERT_TRUE(pool->PeekPage(c.first + i, single.data()));
            EXPECT_EQ(std::memcmp(page, single.data(), 1024), 0) << i;
        }
    }
}

// Pages of a fresh batch are made in memory rather than read back while nothing has fetched them
// since they were written: what the pool makes must be what the files hold, byte for byte, for
// every page, however the batch is consumed (in stack order, from its middle, across files).
TEST(PagePoolTest, PagesOfAFreshBatchInMemoryMatchTheirFiles) {
    struct Case {
        const char* name;
        int newPages;
        int growth;
        uint32_t maxFileSize;
        int take;
        int64_t fetchFirst;  // a page fetched before taking (0: none), e.g. one in a batch's middle
    };
    const Case cases[] = {
        {"one batch, in stack order", 10, 16, 0x7D000000, 20, 0},
        {"several batches", 10, 6, 0x7D000000, 30, 0},
        {"batches across files", 4, 5, 1024 * 8, 14, 0},
        {"a page from the middle of the batch first", 10, 16, 0x7D000000, 20, 18},
        {"the bottom page of the batch first", 10, 16, 0x7D000000, 20, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        PoolOptions o;
        o.newPages = c.newPages;
        o.growth = c.growth;
        o.maxFileSize = c.maxFileSize;
        auto pool = OpenPool(dir.File("s"), o);
        ASSERT_TRUE(pool);
        // Uses up the initial pages, so the next request has to create a batch. In the first case
        // pages 11 to 26 are made and 26 is handed out.
        TakePages(*pool, c.newPages);
        TakePages(*pool, 1);  // the first batch is written
        // The reference is given back at once, so the page stays cached while its number is still
        // on the free stack. Popping it later must work although it was fetched out of stack
        // order.
        if (c.fetchFirst != 0) pool->ReleasePage(pool->GetPage(c.fetchFirst));
        auto taken = TakePages(*pool, c.take);
        std::set<int64_t> distinct(taken.begin(), taken.end());
        EXPECT_EQ(distinct.size(), taken.size());
        // From the top down, so that each page still unfetched is made in memory, and compared
        // before anything could write it.
        std::vector<uint8_t> file(1024);
        // In the first case 31 pages have been taken by now: 1 to 26, then 42 down to 38 from a
        // second batch. Pages 27 to 37 are still unfetched, and those are the ones compared as
        // made in memory.
        for (int64_t n = pool->Head().PageCount; n >= 1; --n) {
            Page* page = pool->GetPage(n);
            ASSERT_NE(page, nullptr) << n;
            ASSERT_TRUE(pool->PeekPage(n, file.data())) << n;
            EXPECT_EQ(std::memcmp(page->data, file.data(), file.size()), 0) << "page " << n;
            // A page made in memory equals its file already, so it must not be marked for writing.
            EXPECT_FALSE(page->dirty) << n;
            pool->ReleasePage(page);
        }
    }
}

TEST(PagePoolTest, WholePagesAppendedPastPageCountAreCounted) {
    TempFolder dir;
    TraceCapture trace;
    std::string base = dir.File("s");
    { ASSERT_TRUE(OpenPool(base)); }
    // Sixteen pages in the file are the head and fifteen others, while the head still says 10. The
    // size in the trace leaves the head page out: 15 * 1024 = 15360.
    std::filesystem::resize_file(base + "001", 16u * 1024);
    auto pool = OpenPool(base);
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->Head().PageCount, 15);
    // The corrected count is on disk while the store is still open, not only after closing.
    EXPECT_EQ(ReadHead(base + "001").PageCount, 15);
    EXPECT_TRUE(
        trace.Contains("Check pool head PageCount less file size,PageCount:10,PageSize:1024,file "
                       "total size:15360"));
    EXPECT_TRUE(trace.Contains("Repair pool head--PageCount..."));
    EXPECT_TRUE(trace.Contains("Repair pool head--PageCount ok"));
}

TEST(PagePoolTest, StrayBytesPastTheLastPageDoNotShiftGrowth) {
    TempFolder dir;
    std::string base = dir.File("s");
    PoolOptions o;
    o.newPages = 2;
    o.growth = 3;
    { ASSERT_TRUE(OpenPool(base, o)); }
    // The file now ends at 3172, 100 bytes past page 2. Growth has to place page 3 at 3 * 1024 =
    // 3072; appending at the end of the file would shift each later page by 100 bytes.
    std::filesystem::resize_file(base + "001", 3u * 1024 + 100);
    auto pool = OpenPool(base, o);
    ASSERT_TRUE(pool);
    std::set<int64_t> seen;
    for (int64_t n : TakePages(*pool, 8)) {
        EXPECT_TRUE(seen.insert(n).second);
        PageRef ref(pool.get(), n, false);  // every page reads back where the mapping puts it
        EXPECT_EQ(ref->number, n);
    }
}

TEST(PagePoolTest, BrokenFreeChainIsReplacedAndNoPageIsHandedOutTwice) {
    TempFolder dir;
    TraceCapture trace;
    std::string base = dir.File("s");
    std::set<int64_t> inUse;
    {
        auto pool = OpenPool(base);
        ASSERT_TRUE(pool);
        auto taken = TakePages(*pool, 4);
        inUse.insert(taken.begin(), taken.end());
    }
    // Point the bottom of the free stack at a page in use.
    auto bytes = test::ReadFileBytes(base + "001");
    // Offset 48 of the head holds firstFreePage. The four pages taken were 10, 9, 8 and 7, so the
    // smallest, 7, becomes the start of the chain although it holds data.
    StoreI64(bytes.data() + 48, *inUse.begin());
    test::WriteFileBytes(base + "001", bytes);
    auto pool = OpenPool(base);
    ASSERT_TRUE(pool);
    EXPECT_TRUE(trace.Contains("Get free page unused flag error -- on load"));
    EXPECT_TRUE(trace.Contains("Repair free page list ok"));
    // Only six pages were free, so 30 requests use up the repaired list and go on into growth. The
    // set already holds the pages in use, so handing out one of those fails as surely as a repeat.
    for (int64_t n : TakePages(*pool, 30)) EXPECT_TRUE(inUse.insert(n).second) << n;
}

TEST(PagePoolTest, FreeChainLinkOutsideTheStoreIsRepaired) {
    TempFolder dir;
    TraceCapture trace;
    std::string base = dir.File("s");
    { ASSERT_TRUE(OpenPool(base)); }
    auto bytes = test::ReadFileBytes(base + "001");
    // The link sits at 2 * 1024 + 56 = 2104. With ten pages in the store, 999999 leads nowhere, so
    // following the chain up from page 1 ends after page 2.
    StoreI64(bytes.data() + 1024 * 2 + 56, 999999);  // page 2's newer link
    test::WriteFileBytes(base + "001", bytes);
    auto pool = OpenPool(base);
    ASSERT_TRUE(pool);
    EXPECT_TRUE(trace.Contains("Repair free page list ok"));
    std::set<int64_t> seen;
    for (int64_t n : TakePages(*pool, 20)) EXPECT_TRUE(seen.insert(n).second);
}

TEST(PagePoolTest, DamagedOrForeignHeadsAreRefusedAndLeftUntouched) {
    struct Case {
        const char* name;
        int offset;
        int32_t value;
    };
    // Each case changes one 32-bit field of an otherwise valid head. The head size must be exactly
    // 168, and a page size of 2048 is too large only because OpenPool sets 1024.
    const Case cases[] = {
        {"head size", 0, 167},
        {"page size zero", 24, 0},
        {"max file size below page size", 44, 512},
        {"page size above setting", 24, 2048},
        {"file count zero", 40, 0},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        TraceCapture trace;
        std::string base = dir.File("s");
        { ASSERT_TRUE(OpenPool(base)); }
        auto bytes = test::ReadFileBytes(base + "001");
        StoreI32(bytes.data() + c.offset, c.value);
        test::WriteFileBytes(base + "001", bytes);
        EXPECT_FALSE(OpenPool(base)) << c.name;
        // Refusal must come before anything is written, and destroying the refused pool must not
        // write either, not even the closed-cleanly bit.
        EXPECT_EQ(test::ReadFileBytes(base + "001"), bytes) << c.name;
    }
}

TEST(PagePoolTest, NewerVersionIsRefused) {
    TempFolder dir;
    std::string base = dir.File("s");
    { ASSERT_TRUE(OpenPool(base)); }
    auto bytes = test::ReadFileBytes(base + "001");
    // One above 0x90100, the version a new store gets. A newer version is reported by an exception
    // and not by Init returning false.
    StoreI32(bytes.data() + 8, 0x90101);
    test::WriteFileBytes(base + "001", bytes);
    try {
        // The exception destroys the pool on its way out, which frees the file for the open below.
        OpenPool(base);
        FAIL() << "no exception";
    } catch (const QdException& e) {
        EXPECT_STREQ(e.message, "Data file version highter");
    }
    // An older version is accepted. The bytes still come from the store as it was closed, so the
    // version is the only difference.
    StoreI32(bytes.data() + 8, 0x90000);
    test::WriteFileBytes(base + "001", bytes);
    EXPECT_TRUE(OpenPool(base));
}

TEST(PagePoolTest, TemporaryStoreIsDeletedAndCreatedAgain) {
    TempFolder dir;
    TraceCapture trace;
    std::string base = dir.File("s");
    {
        auto pool = OpenPool(base);
        ASSERT_TRUE(pool);
        TakePages(*pool, 3);
        // Set in memory only; closing the pool writes the head and so carries the bit to disk.
        pool->Head().flags |= 0x80;
    }
    auto pool = OpenPool(base);
    ASSERT_TRUE(pool);
    EXPECT_TRUE(trace.Contains("PagePool file is temp data will delete"));
    // Ten pages with the free stack starting at 1 is the state of a new store, so the three pages
    // taken before are gone.
    EXPECT_EQ(pool->Head().PageCount, 10);
    EXPECT_EQ(pool->Head().firstFreePage, 1);
}

TEST(PagePoolTest, SecondOpenerOfAStoreFails) {
    TempFolder dir;
    std::string base = dir.File("s");
    auto first = OpenPool(base);
    ASSERT_TRUE(first);
    // Taken while the first pool is open, with the closed-cleanly bit clear; the refused opener
    // must not change even that.
    auto before = test::ReadFileBytes(base + "001");
    EXPECT_FALSE(OpenPool(base));
    EXPECT_EQ(test::ReadFileBytes(base + "001"), before);
}

TEST(PagePoolTest, ForceClosedStoreIsReportedAndKeepsItsPages) {
    TempFolder dir;
    TraceCapture trace;
    std::string base = dir.File("s");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SetTraceObserver(nullptr, nullptr, true);
        auto pool = OpenPool(base);
        if (!pool) ::_exit(2);
        {
            // The inner scope releases the page, which writes it to the file before the process
            // ends. The _exit below then skips the pool's destructor, so the store is never closed
            // and its closed-cleanly bit stays clear.
            PageRef ref(pool.get(), 0, true);
            const char text[] = "kept";
            ref->AddData(text, sizeof(text));
            ref->SetType(5);
        }
        ::_exit(0);  // no close
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    auto pool = OpenPool(base);
    ASSERT_TRUE(pool);
    EXPECT_TRUE(trace.Contains("Last time DB was force-close!!!!"));
    PageRef ref(pool.get(), 10, false);  // the top of a new store's stack is handed out first
    EXPECT_STREQ(reinterpret_cast<const char*>(ref->Body()), "kept");
}

TEST(PagePoolTest, FailedWriteKeepsThePageDirty) {
    TempFolder dir;
    TraceCapture trace;
    auto pool = OpenPool(dir.File("s"));
    ASSERT_TRUE(pool);
    int64_t n = TakePages(*pool, 1)[0];
    Page* page = pool->GetPage(n);
    ASSERT_NE(page, nullptr);
    page->AddData("x", 1);
    pool->Files().Close(1);  // every write fails from here
    // The page stays in memory, still marked dirty, so the change is not lost and the pointer
    // remains usable after the failed release.
    EXPECT_FALSE(pool->ReleasePage(page));
    EXPECT_TRUE(page->dirty);
    EXPECT_TRUE(trace.Contains("Write page failed -- ReleasePage"));
}

// Inside a call's scope released pages are held back in release order: the files keep their old
// bytes, a page pushed out of the cache meanwhile reads back as it was changed, and the scope's
// end writes pages that lie back to back in release order with one write, others one by one.
TEST(PagePoolTest, CallWritesHoldPagesBackAndWriteAdjacentOnesTogether) {
    struct Case {
        const char* name;
        bool ascending;  // released in file order
        int writes;
    };
    const Case cases[] = {{"in file order", true, 1}, {"against file order", false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        PoolOptions o;
        // With room for a single page, the second fetch of the earlier pages cannot come from the
        // cache. They must come from the writes held back, since the file still has the old bytes.
        o.cacheLimit = 1;  // released pages leave memory at once
        const std::string base = dir.File("s");
        auto pool = OpenPool(base, o);
        ASSERT_TRUE(pool);
        std::vector<int64_t> pages = TakePages(*pool, 3);
        std::sort(pages.begin(), pages.end());
        // The pages are 8, 9 and 10. Lying back to back is what lets the ascending case do with
        // one write; released as 10, 9, 8 they need three.
        ASSERT_EQ(pages[2] - pages[0], 2);
        if (!c.ascending) std::reverse(pages.begin(), pages.end());
        const auto before = test::ReadFileBytes(base + "001");
        test::FaultyFileOps faults;
        // Only counts writes and makes none of them fail.
        faults.CountOnly(test::FaultyFileOps::kWrite);
        {
            // Opens the call's scope; its destructor writes the pages held back, so the counts
            // below the block are checked after that.
            PagePool::CallWrites writes(pool.get());
            for (int64_t n : pages) {
                PageRef ref(pool.get(), n, false);
                char text[] = "changed";
                ASSERT_EQ(ref->AddData(text, sizeof(text)), int(sizeof(text)));
            }
            EXPECT_EQ(faults.Count(), 0);
            EXPECT_EQ(pool->PendingWrites(), 3u);
            EXPECT_EQ(test::ReadFileBytes(base + "001"), before);
            for (int64_t n : pages) {
                PageRef ref(pool.get(), n, false);
                // TakePages left one byte in each page, so the added text starts at the second
                // byte of the body.
                EXPECT_STREQ(reinterpret_cast<const char*>(ref->Body() + 1), "changed") << n;
            }
        }
        EXPECT_EQ(faults.Count(), c.writes);
        EXPECT_EQ(pool->PendingWrites(), 0u);
        std::vector<uint8_t> block(1024);
        for (int64_t n : pages) {
            ASSERT_TRUE(pool->PeekPage(n, block.data()));
            // Wraps the raw block in a Page only to find its body; this page does not belong to
            // the pool.
            Page view;
            view.data = block.data();
            EXPECT_STREQ(reinterpret_cast<const char*>(view.Body() + 1), "changed") << n;
        }
    }
}

// A failed write at the end of a call keeps what was not written, in order, and writes nothing
// more until the call is over; the next flush writes it.
TEST(PagePoolTest, FailedCallFlushKeepsItsWritesForTheNextFlush) {
    TempFolder dir;
    TraceCapture trace;
    const std::string base = dir.File("s");
    auto pool = OpenPool(base);
    ASSERT_TRUE(pool);
    const int64_t n = TakePages(*pool, 1)[0];
    {
        test::FaultyFileOps faults;
        // Makes the first write fail, which is the one at the end of the scope below.
        faults.Arm(1, test::FaultyFileOps::Fault::kError, test::FaultyFileOps::kWrite);
        {
            PagePool::CallWrites writes(pool.get());
            // Destroyed before the CallWrites object above it, so the page is released and queued
            // first, and the scope's end then tries to write it.
            PageRef ref(pool.get(), n, false);
            char text[] = "late";
            ASSERT_EQ(ref->AddData(text, sizeof(text)), int(sizeof(text)));
        }
        EXPECT_TRUE(faults.Fired());
        EXPECT_EQ(pool->WriteFailures(), 1u);
        EXPECT_EQ(pool->PendingWrites(), 1u);
        EXPECT_FALSE(pool->FlushWrites());  // refused until the call is over
        // The count is still 1, so the refused flush did not even try to write.
        EXPECT_EQ(faults.Count(), 1);
        // Ends the call, which lifts the refusal; the flush then makes the second write.
        pool->EndCall();
        EXPECT_TRUE(pool->FlushWrites());
        EXPECT_EQ(faults.Count(), 2);
    }
    EXPECT_EQ(pool->PendingWrites(), 0u);
    // Closes the store so that the text is read back from the file and not from memory.
    pool.reset();
    auto again = OpenPool(base);
    ASSERT_TRUE(again);
    PageRef ref(again.get(), n, false);
    EXPECT_STREQ(reinterpret_cast<const char*>(ref->Body() + 1), "late");
}

// A clock set by hand gives the pages exact ages without waiting.
int64_t g_now = 1000;
int64_t TestClock() { return g_now; }

TEST(PagePoolTest, CheckPassDropsOnlyPagesOfTheAgeLimit) {
    TempFolder dir;
    PoolOptions o;
    o.cacheLimit = 4;
    auto pool = OpenPool(dir.File("s"), o);
    ASSERT_TRUE(pool);
    pool->SetClock(&TestClock);
    g_now = 1000;
    for (int64_t n : {1, 2}) pool->ReleasePage(pool->GetPage(n));
    g_now = 1001;
    pool->ReleasePage(pool->GetPage(3));
    // Releasing page 4 and fetching it again leaves it both cached and held, so it is one of the
    // four counted below.
    Page* held = pool->GetPage(4);
    pool->ReleasePage(held);
    held = pool->GetPage(4);  // cached and held again
    ASSERT_EQ(pool->FrequencyCount(), 4);
    g_now = 1060;
    CheckPagesThread checker(pool.get());
    // 1 and 2 are exactly 60 s old; 3 and 4 are a second younger.
    EXPECT_EQ(checker.RunPass(g_now, 60), 2);
    EXPECT_EQ(pool->FindCached(1), nullptr);
    EXPECT_NE(pool->FindCached(3), nullptr);
    g_now = 1061;
    EXPECT_EQ(checker.RunPass(g_now, 60), 2);
    EXPECT_EQ(pool->FindCached(4), nullptr);
    // Dropping a held page ends only its place in the cache. The object lives on for its holder,
    // and releasing it puts it back in the cache.
    EXPECT_EQ(pool->FindUsed(4), held);  // the held page stays in memory
    pool->ReleasePage(held);
    EXPECT_EQ(pool->FindCached(4), held);
    // Small settings are raised: 5 gives an interval of 30,000 ms, and an age of 0 becomes 1.
    EXPECT_EQ(CheckPagesThread::IntervalMs(5), 30000);
    EXPECT_EQ(CheckPagesThread::AgeSeconds(0), 1);
}

TEST(PagePoolTest, CloseDoesNotWaitForTheFirstCheck) {
    TempFolder dir;
    auto pool = OpenPool(dir.File("s"));
    ASSERT_TRUE(pool);
    auto start = std::chrono::steady_clock::now();
    // Destroying the pool has to end a wait for the next check instead of sitting it out. The
    // five-second bound is far below the 30-second interval seen above but leaves room for a slow
    // machine.
    pool.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace arb
