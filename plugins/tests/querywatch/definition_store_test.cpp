// The tree reads of QueryWatch's dialogs: the device type, the definitions listed (zqtype 2
// only), the delete dialog's lines, a definition's statement, and the walk that finds a monitor
// using a definition three group levels down.
#include "querywatch/definition_store.h"

#include <gtest/gtest.h>

#include "plugin_servers_fixture.h"

namespace definition_store_test {

using querywatch::DefinitionEntry;

class DefinitionStoreTest : public plugins_test::PluginServersFixture {};

TEST_F(DefinitionStoreTest, DeviceTypeAndDeviceCheck) {
    std::string type;
    ASSERT_TRUE(querywatch::ReadDeviceType(server, "1.SD.5", type));
    EXPECT_EQ(type, "Larkfen_db");
    EXPECT_FALSE(querywatch::ReadDeviceType(server, "1.SG.1", type));  // no zqdevicetype
    EXPECT_EQ(querywatch::CheckDevice(server, "1.SD.5"), 1);
    EXPECT_EQ(querywatch::CheckDevice(server, "1.SD.99"), 413);
    EXPECT_EQ(querywatch::CheckDevice("", "1.SD.5"), 413);
}

TEST_F(DefinitionStoreTest, OnlyEntriesOfTypeTwoAreListed) {
    // In the server's order.
    EXPECT_EQ(querywatch::ListSqlDefinitions(server, "Larkfen_db"),
              (std::vector<std::string>{"sessions", "used_def", "spare_def"}));
    EXPECT_TRUE(querywatch::ListSqlDefinitions(server, "Database\\Mssql").empty());
    EXPECT_TRUE(querywatch::ListSqlDefinitions(server, "No\\Such").empty());
    const std::vector<DefinitionEntry> lines =
        querywatch::ListDefinitionEntries(server, "Larkfen_db");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].label, "sessions");
    EXPECT_EQ(lines[0].key, "sessions");
}

TEST_F(DefinitionStoreTest, StatementOfADefinition) {
    EXPECT_EQ(querywatch::ReadDefinitionStatement(server, "sessions"),
              "select count(*) from v$session");
    EXPECT_EQ(querywatch::ReadDefinitionStatement(server, "missing"), "");
}

TEST_F(DefinitionStoreTest, AMonitorThreeGroupsDownMarksItsDefinitionInUse) {
    EXPECT_TRUE(querywatch::IsDefinitionInUse(server, "used_def"));
    EXPECT_FALSE(querywatch::IsDefinitionInUse(server, "spare_def"));
    EXPECT_TRUE(querywatch::IsDefinitionInUse(server, "Ping"));  // the sample's monitors
    EXPECT_FALSE(querywatch::IsDefinitionInUse("", "used_def"));
}

TEST_F(DefinitionStoreTest, DataServerSettings) {
    querywatch::DataServerSettings settings;
    ASSERT_TRUE(querywatch::ReadDataServerSettings(server, settings));
    EXPECT_FALSE(settings.singleDataServer.empty());
    EXPECT_GT(settings.webPort, 0);
}

}  // namespace definition_store_test
