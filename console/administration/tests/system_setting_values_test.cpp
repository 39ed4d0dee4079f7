// The system settings' shared logic: sub-key lists split into names, the value the refresh
// dialog stores, and the refresh interval in config.ini (missing file and key, -1, written).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/administration/system_setting_values.h"

namespace system_setting_values_test {

TEST(SystemSettingValuesTest, SubKeyListsSplitAtEachSemicolon) {
    // Each ";" closes a name, so an empty name between two of them is kept, while text without a
    // closing ";" is dropped. "error" has none and therefore gives an empty list.
    const struct {
        const char* reply;
        std::vector<std::string> names;
    } cases[] = {
        {"", {}},
        {"TsAlert;", {"TsAlert"}},
        {"Schedule_1;workdays;Schedule_12;", {"Schedule_1", "workdays", "Schedule_12"}},
        {"a;b", {"a"}},  // text after the last ";" is no name
        {";a;b;", {}},   // a list that starts with ";" gives none
        {"a;;b;", {"a", "", "b"}},
        {"error", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitSubKeyNames(c.reply), c.names) << c.reply;
}

TEST(SystemSettingValuesTest, TheRefreshStoredIsTheItemElseAPositiveShownNumberElse120) {
    // An index of 0 or more stores the item's text. With -1 the shown text must be a positive
    // number and nothing else: "9x", " 60" and 99999999999, which does not fit in 32 bits, all
    // become 120.
    const struct {
        int chosen;
        const char* item;
        const char* shown;
        const char* stored;
    } cases[] = {
        {0, "30", "30", "30"},  {2, "120", "120", "120"}, {-1, "", "45", "45"},
        {-1, "", "0", "120"},   {-1, "", "-1", "120"},    {-1, "", "", "120"},
        {-1, "", "9x", "120"},  {-1, "", " 60", "120"},   {-1, "", "99999999999", "120"},
        {-1, "", "600", "600"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefreshValueToStore(c.chosen, c.item, c.shown), c.stored) << c.shown;
}

TEST(SystemSettingValuesTest, TheIntervalIsReadFromShowSettingWith120ByDefault) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tarvex-refresh-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string ini = (dir / "config.ini").string();
    // Runs before the file exists; each later write replaces the whole content.
    EXPECT_EQ(ReadRefreshInterval(ini), 120) << "no file";
    std::ofstream(ini) << "[Client]\nlanguage=1\n";
    EXPECT_EQ(ReadRefreshInterval(ini), 120) << "no key";
    std::ofstream(ini) << "[ShowSetting]\nUpdateTimer=-1\n";
    // -1 is a valid stored value, the one for no refresh, and must not be replaced by the default
    // of 120.
    EXPECT_EQ(ReadRefreshInterval(ini), -1);
    ASSERT_TRUE(WriteRefreshInterval(ini, "60"));
    EXPECT_EQ(ReadRefreshInterval(ini), 60);
    // The folder does not exist and is not created, so the write reports failure.
    EXPECT_FALSE(WriteRefreshInterval((dir / "missing" / "config.ini").string(), "60"));
    std::filesystem::remove_all(dir);
}

}  // namespace system_setting_values_test
