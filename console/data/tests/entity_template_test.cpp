#include <gtest/gtest.h>

#include <memory>

#include "console/data/entity_template_data.h"
#include "local_tree.h"

namespace {

const char* kProp = "Property\\SelfGetProperty";

std::string Key(const std::string& level, const std::string& item) {
    return level + "\\" + kProp + "\\" + item;
}

class EntityTemplateTest : public ::testing::Test {
protected:
    LocalTree tree;

    std::unique_ptr<EntityTemplateData> Load(const std::string& type) {
        auto root = std::make_unique<EntityTemplateData>();
        EXPECT_EQ(LoadEntityTemplate(tree.File(), *root, type, kProp), 1);
        return root;
    }
    static std::vector<std::string> Names(const EntityTemplateData& item) {
        std::vector<std::string> names;
        for (const EntityTemplateData* c : item.m_children) names.push_back(c->m_strName);
        return names;
    }
};

TEST_F(EntityTemplateTest, NearerLevelHidesTheAncestorsItem) {
    tree.Put("EntityTemplate", Key("Server\\Unix", "Disk"), {{"zqlabel", "Unix disk"}});
    tree.Put("EntityTemplate", Key("Server", "Disk"), {{"zqlabel", "Any disk"}});
    tree.Put("EntityTemplate", Key("Server", "Cpu"), {{"zqlabel", "Processor"}});
    // From Server\Unix\Linux the walk reads Server next and passes over Server\Unix.
    auto root = Load("Server\\Unix\\Linux");
    EXPECT_EQ(root->m_strFoundAt, "Server\\Unix\\Linux");
    ASSERT_EQ(Names(*root), (std::vector<std::string>{"Disk", "Cpu"}));
    EXPECT_EQ(root->m_children.front()->m_strLabel, "Any disk");

    tree.Put("EntityTemplate", Key("Server\\Unix\\Linux", "Disk"), {{"zqlabel", "Linux disk"}});
    root = Load("Server\\Unix\\Linux");
    ASSERT_EQ(Names(*root), (std::vector<std::string>{"Disk", "Cpu"}));
    const EntityTemplateData* disk = root->m_children.front();
    EXPECT_EQ(disk->m_strLabel, "Linux disk");
    EXPECT_EQ(disk->m_strFoundAt, "Server\\Unix\\Linux");
    EXPECT_EQ(disk->m_strPropPath, kProp);
    EXPECT_EQ(root->m_children.back()->m_strFoundAt, "Server");
}

TEST_F(EntityTemplateTest, AncestorWalkDropsTwoLevelsAtATime) {
    for (const char* level : {"A", "A\\B", "A\\B\\C", "A\\B\\C\\D"})
        tree.Put("EntityTemplate", Key(level, std::string("at_") + level[0] +
                                                  std::to_string(std::string(level).size())));
    auto levels = [&](const std::string& type) {
        std::vector<std::string> found;
        auto root = Load(type);
        for (const EntityTemplateData* c : root->m_children) found.push_back(c->m_strFoundAt);
        return found;
    };
    EXPECT_EQ(levels("A\\B\\C\\D"), (std::vector<std::string>{"A\\B\\C\\D", "A\\B"}));
    EXPECT_EQ(levels("A\\B\\C"), (std::vector<std::string>{"A\\B\\C", "A"}));
    EXPECT_EQ(levels("A\\B"), (std::vector<std::string>{"A\\B"}));
    EXPECT_EQ(levels("A"), (std::vector<std::string>{"A"}));
}

TEST_F(EntityTemplateTest, PseudoTypeReadsOnlyItsOwnLevel) {
    tree.Put("EntityTemplate", Key("_Group", "Contact"), {{"zqindex", "3"}});
    auto root = Load("_Group");
    ASSERT_EQ(Names(*root), (std::vector<std::string>{"Contact"}));
    const EntityTemplateData* item = root->m_children.front();
    EXPECT_EQ(item->m_nIndex, 3);
    EXPECT_EQ(item->m_nPropType, 0);
    EXPECT_EQ(item->m_bPermanent, 1);
}

TEST_F(EntityTemplateTest, GroupsListsAndItemPropertiesLoad) {
    const std::string disk = Key("Server", "Disk");
    tree.Put("EntityTemplate", disk,
             {{"zqproptype", "1"},
              {"zqishide", "1"},
              {"zqisinputdll", "1"},
              {"zq_istemp", "2"},
              {"zqshowtype", "4"},
              {"zqlabel", "Disk"},
              {"zqsort", "s"},
              {"zqsorttype", "t"},
              {"zqshowsub", "u"},
              {"zqiden", "zq_name"},
              {"zqdll", "Disks.dll"},
              {"zqdllfun", "GetDisks"}});
    tree.Put("EntityTemplate", disk + "\\Attr\\Size",
             {{"zqlabel", "Size"}, {"zqunit", "GB"}, {"zqdatatype", "double"}});
    tree.Put("EntityTemplate", disk + "\\Attr\\Count", {{"zqdatatype", "int32"}});
    tree.Put("EntityTemplate", disk + "\\Attr\\Name", {{"zqdatatype", "Int32"}});
    tree.Put("EntityTemplate", disk + "\\SubProp\\Size", {{"zqlabel", "Size"}});
    tree.Put("EntityTemplate", Key("Server", "Users"), {{"zqproptype", "2"}});
    tree.Put("EntityTemplate", Key("Server", "Users") + "\\root", {{"zqlabel", "root"}});
    tree.Put("EntityTemplate", Key("Server", "Empty"), {{"zqproptype", "1"}});

    auto root = Load("Server");
    EntityTemplateData* item = FindTemplatePath(*root, "Disk");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_bHidden, 1);
    EXPECT_EQ(item->m_bInputDll, 1);
    EXPECT_EQ(item->m_bPermanent, 0);
    EXPECT_EQ(item->m_nShowType, 4);
    EXPECT_EQ(item->m_nIndex, 1);
    EXPECT_EQ(item->m_strIden, "zq_name");
    EXPECT_EQ(item->m_strDll, "Disks.dll");
    EXPECT_EQ(item->m_strDllFun, "GetDisks");
    EXPECT_EQ(item->m_strSortType, "t");
    ASSERT_EQ(item->m_attributes.size(), 3u);
    for (const EntityTemplateAttr* a : item->m_attributes) {
        int expected = a->m_strName == "Size" ? 2 : a->m_strName == "Count" ? 1 : 0;
        EXPECT_EQ(a->m_nDataType, expected) << a->m_strName;
    }

    EntityTemplateData* size = FindTemplatePath(*root, "Disk\\Size");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->m_strName, "Disk\\Size");
    EXPECT_EQ(GetLastPathPart(*size), "Size");
    EXPECT_EQ(FindTemplatePath(*root, "Disk\\Free"), nullptr);
    EXPECT_EQ(FindTemplatePath(*root, ""), root.get());
    ASSERT_NE(FindTemplatePath(*root, "Users\\root"), nullptr);
    EntityTemplateData* empty = FindTemplatePath(*root, "Empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->m_children.empty());
    EXPECT_TRUE(empty->m_attributes.empty());
}

TEST_F(EntityTemplateTest, TemplateTextSkipsEmptyComponents) {
    struct Case {
        const char* path;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"A\\B\\C", {"A", "A\\B", "A\\B\\C"}}, {"\\A\\\\B", {"A", "A\\B"}}, {"", {}}, {"\\\\", {}}};
    for (const Case& c : cases) {
        std::list<std::string> list;
        BuildTemplateText(c.path, list);
        EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), c.entries) << c.path;
    }
}

TEST_F(EntityTemplateTest, PathsBeyondTheBufferFailTheirStep) {
    tree.Put("EntityTemplate", Key("Server", "Disk"));
    std::string type = "Server";
    for (int i = 0; i < 30; ++i) type += "\\" + std::string(100, char('a' + i % 26));
    // 3036 bytes, 31 levels: the long levels fail their step, the walk goes on to Server.
    auto root = Load(type);
    ASSERT_EQ(root->m_children.size(), 1u);
    EXPECT_EQ(root->m_children.front()->m_strFoundAt, "Server");
    EXPECT_EQ(root->m_strFoundAt, type);
    EntityTemplateData item;
    EXPECT_FALSE(EntityTemplateData::Load(item, tree.File(), "x", std::string(3000, 'k')));
    EXPECT_FALSE(LoadTemplateSubItems(tree.File(), item, std::string(3000, 'k')));
    EXPECT_FALSE(LoadTemplateAttribute(tree.File(), item, "a", std::string(3000, 'k')));
}

TEST_F(EntityTemplateTest, CreateKeyMakesMissingLevels) {
    tree.Put("ZQSE", "1");
    tree.Put("EntityTemplate", "Server");
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(ARB_OpenKey(tree.File(), key, "EntityTemplate", "", 8), 1);
    EXPECT_EQ(CreateEntityTemplateKey(key, "Server\\Unix\\Linux", 8), 1);
    EXPECT_EQ(ARB_ReopenSubKey(key, "Server\\Unix", 8), 1);
    // The first level itself is never created.
    EXPECT_EQ(CreateEntityTemplateKey(key, "Router\\Cisco", 8), 14);
    EXPECT_EQ(ARB_ReopenSubKey(key, "Router", 8), 14);
    ARB_CloseARBHandle(key);

    ASSERT_EQ(ARB_OpenKey(tree.File(), key, "ZQSE", "", 8), 1);
    std::string sd = "1.SD";
    ASSERT_EQ(ARB_ReopenSubKey(key, "1", 40), 1);
    ASSERT_EQ(ARB_AppendSubKey(key, sd), 1);
    EXPECT_EQ(CreateEntityTemplateKey(key, "1.SD.4.SubMonitor", 40), 1);
    ASSERT_EQ(ARB_ReopenSubKey(key, "1.SD", 40), 1);
    std::list<std::string> subKeys;
    ASSERT_EQ(ARB_SelectSubKeys(key, subKeys), 1);
    EXPECT_EQ(subKeys, (std::list<std::string>{"1.SD.4"}));
    EXPECT_EQ(CreateEntityTemplateKey(key, "2.SD.1", 40), 14);
    ARB_CloseARBHandle(key);
}

}  // namespace
