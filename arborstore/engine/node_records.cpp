// Record chains: every record of a node (its name first, then its properties) is a 40-byte
// header and its data, linked to the node's next and previous record. New records go to the end
// of the node's last data page; data that does not fit continues in overflow pages (type 9).
// Page flag 0x04 marks a page whose last piece continues, 0x08 a page that begins with a
// continuation; each page counts its pieces and an overflow page without pieces is freed.
#include <cinttypes>
#include <cstdio>
#include <memory>

#include "engine/common_tree.h"
#include "engine/require_data.h"
#include "pages/qd_exception.h"

namespace arb {

namespace {
// Takes a page from the free-page stack and links it as an overflow page behind `previous`.
void TakeOverflowPage(PagePool* pool, Page* previous, PageRef& holder, bool continuation) {
    Page* page = pool->GetFreePageChecked();
    if (page == nullptr) throw QdException("Alloc page buffer error", "MemoryException");
    holder.Assign(page);
    RequireData(holder);
    if (continuation) page->SetFlags(page->Flags() | page_header::kFlagContinuation);
    page->SetType(kPageTypeOverflow);
    page->SetPrev(previous->number);
    previous->SetNext(page->number);
    previous->dirty = true;
    page->dirty = true;
}
}  // namespace

bool AddPageDataEx(PageRef& first, CommonTree* tree, const uint8_t* data, int32_t length,
                   int64_t& lastPage) {
    Page* page = first.Get();
    int32_t room = page->Room();
    if (room >= length) {
        if (page->AddData(data, length) != length) return false;
        page->SetPieces(page->Pieces() + 1);
        lastPage = page->number;
        return true;
    }
    if (room < 0 || page->AddData(data, room) != room) return false;
    page->SetPieces(page->Pieces() + 1);
    page->SetFlags(page->Flags() | page_header::kFlagContinues);
    int32_t done = room;
    std::vector<std::unique_ptr<PageRef>> taken;
    try {
        Page* previous = page;
        while (true) {
            taken.push_back(std::make_unique<PageRef>(tree->Pool()));
            PageRef& holder = *taken.back();
            TakeOverflowPage(tree->Pool(), previous, holder, true);
            Page* next = holder.Get();
            int32_t rest = length - done;
            int32_t free = next->Room();
            if (free >= rest) {
                if (next->AddData(data + done, rest) != rest) {
                    holder.SetFreeOnRelease(true);
                    page->SetFlags(page->Flags() & ~page_header::kFlagContinues);
                    for (auto& ref : taken) ref->SetFreeOnRelease(true);
                    return false;
                }
                next->SetPieces(next->Pieces() + 1);
                lastPage = next->number;
                return true;
            }
            if (next->AddData(data + done, free) != free) {
                for (auto& ref : taken) ref->SetFreeOnRelease(true);
                return false;
            }
            next->SetPieces(next->Pieces() + 1);
            next->SetFlags(next->Flags() | page_header::kFlagContinues);
            done += free;
            previous = next;
        }
    } catch (...) {
        // Pages taken for a piece that was never completed go back to the free-page stack.
        for (auto& ref : taken) ref->SetFreeOnRelease(true);
        throw;
    }
}

bool ClearDataSpaceEx(PageRef& first, CommonTree* tree, int32_t dataOffset, int32_t length,
                      int64_t& freedPage) {
    freedPage = 0;
    Page* page = first.Get();
    page->SetPieces(page->Pieces() - 1);
    page->dirty = true;
    if (page->Type() == kPageTypeOverflow && page->Pieces() <= 0) {
        first.SetFreeOnRelease(true);
        freedPage = page->number;
    }
    int32_t room = page->PageSize() - page->DataAreaStart() - dataOffset;
    if (room >= length) return true;
    if (!(page->Flags() & page_header::kFlagContinues))
        throw QdException("File format error -- ClearDataSpaceEx");
    page->SetFlags(page->Flags() & ~page_header::kFlagContinues);
    page->SetUsed(page->Used() >= room ? page->Used() - room : 0);
    int32_t rest = length - (room > 0 ? room : 0);
    int64_t next = page->Next();
    const int64_t limit = tree->Pool()->Head().PageCount + 1;
    for (int64_t walked = 0;; ++walked) {
        if (walked > limit) throw QdException("File format error -- ClearDataSpaceEx");
        PageRef ref(tree->Pool(), next, false);
        RequireData(ref);
        if (ref->Type() != kPageTypeOverflow)
            throw QdException("File format error2 -- ClearDataSpaceE");
        if (!(ref->Flags() & page_header::kFlagContinuation))
            throw QdException("File format error3 -- ClearDataSpaceEx");
        ref->SetPieces(ref->Pieces() - 1);
        ref->dirty = true;
        if (ref->Pieces() <= 0) {
            ref.SetFreeOnRelease(true);
            freedPage = ref->number;
        }
        int32_t full = ref->PageSize() - ref->DataAreaStart();
        if (full >= rest) return true;
        if (!(ref->Flags() & page_header::kFlagContinues))
            throw QdException("File format error -- ClearDataSpaceEx");
        ref->SetFlags(ref->Flags() & ~page_header::kFlagContinues);
        ref->SetUsed(ref->Used() >= full ? ref->Used() - full : 0);
        rest -= full;
        next = ref->Next();
    }
}

bool CommonTree::AppendNodeRecord(int64_t node, const uint8_t* data, int32_t length) {
    if (rootNode_ == 0 || node <= 0 || length < 0) return false;
    PageRef nodePage(pool_.get(), node, false);
    RequireData(nodePage);
    NodeRecord record = NodeRecord::Load(nodePage.Get());
    PageRef lastRecordPage(pool_.get(), record.lastRecord.page, false);
    RequireData(lastRecordPage);
    RecordHeader last = RecordHeader::Load(lastRecordPage.Get(), record.lastRecord.offset);
    TraceLine("NotPage:%d\n", int32_t(node));
    TraceLine("LastPage LastRecordOffset:%d,pos:%d,LastPage:%d\n", int32_t(record.lastRecord.page),
              record.lastRecord.offset, int32_t(record.lastDataPage));
    if (!(last.flags & kRecordLast)) throw QdException("Data format error1 -- AppendNodeRecord");
    if (last.flags & kRecordDeleted) throw QdException("Data format error2 -- AppendNodeRecord");

    PageRef dataPage(pool_.get(), record.lastDataPage, false);
    RequireData(dataPage);
    PageRef fresh(pool_.get());
    PageRef* target = &dataPage;
    bool takenNew = false;
    if (dataPage->Room() < kRecordHeaderSize) {
        TakeOverflowPage(pool_.get(), dataPage.Get(), fresh, false);
        target = &fresh;
        takenNew = true;
    }
    TraceLine("pData is:%d\n", int32_t((*target)->number));
    RecordPos position{(*target)->Used(), (*target)->number};
    int64_t lastPage = 0;
    try {
        RecordHeader header;
        header.prev = record.lastRecord;
        header.length = length;
        header.flags = kRecordLive | kRecordLast;
        uint8_t bytes[kRecordHeaderSize];
        header.Encode(bytes);
        if ((*target)->AddData(bytes, kRecordHeaderSize) != kRecordHeaderSize) {
            throw QdException("Add data failed -- AppendNodeRecord");
        }
        if (!AddPageDataEx(*target, this, data, length, lastPage)) {
            WriteDailyLog("AddPageData error -- AppendNodeRecord");
            if (takenNew) fresh.SetFreeOnRelease(true);
            return false;
        }
    } catch (...) {
        if (takenNew) fresh.SetFreeOnRelease(true);
        throw;
    }
    TraceLine("lp:%d\n", int32_t(lastPage));
    const RecordPos former = record.lastRecord;
    record.lastDataPage = lastPage;
    record.lastRecord = position;
    record.Store(nodePage.Get());
    last.next = position;
    last.flags &= ~kRecordLast;
    last.Store(lastRecordPage.Get(), former.offset);
    return true;
}

int CommonTree::InsertNodeRecord(int64_t node, RecordPos position, const uint8_t* data,
                                 int32_t length) {
    if (rootNode_ == 0) return kTreeNotOpen;
    if (node <= 0) return kBadNode;
    if (position.page == 0) return kPropertyNotFound;
    if (length < 0) return 0;
    // The record the new one goes before is checked first, so that a refusal takes no page.
    RecordHeader before;
    {
        PageRef beforePage(pool_.get(), position.page, false);
        RequireData(beforePage);
        before = RecordHeader::Load(beforePage.Get(), position.offset);
    }
    if (before.prev.page == 0) throw QdException("Pre data pos is NULL -- InsertNodeRecord");
    if (!(before.flags & kRecordLive)) throw QdException("Data format error -- InsertNodeRecord");

    PageRef nodePage(pool_.get(), node, false);
    RequireData(nodePage);
    NodeRecord record = NodeRecord::Load(nodePage.Get());
    PageRef dataPage(pool_.get(), record.lastDataPage, false);
    RequireData(dataPage);
    PageRef fresh(pool_.get());
    PageRef* target = &dataPage;
    bool takenNew = false;
    if (dataPage->Room() < kRecordHeaderSize) {
        TakeOverflowPage(pool_.get(), dataPage.Get(), fresh, false);
        target = &fresh;
        takenNew = true;
    }
    RecordPos placed{(*target)->Used(), (*target)->number};
    int64_t lastPage = 0;
    // Header and data are written before any neighbour points at them: a failed write leaves
    // the chain exactly as it was.
    try {
        RecordHeader header;
        header.next = position;
        header.prev = before.prev;
        header.length = length;
        header.flags = kRecordLive;
        uint8_t bytes[kRecordHeaderSize];
        header.Encode(bytes);
        if ((*target)->AddData(bytes, kRecordHeaderSize) != kRecordHeaderSize) {
            throw QdException("Add data failed -- InsertNodeRecord");
        }
        if (!AddPageDataEx(*target, this, data, length, lastPage)) {
            WriteDailyLog("AddPageData error -- InsertNodeRecord");
            if (takenNew) fresh.SetFreeOnRelease(true);
            return 0;
        }
    } catch (...) {
        if (takenNew) fresh.SetFreeOnRelease(true);
        throw;
    }
    {
        PageRef prevPage(pool_.get(), before.prev.page, false);
        RequireData(prevPage);
        RecordHeader prev = RecordHeader::Load(prevPage.Get(), before.prev.offset);
        prev.next = placed;
        prev.Store(prevPage.Get(), before.prev.offset);
    }
    {
        PageRef beforePage(pool_.get(), position.page, false);
        RequireData(beforePage);
        RecordHeader again = RecordHeader::Load(beforePage.Get(), position.offset);
        again.prev = placed;
        again.Store(beforePage.Get(), position.offset);
    }
    record = NodeRecord::Load(nodePage.Get());
    record.lastDataPage = lastPage;
    record.Store(nodePage.Get());
    return 1;
}

int CommonTree::DeleteNodeProperty(int64_t node, RecordPos position) {
    if (rootNode_ == 0) return kTreeNotOpen;
    if (node <= 0) return kBadNode;
    if (position.page == 0) return kPropertyNotFound;
    PageRef nodePage(pool_.get(), node, false);
    RequireData(nodePage);
    if (nodePage->Type() != kPageTypeNode)
        throw QdException("Data format error page type error-- DeleteNodeProperty");
    NodeRecord record = NodeRecord::Load(nodePage.Get());
    PageRef recordPage(pool_.get(), position.page, false);
    RequireData(recordPage);
    RecordHeader r = RecordHeader::Load(recordPage.Get(), position.offset);
    if (!(r.flags & kRecordLive))
        throw QdException("Data format error position error -- DeleteNodeProperty");
    if (r.prev.page == 0 && !(r.flags & kRecordFirst)) {
        throw QdException("Data format error2 pre pos is NULL-- DeleteNodeProperty");
    }
    const bool wasLast = record.lastRecord == position;
    if (r.prev.page != 0) {
        PageRef prevPage(pool_.get(), r.prev.page, false);
        RequireData(prevPage);
        RecordHeader prev = RecordHeader::Load(prevPage.Get(), r.prev.offset);
        prev.next = r.next;
        if (wasLast) prev.flags |= kRecordLast;
        prev.Store(prevPage.Get(), r.prev.offset);
    } else if (r.next.page != 0) {
        record.firstRecord = r.next;
    } else {
        record.firstRecord = RecordPos{};
        record.lastRecord = RecordPos{};
    }
    if (r.next.page != 0) {
        PageRef nextPage(pool_.get(), r.next.page, false);
        RequireData(nextPage);
        RecordHeader next = RecordHeader::Load(nextPage.Get(), r.next.offset);
        next.prev = r.prev;
        if (r.prev.page == 0) next.flags |= kRecordFirst;
        next.Store(nextPage.Get(), r.next.offset);
    }
    r.flags |= kRecordDeleted;
    r.Store(recordPage.Get(), position.offset);
    int64_t freed = 0;
    if (!ClearDataSpaceEx(recordPage, this, position.offset + kRecordHeaderSize, r.length, freed)) {
        throw QdException("Clear data space -- DeleteNodeProperty");
    }
    if (freed != 0) {
        if (freed == record.lastDataPage && freed == position.page) {
            record.lastDataPage =
                r.next.page != 0 ? r.next.page : (r.prev.page != 0 ? r.prev.page : node);
        } else if (freed == record.lastDataPage) {
            record.lastDataPage = recordPage->Pieces() > 0 ? position.page : node;
        } else {
            PageRef lastData(pool_.get(), record.lastDataPage, false);
            RequireData(lastData);
            if (lastData->Pieces() <= 0) record.lastDataPage = node;
        }
    }
    if (wasLast) record.lastRecord = r.prev;
    record.Store(nodePage.Get());
    return 1;
}

}  // namespace arb
