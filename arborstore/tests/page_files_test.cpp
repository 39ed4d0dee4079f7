/*
 * Drives PageFiles against real files in a temporary folder: creating and opening a numbered set
 * of files under one base name, positioned reads and writes, growth by one file, locking and
 * deletion. Ids start at 1 and become the suffix of the file name. Tests that use the disk declare
 * their TempFolder first, so it is destroyed after the PageFiles objects that hold files in it.
 * Failures are reported by return value, and a test that also checks the trace text creates its
 * TraceCapture before the failing call.
 */
#include "pages/page_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "test_support.h"
#include "testing/temp_folder.h"

namespace arb {
namespace {

using tarvex_test::TempFolder;
using test::TraceCapture;

// The id is padded with zeros to three digits, so 1 becomes 001, while 300, the highest id AddFile
// hands out, fills the width without padding.
TEST(PageFilesTest, NamesFilesWithThreeDigitIds) {
    EXPECT_EQ(PageFiles::FileName("/data/cdfile", 1), "/data/cdfile001");
    EXPECT_EQ(PageFiles::FileName("/data/cdfile", 300), "/data/cdfile300");
}

TEST(PageFilesTest, OpeningMissingFileFailsAndClosesTheOthers) {
    TempFolder dir;
    TraceCapture trace;
    std::string base = dir.File("s");
    {
        // The inner scope destroys this object and so lets go of files 001 and 002; while it held
        // them, a later Open of the same base would be refused.
        PageFiles files;
        ASSERT_TRUE(files.Open(base, 2, true, 1 << 20));
    }
    PageFiles files;
    // Three files are asked for but only two exist. Open is all or nothing: the missing 003 leaves
    // Count at 0, not at 2.
    EXPECT_FALSE(files.Open(base, 3, false, 1 << 20));
    EXPECT_TRUE(trace.Contains("Create file failed errorid:" + std::to_string(ENOENT)));
    EXPECT_EQ(files.Count(), 0);
    EXPECT_FALSE(files.IsOpen());
    // Nothing stays locked: the two files open again.
    EXPECT_TRUE(files.Open(base, 2, false, 1 << 20));
}

TEST(PageFilesTest, CreatingOverExistingFileFailsAndLeavesIt) {
    TempFolder dir;
    std::string base = dir.File("s");
    // Creation must be exclusive. Opening with truncation instead would succeed here and leave the
    // file empty, losing the three bytes.
    test::WriteFileBytes(base + "001", {1, 2, 3});
    PageFiles files;
    EXPECT_FALSE(files.Open(base, 1, true, 1 << 20));
    EXPECT_EQ(test::ReadFileBytes(base + "001"), (std::vector<uint8_t>{1, 2, 3}));
}

// A store is made under a staging name and published whole: a staging file left by a stopped
// creation is taken over, one another creator holds is not, and publishing never replaces a
// file of the store's name.
TEST(PageFilesTest, StagingFileIsTakenOverAndPublishedWithoutReplacing) {
    TempFolder dir;
    const std::string base = dir.File("s");
    const std::string staged = PageFiles::StagingName(base);
    EXPECT_EQ(staged, base + "001.part");
    test::WriteFileBytes(staged, {7, 7, 7});  // left by a creation that was stopped
    PageFiles files;
    // Taking over a leftover empties it: the three old bytes are gone and the size reads 0.
    // Starting from -1 shows that GetSize really set the value.
    ASSERT_TRUE(files.OpenStaging(base, 1 << 20));
    int64_t size = -1;
    EXPECT_TRUE(files.GetSize(1, size));
    EXPECT_EQ(size, 0);
    {
        PageFiles second;
        EXPECT_FALSE(second.OpenStaging(base, 1 << 20)) << "a staging file in use is not taken";
    }
    const uint8_t bytes[4] = {1, 2, 3, 4};
    // The arguments are data, length, file id and position; a staging file is already addressed as
    // file 1 before it is published.
    ASSERT_TRUE(files.Write(bytes, 4, 1, 0));
    ASSERT_TRUE(files.Publish());
    EXPECT_FALSE(std::filesystem::exists(staged));
    EXPECT_EQ(test::ReadFileBytes(base + "001"), (std::vector<uint8_t>{1, 2, 3, 4}));

    const std::string other = dir.File("t");
    test::WriteFileBytes(other + "001", {9});  // a file of the store's name, made meanwhile
    PageFiles late;
    ASSERT_TRUE(late.OpenStaging(other, 1 << 20));
    // A failed Publish leaves the object holding its staging file, so DeleteAll removes that one
    // and not the file that carries the store's name.
    EXPECT_FALSE(late.Publish());
    EXPECT_EQ(test::ReadFileBytes(other + "001"), (std::vector<uint8_t>{9}));
    EXPECT_TRUE(late.DeleteAll());
    EXPECT_FALSE(std::filesystem::exists(PageFiles::StagingName(other)));
    EXPECT_TRUE(std::filesystem::exists(other + "001"));
}

TEST(PageFilesTest, PositionedAccessRespectsIdsAndMaximumSize) {
    TempFolder dir;
    PageFiles files;
    const int64_t max = 8192;
    ASSERT_TRUE(files.Open(dir.File("s"), 1, true, max));
    std::vector<uint8_t> block(1024, 0xAB);
    struct Case {
        int fileId;
        int64_t position;
        bool ok;
    };
    // A write may end exactly at the maximum: 7168 + 1024 = 8192 passes, while 7169 + 1024 = 8193
    // is refused. Ids 0 and 2 fail because only file 1 is open. The last case shows that refused
    // writes do not spoil later ones.
    const Case writes[] = {
        {1, max - 1024, true}, {1, max - 1023, false}, {0, 0, false}, {2, 0, false}, {1, 0, true}};
    for (const auto& c : writes) {
        EXPECT_EQ(files.Write(block.data(), 1024, c.fileId, c.position), c.ok)
            << c.fileId << "@" << c.position;
    }
    std::vector<uint8_t> back(1024);
    EXPECT_TRUE(files.Read(back.data(), 1024, 1, max - 1024));
    EXPECT_EQ(back, block);
    EXPECT_FALSE(files.Read(back.data(), 1024, 0, 0));
    EXPECT_FALSE(files.Read(back.data(), 1024, 2, 0));
}

TEST(PageFilesTest, ShortReadAtEndOfFileIsAFailure) {
    TempFolder dir;
    TraceCapture trace;
    PageFiles files;
    ASSERT_TRUE(files.Open(dir.File("s"), 1, true, 1 << 20));
    std::vector<uint8_t> block(100, 7);
    ASSERT_TRUE(files.Write(block.data(), 100, 1, 0));
    std::vector<uint8_t> back(200);
    // The file holds 100 bytes, so a request for 200 fails as a whole instead of reporting a
    // partial count; the exact length still reads afterwards.
    EXPECT_FALSE(files.Read(back.data(), 200, 1, 0));
    EXPECT_TRUE(trace.Contains("Read file error fileid:1"));
    EXPECT_TRUE(files.Read(back.data(), 100, 1, 0));
}

TEST(PageFilesTest, SizeChangesAndFlush) {
    TempFolder dir;
    PageFiles files;
    ASSERT_TRUE(files.Open(dir.File("s"), 1, true, 1 << 20));
    int64_t size = -1;
    EXPECT_TRUE(files.SetSize(4096, 1));
    EXPECT_TRUE(files.GetSize(1, size));
    EXPECT_EQ(size, 4096);
    // Setting the size a file already has counts as success, as do growing and shrinking.
    EXPECT_TRUE(files.SetSize(4096, 1));
    EXPECT_TRUE(files.SetSize(1024, 1));
    EXPECT_TRUE(files.GetSize(1, size));
    EXPECT_EQ(size, 1024);
    EXPECT_TRUE(files.Flush(1));
    EXPECT_FALSE(files.Flush(2));
    EXPECT_FALSE(files.GetSize(0, size));
}

TEST(PageFilesTest, AddFileStopsAtThreeHundredAndRetriesAfterFailure) {
    TempFolder dir;
    TraceCapture trace;
    std::string base = dir.File("s");
    PageFiles files;
    ASSERT_TRUE(files.Open(base, 1, true, 1 << 20));
    test::WriteFileBytes(base + "002", {9});  // in the way
    // AddFile returns the new id, 0 when the file could not be created, and -1 once 300 files
    // exist. A failure uses up no id: with the obstacle gone the next call gives 2, not 3.
    EXPECT_EQ(files.AddFile(), 0);
    EXPECT_TRUE(trace.Contains("Create new file failed--" + base + "002"));
    std::filesystem::remove(base + "002");
    EXPECT_EQ(files.AddFile(), 2);
    for (int k = 3; k <= 300; ++k) ASSERT_EQ(files.AddFile(), k);
    EXPECT_EQ(files.AddFile(), -1);
    EXPECT_TRUE(files.DeleteAll());
    EXPECT_FALSE(std::filesystem::exists(base + "001"));
    EXPECT_FALSE(std::filesystem::exists(base + "300"));
}

TEST(PageFilesTest, SecondOpenerFailsInThisAndAnotherProcess) {
    TempFolder dir;
    std::string base = dir.File("s");
    PageFiles first;
    ASSERT_TRUE(first.Open(base, 1, true, 1 << 20));
    // The lock has to work between two objects of one process too, so a lock owned by the process
    // as a whole would not be enough.
    PageFiles second;
    EXPECT_FALSE(second.Open(base, 1, false, 1 << 20));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child reports by exit status, 0 meaning that the open was refused. Leaving through
        // _exit skips the destructors of the objects copied by fork, so the child cleans up
        // nothing the parent still uses.
        PageFiles other;
        ::_exit(other.Open(base, 1, false, 1 << 20) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    first.CloseAll();
    // An object whose Open failed earlier can be used again once the holder has closed its files.
    EXPECT_TRUE(second.Open(base, 1, false, 1 << 20));
}

}  // namespace
}  // namespace arb
