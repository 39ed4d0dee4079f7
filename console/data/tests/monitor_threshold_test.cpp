#include <gtest/gtest.h>

#include <vector>

#include "console/data/code_page_text.h"
#include "console/data/key_properties.h"
#include "console/data/monitor_threshold.h"
#include "local_tree.h"
#include "platform/archive.h"
#include "platform/threads.h"

namespace {

class LocaleGuard {
public:
    explicit LocaleGuard(LCID locale) : saved_(GetThreadLocale()) { SetThreadLocale(locale); }
    ~LocaleGuard() { SetThreadLocale(saved_); }

private:
    LCID saved_;
};

void Add(std::list<CThresholdItem*>& list, const char* name, const char* value, const char* op,
         const char* relation) {
    list.push_back(new CThresholdItem(name, value, op, relation));
}

class MonitorThresholdTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree.Put("PluginData", "Cpu\\Threshold\\Error");
        ASSERT_EQ(ARB_OpenKey(tree.File(), key, "PluginData", "Cpu\\Threshold\\Error", 8), 1);
    }
    void TearDown() override { ARB_CloseARBHandle(key); }
    std::string Stored(const std::string& name) {
        std::string text;
        ReadTreePropertyString(name, text, key);
        return text;
    }
    LocalTree tree;
    void* key = reinterpret_cast<void*>(-1);
};

TEST_F(MonitorThresholdTest, RelationsAreStoredAsAndOrWhateverTheirCase) {
    const std::string chineseAnd = CodePageText("并且");
    CMonitorThreshold set;
    Add(set.m_conditions, "cpu", "90", ">", "");
    Add(set.m_conditions, "mem", "80", ">=", chineseAnd.c_str());
    Add(set.m_conditions, "disk", "70", "<", "or");
    Add(set.m_conditions, "swap", "1", "==", "AND");
    Add(set.m_conditions, "load", "2", "!=", "OR");
    set.m_strText = "[cpu > 90]";
    ASSERT_EQ(SaveThresholdToTree(key, set), 1);
    EXPECT_EQ(Stored("zq_expression"), "1#and#2#or#3#and#4#or#5");
    EXPECT_EQ(Stored("zq_conditioncount"), "5");
    EXPECT_EQ(Stored("zq_relation1"), "");
    EXPECT_EQ(Stored("zq_relation2"), "and");
    EXPECT_EQ(Stored("zq_relation4"), "and");
    EXPECT_EQ(Stored("zq_relation5"), "or");
    EXPECT_EQ(Stored("zq_paramvalue3"), "70");
    EXPECT_EQ(Stored("zq_operate3"), "<");
    EXPECT_EQ(Stored("zqthresholdremark"), "[cpu > 90]");

    ThresholdRecord record;
    CMonitorThreshold::ParseText(set, record);
    EXPECT_EQ(record.m_strExpression, "1#and#2#or#3#and#4#or#5");
    EXPECT_EQ(record.m_strText, "[cpu > 90]");
}

TEST_F(MonitorThresholdTest, StoredRelationsReadAsTheLocalesWords) {
    CMonitorThreshold set;
    Add(set.m_conditions, "cpu", "90", ">", "");
    Add(set.m_conditions, "mem", "80", ">", "and");
    Add(set.m_conditions, "io", "5", ">", "or");
    ASSERT_EQ(SaveThresholdToTree(key, set), 1);
    struct Case {
        LCID locale;
        std::string second, third;
    };
    const Case cases[] = {{2052, CodePageText("并且"), CodePageText("或者")},
                          {1033, "and", "or"},
                          {1036, "and", "or"}};
    for (const Case& c : cases) {
        LocaleGuard guard(c.locale);
        CMonitorThreshold loaded(key);
        ASSERT_EQ(loaded.m_conditions.size(), 3u);
        auto it = loaded.m_conditions.begin();
        EXPECT_STREQ((*it)->m_strRelation, "");
        EXPECT_EQ(std::string((*++it)->m_strRelation), c.second) << c.locale;
        EXPECT_EQ(std::string((*++it)->m_strRelation), c.third) << c.locale;
        EXPECT_STREQ(loaded.m_strFirstName, "cpu");
        EXPECT_STREQ(loaded.m_strFirstValue, "90");
        EXPECT_STREQ(loaded.m_strFirstOperator, ">");
        EXPECT_EQ(loaded.m_nChanged, 0);
        // Written back, the stored words come out again.
        ASSERT_EQ(SaveThresholdToTree(key, loaded), 1);
        EXPECT_EQ(Stored("zq_relation2"), "and");
        EXPECT_EQ(Stored("zq_relation3"), "or");
    }
}

TEST_F(MonitorThresholdTest, HostileConditionCountIsCapped) {
    tree.Put("PluginData", "Cpu\\Threshold\\Error",
             {{"zq_conditioncount", "2000000000"}, {"zq_paramname1", "cpu"}});
    CMonitorThreshold set(key);
    EXPECT_EQ(static_cast<int>(set.m_conditions.size()), GetThresholdConditionCap());
    EXPECT_STREQ(set.m_strFirstName, "cpu");
    for (const char* count : {"", "0", "-4", "abc"}) {
        tree.Put("PluginData", "Cpu\\Threshold\\Error", {{"zq_conditioncount", count}});
        CMonitorThreshold none(key);
        EXPECT_TRUE(none.m_conditions.empty()) << count;
    }
}

TEST_F(MonitorThresholdTest, SaveStreamLoadKeepsValueAndOperator) {
    CMonitorThreshold set;
    Add(set.m_conditions, "cpu", "90", ">", "");
    Add(set.m_conditions, "mem", "<", "80", "or");  // a value that reads like an operator
    ASSERT_EQ(SaveThresholdToTree(key, set), 1);
    CMonitorThreshold fromTree(key);
    ThresholdRecord record;
    CMonitorThreshold::ParseText(fromTree, record);
    std::vector<std::uint8_t> bytes(record.GetPackedSize());
    int written = 0;
    ASSERT_EQ(record.Pack(bytes.data(), static_cast<int>(bytes.size()), written), 1);
    ThresholdRecord received;
    int read = 0;
    ASSERT_EQ(received.Unpack(bytes.data(), written, read), 1);
    CMonitorThreshold result;
    CMonitorThreshold::AssignFromRecord(result, received);
    ASSERT_EQ(result.m_conditions.size(), 2u);
    const CThresholdItem* second = result.m_conditions.back();
    EXPECT_STREQ(second->m_strParamName, "mem");
    EXPECT_STREQ(second->m_strValue, "<");
    EXPECT_STREQ(second->m_strOperator, "80");
    EXPECT_STREQ(result.m_conditions.front()->m_strValue, "90");
    EXPECT_STREQ(result.m_conditions.front()->m_strOperator, ">");
}

TEST(MonitorThresholdTextTest, TextsLabelParametersAndConstantConditions) {
    std::list<ReturnFieldDef> defs(1);
    defs.front().m_strName = "cpu";
    defs.front().m_strLabel = "CPU";
    struct Case {
        LCID locale;
        int level;
        const char* op;
        std::string text;
    };
    const Case cases[] = {
        {1033, 1, "none", "[none Warning]"},
        {1033, 2, "ALWAYS", "[ALWAYS Critical]"},
        {2052, 1, "none", "[none" + CodePageText("危险") + "]"},
        {1033, 2, ">", "[CPU > 90]and[ > 3]"},
        {2052, 2, ">", "[CPU > 90]" + CodePageText("并且") + "[ > 3]"},
        {1036, 2, ">", "[CPU > 90][ > 3]"},
    };
    for (const Case& c : cases) {
        LocaleGuard guard(c.locale);
        CMonitorThreshold set;
        Add(set.m_conditions, "cpu", "90", c.op, "");
        if (std::string(c.op) == ">") Add(set.m_conditions, "unknown", "3", ">", "And");
        CMonitorThreshold::FormatText(set, defs, c.level);
        EXPECT_EQ(std::string(set.m_strText), c.text) << c.locale << " " << c.op;
    }
}

TEST(MonitorThresholdEditTest, ApplyEditedComparesConditionsPositionByPosition) {
    struct Case {
        const char* what;
        std::vector<std::vector<const char*>> edited;
        bool taken;
    };
    const Case cases[] = {
        {"same", {{"a", "1", ">", ""}, {"b", "2", "<", "or"}}, false},
        {"same, other order", {{"b", "2", "<", "or"}, {"a", "1", ">", ""}}, true},
        {"case of name and operator", {{"A", "1", ">", ""}, {"B", "2", "<", "OR"}}, false},
        {"changed value", {{"a", "1", ">", ""}, {"b", "3", "<", "or"}}, true},
        {"value case", {{"a", "1", ">", ""}, {"b", "2x", "<", "or"}}, true},
        {"one more", {{"a", "1", ">", ""}, {"b", "2", "<", "or"}, {"c", "1", ">", "and"}}, true},
    };
    for (const Case& c : cases) {
        CMonitorThreshold set;
        Add(set.m_conditions, "a", "1", ">", "");
        Add(set.m_conditions, "b", "2", "<", "or");
        for (const auto& e : c.edited) Add(set.m_edited, e[0], e[1], e[2], e[3]);
        CMonitorThreshold::ApplyEdited(set);
        EXPECT_EQ(set.m_nChanged, c.taken ? 1 : 0) << c.what;
        EXPECT_EQ(set.m_conditions.size(), c.taken ? c.edited.size() : 2u) << c.what;
        EXPECT_EQ(set.m_edited.empty(), c.taken) << c.what;
    }
}

TEST(MonitorThresholdEditTest, ApplyEditedKeepsASecondConditionEqualToNoStoredOne) {
    // Stored {A, A}, edited {A, B}: every stored condition has an equal edited one, yet B is new.
    CMonitorThreshold set;
    Add(set.m_conditions, "a", "1", ">", "");
    Add(set.m_conditions, "a", "1", ">", "and");
    Add(set.m_edited, "a", "1", ">", "");
    Add(set.m_edited, "b", "2", "<", "and");
    CMonitorThreshold::ApplyEdited(set);
    EXPECT_EQ(set.m_nChanged, 1);
    ASSERT_EQ(set.m_conditions.size(), 2u);
    EXPECT_STREQ(set.m_conditions.back()->m_strParamName, "b");
    EXPECT_TRUE(set.m_edited.empty());
}

TEST(MonitorThresholdArchiveTest, ArchiveRoundTripsAtEveryLengthBoundary) {
    for (int length : {0, 254, 255, 65534, 65535, 70000}) {
        CMonitorThreshold set;
        set.m_strFirstName = "cpu";
        set.m_strText = std::string(length, 't').c_str();
        Add(set.m_conditions, std::string(length, 'n').c_str(), "90", ">", "");
        Add(set.m_conditions, "mem", std::string(length, 'v').c_str(), "<", "or");
        set.m_nChanged = 1;
        tarvex::MemoryStream stream;
        {
            CArchive out(&stream, CArchive::store);
            set.Serialize(out);
            out.Close();
        }
        stream.rewind();
        CMonitorThreshold copy;
        CArchive in(&stream, CArchive::load);
        copy.Serialize(in);
        EXPECT_STREQ(copy.m_strFirstName, "cpu");
        EXPECT_EQ(copy.m_strText.GetLength(), length);
        ASSERT_EQ(copy.m_conditions.size(), 2u) << length;
        EXPECT_EQ(copy.m_conditions.front()->m_strParamName.GetLength(), length);
        EXPECT_EQ(copy.m_conditions.back()->m_strValue.GetLength(), length);
        EXPECT_STREQ(copy.m_conditions.back()->m_strRelation, "or");
        EXPECT_EQ(copy.m_nChanged, 0);  // not archived
    }
}

TEST(MonitorThresholdArchiveTest, ShortArchiveThrowsAndKeepsWhatWasRead) {
    CMonitorThreshold set;
    Add(set.m_conditions, "cpu", "90", ">", "");
    tarvex::MemoryStream stream;
    {
        CArchive out(&stream, CArchive::store);
        set.Serialize(out);
        out.Close();
    }
    std::vector<BYTE> bytes = stream.data();
    bytes[bytes.size() - 14] = 0x7f;  // the count byte: 127 conditions announced
    for (std::size_t cut : {bytes.size(), std::size_t{3}}) {
        tarvex::MemoryStream shortStream(bytes.data(), cut);
        CMonitorThreshold copy;
        CArchive in(&shortStream, CArchive::load);
        EXPECT_THROW(copy.Serialize(in), CArchiveException);
        EXPECT_LE(copy.m_conditions.size(), 1u);
    }
}

}  // namespace
