// Node records shared between writers: a main key's node record is changed by that key's writer
// (its child links and name counter) and, under the engine lock, by whoever creates the next
// main key (its sibling link). Each writer must write back only the fields it changed, whatever
// the other wrote meanwhile.
#include "engine/node_layout.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace arb {
namespace {

constexpr int kPageSize = 1024;

// A node page in plain memory: a fresh page header and a node record with every field set.
class NodePage {
public:
    NodePage() : block_(kPageSize, 0) {
        page_header::WriteFresh(block_.data(), kPageSize, false);
        page_.data = block_.data();
        NodeRecord record;
        record.parent = 11;
        record.firstChild = 12;
        record.lastChild = 13;
        record.nextSibling = 14;
        record.prevSibling = 15;
        record.lastDataPage = 16;
        record.firstRecord = RecordPos{88, 17};
        record.lastRecord = RecordPos{128, 18};
        record.subCounter = 19;
        uint8_t bytes[kNodeRecordSize];
        record.Encode(bytes);
        EXPECT_EQ(page_.AddData(bytes, kNodeRecordSize), kNodeRecordSize);
    }
    Page* Get() { return &page_; }

private:
    std::vector<uint8_t> block_;
    Page page_;
};

struct Field {
    const char* name;
    std::function<void(NodeRecord&, int64_t)> set;
    std::function<int64_t(const NodeRecord&)> get;
};

const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = {
        {"parent", [](NodeRecord& r, int64_t v) { r.parent = v; },
         [](const NodeRecord& r) { return r.parent; }},
        {"firstChild", [](NodeRecord& r, int64_t v) { r.firstChild = v; },
         [](const NodeRecord& r) { return r.firstChild; }},
        {"lastChild", [](NodeRecord& r, int64_t v) { r.lastChild = v; },
         [](const NodeRecord& r) { return r.lastChild; }},
        {"nextSibling", [](NodeRecord& r, int64_t v) { r.nextSibling = v; },
         [](const NodeRecord& r) { return r.nextSibling; }},
        {"prevSibling", [](NodeRecord& r, int64_t v) { r.prevSibling = v; },
         [](const NodeRecord& r) { return r.prevSibling; }},
        {"lastDataPage", [](NodeRecord& r, int64_t v) { r.lastDataPage = v; },
         [](const NodeRecord& r) { return r.lastDataPage; }},
        {"firstRecord.page", [](NodeRecord& r, int64_t v) { r.firstRecord.page = v; },
         [](const NodeRecord& r) { return r.firstRecord.page; }},
        {"lastRecord.offset", [](NodeRecord& r, int64_t v) { r.lastRecord.offset = int32_t(v); },
         [](const NodeRecord& r) { return int64_t(r.lastRecord.offset); }},
        {"subCounter", [](NodeRecord& r, int64_t v) { r.subCounter = int32_t(v); },
         [](const NodeRecord& r) { return int64_t(r.subCounter); }},
    };
    return fields;
}

// Both writers load the record before either stores: each one's store keeps the other's field.
TEST(NodeRecordTest, StoreKeepsAFieldAnotherWriterChangedSinceLoad) {
    for (const Field& mine : Fields()) {
        for (const Field& theirs : Fields()) {
            if (&mine == &theirs) continue;
            SCOPED_TRACE(std::string(mine.name) + " over " + theirs.name);
            NodePage page;
            NodeRecord early = NodeRecord::Load(page.Get());
            NodeRecord other = NodeRecord::Load(page.Get());
            theirs.set(other, 1001);
            other.Store(page.Get());
            mine.set(early, 2002);
            early.Store(page.Get());
            const NodeRecord after = NodeRecord::Load(page.Get());
            EXPECT_EQ(theirs.get(after), 1001);
            EXPECT_EQ(mine.get(after), 2002);
        }
    }
}

// Two writers of one page at the same time, as a main key's writer and the creator of the next
// main key are: each changes only its own fields and finds them, at every load, as it left them.
// A load that decoded the fields from the page and took its copy for the store's comparison in
// a second read wrote the other writer's field back with an older value.
TEST(NodeRecordTest, ConcurrentWritersOfDifferentFieldsLoseNoChange) {
    NodePage page;
    constexpr int kRounds = 20000;
    std::atomic<int> lost{0};
    std::atomic<bool> go{false};
    auto writer = [&](const std::vector<const Field*>& own, int64_t base) {
        while (!go.load()) std::this_thread::yield();
        int64_t last = 0;
        for (int round = 1; round <= kRounds; ++round) {
            NodeRecord record = NodeRecord::Load(page.Get());
            for (const Field* field : own) {
                if (round > 1 && field->get(record) != last) ++lost;
                field->set(record, base + round);
            }
            last = base + round;
            record.Store(page.Get());
        }
    };
    const std::vector<Field>& f = Fields();
    // The key's own writer: child links and the name counter; the next key's creator: the link.
    std::thread keyWriter(writer, std::vector<const Field*>{&f[1], &f[2], &f[8]}, 100000);
    std::thread linkWriter(writer, std::vector<const Field*>{&f[3]}, 500000);
    go = true;
    keyWriter.join();
    linkWriter.join();
    EXPECT_EQ(lost.load(), 0);
    const NodeRecord after = NodeRecord::Load(page.Get());
    EXPECT_EQ(after.lastChild, 100000 + kRounds);
    EXPECT_EQ(after.nextSibling, 500000 + kRounds);
    EXPECT_EQ(after.parent, 11);
}

}  // namespace
}  // namespace arb
