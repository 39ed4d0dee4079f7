// Property groups of monitor configuration pages: reading a group from template properties,
// copying it, filling it from an entity node and forming its key texts.
#include "console/data/prop_group.h"

#include <gtest/gtest.h>

#include "console/data/entity_tree_node.h"
#include "foundation/containers/md5.h"

namespace {

// Values go in as text, so "3" and "0" reach the loader as strings and it has to convert them
// itself. The list keeps the order of the pairs and does not merge equal names.
PropertyList Props(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    PropertyList list;
    for (const auto& [name, value] : pairs) list.emplace_back(name, vorn::VariableData(value));
    return list;
}

// Names come in list order, so comparing the result checks the order of the items as well as which
// ones were read.
std::vector<std::string> Names(const PropGroup& group) {
    std::vector<std::string> out;
    for (const CZqProp* item : group.m_items) out.push_back(item->m_strName.GetString());
    return out;
}

// The first item uses the bare names, the next ones the suffixes 1, 2 and so on. An item needs
// both its name and a non-empty save reference, and the first number that lacks either ends the
// list: with "zqname" and "zqname2" but no "zqname1", only "a" is read.
TEST(PropGroupTest, ItemsAreReadUntilTheFirstWithoutSaveReferenceOrName) {
    struct Case {
        const char* what;
        PropertyList props;
        std::vector<std::string> names;
    } cases[] = {
        {"bare names only", Props({{"zqname", "If"}, {"zqsavesub", "Auto\\If\\index"}}), {"If"}},
        {"numbered name without numbered save reference",
         Props({{"zqname", "If"}, {"zqsavesub", "Auto\\If\\index"}, {"zqname1", "Other"}}),
         {"If"}},
        {"three in order",
         Props({{"zqname", "a"},
                {"zqsavesub", "P\\a"},
                {"zqname1", "b"},
                {"zqsavesub1", "P\\b"},
                {"zqname2", "c"},
                {"zqsavesub2", "P\\c"}}),
         {"a", "b", "c"}},
        {"a gap ends the list",
         Props({{"zqname", "a"}, {"zqsavesub", "P\\a"}, {"zqname2", "c"}, {"zqsavesub2", "P\\c"}}),
         {"a"}},
        {"no bare item: nothing", Props({{"zqname1", "b"}, {"zqsavesub1", "P\\b"}}), {}},
        {"empty save reference", Props({{"zqname", "a"}, {"zqsavesub", ""}}), {}},
    };
    // Number and summary are arguments, not properties, so they must arrive in the group even in
    // the cases that give no items.
    for (const Case& c : cases) {
        std::unique_ptr<PropGroup> group(LoadPropGroup(c.props, "G", 4, "sum"));
        EXPECT_EQ(Names(*group), c.names) << c.what;
        EXPECT_EQ(group->m_nNumber, 4);
        EXPECT_STREQ(group->m_strSummary, "sum");
    }

    // The suffix decides whose property it is: "zqisInR" has none and so belongs to the first item
    // only, leaving "b" with its default of 1. "zqpropname" and "zqindex" describe the group as a
    // whole.
    std::unique_ptr<PropGroup> group(LoadPropGroup(Props({{"zqname", "a"},
                                                          {"zqsavesub", "P\\a"},
                                                          {"zqshowsub", "P\\label"},
                                                          {"zqisInR", "0"},
                                                          {"zqname1", "b"},
                                                          {"zqsavesub1", "P\\b"},
                                                          {"zqpropname", "ifs"},
                                                          {"zqindex", "3"}}),
                                                   "G", 1, ""));
    ASSERT_EQ(group->m_items.size(), 2u);
    EXPECT_EQ(group->m_items.front()->m_nInKey, 0);
    EXPECT_STREQ(group->m_items.front()->m_strShowRef, "P\\label");
    EXPECT_EQ(group->m_items.back()->m_nInKey, 1) << "an item without zqisInR is in the key";
    EXPECT_STREQ(group->m_strPropName, "ifs");
    EXPECT_EQ(group->m_nIndex, 3);
    EXPECT_EQ(group->m_nFlag, 0);
    EXPECT_TRUE(group->m_strKeyName.IsEmpty());

    // An empty property list still gives a group rather than null, with index 0 and no items.
    std::unique_ptr<PropGroup> bare(LoadPropGroup({}, "G", 1, ""));
    EXPECT_EQ(bare->m_nIndex, 0);
    EXPECT_TRUE(bare->m_strPropName.IsEmpty());
}

TEST(PropGroupTest, CopyReplacesTheItemsAndKeepsFlagAndIndex) {
    std::unique_ptr<PropGroup> source(LoadPropGroup(Props({{"zqname", "a"},
                                                           {"zqsavesub", "P\\a"},
                                                           {"zqname1", "b"},
                                                           {"zqsavesub1", "P\\b"},
                                                           {"zqpropname", "ifs"},
                                                           {"zqindex", "3"}}),
                                                    "Src", 2, "s"));
    source->m_strKeyName = "key";
    PropGroup target;
    // This item must be gone after the copy; if CopyTo appended, Names would give an empty name
    // before "a" and "b".
    target.m_items.push_back(new CZqProp);
    // 7 and 9 differ from the source's 0 and 3, so a copy that touched the flag or the index would
    // show.
    target.m_nFlag = 7;
    target.m_nIndex = 9;
    PropGroup::CopyTo(*source, target);
    EXPECT_EQ(Names(target), (std::vector<std::string>{"a", "b"}));
    EXPECT_NE(target.m_items.front(), source->m_items.front()) << "copies, not shared items";
    EXPECT_STREQ(target.m_strKeyName, "key");
    EXPECT_STREQ(target.m_strName, "Src");
    EXPECT_STREQ(target.m_strPropName, "ifs");
    EXPECT_STREQ(target.m_strSummary, "s");
    EXPECT_EQ(target.m_nNumber, 2);
    EXPECT_EQ(target.m_nFlag, 7);
    EXPECT_EQ(target.m_nIndex, 9);

    // After release() the unique_ptr no longer deletes the group, which is now reached through the
    // list alone. Do not use source past this point.
    std::list<PropGroup*> groups{new PropGroup, source.release()};
    PropGroupList::Clear(groups);
    EXPECT_TRUE(groups.empty());
}

// One '_' is always appended, also when nothing was replaced: "plain" becomes "plain_", and
// "a.b~c=d" becomes "a_b_c_d" plus the final '_'.
TEST(PropGroupTest, GroupKeyReplacesDotTildeAndEquals) {
    PropGroup group;
    group.m_strName = "a.b~c=d";
    EXPECT_STREQ(MakePropGroupKey(group), "a_b_c_d_");
    group.m_strName = "plain";
    EXPECT_STREQ(MakePropGroupKey(group), "plain_");
}

// root (Dev) > device (Dev) > table (Dev\If, kind 1) > row (Dev\If)
class PropGroupTreeTest : public ::testing::Test {
protected:
    // Paths repeat on purpose: root and device share "Dev", table and row share "Dev\If". A lookup
    // that went by path alone could stop at the wrong node, and one of the "is-skipped" values
    // would then appear in the text.
    void SetUp() override {
        root_.m_strPath = "Dev";
        root_.m_props["name"] = "root-is-skipped";
        device_ = Add(root_, "Dev", 0, {{"name", "sw1"}, {"site", "hq"}});
        table_ = Add(*device_, "Dev\\If", 1, {{"index", "table-is-skipped"}});
        row_ = Add(*table_, "Dev\\If", 0, {{"index", "3"}, {"descr", "uplink"}, {"slot", "a/b"}});
    }
    // Links the node both ways. The parent pointer is what lets a search that starts at the row
    // climb to the device.
    EntityTreeNode* Add(EntityTreeNode& parent, const char* path, int kind,
                        std::map<std::string, std::string> props) {
        auto* node = new EntityTreeNode;
        node->m_pParent = &parent;
        node->m_strPath = path;
        node->m_nKind = kind;
        node->m_props = std::move(props);
        parent.m_children.push_back(node);
        return node;
    }
    // For key texts the reference stands in m_strValue, not in m_strSaveRef as it does when a
    // group is filled.
    void Item(PropGroup& group, const char* value, int inKey = 1) {
        auto* item = new CZqProp;
        item->m_strValue = value;
        item->m_nInKey = inKey;
        group.m_items.push_back(item);
    }
    // GoogleTest builds a new fixture for each test, so a property changed in one test does not
    // reach the next. The pointers below lead into this tree and are null until SetUp has run.
    EntityTreeNode root_;
    EntityTreeNode* device_ = nullptr;
    EntityTreeNode* table_ = nullptr;
    EntityTreeNode* row_ = nullptr;
};

// A reference splits at its last backslash: "Dev\If\index" means property "index" of the node
// "Dev\If". Values follow the climb, not the item order, so "slot" comes before "name" although it
// was added later: "If_x", then "_3", "_a_b" and "_sw1".
TEST_F(PropGroupTreeTest, KeyTextJoinsTheReferencedValuesUpTheTree) {
    PropGroup group;
    group.m_strName = "If.x";
    Item(group, "Dev\\If\\index");
    Item(group, "Dev\\name");
    Item(group, "Dev\\site", 0);   // not in the key
    Item(group, "Dev\\If\\slot");  // '/' cannot stand in a key name
    Item(group, "NoPath");         // no backslash: no reference
    Item(group, "Other\\name");    // no node of that path
    // Visited bottom up: the row first, then the device.
    EXPECT_STREQ(FormatPropGroupText(*row_, group), "If_x_3_a_b_sw1");
    // The search only goes upwards: started at the device it never sees the row's values, and
    // started at the root it finds none at all, which leaves the bare name without a trailing '_'.
    EXPECT_STREQ(FormatPropGroupText(*device_, group), "If_x_sw1");
    EXPECT_STREQ(FormatPropGroupText(root_, group), "If_x");
}

// The limit applies to the joined values with their leading '_', not to the group name. 29
// characters plus '_' make 30 and stay as they are; 30 plus '_' make 31 and are replaced by the 32
// hex digits of their MD5, with "G" still in front.
TEST_F(PropGroupTreeTest, KeyTextOver30CharactersBecomesItsDigest) {
    auto text = [&](const std::string& value) {
        row_->m_props["descr"] = value;
        PropGroup group;
        group.m_strName = "G";
        Item(group, "Dev\\If\\descr");
        return std::string(FormatPropGroupText(*row_, group).GetString());
    };
    const std::string exactly30 = "_" + std::string(29, 'x');
    EXPECT_EQ(text(std::string(29, 'x')), "G" + exactly30);
    const std::string longer = "_" + std::string(30, 'x');
    vorn::MD5Context context;
    vorn::MD5HashString(longer, &context);
    const std::string digest = vorn::MD5GetHexDigest(&context);
    EXPECT_EQ(text(std::string(30, 'x')), "G" + digest);
    EXPECT_EQ(digest.size(), 32u);
    // The replacements come before the length is measured.
    vorn::MD5HashString("_" + std::string(15, '_') + std::string(15, 'y'), &context);
    // Each '?' turns into one '_', and the digest is taken from the replaced text, so the expected
    // input above is built with underscores.
    EXPECT_EQ(text(std::string(15, '?') + std::string(15, 'y')),
              "G" + vorn::MD5GetHexDigest(&context));
}

// m_strShowRef is both input and output: it names a property before the call and holds that
// property's text afterwards. A bare name such as "site" is looked up on the node that the save
// reference leads to, here the device, which gives "hq".
TEST_F(PropGroupTreeTest, FillTakesValuesBySaveReferenceAndExtendsTheSummary) {
    PropGroup group;
    group.m_strSummary = "sw1 ";
    auto add = [&](const char* save, const char* show) {
        auto* item = new CZqProp;
        item->m_strSaveRef = save;
        item->m_strShowRef = show;
        group.m_items.push_back(item);
        return item;
    };
    CZqProp* index = add("Dev\\If\\index", "Dev\\If\\descr");
    CZqProp* name = add("Dev\\name", "site");
    CZqProp* none = add("Dev\\If\\missing", "descr");
    CZqProp* table = add("Dev\\Nothing\\x", "y");
    FillPropGroupValues(*row_, group);
    EXPECT_STREQ(index->m_strValue, "3");
    EXPECT_STREQ(index->m_strShowRef, "uplink");
    EXPECT_STREQ(name->m_strValue, "sw1");
    EXPECT_STREQ(name->m_strShowRef, "hq");
    // Here the row is found but has no such property, so the value is empty; for the item below
    // not even the node exists.
    EXPECT_STREQ(none->m_strValue, "");
    EXPECT_STREQ(table->m_strValue, "");
    EXPECT_STREQ(table->m_strShowRef, "y") << "no node of that path: the item is left alone";
    // "sw1" is already there; "3" is added; the empty value occurs in any text.
    EXPECT_STREQ(group.m_strSummary, "sw1 3 ");
}

}  // namespace
