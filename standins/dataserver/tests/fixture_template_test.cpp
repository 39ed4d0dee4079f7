// Copies of a fixture set loaded once: what a server starts from must be what a load leaves.
#include "standins/fixture_template.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "session.h"
#include "test_client.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace standins::test {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every file below `root` by its relative path, with its bytes (the SQLite files only by name:
// records given relative to now carry the second they were loaded in).
std::map<std::string, std::string> FolderFiles(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        if (entry.is_directory())
            files[name + "/"] = "";
        else
            files[name] = entry.path().extension() == ".sqlite" ? "" : FileBytes(entry.path());
    }
    return files;
}

std::string SampleSet() { return tarvex_test::SourcePath("standins/fixtures"); }

TEST(FixtureTemplateTest, CopiesHoldWhatALoadWritesAndShareNoFile) {
    tarvex_test::TempFolder dir("fixture-template-test");
    const fs::path loaded = fs::path(dir.Path()) / "loaded";
    {
        DataServerOptions options;
        options.data_dir = loaded.string();
        DataServer server(options);
        std::string error;
        ASSERT_TRUE(server.LoadFixtures(SampleSet(), &error)) << error;
    }
    const auto want = FolderFiles(loaded);
    ASSERT_TRUE(want.count("tree/")) << "no key store written";

    const fs::path first = fs::path(dir.Path()) / "first";
    std::string error;
    ASSERT_TRUE(CopyFixtureTemplate(SampleSet(), first.string(), &error)) << error;
    EXPECT_EQ(FolderFiles(first), want);

    // A copy changed by its server leaves the next copy as loaded (no file is shared).
    for (const auto& entry : fs::recursive_directory_iterator(first))
        if (entry.is_regular_file()) std::ofstream(entry.path(), std::ios::trunc) << "changed";
    const fs::path second = fs::path(dir.Path()) / "second";
    fs::create_directories(second);  // an empty folder takes a copy too
    ASSERT_TRUE(CopyFixtureTemplate(SampleSet(), second.string(), &error)) << error;
    EXPECT_EQ(FolderFiles(second), want);
}

TEST(FixtureTemplateTest, ServerOnACopyAnswersFromTheSet) {
    tarvex_test::TempFolder dir("fixture-template-test");
    DataServerOptions options;
    options.data_dir = dir.File("data");
    std::string error;
    ASSERT_TRUE(CopyFixtureTemplate(SampleSet(), options.data_dir, &error)) << error;
    DataServer server(options);
    ASSERT_TRUE(server.Start(&error)) << error;

    Client device(server.port());
    ASSERT_EQ(device.Call(OpenKeyRequest("ZQSE", "1.SD.2", 0x28)).status, 1);
    ASSERT_EQ(device.Call(KeyOp(3, "zqname")).status, 1);
    std::string record;
    ASSERT_TRUE(device.ReadCounted(record));
    EXPECT_EQ(record, PropertyRecord("zqname", VText("db-ora01")));

    Client db(server.port());
    ASSERT_EQ(db.Call(OpenDbRequest("zqdb", 0)).status, 1);
    EXPECT_EQ(db.Call(TableOp(21, "1", 1)).status, 1);
}

TEST(FixtureTemplateTest, AFolderWithFilesIsRefusedAndLeftAlone) {
    tarvex_test::TempFolder dir("fixture-template-test");
    dir.Write("kept.txt", "mine");
    std::string error;
    EXPECT_FALSE(CopyFixtureTemplate(SampleSet(), dir.Path(), &error));
    EXPECT_NE(error.find("not empty"), std::string::npos) << error;
    EXPECT_EQ(FolderFiles(dir.Path()), (std::map<std::string, std::string>{{"kept.txt", "mine"}}));
}

TEST(FixtureTemplateTest, ABrokenSetGivesTheLoadersErrorAndNoFolder) {
    tarvex_test::TempFolder sets("fixture-template-test");
    sets.Write("10_bad.txt", "key ZQSE 1\nnonsense here\n");
    const fs::path data = fs::path(sets.Path()) / "data";
    std::string error;
    EXPECT_FALSE(CopyFixtureTemplate(sets.Path(), data.string(), &error));
    EXPECT_NE(error.find("10_bad.txt:2:"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(data));
    // The same call fails again rather than copying what the failed load left.
    error.clear();
    EXPECT_FALSE(CopyFixtureTemplate(sets.Path(), data.string(), &error));
    EXPECT_NE(error.find("10_bad.txt:2:"), std::string::npos) << error;
}

}  // namespace
}  // namespace standins::test
