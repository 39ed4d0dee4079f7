// Every skin key the toolkit's code names exists in the skin it ships with: a missing image key
// would end the program at the first paint that asks for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "skin/resources/app_folders.h"
#include "skin/resources/skin_store.h"
#include "testing/test_paths.h"

namespace {

// Texts in the code that look like keys but name other things.
const std::set<std::string> kNotKeys = {
    "BEGIN_IDD_MODEL_DLG",   "DSSTILLIMAGE_COMMON", "DSIMAGETGA",    "DSM_PAINTBACKGROUND",
    "DSM_BACKGROUNDCHANGED", "IDD_MODEL_ITEM",      "DS_SYSLINKCTRL"};

std::set<std::string> KeysNamedIn(const std::filesystem::path& folder) {
    std::set<std::string> keys;
    const std::regex quoted("\"([A-Z][A-Z0-9]*_[A-Z0-9_]+)\"");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        if (entry.path().parent_path().filename() == "tests") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), quoted), end; it != end; ++it)
            if (!kNotKeys.count((*it)[1])) keys.insert((*it)[1]);
    }
    return keys;
}

TEST(SkinKeysTest, EveryKeyTheToolkitNamesIsInTheSkin) {
    skin::RegisterAppFolders(nullptr);
    ASSERT_EQ(skin::InitSkinCaches(), 1);
    ASSERT_EQ(skin::LoadSkinpack(), 1);
    ASSERT_EQ(skin::SetSkinFolder(skin::GetAppFolder(skin::kFolderRes)), 1);
    std::set<std::string> keys =
        KeysNamedIn(std::filesystem::path(tarvex_test::SourcePath("skin")));
    EXPECT_GT(keys.size(), 50u);
    for (const std::string& key : keys) {
        char value[512];
        bool found = false;
        for (int section : {skin::kColorConfig, skin::kBufferConfig, skin::kFontConfig})
            found = found || skin::GetSkinRawValue(section, key.c_str(), value, sizeof value);
        EXPECT_TRUE(found) << key;
    }
    skin::FreeSkinCaches();
    skin::FreeSkinpack();
    skin::FreeAppPathStrings();
}

}  // namespace
