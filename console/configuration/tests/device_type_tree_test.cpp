// The device types of a local tree file as the add-device dialog offers them: groups in file
// order without "_Comm", categories by their index (taken places move on), hidden keys left out
// with all below them, sub-devices beside their type with its SNMP device type, descriptions.
#include "console/configuration/device_type_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/data/key_properties.h"
#include "testing/temp_folder.h"

namespace device_type_tree_test {

struct Key {
    const char* path;
    std::vector<std::pair<const char*, const char*>> texts;
};

class DeviceTypeTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ARB_OpenFile(folder_.File("types.arb").c_str(), file_, 1), 1);
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(ARB_OpenKey(file_, key, "EntityTemplate", "", 1), 1);
        ARB_CloseARBHandle(key);
    }
    void TearDown() override { ARB_CloseARBFHandle(file_); }
    // Each key is made below its parent, which an earlier key made.
    void Make(const std::vector<Key>& keys) {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(ARB_OpenKey(file_, key, "EntityTemplate", "", 8), 1);
        for (const Key& k : keys) {
            const std::string path = k.path;
            const std::size_t cut = path.rfind('\\');
            const std::string parent = cut == std::string::npos ? "" : path.substr(0, cut);
            std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
            ASSERT_EQ(ARB_ReopenSubKey(key, parent, 8), 1) << parent;
            ASSERT_EQ(ARB_AppendSubKey(key, name), 1) << path;
            ASSERT_EQ(ARB_ReopenSubKey(key, path, 8), 1);
            for (auto [n, v] : k.texts) ASSERT_TRUE(PutTreePropertyString(n, v, key, "", ""));
        }
        ARB_CloseARBHandle(key);
    }
    // "group", "  category", "    type|description|icon|snmp" lines.
    std::vector<std::string> Read() {
        std::vector<DeviceTypeGroup> groups;
        EXPECT_TRUE(ReadDeviceTypes(
            file_, [](const std::string& text) { return text == "-" ? std::string() : text; },
            groups));
        std::vector<std::string> out;
        for (const DeviceTypeGroup& group : groups) {
            out.push_back(group.label);
            for (const DeviceTypeCategory& category : group.categories) {
                out.push_back("  " + category.record.label + "@" + category.record.path);
                for (const CSimplDeviceType& type : category.types)
                    out.push_back("    " + type.label + "|" + type.description + "|" + type.icon +
                                  "|" + std::to_string(type.snmpDeviceType));
            }
        }
        return out;
    }

    tarvex_test::TempFolder folder_{"tarvex-device-types"};
    void* file_ = reinterpret_cast<void*>(-1);
};

using Lines = std::vector<std::string>;

TEST_F(DeviceTypeTreeTest, CategoriesTakeTheirIndexOrTheNextFreeOneAndNeedOne) {
    Make({{"Net", {{"zqlabel", "Network"}}},
          {"Net\\A", {{"zqlabel", "Five"}, {"zqindex", "5"}}},
          {"Net\\B", {{"zqlabel", "Also five"}, {"zqindex", "5"}}},
          {"Net\\C", {{"zqlabel", "Six"}, {"zqindex", "6"}}},
          {"Net\\D", {{"zqlabel", "One"}, {"zqindex", "1"}}},
          {"Net\\E", {{"zqlabel", "No index"}}},
          {"Net\\F", {{"zqlabel", "Empty index"}, {"zqindex", ""}}},
          {"Net\\E\\T", {{"zqlabel", "Unseen"}}}});
    EXPECT_EQ(Read(), (Lines{"Network", "  One@Net\\D", "  Five@Net\\A", "  Also five@Net\\B",
                             "  Six@Net\\C"}));
}

TEST_F(DeviceTypeTreeTest, HiddenKeysCommonPropertiesAndSubDevices) {
    Make({{"_Comm", {{"zqlabel", "Common"}}},
          {"Hidden", {{"zqlabel", "Hidden group"}, {"zqishide", "1"}}},
          {"Hidden\\C", {{"zqlabel", "Under hidden"}, {"zqindex", "1"}}},
          {"Net", {{"zqlabel", "Network"}}},
          {"Net\\Switch", {{"zqlabel", "Switches"}, {"zqindex", "1"}}},
          {"Net\\Switch\\Gen",
           {{"zqlabel", "Generic"}, {"zqdescription", "Any switch"}, {"zqTplIcon", "ICON_SW"}}},
          {"Net\\Switch\\Gen\\Property", {}},
          {"Net\\Switch\\Gen\\Property\\InputProperty", {}},
          {"Net\\Switch\\Gen\\Property\\InputProperty\\_snmpdevicetype", {{"zqdefault", "3"}}},
          {"Net\\Switch\\Gen\\SubDevice", {}},
          {"Net\\Switch\\Gen\\SubDevice\\_Cisco", {{"zqlabel", "Cisco"}}},
          {"Net\\Switch\\Gen\\SubDevice\\_H3C", {{"zqlabel", "H3C"}, {"zqdescription", "-"}}},
          {"Net\\Switch\\Old", {{"zqlabel", "Old"}, {"zqishide", "1"}}},
          {"Net\\Switch\\Old\\SubDevice", {}},
          {"Net\\Switch\\Old\\SubDevice\\_X", {{"zqlabel", "Old sub"}}},
          {"Net\\Switch\\Plain", {{"zqlabel", "Plain"}}},
          {"Net\\Gone", {{"zqlabel", "Gone"}, {"zqindex", "2"}, {"zqishide", "1"}}}});
    // Sub-devices stand beside their type with its SNMP device type; a description whose
    // translation is empty becomes the label; a type without one has none.
    EXPECT_EQ(Read(),
              (Lines{"Network", "  Switches@Net\\Switch", "    Generic|Any switch|ICON_SW|3",
                     "    Cisco|||3", "    H3C|H3C||3", "    Plain|||-1"}));
}

TEST(DeviceTypeTreeFileTest, WithoutTheTemplatesKeyNothingIsRead) {
    tarvex_test::TempFolder folder("tarvex-device-types");
    void* file = reinterpret_cast<void*>(-1);
    ASSERT_EQ(ARB_OpenFile(folder.File("empty.arb").c_str(), file, 1), 1);
    std::vector<DeviceTypeGroup> groups(1);
    EXPECT_FALSE(ReadDeviceTypes(
        file, [](const std::string& t) { return t; }, groups));
    EXPECT_TRUE(groups.empty());
    ARB_CloseARBFHandle(file);
}

}  // namespace device_type_tree_test
