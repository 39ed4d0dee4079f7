// The custom types of a device type as its list reads them from the stand-in data server: in the
// order of the MonitorEx properties, with ids and labels that could not stay one key, and ids
// without a key or a label, left out.
#include "varbindwatch/custom_type_list.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "datalane/datalane.h"
#include "plugin_servers_fixture.h"

namespace custom_type_list_test {

using varbindwatch::CustomTypeRow;

class CustomTypeListTest : public plugins_test::PluginServersFixture {
protected:
    // Makes EntityTemplate\<parent>\<name> with the given text properties.
    void MakeKey(const std::string& parent, std::string name,
                 const std::vector<std::pair<std::string, std::string>>& texts) {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey(server, "EntityTemplate", parent, key, 8), 1) << parent;
        ASSERT_EQ(AppendSubKey(key, name), 1) << name;
        ASSERT_EQ(ReopenSubKey(key, name, 16), 1) << name;
        for (const auto& [property, text] : texts) {
            vorn::VariableData value(text.c_str());
            EXPECT_EQ(AppendProperty(key, property, value), 1) << property;
        }
        CloseCTHandle(key);
    }
    void AddEntries(const std::string& parent, const std::vector<std::string>& ids) {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey(server, "EntityTemplate", parent, key, 8), 1);
        for (const std::string& id : ids) {
            vorn::VariableData zero(0);
            EXPECT_EQ(AppendProperty(key, id, zero), 1) << id;
        }
        CloseCTHandle(key);
    }
};

TEST_F(CustomTypeListTest, OnlyTypesWhoseIdAndLabelStayOneKeyAreListed) {
    MakeKey("", "Mixed", {});
    MakeKey("Mixed", "MonitorEx", {});
    const std::string base = "Mixed\\MonitorEx";
    MakeKey(base, "Oid_1", {{"zqlabel", "CPU load"}});
    MakeKey(base, "Oid_2", {{"zqlabel", "bad\x01label"}});
    MakeKey(base, "Oid", {});
    MakeKey(base + "\\Oid", "3", {{"zqlabel", "one key further down"}});
    MakeKey(base, "Oid_5", {{"zqunit", "%"}});  // no label
    MakeKey(base, "Oid_6", {{"zqlabel", std::string(256, 'L')}});
    MakeKey(base, "Oid_8", {{"zqlabel", "Fans"}});
    AddEntries(base, {"Oid_1", "Oid_2", "Oid\\3", "Oid_4", "Oid_5", "Oid_6", "Oid_8"});

    std::vector<CustomTypeRow> rows;
    ASSERT_TRUE(varbindwatch::ReadCustomTypeRows(server, "Mixed", rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].typeId, "Oid_1");
    EXPECT_EQ(rows[0].label, "CPU load");
    EXPECT_EQ(rows[1].typeId, "Oid_8");
    EXPECT_EQ(rows[1].label, "Fans");
}

TEST_F(CustomTypeListTest, AStoredTypeIsReadAndAMissingDeviceTypeGivesNoRows) {
    std::vector<CustomTypeRow> rows;
    ASSERT_TRUE(varbindwatch::ReadCustomTypeRows(server, "Net\\Switch", rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].typeId, "Oid_7");
    EXPECT_EQ(rows[0].label, "Ports");
    EXPECT_FALSE(varbindwatch::ReadCustomTypeRows(server, "Net\\Nowhere", rows));
    EXPECT_TRUE(rows.empty());
}

}  // namespace custom_type_list_test
