#include "foundation/files/file_finder.h"

#include <gtest/gtest.h>
#include <filesystem>

#include <set>
#include <string>
#include <vector>

#include "foundation/files/file.h"
#include "testing/temp_folder.h"

namespace {

using tarvex_test::TempFolder;
using vorn::FileFinder;

std::set<std::string> AllNames(FileFinder& finder, const std::string& pattern) {
    std::set<std::string> names;
    if (!finder.FindFirst(pattern)) return names;
    do {
        names.insert(finder.GetFileName());
    } while (finder.FindNext());
    return names;
}

TEST(FileFinderTest, PatternsMatchNames) {
    TempFolder dir;
    for (const char* name : {"a.log", "b.log", "report.tar.gz", "README", ".profile", "x[1].log"})
        dir.Write(name, "x");
    vorn::CreateFolder(dir.File("sub"));
    FileFinder finder;
    EXPECT_EQ(AllNames(finder, dir.Path() + "/*.log"),
              (std::set<std::string>{"a.log", "b.log", "x[1].log"}));
    EXPECT_EQ(AllNames(finder, dir.Path() + "/*.*"),
              (std::set<std::string>{".", "..", "a.log", "b.log", "report.tar.gz", "README",
                                     ".profile", "x[1].log", "sub"}));
    EXPECT_EQ(AllNames(finder, dir.Path() + "\\?.log"), (std::set<std::string>{"a.log", "b.log"}));
    EXPECT_EQ(AllNames(finder, dir.Path() + "/README"), (std::set<std::string>{"README"}));
    EXPECT_EQ(AllNames(finder, dir.Path() + "/x[1].log"), (std::set<std::string>{"x[1].log"}));
    EXPECT_FALSE(finder.FindFirst(dir.Path() + "/*.none"));
    EXPECT_FALSE(finder.FindNext());
    EXPECT_FALSE(finder.FindFirst(dir.File("missing") + "/*.*"));
}

TEST(FileFinderTest, TitleExtensionAndPath) {
    TempFolder dir;
    struct Case {
        const char* name;
        const char* title;
        const char* ext;
    };
    const std::vector<Case> cases = {
        {"report.tar.gz", "report.tar", "gz"},
        {".profile", ".profile", ""},
        {"README", "README", ""},
        {"trailing.", "trailing", ""},
    };
    FileFinder finder;
    for (const auto& c : cases) {
        dir.Write(c.name, "x");
        ASSERT_TRUE(finder.FindFirst(dir.Path() + "/" + c.name)) << c.name;
        EXPECT_EQ(finder.GetFileTitle(), c.title);
        EXPECT_EQ(finder.GetFileExt(), c.ext);
        EXPECT_EQ(finder.GetFilePath(), dir.Path() + "/" + c.name);
    }
    vorn::CreateFolder(dir.File("folder.d"));
    ASSERT_TRUE(finder.FindFirst(dir.Path() + "\\folder.d"));
    EXPECT_TRUE(finder.IsDirectory());
    EXPECT_EQ(finder.GetFileTitle(), "folder.d");
    EXPECT_EQ(finder.GetFileExt(), "d");
    EXPECT_EQ(finder.GetFilePath(), dir.Path() + "\\folder.d");
}

TEST(FileFinderTest, PatternWithoutFolderUsesCurrentFolder) {
    TempFolder dir;
    dir.Write("only.log", "x");
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    FileFinder finder;
    const bool found = finder.FindFirst("*.log");
    std::filesystem::current_path(saved);
    ASSERT_TRUE(found);
    EXPECT_EQ(finder.GetFilePath(), "only.log");
}

TEST(FileFinderTest, EntryDetails) {
    TempFolder dir;
    const std::string path = dir.Write("five.bin", "12345");
    const vorn::TimeFace written(std::int64_t{1267952700});
    ASSERT_EQ(vorn::SetFileTimes(path, nullptr, &written, &written), 1);
    ASSERT_EQ(vorn::SetAttributes(path, vorn::kFileAttributeReadOnly), 1);
    FileFinder finder;
    ASSERT_TRUE(finder.FindFirst(path));
    DWORD high = 7;
    EXPECT_EQ(finder.GetFileSize(&high), 5u);
    EXPECT_EQ(high, 0u);
    EXPECT_TRUE(finder.IsReadOnly());
    EXPECT_FALSE(finder.IsDirectory());
    EXPECT_FALSE(finder.IsDots());
    EXPECT_EQ(finder.GetLastWriteTime().GetTime(), 1267952700);
    EXPECT_EQ(finder.GetLastAccessTime().GetTime(), 1267952700);
    EXPECT_GT(finder.GetCreationTime().GetTime(), 0);

    dir.Write(".hidden", "");
    ASSERT_TRUE(finder.FindFirst(dir.File(".hidden")));
    EXPECT_TRUE(finder.IsHidden());
    ASSERT_TRUE(finder.FindFirst(dir.File("..")));
    EXPECT_TRUE(finder.IsDots());
    EXPECT_TRUE(finder.IsDirectory());
}

TEST(FileFinderTest, FailedSearchKeepsEarlierPattern) {
    TempFolder dir;
    dir.Write("a.txt", "x");
    FileFinder finder;
    ASSERT_TRUE(finder.FindFirst(dir.Path() + "/*.txt"));
    EXPECT_FALSE(finder.FindFirst(dir.Path() + "/nothing/*.txt"));
    EXPECT_FALSE(finder.FindNext());
}

}  // namespace
