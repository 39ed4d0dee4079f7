/*
 * Loads small XML texts and hand-packed binary images into an EntityTree, then checks the nodes,
 * paths and properties that come out. XML enters through LoadXmlDocument and is looked up again by
 * FindPath or FindNode, while the binary tests go through Serialize and Deserialize. The merge
 * tests load a second tree and fold it into the first under a template that names the property
 * identifying a row. Malformed input gets as much attention as good input, since a failed load
 * must leave the target tree as it was. The nesting limit is shared by the tests, so the one that
 * changes it restores it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "console/data/entity_template_data.h"
#include "console/data/entity_tree.h"
#include "console/data/packed_values.h"

namespace {

// Two top-level elements with no enclosing root, which the loader accepts. The hyphen in an
// element name becomes the backslash of the node's path, so Auto-BaseInfo is found as
// Auto\BaseInfo.
const char* kInterfaces =
    "<Auto-BaseInfo zq_Vendor=\"Cisco\" zq_Model=\"\"/>"
    "<Auto-Interfaces zqproptype=\"1\">"
    "<row index=\"1\" name=\"eth0\"/><row index=\"2\" name=\"eth1\"/>"
    "</Auto-Interfaces>";

// Gives an empty string both for a null node and for a property that GetProp does not fill in, so
// a comparison with non-empty text also proves that the node exists.
std::string Prop(EntityTreeNode* node, const std::string& name) {
    std::string value;
    if (node) EntityTreeNode::GetProp(*node, name, value);
    return value;
}

// A template whose Auto\Interfaces rows are told apart by their index.
std::unique_ptr<EntityTemplateData> InterfaceTemplate() {
    auto root = std::make_unique<EntityTemplateData>();
    auto* autoItem = new EntityTemplateData;
    autoItem->m_strName = "Auto";
    auto* table = new EntityTemplateData;
    // Template names hold the whole path, not just the leaf, even though this item already sits
    // below Auto.
    table->m_strName = "Auto\\Interfaces";
    table->m_strIden = "index";
    autoItem->m_children.push_back(table);
    root->m_children.push_back(autoItem);
    return root;
}

TEST(EntityTreeTest, TableRowsShareTheTablePath) {
    EntityTree tree;
    ASSERT_TRUE(LoadXmlDocument(tree, std::string("<?xml version=\"1.0\"?>") + kInterfaces));
    // The XML declaration makes no node: only the two elements count.
    ASSERT_EQ(tree.m_children.size(), 2u);
    EntityTreeNode* base = tree.m_children.front();
    EXPECT_EQ(base->m_strPath, "Auto\\BaseInfo");
    EXPECT_EQ(base->m_props.count("zq_Model"), 0u);  // empty attributes make no property
    EntityTreeNode* table = EntityTreeNode::FindPath(tree, "Auto\\Interfaces");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->m_nKind, 1);
    ASSERT_EQ(table->m_children.size(), 2u);
    // Rows carry the path of their table, without the element name "row". A path alone therefore
    // cannot pick one out, and FindNode takes a property name and value as well.
    for (EntityTreeNode* row : table->m_children) {
        EXPECT_EQ(row->m_strPath, "Auto\\Interfaces");
        EXPECT_EQ(row->m_pParent, table);
    }
    EXPECT_EQ(Prop(EntityTreeNode::FindNode(tree, "Auto\\Interfaces", "index", "2"), "name"),
              "eth1");
    EXPECT_EQ(EntityTreeNode::FindNode(tree, "Auto\\Interfaces", "index", "3"), nullptr);
    EXPECT_EQ(EntityTreeNode::GetLeafName(*table), "Interfaces");
}

TEST(EntityTreeTest, AttributeValuesArePercentDecoded) {
    struct Case {
        const char* raw;
        const char* text;
    };
    // Two hex digits after a percent sign make one byte, in either letter case: %41 is 0x41, "A".
    // An escape cut off by the end of the text stays as written. A bad second digit counts as zero
    // but is still consumed, so %4z gives 0x40, "@", and the following A is kept.
    const Case cases[] = {
        {"%41%62c", "Abc"}, {"%", "%"}, {"%4", "%4"}, {"%4zA", "@A"}, {"%e4%B8%AD", "\xe4\xb8\xad"},
        {"50%25", "50%"}};
    for (const Case& c : cases) {
        EntityTree tree;
        ASSERT_TRUE(LoadXmlDocument(tree, std::string("<N v=\"") + c.raw + "\"/>")) << c.raw;
        EXPECT_EQ(Prop(tree.m_children.front(), "v"), std::string(c.text)) << c.raw;
    }
}

TEST(EntityTreeTest, UnreadableXmlLeavesTheTreeUnchanged) {
    EntityTree tree;
    ASSERT_TRUE(LoadXmlDocument(tree, "<A x=\"1\"/>"));
    std::string deep;
    // The tags balance, so depth is the only reason for this text to be refused.
    for (int i = 0; i < 1000; ++i) deep += "<d>";
    for (int i = 0; i < 1000; ++i) deep += "</d>";
    for (const std::string& bad : {std::string("<A><B></A>"), std::string("<A x=1/>"), deep}) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(LoadXmlDocument(tree, bad));
        EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
        // Still the single A of the first load: nothing parsed before the error was found may be
        // attached.
        ASSERT_EQ(tree.m_children.size(), 1u);
    }
    std::string fits;
    // Together with the refusal above, this places the limit in force at 256 levels or more, but
    // below 1000.
    for (int i = 0; i < 256; ++i) fits += "<d>";
    for (int i = 0; i < 256; ++i) fits += "</d>";
    EXPECT_TRUE(LoadXmlDocument(tree, fits));
}

std::string Repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// Nesting is measured before the parser runs: what the parser would descend into always counts,
// what it never reads as elements (comments, CDATA, attribute values) never does.
TEST(EntityTreeTest, NestingIsMeasuredAsTheParserReadsTheText) {
    const std::string deep = Repeat("<d>", 1000) + Repeat("</d>", 1000);
    struct Case {
        std::string xml;
        bool loads;
    };
    // Most rows differ only in whether the <d> tags are real elements. The 1000 <d/> are siblings
    // and add no depth, and a slash inside a quoted value does not close its tag. The 50 stray end
    // tags must not earn credit: if each lowered the depth, 300 opening tags would count as 250
    // and pass under a limit of 256.
    const Case cases[] = {
        {"<A><!--" + Repeat("<d>", 1000) + "--></A>", true},
        {"<A><![CDATA[" + Repeat("<d>", 1000) + "]]></A>", true},
        {"<A v=\"" + Repeat("<d>", 1000) + "\" w='" + Repeat("<d>", 1000) + "'/>", true},
        {"<A>" + Repeat("<d/>", 1000) + Repeat("<d x=\"/\"></d>", 300) + "</A>", true},
        {Repeat("</x>", 50) + Repeat("<d>", 300) + Repeat("</d>", 300), false},
        // Constructs the parser ends at their first '>' hide nothing behind it.
        {"<?pi " + deep + " ?>", false},
        {"<!DOCTYPE A [" + deep + "]>", false},
        {"<A><!x " + deep + "></A>", false},
        {"<A>" + deep + "</A>", false},
        {"<A><!-- never closed " + deep, false},
        {"<A v=\"never closed" + deep, false},
        {"<A><?xml version=\"1.0\"?></A>", false},
        {std::string("<A v=\"1\0\"/>", 10), false},
    };
    for (const Case& c : cases) {
        EntityTree tree;
        testing::internal::CaptureStdout();
        EXPECT_EQ(LoadXmlDocument(tree, c.xml), c.loads) << c.xml.substr(0, 40);
        const std::string said = testing::internal::GetCapturedStdout();
        // Output and result must agree: a load that succeeds prints nothing, and one that fails
        // says something.
        EXPECT_EQ(said.empty(), c.loads) << said;
        if (!c.loads) {
            EXPECT_TRUE(tree.m_children.empty());
        }
    }
}

TEST(EntityTreeTest, NestingLimitIsASetting) {
    // The limit outlives this test, so the old value is put back at the end. The checks in between
    // are EXPECT, because an ASSERT that failed would return early and leave later tests with a
    // limit of 3.
    const int before = GetEntityTreeXmlDepthLimit();
    SetEntityTreeXmlDepthLimit(3);
    EntityTree tree;
    // Exactly three levels, a, b and c, still load. The element d in the next text is the fourth
    // level and is refused.
    EXPECT_TRUE(LoadXmlDocument(tree, "<a><b><c x=\"1\"/></b></a>"));
    EXPECT_EQ(Prop(EntityTreeNode::FindPath(tree, "a\\b\\c"), "x"), "1");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(LoadXmlDocument(tree, "<a><b><c><d></d></c></b></a>"));
    // The message has to name the limit in force, so that a reader can tell which setting to
    // raise.
    EXPECT_NE(testing::internal::GetCapturedStdout().find("3"), std::string::npos);
    SetEntityTreeXmlDepthLimit(before);
}

TEST(EntityTreeTest, EveryByteOfTheCodePagePassesUnchanged) {
    EntityTree tree;
    // Bytes above 0x7f pass through both names and values without conversion, while &amp; and
    // &#65; are resolved to "&" and "A". The blanks after the element make no node.
    ASSERT_TRUE(LoadXmlDocument(tree, "<N\xd6 v=\"\xc4\xe3&amp;\xff\" w=\"a&#65;\"/>  \r\n"));
    ASSERT_EQ(tree.m_children.size(), 1u);
    EntityTreeNode* node = tree.m_children.front();
    EXPECT_EQ(node->m_strPath, "N\xd6");
    EXPECT_EQ(Prop(node, "v"), "\xc4\xe3&\xff");
    EXPECT_EQ(Prop(node, "w"), "aA");
    // A text of white space alone counts as a successful load that adds nothing.
    EXPECT_TRUE(LoadXmlDocument(tree, " \r\n"));
    EXPECT_EQ(tree.m_children.size(), 1u);
}

TEST(EntityTreeTest, FindPathEntersPrefixNodes) {
    EntityTree tree;
    ASSERT_TRUE(LoadXmlDocument(tree, "<Auto><Interfaces a=\"1\"/></Auto>"));
    // Here Auto is a node of its own with Interfaces below it. In kInterfaces the table hangs
    // directly under the root with no Auto node, and the same path finds it in both layouts.
    EntityTreeNode* node = EntityTreeNode::FindPath(tree, "Auto\\Interfaces");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(Prop(node, "a"), "1");
    EXPECT_EQ(EntityTreeNode::FindPath(tree, "Auto\\Missing"), nullptr);
    // An empty path means the starting node itself. Leading and doubled separators are skipped, so
    // they do not change the result.
    EXPECT_EQ(EntityTreeNode::FindPath(tree, ""), &tree);
    EXPECT_EQ(EntityTreeNode::FindPath(tree, "\\Auto\\\\Interfaces"), node);
}

// Merges the newer XML into the tree as a refresh does: per top-level node, copy then prune.
void Refresh(EntityTree& tree, const std::string& xml, EntityTemplateData* tmpl, bool keep) {
    EntityTree incoming;
    // A failed ASSERT in a helper ends only the helper; the calling test goes on with the tree not
    // refreshed.
    ASSERT_TRUE(LoadXmlDocument(incoming, xml));
    for (EntityTreeNode* top : incoming.m_children) {
        EntityTreeNode* mine = EntityTreeNode::FindPath(tree, top->m_strPath);
        if (mine == nullptr) {
            auto* copy = new EntityTreeNode;
            // The incoming tree ends with this function, so a new top-level node is copied rather
            // than moved over, and its parent link is set by hand to the tree that now holds it.
            EntityTreeNode::Assign(*copy, *top);
            copy->m_pParent = &tree;
            tree.m_children.push_back(copy);
            continue;
        }
        // Only the copy step is told whether edited rows are kept; the pruning step works from the
        // incoming node and the template. Top-level nodes that the newer XML does not mention are
        // never visited.
        EntityTreeNode::CopyChildren(*mine, *top, tmpl, keep);
        EntityTreeNode::MergeFrom(*mine, *top, tmpl);
    }
}

TEST(EntityTreeTest, MergeKeepsEditedRowsOnlyWhenAsked) {
    auto tmpl = InterfaceTemplate();
    for (bool keep : {true, false}) {
        EntityTree tree;
        ASSERT_TRUE(LoadXmlDocument(
            tree,
            "<Auto-Interfaces zqproptype=\"1\"><r index=\"1\" name=\"mine\" zq_bEdit=\"1\"/>"
            "<r index=\"2\" name=\"old\"/></Auto-Interfaces>"));
        Refresh(tree,
                "<Auto-Interfaces zqproptype=\"1\"><r index=\"1\" name=\"new1\"/>"
                "<r index=\"2\" name=\"new2\"/><r index=\"3\" name=\"new3\"/></Auto-Interfaces>",
                tmpl.get(), keep);
        // Row 1 carries the edit mark, so its name survives only with keep set. Row 2 is unmarked
        // and takes the new name either way, and row 3 is added in both rounds.
        EXPECT_EQ(Prop(EntityTreeNode::FindNode(tree, "Auto\\Interfaces", "index", "1"), "name"),
                  keep ? "mine" : "new1");
        EXPECT_EQ(Prop(EntityTreeNode::FindNode(tree, "Auto\\Interfaces", "index", "2"), "name"),
                  "new2");
        EXPECT_EQ(Prop(EntityTreeNode::FindNode(tree, "Auto\\Interfaces", "index", "3"), "name"),
                  "new3");
    }
}

TEST(EntityTreeTest, StaleRowsGoWhileUnmentionedPathsStay) {
    auto tmpl = InterfaceTemplate();
    EntityTree tree;
    ASSERT_TRUE(
        LoadXmlDocument(tree,
                        "<Auto zqproptype=\"0\"><Interfaces zqproptype=\"1\"><r index=\"1\"/>"
                        "<r index=\"2\"/></Interfaces><Notes text=\"kept\"/></Auto>"));
    // Leaves out both row 1 and Notes. Within the table a missing row means it is gone, but a
    // missing ordinary child such as Notes only means that nothing was said about it.
    Refresh(tree, "<Auto><Interfaces zqproptype=\"1\"><r index=\"2\"/></Interfaces></Auto>",
            tmpl.get(), true);
    EntityTreeNode* table = EntityTreeNode::FindPath(tree, "Auto\\Interfaces");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->m_children.size(), 1u);
    EXPECT_EQ(Prop(table->m_children.front(), "index"), "2");
    EXPECT_EQ(Prop(EntityTreeNode::FindPath(tree, "Auto\\Notes"), "text"), "kept");
}

TEST(EntityTreeTest, BinaryFormRoundTripsPathsKindsPropertiesAndOrder) {
    EntityTree tree;
    ASSERT_TRUE(LoadXmlDocument(tree, kInterfaces));
    std::uint8_t* buffer = nullptr;
    int length = 0;
    // Serialize allocates the buffer and the caller releases it with std::free.
    ASSERT_EQ(EntityTree::Serialize(tree, buffer, length), 1);
    EntityTree copy;
    int read = 0;
    ASSERT_EQ(EntityTree::Deserialize(copy, buffer, length, read), 1);
    EXPECT_EQ(read, length);
    std::uint8_t* again = nullptr;
    int againLength = 0;
    ASSERT_EQ(EntityTree::Serialize(copy, again, againLength), 1);
    // Comparing the bytes of a second serialization covers whatever the format stores, not only
    // the fields checked below. The strings are built with explicit lengths because the data may
    // contain zero bytes.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), length),
              std::string(reinterpret_cast<char*>(again), againLength));
    std::free(buffer);
    std::free(again);
    EntityTreeNode* table = EntityTreeNode::FindPath(copy, "Auto\\Interfaces");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->m_nKind, 1);
    ASSERT_EQ(table->m_children.size(), 2u);
    EXPECT_EQ(Prop(table->m_children.front(), "name"), "eth0");
    EXPECT_EQ(Prop(table->m_children.back(), "name"), "eth1");
    // The root, BaseInfo, Interfaces and its two rows make five.
    EXPECT_EQ(copy.m_flat.size(), 5u);

    // Cut anywhere, reading reports the short data and keeps what was whole.
    for (int cut = 0; cut < length; cut += 7) {
        EntityTree partial;
        // Packed anew in each round because the round frees its buffer. The tree does not change,
        // so length, which is also the loop bound, comes out the same.
        ASSERT_EQ(EntityTree::Serialize(tree, buffer, length), 1);
        EXPECT_EQ(EntityTree::Deserialize(partial, buffer, cut, read), 5001) << cut;
        std::free(buffer);
    }
}

// Packs node records (number, parent, path) after a count, as a hostile peer might.
std::vector<std::uint8_t> Image(int count, const std::vector<std::pair<int, int>>& nodes) {
    // Room for the count plus 64 bytes a record, ample for these short paths; the unused tail is
    // cut off at the end.
    std::vector<std::uint8_t> bytes(64 + nodes.size() * 64);
    std::uint8_t* cursor = bytes.data();
    int room = static_cast<int>(bytes.size());
    auto left = [&] { return room - static_cast<int>(cursor - bytes.data()); };
    // The count is passed separately from the records, so an image can promise more than it holds.
    PackIntField(cursor, left(), count);
    for (auto [number, parent] : nodes) {
        PackIntField(cursor, left(), number);
        PackIntField(cursor, left(), parent);
        PackIntField(cursor, left(), 0);
        PackTextValue(cursor, left(), ("n" + std::to_string(number)).c_str());
        PackTextValue(cursor, left(), "");
        PackIntField(cursor, left(), 0);
    }
    bytes.resize(cursor - bytes.data());
    return bytes;
}

TEST(EntityTreeTest, ReadingLinksThroughNumbersAndFreesWhatCannotBeLinked) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> nodes;
        std::vector<std::string> linked;  // pre-order paths below the root
        int result;
    };
    // Record 1 with parent 0 is the tree itself, so it does not appear among the linked paths. A
    // record that cannot be reached from it is dropped without failing the read: in the cycle, 2
    // and 3 name each other as parent, and only n4 remains.
    const Case cases[] = {
        {"child before parent", {{1, 0}, {3, 2}, {2, 1}}, {"n2", "n3"}, 1},
        {"unknown parent", {{1, 0}, {2, 1}, {3, 9}}, {"n2"}, 1},
        {"duplicate number", {{1, 0}, {2, 1}, {2, 1}, {3, 2}}, {"n2", "n3"}, 1},
        {"root number again", {{1, 0}, {1, 1}, {2, 1}}, {"n2"}, 1},
        {"self parent", {{1, 0}, {2, 2}, {3, 1}}, {"n3"}, 1},
        {"cycle", {{1, 0}, {2, 3}, {3, 2}, {4, 1}}, {"n4"}, 1},
    };
    for (const Case& c : cases) {
        auto bytes = Image(static_cast<int>(c.nodes.size()), c.nodes);
        EntityTree tree;
        int read = 0;
        EXPECT_EQ(EntityTree::Deserialize(tree, bytes.data(), static_cast<int>(bytes.size()), read),
                  c.result)
            << c.what;
        std::vector<std::string> linked;
        // A stack filled in reverse, so that the first child is popped first and the walk yields
        // parents before children, in sibling order.
        std::vector<EntityTreeNode*> pending(tree.m_children.rbegin(), tree.m_children.rend());
        while (!pending.empty()) {
            EntityTreeNode* n = pending.back();
            pending.pop_back();
            linked.push_back(n->m_strPath);
            pending.insert(pending.end(), n->m_children.rbegin(), n->m_children.rend());
        }
        EXPECT_EQ(linked, c.linked) << c.what;
    }
}

TEST(EntityTreeTest, HugeCountReservesNothingAndStopsAtTheData) {
    // Promises 2147483647 records and carries two. Reading must report short data, yet keep node 2
    // and count all the bytes as read.
    auto bytes = Image(0x7fffffff, {{1, 0}, {2, 1}});
    EntityTree tree;
    int read = 0;
    EXPECT_EQ(EntityTree::Deserialize(tree, bytes.data(), static_cast<int>(bytes.size()), read),
              5001);
    ASSERT_EQ(tree.m_children.size(), 1u);
    EXPECT_EQ(read, static_cast<int>(bytes.size()));
}

TEST(EntityTreeTest, TakeEditedFlagsReportsAndClearsEveryMark) {
    EntityTree tree;
    ASSERT_TRUE(LoadXmlDocument(tree, "<A><B zq_bEdit=\"1\"/></A><C zq_bEdit=\"0\"/>"));
    // The mark sits on B, one level down, so the search must go below the top nodes. The second
    // call finds nothing because the first cleared it.
    EXPECT_TRUE(EntityTree::TakeEditedFlags(tree));
    EXPECT_FALSE(EntityTree::TakeEditedFlags(tree));
    EXPECT_EQ(EntityTreeNode::FindPath(tree, "A\\B")->m_bEdited, 0);
}

}  // namespace
