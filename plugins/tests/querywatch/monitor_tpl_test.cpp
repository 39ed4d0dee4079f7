// The definition store against the stand-in data server: the layout a save writes (template by
// device type, return-set bytes, output columns), the name clash, a key already taken, saves
// that fail half-way leaving nothing behind, deletions with EntityTemplate unreachable and a
// retry, and the key rule keeping every request and file operation away from bad keys.
#include "querywatch/monitor_tpl.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "plugin_servers_fixture.h"
#include "querywatch/definition_key.h"
#include "tree_reads.h"

namespace monitor_tpl_test {

using plugins_test::TreeKeyExists;
using plugins_test::TreeProp;
using plugins_test::TreeSubKeys;
using plugins_test::TreeVersion;
using querywatch::CMonitorTpl;

CReturn Cell(const char* name, const char* label, const char* type, const char* unit, int row,
             int column) {
    CReturn cell;
    cell.m_strName = name;
    cell.m_strLabel = label;
    cell.m_strDataType = type;
    cell.m_strUnit = unit;
    querywatch::SetReturnCell(cell, row, column);
    return cell;
}

class MonitorTplTest : public plugins_test::PluginServersFixture {
protected:
    CMonitorTpl Record(const std::string& key, const std::string& type) {
        CMonitorTpl record;
        record.m_strKey = key;
        record.m_strName = key;
        record.m_strDeviceType = type;
        record.m_strSql = "select name, size\r\nfrom files";
        return record;
    }
    // A full save as the result page drives it: 1 when both writes succeeded.
    int Save(CMonitorTpl& record) {
        void* handle = reinterpret_cast<void*>(-1);
        if (record.SaveDefinition(server, handle) != 1) return 0;
        return record.SaveReturnSet(handle, server) == 1 ? 1 : 2;
    }
    void TouchIni(const std::string& key) {
        std::ofstream(ConfFolder() / (key + ".ini")) << "[x]\n";
    }
};

TEST_F(MonitorTplTest, SaveCopiesTheTemplateOfTheDeviceTypeAndWritesTheLayout) {
    const int pluginVersion = TreeVersion(server, "PluginData");
    const int entityVersion = TreeVersion(server, "EntityTemplate");
    CMonitorTpl record = Record("orders_rows", "Larkfen_db");
    record.m_outputs.push_back(Cell("rows", "Rows", "int32", "", 1, 2));
    record.m_outputs.push_back(Cell("free", "Free space", "double", "MB", -1, -1));
    ASSERT_EQ(Save(record), 1);

    EXPECT_EQ(TreeProp(server, "PluginData", "orders_rows", "zqdll"), "Larkfen.dll");
    EXPECT_EQ(TreeProp(server, "PluginData", "orders_rows", "zqlabel"), "orders_rows");
    EXPECT_EQ(TreeProp(server, "PluginData", "orders_rows", "zqsqltitle"), record.m_strSql);
    EXPECT_EQ(TreeProp(server, "PluginData", "orders_rows\\Input\\page1\\_sqlCommand", "zqdefault"),
              record.m_strSql);
    EXPECT_EQ(TreeProp(server, "PluginData", "orders_rows\\Input\\page1\\_retrunSet", "zqdefault"),
              "<List>\n    <ret name=\"rows\" row=\"1\" column=\"2\" />\n"
              "    <ret name=\"free\" row=\"-1\" column=\"-1\" />\n</List>\n");
    EXPECT_EQ(TreeProp(server, "PluginData", "orders_rows\\Output\\rows", "zqrow"), "1");
    EXPECT_EQ(TreeProp(server, "PluginData", "orders_rows\\Output\\rows", "zqcol"), "2");
    EXPECT_EQ(TreeProp(server, "PluginData", "orders_rows\\Output\\free", "zqunit"), "MB");
    EXPECT_EQ(TreeProp(server, "PluginData", "orders_rows\\Output\\free", "zqrow"),
              "<no property>");
    EXPECT_EQ(TreeProp(server, "PluginData", "orders_rows\\Output\\free", "zqcol"),
              "<no property>");
    const std::string entry = "Larkfen_db\\MonitorEx\\orders_rows";
    EXPECT_EQ(TreeProp(server, "EntityTemplate", entry, "zqpluginname"), "orders_rows");
    EXPECT_EQ(TreeProp(server, "EntityTemplate", entry, "zqtype"), "2");
    EXPECT_EQ(TreeVersion(server, "PluginData"), pluginVersion + 1);
    EXPECT_EQ(TreeVersion(server, "EntityTemplate"), entityVersion + 1);
}

TEST_F(MonitorTplTest, ReturnSetBytesForNoneOneAndTwoOutputs) {
    std::vector<CReturn> outputs;
    EXPECT_EQ(querywatch::BuildReturnSetXml(outputs), "<List />\n");
    outputs.push_back(Cell("a", "", "", "", 3, 1));
    EXPECT_EQ(querywatch::BuildReturnSetXml(outputs),
              "<List>\n    <ret name=\"a\" row=\"3\" column=\"1\" />\n</List>\n");
    outputs.push_back(Cell("b&<\"", "", "", "", 2, 2));
    EXPECT_EQ(querywatch::BuildReturnSetXml(outputs),
              "<List>\n    <ret name=\"a\" row=\"3\" column=\"1\" />\n"
              "    <ret name='b&amp;&lt;&quot;' row=\"2\" column=\"2\" />\n</List>\n");
}

TEST_F(MonitorTplTest, OtherDeviceTypesCopyTheOdbcTemplateAndNoOutputsWriteNoColumns) {
    CMonitorTpl record = Record("billing_rows", "Database\\Mssql");
    ASSERT_EQ(Save(record), 1);
    EXPECT_EQ(TreeProp(server, "PluginData", "billing_rows", "zqdll"), "Rowsieve.dll");
    EXPECT_EQ(TreeProp(server, "PluginData", "billing_rows\\Input\\page1\\_timeout", "zqdefault"),
              "30");
    EXPECT_TRUE(TreeSubKeys(server, "PluginData", "billing_rows\\Output").empty());
    EXPECT_EQ(
        TreeProp(server, "EntityTemplate", "Database\\Mssql\\MonitorEx\\billing_rows", "zqtype"),
        "2");
}

TEST_F(MonitorTplTest, NameClashUnderMonitorExRemovesTheNewKeyAndTheLocalFile) {
    // "clash_only" exists under MonitorEx of Larkfen_db but not under PluginData.
    const int pluginVersion = TreeVersion(server, "PluginData");
    TouchIni("clash_only");
    CMonitorTpl record = Record("clash_only", "Larkfen_db");
    void* handle = reinterpret_cast<void*>(-1);
    EXPECT_EQ(record.SaveDefinition(server, handle), 0);
    EXPECT_TRUE(record.NameClashed());
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(host_.boxes[0], querywatch::kNameClashText);
    EXPECT_FALSE(TreeKeyExists(server, "PluginData", "clash_only"));
    EXPECT_FALSE(std::filesystem::exists(ConfFolder() / "clash_only.ini"));
    EXPECT_EQ(TreeVersion(server, "PluginData"), pluginVersion + 1);  // counters only grow
    EXPECT_EQ(
        TreeProp(server, "EntityTemplate", "Larkfen_db\\MonitorEx\\clash_only", "zqpluginname"),
        "somebody_else");
}

TEST_F(MonitorTplTest, AKeyThatExistsIsRefusedWithNothingWritten) {
    const int pluginVersion = TreeVersion(server, "PluginData");
    CMonitorTpl record = Record("sessions", "Larkfen_db");
    record.m_strSql = "select 2";
    void* handle = reinterpret_cast<void*>(-1);
    EXPECT_EQ(record.SaveDefinition(server, handle), 0);
    EXPECT_EQ(TreeProp(server, "PluginData", "sessions", "zqsqltitle"),
              "select count(*) from v$session");
    EXPECT_EQ(TreeVersion(server, "PluginData"), pluginVersion);
    EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(MonitorTplTest, AFailedMonitorExHalfRemovesThePluginDataKeySoARetryWorks) {
    // A device type without EntityTemplate key: the second half cannot be written.
    CMonitorTpl record = Record("lonely", "No\\Such\\Type");
    void* handle = reinterpret_cast<void*>(-1);
    EXPECT_EQ(record.SaveDefinition(server, handle), 0);
    EXPECT_FALSE(TreeKeyExists(server, "PluginData", "lonely"));
    record.m_strDeviceType = "Larkfen_db";
    EXPECT_EQ(Save(record), 1);  // not refused with 16
}

TEST_F(MonitorTplTest, AFailedOutputColumnWriteRemovesThePluginDataKey) {
    // Two outputs of one name: the second column cannot be appended.
    CMonitorTpl record = Record("twice", "Larkfen_db");
    record.m_outputs.push_back(Cell("same", "A", "int32", "", 1, 1));
    record.m_outputs.push_back(Cell("same", "B", "int32", "", 1, 2));
    void* handle = reinterpret_cast<void*>(-1);
    EXPECT_EQ(record.SaveDefinition(server, handle), 0);
    EXPECT_FALSE(TreeKeyExists(server, "PluginData", "twice"));
    EXPECT_FALSE(TreeKeyExists(server, "EntityTemplate", "Larkfen_db\\MonitorEx\\twice"));
}

TEST_F(MonitorTplTest, ReturnSetWriteReportsItsResult) {
    CMonitorTpl record = Record("rs_fail", "Larkfen_db");
    void* handle = reinterpret_cast<void*>(-1);
    ASSERT_EQ(record.SaveDefinition(server, handle), 1);
    // The return-set key disappears before the write: both moves fail, the result says so.
    void* other = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "PluginData", "rs_fail\\Input\\page1\\_retrunSet", other, 8), 1);
    ASSERT_EQ(DeleteKey(other), 1);
    CloseCTHandle(other);
    EXPECT_EQ(record.SaveReturnSet(handle, server), 0);
    EXPECT_EQ(handle, reinterpret_cast<void*>(-1));
}

TEST_F(MonitorTplTest, DeleteRemovesBothHalvesAndRaisesBothVersions) {
    const int pluginVersion = TreeVersion(server, "PluginData");
    const int entityVersion = TreeVersion(server, "EntityTemplate");
    TouchIni("spare_def");
    CMonitorTpl record = Record("spare_def", "Larkfen_db");
    EXPECT_EQ(record.DeleteDefinition(server), 1);
    EXPECT_TRUE(record.DeleteLocalConfigIni(server));
    EXPECT_FALSE(TreeKeyExists(server, "PluginData", "spare_def"));
    EXPECT_FALSE(TreeKeyExists(server, "EntityTemplate", "Larkfen_db\\MonitorEx\\spare_def"));
    EXPECT_EQ(TreeVersion(server, "PluginData"), pluginVersion + 1);
    EXPECT_EQ(TreeVersion(server, "EntityTemplate"), entityVersion + 1);
    EXPECT_FALSE(record.DeleteLocalConfigIni(server));  // no file: nothing deleted
}

TEST_F(MonitorTplTest, DeleteWithEntityTemplateDownFailsAndARetryFinishes) {
    CMonitorTpl record = Record("spare_def", "Larkfen_db");
    standins::Fault down;
    down.kind = standins::FaultKind::ForceStatus;
    down.status = 105;
    // Opens of the key service whose body starts with the main key "E...": EntityTemplate.
    down.service = 3;
    down.command = 3;
    down.operation = 'E';
    data_->InjectFault(down);
    EXPECT_EQ(record.DeleteDefinition(server), 0);  // not reported as deleted
    EXPECT_FALSE(TreeKeyExists(server, "PluginData", "spare_def"));
    EXPECT_TRUE(TreeKeyExists(server, "EntityTemplate", "Larkfen_db\\MonitorEx\\spare_def"));
    // The retry finds PluginData\spare_def gone (14) and finishes the MonitorEx half.
    EXPECT_EQ(record.DeleteDefinition(server), 1);
    EXPECT_FALSE(TreeKeyExists(server, "EntityTemplate", "Larkfen_db\\MonitorEx\\spare_def"));
}

TEST_F(MonitorTplTest, KeysBreakingTheRuleTouchNoKeyAndNoFile) {
    std::filesystem::create_directories(ConfFolder().parent_path() / "x");
    std::ofstream(ConfFolder().parent_path() / "x.ini") << "keep";
    for (const std::string& key :
         {std::string("..\\x"), std::string("../x"), std::string("a\\b"), std::string(""),
          std::string(201, 'k'), std::string("tab\tkey"), std::string("a..b")}) {
        SCOPED_TRACE(key);
        CMonitorTpl record = Record(key, "Larkfen_db");
        void* handle = reinterpret_cast<void*>(-1);
        EXPECT_EQ(record.SaveDefinition(server, handle), 0);
        EXPECT_EQ(record.DeleteDefinition(server), 0);
        EXPECT_FALSE(record.DeleteLocalConfigIni(server));
        EXPECT_EQ(record.LocalConfigIniPath(), "");
    }
    EXPECT_TRUE(std::filesystem::exists(ConfFolder().parent_path() / "x.ini"));
    EXPECT_TRUE(TreeKeyExists(server, "PluginData", "ODBCTemplate"));
}

TEST(DefinitionKeyTest, TheRuleByCase) {
    using querywatch::IsValidDefinitionKey;
    EXPECT_TRUE(IsValidDefinitionKey("SQL Monitor", "Larkfen_db"));
    EXPECT_TRUE(IsValidDefinitionKey(std::string(200, 'k'), "T"));
    EXPECT_FALSE(IsValidDefinitionKey(std::string(201, 'k'), "T"));
    EXPECT_TRUE(IsValidDefinitionKey("a.b", "T"));
    EXPECT_FALSE(IsValidDefinitionKey("..", "T"));
    EXPECT_FALSE(IsValidDefinitionKey("a/b", "T"));
    EXPECT_FALSE(IsValidDefinitionKey("a\\b", "T"));
    EXPECT_FALSE(IsValidDefinitionKey("a\x7f", "T"));
    EXPECT_FALSE(IsValidDefinitionKey("a\nb", "T"));
    // The notification text "<type>\MonitorEx\<key>" must fit in 259 bytes.
    const std::string type(259 - 11 - 200, 't');
    EXPECT_TRUE(IsValidDefinitionKey(std::string(200, 'k'), type));
    EXPECT_FALSE(IsValidDefinitionKey(std::string(200, 'k'), type + "t"));
    EXPECT_EQ(querywatch::DefinitionNotifyText("Larkfen_db", "abc"), "Larkfen_db\\MonitorEx\\abc");
}

}  // namespace monitor_tpl_test
