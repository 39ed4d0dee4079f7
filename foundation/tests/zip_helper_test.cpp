#include "foundation/files/zip_helper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ZipHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ziphelper-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static void Write(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs a shell command line; its exit status.
    static int Run(const std::string& command) { return std::system(command.c_str()); }
    static std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }
    fs::path dir_;
};

}  // namespace

TEST_F(ZipHelperTest, CompressedArchiveUnpacksWithUnzip) {
    Write(dir_ / "in/chart.fcs", "chart data");
    Write(dir_ / "in/deep/notes.txt", std::string(50000, 'n'));
    fs::path archive = dir_ / "out.zip";
    std::list<std::string> files = {(dir_ / "in/chart.fcs").string(),
                                    (dir_ / "in/deep/notes.txt").string()};
    testing::internal::CaptureStdout();
    EXPECT_TRUE(CZipHelper::CompressFiles(archive.string(), &files, "", false));
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("chart.fcs added\n"), std::string::npos);
    EXPECT_NE(printed.find("notes.txt added\n"), std::string::npos);
    ASSERT_EQ(Run("unzip -q -o " + Quote(archive) + " -d " + Quote(dir_ / "unzipped")), 0);
    EXPECT_EQ(Read(dir_ / "unzipped/chart.fcs"), "chart data");
    EXPECT_EQ(Read(dir_ / "unzipped/notes.txt"), std::string(50000, 'n'));

    // Into the existing archive: the entry is added next to the others, with the root folder cut.
    Write(dir_ / "in/more/extra.txt", "extra");
    std::list<std::string> more = {(dir_ / "in/more/extra.txt").string()};
    testing::internal::CaptureStdout();
    EXPECT_TRUE(CZipHelper::CompressFiles(archive.string(), &more, (dir_ / "in").string(), false));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("more/extra.txt added\n"),
              std::string::npos);
    EXPECT_EQ(Run("unzip -tq " + Quote(archive) + " >/dev/null"), 0);
    ASSERT_EQ(Run("unzip -q -o " + Quote(archive) + " -d " + Quote(dir_ / "again")), 0);
    EXPECT_EQ(Read(dir_ / "again/chart.fcs"), "chart data");
    EXPECT_EQ(Read(dir_ / "again/more/extra.txt"), "extra");
}

TEST_F(ZipHelperTest, MissingFileIsReportedAndOthersAdded) {
    Write(dir_ / "a.txt", "a");
    fs::path archive = dir_ / "out.zip";
    std::list<std::string> files = {(dir_ / "a.txt").string(), (dir_ / "gone.txt").string()};
    testing::internal::CaptureStdout();
    EXPECT_TRUE(CZipHelper::CompressFiles(archive.string(), &files, "", false));
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("a.txt added\n"), std::string::npos);
    EXPECT_NE(printed.find((dir_ / "gone.txt").string() + " not added\n"), std::string::npos);
    EXPECT_EQ(Run("unzip -tq " + Quote(archive) + " >/dev/null"), 0);

    testing::internal::CaptureStdout();
    EXPECT_FALSE(
        CZipHelper::CompressFiles((dir_ / "no/such/folder/x.zip").string(), &files, "", false));
    Write(dir_ / "notzip.zip", "this is not an archive");
    EXPECT_FALSE(CZipHelper::CompressFiles((dir_ / "notzip.zip").string(), &files, "", false));
    testing::internal::GetCapturedStdout();
}

TEST_F(ZipHelperTest, ArchiveFromZipToolExtractsWithItsFolders) {
    Write(dir_ / "src/top.txt", "top");
    Write(dir_ / "src/sub/inner.bin", std::string("\0\1\2\3", 4));
    fs::create_directories(dir_ / "src/empty");
    ASSERT_EQ(Run("cd " + Quote(dir_) + " && zip -q -r made.zip src"), 0);
    Write(dir_ / "dest/src/top.txt", "old contents to overwrite");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(CZipHelper::ExtractArchive((dir_ / "dest").string(), (dir_ / "made.zip").string()));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Read(dir_ / "dest/src/top.txt"), "top");
    EXPECT_EQ(Read(dir_ / "dest/src/sub/inner.bin"), std::string("\0\1\2\3", 4));
    EXPECT_TRUE(fs::is_directory(dir_ / "dest/src/empty"));

    testing::internal::CaptureStdout();
    EXPECT_FALSE(
        CZipHelper::ExtractArchive((dir_ / "dest").string(), (dir_ / "missing.zip").string()));
    testing::internal::GetCapturedStdout();
}

TEST_F(ZipHelperTest, EmptyArchiveExtractsToNothing) {
    // An archive is at least its end record: signature and 18 zero bytes.
    Write(dir_ / "empty.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    EXPECT_TRUE(
        CZipHelper::ExtractArchive((dir_ / "dest").string(), (dir_ / "empty.zip").string()));
    EXPECT_FALSE(fs::exists(dir_ / "dest") && !fs::is_empty(dir_ / "dest"));
}

TEST_F(ZipHelperTest, EntriesLeavingTheFolderAreRefusedAndReported) {
    // A hostile archive: one entry climbs out of the target, one is absolute, one is fine.
    CZipMemFile bytes;
    {
        CZipArchive archive;
        archive.Open(bytes, CZipArchive::zipCreate);
        CZipMemFile payload("owned", 5);
        archive.AddNewFile(payload, "../escaped.txt");
        archive.AddNewFile(payload, (dir_ / "absolute.txt").string().c_str());
        archive.AddNewFile(payload, "ok.txt");
        ASSERT_TRUE(archive.Close());
    }
    Write(dir_ / "hostile.zip",
          std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetLength()));
    fs::path target = dir_ / "target";
    testing::internal::CaptureStdout();
    EXPECT_FALSE(CZipHelper::ExtractArchive(target.string(), (dir_ / "hostile.zip").string()));
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(fs::exists(dir_ / "escaped.txt"));
    EXPECT_FALSE(fs::exists(dir_ / "absolute.txt"));
    EXPECT_EQ(Read(target / "ok.txt"), "owned");
}

TEST_F(ZipHelperTest, DiskPromptAbortsOnN) {
    struct Case {
        const char* input;
        bool result;
    } cases[] = {{"n\n", false}, {"N\n", false}, {"\n", true}, {"y\n", true}};
    for (const Case& c : cases) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        ASSERT_EQ(::write(pipeFds[1], c.input, std::strlen(c.input)),
                  static_cast<ssize_t>(std::strlen(c.input)));
        ::close(pipeFds[1]);
        int savedIn = ::dup(0);
        ::dup2(pipeFds[0], 0);
        ::close(pipeFds[0]);
        std::clearerr(stdin);
        vorn::SpanCallback callback;
        callback.m_uDiskNeeded = 2;
        testing::internal::CaptureStdout();
        bool result = callback.Callback(7);
        std::string printed = testing::internal::GetCapturedStdout();
        ::dup2(savedIn, 0);
        ::close(savedIn);
        std::clearerr(stdin);
        EXPECT_EQ(result, c.result) << c.input;
        EXPECT_NE(printed.find("Insert disk number 2 "), std::string::npos);
        EXPECT_NE(printed.find("(code = 7)"), std::string::npos);
    }
}

TEST_F(ZipHelperTest, PathListFileTrimsBlanksAndSkipsEmptyLines) {
    Write(dir_ / "list.txt", " a.txt \n\nb.txt\n   \n" + (dir_ / "real.txt").string());
    Write(dir_ / "real.txt", "r");
    std::list<std::string> all;
    vorn::ReadPathListFile(&all, (dir_ / "list.txt").c_str(), false);
    EXPECT_EQ(all, (std::list<std::string>{"a.txt", "b.txt", (dir_ / "real.txt").string()}));
    std::list<std::string> existing;
    vorn::ReadPathListFile(&existing, (dir_ / "list.txt").c_str(), true);
    EXPECT_EQ(existing, (std::list<std::string>{(dir_ / "real.txt").string()}));
    testing::internal::CaptureStdout();
    vorn::ReadPathListFile(&existing, (dir_ / "absent.txt").c_str(), false);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("could not be opened"),
              std::string::npos);
}

TEST_F(ZipHelperTest, CollectingListsFoldersBeforeTheirMatchingFiles) {
    Write(dir_ / "t/a.txt", "");
    Write(dir_ / "t/b.log", "");
    Write(dir_ / "t/sub/c.TXT", "");
    Write(dir_ / "t/other/d.log", "");
    std::string base = (dir_ / "t").string();
    struct Case {
        bool recurse;
        bool addFolders;
        bool addItself;
        std::list<std::string> want;
    } cases[] = {
        {true, false, false, {base + "/a.txt", base + "/sub/", base + "/sub/c.TXT"}},
        {false, false, false, {base + "/a.txt"}},
        {true,
         true,
         true,
         {base + "/", base + "/a.txt", base + "/other/", base + "/sub/", base + "/sub/c.TXT"}},
        {true, false, true, {base + "/", base + "/a.txt", base + "/sub/", base + "/sub/c.TXT"}},
    };
    for (const Case& c : cases) {
        std::list<std::string> paths;
        vorn::CollectPathFiles(&paths, (base + "/*.txt").c_str(), c.recurse, c.addFolders,
                               c.addItself);
        EXPECT_EQ(paths, c.want) << c.recurse << c.addFolders << c.addItself;
    }
    EXPECT_TRUE(vorn::IsDotsEntry(".."));
    EXPECT_FALSE(vorn::IsDotsEntry("..."));
}

TEST_F(ZipHelperTest, PatternsSelectEntries) {
    ASSERT_EQ(Run("cd " + Quote(dir_) +
                  " && mkdir -p p/q && touch p/a.txt p/q/b.txt p/c.png && zip -q -r m.zip p"),
              0);
    CZipArchive archive;
    archive.Open((dir_ / "m.zip").c_str(), CZipArchive::zipOpenReadOnly);
    std::list<std::string> patterns = {"*.png", "p/q/*"};
    CZipIndexesArray found;
    vorn::FindMatchesOfPatterns(archive, &patterns, found);
    std::vector<std::string> names;
    for (int i : found) names.push_back(archive.GetEntryName(i));
    EXPECT_EQ(names, (std::vector<std::string>{"p/c.png", "p/q/", "p/q/b.txt"}));
}
