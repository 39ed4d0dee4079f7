// The default-threshold writer against the stand-in data server: parameters from a definition's
// outputs, the stored form of a level (expression, count, remark, relation words), a smaller
// count keeping the dropped row's properties, a failing write reported, rows without a
// parameter writing nothing, and the value-to-text rule by type and locale.
#include "plugins/common/threshold_writer.h"

#include <gtest/gtest.h>

#include "plugin_servers_fixture.h"
#include "querywatch/monitor_tpl.h"
#include "tree_reads.h"

namespace threshold_writer_test {

using plugins_test::TreeProp;
using tarvex::plugins::CThresholdWriter;
using tarvex::plugins::ThresholdCondition;

// Each test starts from a stored definition "files" with three outputs, which writer_ has read
// back as its parameters. Rows name a parameter by its index there: 0 is size, 1 is name, 2 is
// load.
class ThresholdWriterTest : public plugins_test::PluginServersFixture {
protected:
    void SetUp() override {
        PluginServersFixture::SetUp();
        querywatch::CMonitorTpl record;
        record.m_strKey = record.m_strName = "files";
        record.m_strDeviceType = "Database\\Mssql";
        record.m_strSql = "select name, size from files";
        for (auto [name, label, type, unit] :
             {std::tuple{"size", "Size", "int32", "KB"}, std::tuple{"name", "Name", "text", ""},
              std::tuple{"load", "Load", "double", "%"}}) {
            CReturn cell;
            cell.m_strName = name;
            cell.m_strLabel = label;
            cell.m_strDataType = type;
            cell.m_strUnit = unit;
            record.m_outputs.push_back(cell);
        }
        void* handle = reinterpret_cast<void*>(-1);
        // SaveReturnSet works through the handle that SaveDefinition was given, and LoadParams
        // reads what both have stored, so the three calls keep this order.
        ASSERT_EQ(record.SaveDefinition(server, handle), 1);
        ASSERT_EQ(record.SaveReturnSet(handle, server), 1);
        ASSERT_EQ(writer_.LoadParams(server, "files", 1033), 1);
    }
    // The flag and the shown word are independent: isAnd decides the stored relation, shown goes
    // into the remark only.
    static ThresholdCondition Row(int param, const char* op, const char* value, bool isAnd = true,
                                  const char* shown = "And") {
        ThresholdCondition row;
        row.param = param;
        row.op = op;
        row.value = value;
        row.relationIsAnd = isAnd;
        row.relationShown = shown;
        return row;
    }
    // A property that is stored empty reads as "", one that was never written as "<no property>";
    // the tests rely on the difference.
    std::string Warning(const std::string& name) {
        return TreeProp(server, "PluginData", "files\\Threshold\\Warning", name);
    }
    CThresholdWriter writer_;
};

TEST_F(ThresholdWriterTest, ParametersComeFromTheOutputsInTheServersOrder) {
    ASSERT_EQ(writer_.m_params.size(), 3u);
    EXPECT_EQ(writer_.m_params[0].name, "size");
    EXPECT_EQ(tarvex::plugins::ThresholdParamLine(writer_.m_params[0]), "Size(KB)");
    EXPECT_EQ(tarvex::plugins::ThresholdOperators("text"),
              (std::vector<std::string>{"contains", "!contains", "none", "always"}));
    // The type is compared by case: "Text" misses the short list of "text" and gets the same eight
    // operators as "string".
    EXPECT_EQ(tarvex::plugins::ThresholdOperators("Text").size(), 8u);
    EXPECT_EQ(tarvex::plugins::ThresholdOperators("string").size(), 8u);
}

TEST_F(ThresholdWriterTest, ThreeRowsJoinedByAndThenOr) {
    ThresholdCondition first = Row(0, ">", "90");
    // The first row has nothing before it to be joined to, so the remark begins directly with its
    // bracket and zq_relation1 is stored empty.
    first.relationShown.clear();
    ASSERT_TRUE(writer_.SaveLevel("Warning", {first, Row(2, ">=", "80", true, "And"),
                                              Row(1, "contains", "x y", false, "Or")}));
    // The expression numbers the rows, not the parameters: the rows use parameters 0, 2 and 1 but
    // still read 1, 2, 3. Each row's relation stands in front of it, so the third row's "or" joins
    // 2 and 3.
    EXPECT_EQ(Warning("zq_expression"), "1#and#2#or#3");
    EXPECT_EQ(Warning("zq_conditioncount"), "3");
    EXPECT_EQ(Warning("zq_relation1"), "");
    EXPECT_EQ(Warning("zq_relation3"), "or");
    EXPECT_EQ(Warning("zq_paramname2"), "load");
    EXPECT_EQ(Warning("zq_paramvalue3"), "x y");
    // The remark is built from the labels ("Load"), while zq_paramname2 above holds the name
    // ("load"). No spaces are put between label, operator and value.
    EXPECT_EQ(Warning("zqthresholdremark"), "[Size>90]And[Load>=80]Or[Namecontainsx y]");
}

TEST_F(ThresholdWriterTest, ChineseWordsInTheRemarkOnly) {
    ThresholdCondition first = Row(0, ">", "90");
    first.relationShown.clear();
    ASSERT_TRUE(
        writer_.SaveLevel("Warning", {first, Row(2, "<", "5", false, "\xe6\x88\x96\xe8\x80\x85")}));
    // The stored relation comes from the flag, so the expression does not depend on the language
    // of the shown word.
    EXPECT_EQ(Warning("zq_relation2"), "or");
    EXPECT_EQ(Warning("zqthresholdremark"), "[Size>90]\xe6\x88\x96\xe8\x80\x85[Load<5]");
}

TEST_F(ThresholdWriterTest, ASmallerCountKeepsTheDroppedRowsProperties) {
    ASSERT_TRUE(writer_.SaveLevel("Warning", {Row(0, ">", "1"), Row(0, ">", "2")}));
    ASSERT_TRUE(writer_.SaveLevel("Warning", {Row(0, ">", "3")}));
    EXPECT_EQ(Warning("zq_conditioncount"), "1");
    EXPECT_EQ(Warning("zq_paramvalue1"), "3");
    // Left over from the first save. Whoever reads a level has to stop at zq_conditioncount, since
    // a zq_paramvalue2 may exist without belonging to it.
    EXPECT_EQ(Warning("zq_paramvalue2"), "2");
}

TEST_F(ThresholdWriterTest, RowsWithoutAParameterWriteNothing) {
    // -1 and 7 both lie outside the three parameters. Having nothing to write counts as success,
    // so true does not prove that a level was stored.
    EXPECT_TRUE(writer_.SaveLevel("Warning", {Row(-1, "", "")}));
    EXPECT_TRUE(writer_.SaveLevel("Warning", {Row(7, ">", "1")}));
    EXPECT_EQ(Warning("zq_conditioncount"), "<no property>");
}

TEST_F(ThresholdWriterTest, AFailingWriteIsReported) {
    standins::Fault refuse;
    refuse.kind = standins::FaultKind::ForceStatus;
    refuse.status = 105;
    refuse.service = 3;
    refuse.operation = 7;  // the first property append
    // Injected only now, after SetUp has stored the definition, so the fault meets SaveLevel and
    // not the preparation.
    data_->InjectFault(refuse);
    EXPECT_FALSE(writer_.SaveLevel("Error", {Row(0, ">", "1")}));
    // The level ended at its first failed write: no count, no expression.
    EXPECT_EQ(TreeProp(server, "PluginData", "files\\Threshold\\Error", "zq_conditioncount"),
              "<no property>");
}

TEST(ThresholdValueTextTest, ByTypeAndLocale) {
    using tarvex::plugins::ThresholdValueText;
    EXPECT_EQ(ThresholdValueText(vorn::VariableData("KB"), 1033), "KB");
    EXPECT_EQ(ThresholdValueText(vorn::VariableData(42), 1033), "42");
    // A double gets two decimals, an integer none.
    EXPECT_EQ(ThresholdValueText(vorn::VariableData(2.5), 1033), "2.50");
    vorn::VariableData time;
    time.SetTimeFace(vorn::TimeFace(0));
    // A time has a text only for some locales; for 1031 it comes out empty.
    EXPECT_EQ(ThresholdValueText(time, 1031), "");
    const std::string zh = ThresholdValueText(time, 2052), en = ThresholdValueText(time, 1033);
    ASSERT_EQ(zh.size(), 19u);
    EXPECT_EQ(zh[4], '-');
    EXPECT_EQ(zh[13], ':');
    // The two forms are compared with each other instead of with a fixed date: characters 5 to 7
    // of the year-first text, the month and its dash, open the other one.
    EXPECT_EQ(en.substr(0, 3), zh.substr(5, 3));  // the month first
}

// The parameters were loaded in SetUp and are still in the writer, so row 0 is valid and the
// failure can come only from the missing key.
TEST_F(ThresholdWriterTest, ADefinitionDeletedMeanwhileFailsTheLevel) {
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "PluginData", "files", key, 8), 1);
    ASSERT_EQ(DeleteKey(key), 1);
    CloseCTHandle(key);
    EXPECT_FALSE(writer_.SaveLevel("Warning", {Row(0, ">", "1")}));
}

}  // namespace threshold_writer_test
