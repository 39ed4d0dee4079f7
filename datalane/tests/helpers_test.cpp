// Entity ids, packed versions and the install path: the helpers that touch no network.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "datalane/datalane.h"
#include "platform/last_error.h"
#include "platform/registry.h"
#include "testing/temp_folder.h"

namespace {

// Checks the helpers that take dotted ids apart, the packing of versions into one unsigned number,
// and the install path read from the registry. The id and version tests are plain calls with no
// set-up. The install path tests share a fixture that points the registry layer at a temporary
// folder, write values there with the registry calls, and read them back through the helper.
TEST(EntityIdTest, TakesIdsApartAsPlainTexts) {
    struct Case {
        // The four id helpers share one signature, so a row can name its function; isMonitorID
        // returns a bool and is checked apart.
        std::string (*fn)(std::string);
        std::string id, expected;
    } cases[] = {
        {FindParentID, "1.SG.5.SD.15", "1.SG.5.SD"},
        {FindParentID, "7", "7"},
        {FindParentID, "", ""},
        {FindSEID, "1.SG.5.SD.15", "1"},
        {FindSEID, "42", "42"},
        {FindSEID, "", ""},
        {FindParentGroupID, "1.SG.5.SD.15", "1.SG.5"},
        {FindParentGroupID, "1.SD.2", "1"},
        {FindParentGroupID, "1.SG.5", "1"},
        {FindParentGroupID, "1.2.3", ""},
        // The marker is found anywhere, also inside a monitor part after the device marker.
        {FindParentGroupID, "1.SD.2.SubMonitor.SDisk_1", "1.SD.2.SubMonitor"},
        // A marker at the very start takes the whole id.
        {FindParentGroupID, "SD.3", "SD.3"},
        {FindEntityID, "1.SD.2.SubMonitor.Ping_3", "1.SD.2"},
        {FindEntityID, "1.SD.2", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, c.fn(c.id)) << c.id;
    EXPECT_TRUE(isMonitorID("1.SD.2.SubMonitor.Ping_3"));
    EXPECT_FALSE(isMonitorID("1.SD.2"));
}

TEST(VersionTest, PacksFourPartsMostSignificantFirst) {
    const unsigned v = SetupVersion(1, 2, 3, 4);
    EXPECT_EQ(0x01020304u, v);
    EXPECT_EQ("1.2.3.4", ParseVersionToString(v));
    int a = 0, b = 0, c = 0, d = 0;
    // The top byte is 0xFF, so a signed shift would give -1 instead of 255.
    ParseVersion(0xFF00807Fu, a, b, c, d);
    EXPECT_EQ(255, a);
    EXPECT_EQ(0, b);
    EXPECT_EQ(128, c);
    EXPECT_EQ(127, d);
    // No masking: a part above 255 spills into the part before it.
    EXPECT_EQ(SetupVersion(1, 0, 0, 0), SetupVersion(0, 256, 0, 0));
    // 257 shifted left by 24 bits is 0x101000000; the bit above 32 is lost and 0x01000000 stays.
    EXPECT_EQ(0x01000000u, SetupVersion(257, 0, 0, 0));
}

class InstallPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.empty());
        tarvex::set_registry_folder(folder_);
    }
    // Runs before temp_ is destroyed, so the registry layer no longer points at the folder by
    // then.
    void TearDown() override { tarvex::set_registry_folder(""); }
    static void SetValue(const char* name, const std::string& text) {
        HKEY key = nullptr;
        ASSERT_EQ(static_cast<LONG>(ERROR_SUCCESS),
                  RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\ZQSoft\\Quillet", 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr));
        // The size counts the terminator, as REG_SZ data requires.
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
        RegCloseKey(key);
    }
    // Must stay above folder_, which is initialised from it in declaration order.
    tarvex_test::TempFolder temp_{"datalane-registry"};
    const std::string folder_ = temp_.Path();
};

TEST_F(InstallPathTest, ReadsTheValueWithoutOneTrailingBackslash) {
    // Has to come first: the SetValue call below creates the key.
    EXPECT_EQ("", GetZQInstallPath());  // no key
    SetValue("Other", "x");
    EXPECT_EQ("", GetZQInstallPath());  // no value
    SetValue("installpath", "C:\\Quillet\\");
    EXPECT_EQ("C:\\Quillet", GetZQInstallPath());
    SetValue("installpath", "C:\\Quillet\\\\");
    EXPECT_EQ("C:\\Quillet\\", GetZQInstallPath());
    SetValue("installpath", "/opt/quillet");
    EXPECT_EQ("/opt/quillet", GetZQInstallPath());
}

}  // namespace
