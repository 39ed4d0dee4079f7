// Repair after a forced close: every page the tree reaches (queue heads, nodes, their record
// chains and the overflow pages records continue into) is marked, the child lists' back links
// and last-child fields are made to agree with the forward links that every walk follows, and
// every page nothing reaches becomes the free-page stack. A page that a reachable node, record
// or overflow chain uses is therefore never handed out again, whatever state the free-page stack
// was left in, and pages of a call that never completed come back.
#include <vector>

#include "engine/common_tree.h"
#include "pages/page_window.h"
#include "pages/qd_exception.h"

namespace arb {

namespace {

// One page read straight from its file, kept until another is read.
class PeekedPage {
public:
    explicit PeekedPage(PagePool* pool) : window_(pool, false), bytes_(size_t(pool->PageSize())) {
        view_.data = bytes_.data();
    }
    // Reads page n unless it is the one held; throws when it cannot be read.
    const Page& Read(int64_t n) {
        if (n != view_.number || n == 0) {
            view_.number = 0;
            if (!window_.Copy(n, bytes_.data()))
                throw QdException("Read page failed -- repair", "IOException");
            view_.number = n;
        }
        return view_;
    }
    // Drops what is held, after a write through the pool changed a page.
    void Forget() {
        view_.number = 0;
        window_.Forget();
    }

private:
    PageWindow window_;
    std::vector<uint8_t> bytes_;
    Page view_;
};

}  // namespace

bool CommonTree::RepairAfterForcedClose() {
    if (!pool_ || rootNode_ == 0) return false;
    const int64_t count = pool_->Head().PageCount;
    std::vector<uint8_t> used(size_t(count + 1), 0);
    auto inRange = [count](int64_t n) { return n >= 1 && n <= count; };
    PeekedPage peek(pool_.get());

    for (int64_t current = pool_->Head().firstQueueHeadPage; current != 0;) {
        if (!inRange(current) || used[size_t(current)])
            throw QdException("File format error -- repair queue heads");
        const Page& page = peek.Read(current);
        if (page.Type() != kPageTypeQueueHead)
            throw QdException("File format error -- repair queue heads");
        CheckInDataArea(&page, 0, 16, "File format error -- repair queue heads");
        used[size_t(current)] = 1;
        current = LoadI64(page.Body() + 8);
    }

    // Marks the pages of one node's record chain and the overflow pages its records fill, and
    // makes the node's last record the last one the chain reaches: a delete of the last record
    // cut off between the write of the record before it and that of the node leaves the node
    // naming the removed record, after which an append would link behind it, out of reach.
    auto markRecords = [&](int64_t node, const NodeRecord& record) {
        if (inRange(record.lastDataPage)) used[size_t(record.lastDataPage)] = 1;
        RecordPos reached;
        int64_t reachedEnd = 0;  // the page the last reached record's data ends in
        RecordPos position = record.firstRecord;
        for (int64_t steps = 0; position.page != 0; ++steps) {
            if (!inRange(position.page) || steps > count * 64)
                throw QdException("Data format error -- repair records");
            const Page* page = &peek.Read(position.page);
            if (position.page != node && page->Type() != kPageTypeOverflow)
                throw QdException("Data format error -- repair records");
            used[size_t(position.page)] = 1;
            RecordHeader header = RecordHeader::Load(page, position.offset);
            if (header.length < 0) throw QdException("Data format error -- repair records");
            if ((header.flags & kRecordDeleted) && reached.page != 0) {
                // A delete cut off before the record ahead of it was written: finish taking the
                // record out, so that no read finds it and no append links behind it.
                TraceLine("Repair deleted record of node %d", int32_t(node));
                {
                    PageRef ref(pool_.get(), reached.page, false);
                    RecordHeader ahead = RecordHeader::Load(ref.Get(), reached.offset);
                    ahead.next = header.next;
                    if (header.next.page == 0) ahead.flags |= kRecordLast;
                    ahead.Store(ref.Get(), reached.offset);
                }
                if (header.next.page != 0) {
                    PageRef ref(pool_.get(), header.next.page, false);
                    RecordHeader after = RecordHeader::Load(ref.Get(), header.next.offset);
                    after.prev = reached;
                    after.Store(ref.Get(), header.next.offset);
                }
                peek.Forget();
                position = header.next;
                continue;
            }
            int64_t rest =
                int64_t(header.length) - (int64_t(page->PageSize()) - page->DataAreaStart() -
                                          position.offset - kRecordHeaderSize);
            int64_t next = page->Next();
            reached = position;
            reachedEnd = position.page;
            for (int64_t walked = 0; rest > 0; ++walked) {
                if (!inRange(next) || walked > count)
                    throw QdException("Data format error -- repair overflow");
                page = &peek.Read(next);
                if (page->Type() != kPageTypeOverflow)
                    throw QdException("Data format error -- repair overflow");
                used[size_t(next)] = 1;
                reachedEnd = next;
                rest -= int64_t(page->PageSize()) - page->DataAreaStart();
                next = page->Next();
            }
            position = header.next;
        }
        if (reached == record.lastRecord) return;
        TraceLine("Repair last record of node %d", int32_t(node));
        if (reached.page != 0) {
            PageRef ref(pool_.get(), reached.page, false);
            RecordHeader last = RecordHeader::Load(ref.Get(), reached.offset);
            if (!(last.flags & kRecordLast)) {
                last.flags |= kRecordLast;
                last.Store(ref.Get(), reached.offset);
            }
        }
        PageRef ref(pool_.get(), node, false);
        NodeRecord fixed = NodeRecord::Load(ref.Get());
        fixed.lastRecord = reached;
        if (reachedEnd != 0) fixed.lastDataPage = reachedEnd;
        fixed.Store(ref.Get());
    };

    std::vector<int64_t> pending{rootNode_};
    used[size_t(rootNode_)] = 1;
    while (!pending.empty()) {
        const int64_t node = pending.back();
        pending.pop_back();
        NodeRecord record = NodeRecord::Load(&peek.Read(node));
        markRecords(node, record);
        int64_t previous = 0;
        for (int64_t child = record.firstChild; child != 0;) {
            if (!inRange(child) || used[size_t(child)])
                throw QdException("Data format error -- repair sibling chain");
            const Page& page = peek.Read(child);
            if (page.Type() != kPageTypeNode)
                throw QdException("Data format error -- repair sibling chain");
            NodeRecord childRecord = NodeRecord::Load(&page);
            used[size_t(child)] = 1;
            pending.push_back(child);
            if (childRecord.parent != node || childRecord.prevSibling != previous) {
                PageRef ref(pool_.get(), child, false);
                NodeRecord fixed = NodeRecord::Load(ref.Get());
                fixed.parent = node;
                fixed.prevSibling = previous;
                fixed.Store(ref.Get());
            }
            previous = child;
            child = childRecord.nextSibling;
        }
        if (record.lastChild != previous) {
            PageRef ref(pool_.get(), node, false);
            NodeRecord fixed = NodeRecord::Load(ref.Get());
            fixed.lastChild = previous;
            fixed.Store(ref.Get());
        }
    }
    return pool_->RebuildFreeList(used);
}

}  // namespace arb
