// The tree engine below the exported functions: record chains across pages, node links,
// deletion and its page accounting, and the engine's refusals of damaged data.
#include "engine/common_tree.h"

#include <gtest/gtest.h>

#include <set>

#include "pages/qd_exception.h"
#include "test_support.h"
#include "testing/temp_folder.h"

namespace arb {
namespace {

using tarvex_test::TempFolder;
using test::TraceCapture;

// Fixture with a fresh store in a temporary folder and one node "m" below the root. Members are
// destroyed in reverse order, so tree_ goes before the settings it was given and before the folder
// that holds its files.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings_.storePath = dir_.File("e");
        settings_.growthPages = 8;
        ASSERT_TRUE(tree_.Init(&settings_));
        ASSERT_TRUE(tree_.AppendSubNode(tree_.RootNode(), "m", main_));
    }
    int64_t Child(int64_t parent, const std::string& name) {
        int64_t node = 0;
        EXPECT_TRUE(tree_.AppendSubNode(parent, name.c_str(), node));
        return node;
    }
    std::vector<uint8_t> Data(size_t n, uint8_t fill) { return std::vector<uint8_t>(n, fill); }
    // Returns a copy taken while the page is referenced. The copy doesn't follow later changes, so
    // a test calls Node() again after each edit.
    NodeRecord Node(int64_t node) {
        PageRef page(tree_.Pool(), node, false);
        return NodeRecord::Load(page.Get());
    }
    RecordHeader Header(RecordPos pos) {
        PageRef page(tree_.Pool(), pos.page, false);
        return RecordHeader::Load(page.Get(), pos.offset);
    }
    // Appends a serialised property {len, name, value bytes}.
    bool AppendProperty(int64_t node, const std::string& name, size_t valueBytes) {
        // The leading length counts itself, the name with its NUL, and the value. "big" with 3000
        // value bytes gives 4 + 3 + 1 + 3000 = 3008.
        std::vector<uint8_t> record(4 + name.size() + 1 + valueBytes, 0x5A);
        StoreI32(record.data(), int32_t(record.size()));
        std::memcpy(record.data() + 4, name.c_str(), name.size() + 1);
        return tree_.AppendNodeRecord(node, record.data(), int32_t(record.size()));
    }
    // Counts the free pages by walking from the top of the free stack along each page's Prev()
    // link. Page number 0 ends the walk, so an empty stack gives 0.
    int64_t FreePages() {
        int64_t count = 0;
        int64_t current = tree_.Pool()->FreeStackTop();
        while (current != 0) {
            PageRef page(tree_.Pool(), current, false);
            current = page->Prev();
            ++count;
        }
        return count;
    }

    TempFolder dir_;
    TraceCapture trace_;
    StoreSettings settings_;
    CommonTree tree_;
    int64_t main_ = 0;
};

TEST_F(EngineTest, ChildrenAreLinkedInCreationOrderAndUnlinkedOnDelete) {
    int64_t a = Child(main_, "a"), b = Child(main_, "b"), c = Child(main_, "c");
    EXPECT_EQ(Node(main_).firstChild, a);
    EXPECT_EQ(Node(main_).lastChild, c);
    EXPECT_EQ(Node(a).nextSibling, b);
    EXPECT_EQ(Node(b).prevSibling, a);
    // The three deletes take a middle child, then the last one, then the only one left. Each case
    // repairs different links: both neighbours, the parent's lastChild, and finally both of the
    // parent's ends, which return to 0.
    EXPECT_EQ(tree_.DeleteNode(b), 1);
    EXPECT_EQ(Node(a).nextSibling, c);
    EXPECT_EQ(Node(c).prevSibling, a);
    EXPECT_EQ(tree_.DeleteNode(c), 1);
    EXPECT_EQ(Node(main_).lastChild, a);
    EXPECT_EQ(Node(a).nextSibling, 0);
    EXPECT_EQ(tree_.DeleteNode(a), 1);
    EXPECT_EQ(Node(main_).firstChild, 0);
    EXPECT_EQ(Node(main_).lastChild, 0);
    int64_t found = 0;
    EXPECT_FALSE(tree_.GetSubNodeIndex(main_, "a", found));
}

TEST_F(EngineTest, LongNameContinuesIntoOverflowPagesAndReadsBackWhole) {
    std::string name(2500, 'q');
    // Different first and last characters make a lost or misplaced piece of the chain visible. A
    // name of equal letters would show only a wrong length.
    name[0] = 'Q';
    name.back() = 'E';
    int64_t node = Child(main_, name);
    std::string back;
    EXPECT_EQ(tree_.GetNodeName(node, back), 1);
    EXPECT_EQ(back, name);
    int64_t found = 0;
    EXPECT_TRUE(tree_.GetSubNodeIndex(main_, name, found));
    EXPECT_EQ(found, node);
}

TEST_F(EngineTest, RecordSpanningPagesFreesItsOverflowPagesOnDelete) {
    int64_t node = Child(main_, "k");
    // Both baselines are taken after the node exists, so only the property's own pages can change
    // them.
    int64_t freeBefore = FreePages();
    int64_t countBefore = tree_.Pool()->Head().PageCount;
    ASSERT_TRUE(AppendProperty(node, "big", 3000));
    RecordPos pos;
    ASSERT_TRUE(tree_.FindNodeProperty(node, "big", pos));
    std::vector<uint8_t> out(4000);
    int32_t length = int32_t(out.size());
    EXPECT_EQ(tree_.GetNodeRecord(node, pos, out.data(), length), 1);
    // The 8 extra bytes are the 4-byte length and "big" with its NUL. The last value byte is
    // therefore at index 3007.
    EXPECT_EQ(length, 3000 + 8);
    EXPECT_EQ(out[3000 + 7], 0x5A);
    // A buffer one byte too short answers 100, and the length variable comes back with the size
    // needed, so a caller can retry with it.
    int32_t small = length - 1;
    EXPECT_EQ(tree_.GetNodeRecord(node, pos, out.data(), small), 100);
    EXPECT_EQ(small, length);
    EXPECT_EQ(tree_.DeleteNodeProperty(node, "big"), 1);
    // The free counts can be compared only if the pool has not grown in between, because growth
    // changes how many pages there are to be free.
    if (tree_.Pool()->Head().PageCount == countBefore) {
        EXPECT_EQ(FreePages(), freeBefore);
    }
    // With the overflow pages gone, the node's own page is its last data page again. The append
    // further down depends on that, since it continues from this end.
    EXPECT_EQ(Node(node).lastDataPage, node);
    // The name record is the last record again.
    EXPECT_NE(Header(Node(node).firstRecord).flags & kRecordLast, 0u);
    ASSERT_TRUE(AppendProperty(node, "after", 10));
    ASSERT_TRUE(tree_.FindNodeProperty(node, "after", pos));
}

TEST_F(EngineTest, RecordThatFillsThePageExactlyPushesTheNextHeaderToANewPage) {
    int64_t node = Child(main_, "k");
    // The page reference ends with the inner block, so the append below works on the page without
    // this test still holding it.
    int32_t room = 0;
    {
        PageRef page(tree_.Pool(), node, false);
        room = page->Room();
    }
    // A record takes a 40-byte header, then 4 bytes of length and 5 for "fill" with its NUL. A
    // value of room - 49 bytes makes the total exactly room, which leaves not even space for
    // another header.
    ASSERT_TRUE(AppendProperty(node, "fill", size_t(room - 40 - 4 - 5)));
    {
        PageRef page(tree_.Pool(), node, false);
        EXPECT_EQ(page->Room(), 0);
    }
    ASSERT_TRUE(AppendProperty(node, "next", 4));
    RecordPos pos;
    ASSERT_TRUE(tree_.FindNodeProperty(node, "next", pos));
    EXPECT_NE(pos.page, node);
    PageRef overflow(tree_.Pool(), pos.page, false);
    EXPECT_EQ(overflow->Type(), kPageTypeOverflow);
}

// A record without data is accepted, but nothing may be put in front of the name record. The
// refusal comes as an exception for the first record and as a result code for an empty position
// (7) or node 0 (5).
TEST_F(EngineTest, ZeroLengthRecordAndNameRecordRules) {
    int64_t node = Child(main_, "k");
    EXPECT_TRUE(tree_.AppendNodeRecord(node, nullptr, 0));
    RecordPos first = Node(node).firstRecord;
    std::vector<uint8_t> data(4, 1);
    // The try block is used because the message itself is compared. FAIL() turns a missing
    // exception into a test failure.
    try {
        tree_.InsertNodeRecord(node, first, data.data(), 4);
        FAIL() << "no exception";
    } catch (const QdException& e) {
        EXPECT_STREQ(e.message, "Pre data pos is NULL -- InsertNodeRecord");
    }
    EXPECT_EQ(tree_.InsertNodeRecord(node, RecordPos{}, data.data(), 4), 7);
    EXPECT_EQ(tree_.InsertNodeRecord(0, first, data.data(), 4), 5);
}

TEST_F(EngineTest, RefusedInsertTakesNoPage) {
    int64_t node = Child(main_, "k");
    int32_t room = 0;
    {
        PageRef page(tree_.Pool(), node, false);
        room = page->Room();
    }
    // Fills the node's page to the last byte, so that an accepted insert would have to take
    // another page.
    ASSERT_TRUE(AppendProperty(node, "fill", size_t(room - 40 - 4 - 5)));
    int64_t top = tree_.Pool()->FreeStackTop();
    int64_t count = tree_.Pool()->Head().PageCount;
    std::vector<uint8_t> data(8, 1);
    EXPECT_THROW(tree_.InsertNodeRecord(node, Node(node).firstRecord, data.data(), 8), QdException);
    // Both values are needed: a page taken from the free stack moves its top, while a pool that
    // had to grow shows in PageCount. An unchanged pair means the refusal came before any page was
    // taken.
    EXPECT_EQ(tree_.Pool()->FreeStackTop(), top);
    EXPECT_EQ(tree_.Pool()->Head().PageCount, count);
}

TEST_F(EngineTest, DeletingTheNameRecordPromotesTheNextRecord) {
    int64_t node = Child(main_, "k");
    ASSERT_TRUE(AppendProperty(node, "p", 4));
    RecordPos name = Node(node).firstRecord;
    // Deletes by position, not by name, which is how the name record itself can be removed. The
    // following record must then become firstRecord and carry kRecordFirst, or the chain would
    // have no valid start.
    EXPECT_EQ(tree_.DeleteNodeProperty(node, name), 1);
    RecordPos first = Node(node).firstRecord;
    EXPECT_NE(first.offset, name.offset);
    EXPECT_NE(Header(first).flags & kRecordFirst, 0u);
}

TEST_F(EngineTest, AppendAfterADeletedLastRecordIsRefused) {
    int64_t node = Child(main_, "k");
    RecordPos last = Node(node).lastRecord;
    {
        PageRef page(tree_.Pool(), last.page, false);
        RecordHeader header = RecordHeader::Load(page.Get(), last.offset);
        // The flag is set by hand in the page, so the node's lastRecord still points at a record
        // marked deleted. Append must refuse to link behind it.
        header.flags |= kRecordDeleted;
        header.Store(page.Get(), last.offset);
    }
    try {
        AppendProperty(node, "p", 4);
        FAIL() << "no exception";
    } catch (const QdException& e) {
        EXPECT_STREQ(e.message, "Data format error2 -- AppendNodeRecord");
    }
}

TEST_F(EngineTest, PropertyNameWithoutItsEndIsNeverReadPastTheRecord) {
    int64_t node = Child(main_, "k");
    ASSERT_TRUE(AppendProperty(node, "abc", 0));  // record: len, "abc\0" and nothing after
    RecordPos pos;
    ASSERT_TRUE(tree_.FindNodeProperty(node, "abc", pos));
    {
        PageRef page(tree_.Pool(), pos.page, false);
        // Behind the 40-byte header come 4 bytes of length and "abc", so the NUL is at +3 of the
        // name and is also the record's last byte. The bytes are changed directly in Body(), so
        // dirty is set here too.
        page->Body()[pos.offset + 40 + 4 + 3] = 'x';  // the name's NUL is gone
        page->dirty = true;
    }
    // The search has to stop at the record's length and throw, not go on looking for a NUL in the
    // bytes that follow.
    EXPECT_THROW(tree_.FindNodeProperty(node, "abc", pos), QdException);
}

TEST_F(EngineTest, GeneratedNamesAndTheirCounter) {
    MainKeyInfo info;
    info.node = main_;
    std::string name;
    EXPECT_EQ(tree_.MakeSubNodeName(&info, main_, name), 1);
    // Directly below the main key's node the name is just the number. Deeper down it is the
    // parent's name, a dot and the number, as in "1.1".
    EXPECT_EQ(name, "1");
    int64_t one = Child(main_, name);
    EXPECT_EQ(tree_.MakeSubNodeName(&info, one, name), 1);
    EXPECT_EQ(name, "1.1");
    {
        PageRef page(tree_.Pool(), one, false);
        NodeRecord record = NodeRecord::Load(page.Get());
        // 0x7fffffff is 2147483647, the largest int32 value. The next name starts again at 1 and
        // the overrun goes to the daily log, while the call still answers 1.
        record.subCounter = 0x7fffffff;
        record.Store(page.Get());
    }
    EXPECT_EQ(tree_.MakeSubNodeName(&info, one, name), 1);
    EXPECT_EQ(name, "1.1");
    EXPECT_NE(LastDailyLogLine().find("Node index over maxint32,Current index:2147483647"),
              std::string::npos);
    int64_t longNode = Child(main_, std::string(250, 'n'));
    {
        PageRef page(tree_.Pool(), longNode, false);
        NodeRecord record = NodeRecord::Load(page.Get());
        // The generated name would have 250 + 1 + 6 = 257 characters, which is too long. The call
        // answers 18 and leaves the caller's string as it was.
        record.subCounter = 123456;
        record.Store(page.Get());
    }
    std::string before = "unchanged";
    name = before;
    EXPECT_EQ(tree_.MakeSubNodeName(&info, longNode, name), 18);
    EXPECT_EQ(name, before);
    EXPECT_EQ(tree_.MakeSubNodeName(nullptr, main_, name), 102);
}

TEST_F(EngineTest, EditNodeNameKeepsThePropertiesInOrder) {
    int64_t node = Child(main_, "old");
    ASSERT_TRUE(AppendProperty(node, "p1", 2));
    ASSERT_TRUE(AppendProperty(node, "p2", 2));
    EXPECT_EQ(tree_.EditNodeName(node, ""), 10);
    EXPECT_EQ(tree_.EditNodeName(node, "new"), 1);
    std::string name;
    EXPECT_EQ(tree_.GetNodeName(node, name), 1);
    EXPECT_EQ(name, "new");
    std::vector<uint8_t> buffer;
    int32_t total = 0;
    EXPECT_EQ(tree_.GetNodeAllRecords(node, buffer, total), 1);
    // The block starts with its total size and the record count. The count is 2, so the name
    // record isn't included.
    EXPECT_EQ(LoadI32(buffer.data() + 4), 2);
    // Skips the 8-byte block head, 4 bytes in front of the record and the record's own length to
    // reach the first property's name. Finding "p1" there shows that the renaming did not reorder
    // the properties.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.data() + 8 + 4 + 4)), "p1");
}

TEST_F(EngineTest, EmptyRecordBlocksInBothForms) {
    int64_t node = Child(main_, "k");
    std::vector<uint8_t> plain, framed;
    int32_t total = 0;
    EXPECT_EQ(tree_.GetNodeAllRecords(node, plain, total), 1);
    EXPECT_EQ(total, 8);
    EXPECT_EQ(LoadI32(plain.data()), 8);
    EXPECT_EQ(LoadI32(plain.data() + 4), 0);
    EXPECT_EQ(tree_.GetNodeAllRecordsFramed(node, framed, total), 1);
    EXPECT_EQ(total, 24);
    // The framed form is the plain 8-byte block behind 16 more bytes. The last four of those hold
    // the block's size, then come the block's own total of 8 and its count of 0.
    EXPECT_EQ(LoadI32(framed.data() + 12), 8);
    EXPECT_EQ(LoadI32(framed.data() + 16), 8);
    EXPECT_EQ(LoadI32(framed.data() + 20), 0);
}

TEST(CommonTreeTest, RootNameTooLongForThePageBecomesRoot) {
    TempFolder dir;
    StoreSettings settings;
    settings.storePath = dir.File("r");
    // A root name of 824 characters doesn't fit, yet Init must still succeed, with "Root" as the
    // name.
    settings.rootNodeName = std::string(1024 - 200, 'r');
    CommonTree tree;
    ASSERT_TRUE(tree.Init(&settings));
    std::string name;
    EXPECT_EQ(tree.GetNodeName(tree.RootNode(), name), 1);
    EXPECT_EQ(name, "Root");
}

TEST(CommonTreeTest, DeletedTreeIsCreatedAgainBehindTheReleasedQueueHead) {
    TempFolder dir;
    StoreSettings settings;
    settings.storePath = dir.File("t");
    CommonTree tree;
    ASSERT_TRUE(tree.Init(&settings));
    int64_t firstHead = tree.HeadPage();
    int64_t node = 0;
    ASSERT_TRUE(tree.AppendSubNode(tree.RootNode(), "m", node));
    EXPECT_TRUE(tree.OpenTree(4));  // a tree that is open stays as it is
    EXPECT_EQ(tree.HeadPage(), firstHead);
    EXPECT_TRUE(tree.DeleteTree());
    EXPECT_EQ(tree.RootNode(), 0);
    // OpenTree(2) builds a tree where none is left. It gets a different head page, and
    // firstQueueHeadPage still leads to the released one.
    EXPECT_TRUE(tree.OpenTree(2));
    EXPECT_NE(tree.HeadPage(), firstHead);
    std::list<std::string> names;
    EXPECT_EQ(tree.GetSubNodeNames(tree.RootNode(), names), 1);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(tree.Pool()->Head().firstQueueHeadPage, firstHead);
    // An open tree would make OpenTree return without looking further, so the tree is reset first.
    // With the exists bit cleared as well, OpenTree(1) creates nothing and throws.
    tree.ResetTree();
    tree.Pool()->Head().engineFlags &= ~kTreeExistsBit;
    try {
        tree.OpenTree(1);
        FAIL() << "no exception";
    } catch (const QdException& e) {
        EXPECT_STREQ(e.message, "Common queue no exist -- Open tree");
    }
}

TEST(StoreSettingsTest, DailyLogLineAndFileName) {
    std::string line, file;
    // The composed text uses local time, so the zone is fixed to UTC; tzset() makes the C library
    // take up the new value.
    setenv("TZ", "UTC0", 1);
    tzset();
    // 5 March 2024 07:08:09 UTC
    ComposeDailyLog("message", 1709622489, "/opt/q", line, file);
    EXPECT_EQ(line, "2024-03-05 07:08:09\tmessage\n");
    // The file name has month and day without leading zeros, unlike the line itself.
    EXPECT_EQ(file, "/opt/q/log/2024-3-5-zqdm.log");
    EXPECT_FALSE(WriteDailyLog(""));
    EXPECT_TRUE(WriteDailyLog("x"));
    EXPECT_EQ(TrimInstallPath("C:\\Q\\"), "C:\\Q");
    // Only one trailing backslash is removed, so a path that ends in two keeps one.
    EXPECT_EQ(TrimInstallPath("C:\\Q\\\\"), "C:\\Q\\");
    EXPECT_EQ(TrimInstallPath("/opt/q"), "/opt/q");
}

}  // namespace
}  // namespace arb
