#include <gtest/gtest.h>

#include "console/data/plugin_data_registry.h"
#include "console/data/plugin_label_cache.h"
#include "local_tree.h"

namespace {

class PluginDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree.Put("PluginData", "Ping", {{"zqlabel", "Ping"}, {"zq_monitorway", "2"}});
        tree.Put(
            "PluginData", "Ping\\Output\\rtt",
            {{"zqlabel", "Round trip"}, {"zqdatatype", "int"}, {"zqunit", "ms"}, {"zqvar", "rtt"}});
        tree.Put("PluginData", "Ping\\Output\\status",
                 {{"zqlabel", "Status"}, {"zqdatatype", "text"}});
        tree.Put("PluginData", "Ping\\Output\\when", {{"zqdatatype", "datetime"}});
        tree.Put("PluginData", "Ping\\Output\\Speed", {{"zqdatatype", "Text"}});
        tree.Put("PluginData", "NoLabel");
    }
    LocalTree tree;
    CPluginDataRegistry registry;
};

TEST_F(PluginDataTest, OutputsLoadInOrderWithNumericMarksAndEmptyMissingTexts) {
    Plugin::CPluginData* p = CPluginDataRegistry::GetPluginData(tree.File(), registry, "Ping");
    ASSERT_NE(p, nullptr);
    struct Expect {
        const char* name;
        const char* label;
        const char* unit;
        unsigned char numeric;
    };
    // Sub-keys come back in the store's order; check by name.
    const Expect expected[] = {{"rtt", "Round trip", "ms", 1},
                               {"status", "Status", "", 0},
                               {"when", "", "", 0},
                               {"Speed", "", "", 1}};
    ASSERT_EQ(p->Outputs().size(), 4u);
    int index = 0;
    for (CReturn* r : p->Outputs()) EXPECT_EQ(r->m_nIndex, index++);
    for (const Expect& e : expected) {
        CReturn* r = FindListString(*p, e.name);
        ASSERT_NE(r, nullptr) << e.name;
        EXPECT_STREQ(r->m_strLabel, e.label) << e.name;
        EXPECT_STREQ(r->m_strUnit, e.unit) << e.name;
        EXPECT_STREQ(r->m_strShowUnit, e.unit) << e.name;
        EXPECT_EQ(r->m_bNumeric, e.numeric) << e.name;
        EXPECT_EQ(r->m_bFlag, 1);
        EXPECT_EQ(r->m_nColumn1, -1);
        EXPECT_DOUBLE_EQ(r->m_dScale, 1.0);
    }
    std::string text;
    EXPECT_TRUE(p->GetPropertyText("zq_monitorway", text));
    EXPECT_EQ(text, "2");
    EXPECT_FALSE(p->GetPropertyText("zqdll", text));
    EXPECT_EQ(FindListString(*p, "RTT"), nullptr);
}

TEST_F(PluginDataTest, MissingPluginIsReadAgainUntilItsKeyArrives) {
    // While the templates load, the tree may not hold the plug-in yet: the empty answer must not
    // stick, or the pages built from the outputs would stay without value columns.
    Plugin::CPluginData* p = CPluginDataRegistry::GetPluginData(tree.File(), registry, "Late");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Name(), "Late");
    EXPECT_TRUE(p->Properties().empty());
    EXPECT_TRUE(p->Outputs().empty());
    std::list<CReturn*> list{nullptr};
    EXPECT_TRUE(CPluginDataRegistry::GetReturnList(tree.File(), registry, "Late", list));
    EXPECT_EQ(list.size(), 1u);
    // Still missing: the same empty record, read from the tree each time.
    EXPECT_EQ(CPluginDataRegistry::GetPluginData(tree.File(), registry, "Late"), p);
    EXPECT_EQ(registry.LoadCount(), 3);

    // The template's key written in two steps, as a copy in progress would leave it.
    tree.Put("PluginData", "Late", {{"zqlabel", "Late one"}});
    tree.Put("PluginData", "Late\\Output\\value", {{"zqlabel", "Value"}, {"zqdatatype", "int"}});
    list.clear();
    ASSERT_TRUE(CPluginDataRegistry::GetReturnList(tree.File(), registry, "Late", list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_STREQ(list.front()->m_strLabel, "Value");
    Plugin::CPluginData* loaded = CPluginDataRegistry::GetPluginData(tree.File(), registry, "Late");
    ASSERT_NE(loaded, p);
    EXPECT_EQ(loaded->Outputs().front(), list.front());
    std::string text;
    EXPECT_TRUE(loaded->GetPropertyText("zqlabel", text));
    EXPECT_EQ(text, "Late one");
    // Found once, it is cached: no more reads, and the earlier empty record is still readable.
    EXPECT_EQ(registry.LoadCount(), 4);
    EXPECT_TRUE(p->Outputs().empty());
}

TEST_F(PluginDataTest, ReturnListsShareTheRecordsOutputsAtTheTail) {
    std::list<CReturn*> first, second;
    ASSERT_TRUE(CPluginDataRegistry::GetReturnList(tree.File(), registry, "Ping", first));
    ASSERT_TRUE(CPluginDataRegistry::GetReturnList(tree.File(), registry, "Ping", second));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.size(), 4u);
    EXPECT_EQ(registry.LoadCount(), 1);
}

TEST_F(PluginDataTest, UnopenablePluginDataCachesNothing) {
    void* noFile = reinterpret_cast<void*>(-1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(CPluginDataRegistry::GetPluginData(noFile, registry, "Ping"), nullptr);
    std::list<CReturn*> list;
    EXPECT_TRUE(CPluginDataRegistry::GetReturnList(noFile, registry, "Ping", list));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("errorid "), std::string::npos);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(registry.LoadCount(), 0);
    // The next call with a usable file loads it.
    EXPECT_NE(CPluginDataRegistry::GetPluginData(tree.File(), registry, "Ping"), nullptr);
}

TEST_F(PluginDataTest, UnreachableOutputIsSkippedAndIndexesStayConsecutive) {
    // An output whose key name holds a backslash is listed but cannot be reached by path.
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(ARB_OpenKey(tree.File(), key, "PluginData", "Ping\\Output", 8), 1);
    std::string odd = "a\\b";
    if (ARB_AppendSubKey(key, odd) != 1) {
        ARB_CloseARBHandle(key);
        GTEST_SKIP() << "the store refuses such names";
    }
    ARB_CloseARBHandle(key);
    Plugin::CPluginData* p = CPluginDataRegistry::GetPluginData(tree.File(), registry, "Ping");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Outputs().size(), 4u);
    int index = 0;
    for (CReturn* r : p->Outputs()) EXPECT_EQ(r->m_nIndex, index++);
}

TEST_F(PluginDataTest, LabelsOfFoundKeysAreCachedMissingKeysReadAgain) {
    CPluginLabelCache cache;
    EXPECT_STREQ(CPluginLabelCache::GetPluginLabel(cache, "Ping", tree.File()), "Ping");
    EXPECT_STREQ(CPluginLabelCache::GetPluginLabel(cache, "NoLabel", tree.File()), "");
    EXPECT_STREQ(CPluginLabelCache::GetPluginLabel(cache, "Absent", tree.File()), "");
    EXPECT_EQ(cache.m_labels.count("NoLabel"), 1u);
    EXPECT_EQ(cache.m_labels.count("Absent"), 0u);
    // Once cached, later changes of the tree are not seen; a missing key is read again.
    tree.Put("PluginData", "NoLabel", {{"zqlabel", "Late"}});
    tree.Put("PluginData", "Absent", {{"zqlabel", "Now here"}});
    EXPECT_STREQ(CPluginLabelCache::GetPluginLabel(cache, "NoLabel", tree.File()), "");
    EXPECT_STREQ(CPluginLabelCache::GetPluginLabel(cache, "Absent", tree.File()), "Now here");
    EXPECT_EQ(CPluginLabelCache::TranslateName(cache, "any"), "any");
    EXPECT_EQ(CPluginLabelCache::LookupText(cache, "any"), "");
}

TEST_F(PluginDataTest, RecordsOutliveTheCacheThatLoadedThem) {
    Plugin::CPluginData* p = nullptr;
    {
        CPluginLabelCache cache;
        p = GetPluginData(tree.File(), cache, "Ping");
        ASSERT_NE(p, nullptr);
    }
    EXPECT_EQ(p->Outputs().size(), 4u);  // still readable under ASan
}

}  // namespace
