#include "foundation/files/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/temp_folder.h"

namespace {

using tarvex_test::TempFolder;
using vorn::File;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FileTest, NeverOpenedFileGivesNotOpenCodes) {
    File f;
    std::uint64_t v = 0;
    char buf[4] = {};
    EXPECT_EQ(f.GetLength(&v), 11);
    EXPECT_EQ(f.Seek(0, 0), 11);
    EXPECT_EQ(f.GetPosition(&v), 11);
    EXPECT_EQ(f.SeekToBegin(), 11);
    EXPECT_EQ(f.SeekToEnd(), 11);
    EXPECT_EQ(f.ReadAt(0, buf, 1), 11);
    EXPECT_EQ(f.SetLength(5), 11);
    EXPECT_EQ(f.WriteAt(0, buf, 1), 10);
    EXPECT_EQ(f.Append(buf, 1), 10);
    EXPECT_EQ(f.AppendText("x"), 10);
    EXPECT_EQ(f.Lock(0, 1), 10);
    EXPECT_EQ(f.Unlock(0, 1), 10);
    EXPECT_EQ(f.Flush(), 1);
    EXPECT_EQ(f.Close(), 1);
}

TEST(FileTest, OpenCreationFlags) {
    TempFolder dir;
    const std::string path = dir.File("data.bin");
    File f;
    EXPECT_EQ(f.Open(path, 0, 0), 0);  // must exist
    EXPECT_EQ(f.Open(path, File::kCreateNew, 0), 1);
    EXPECT_EQ(f.Open(path, File::kCreateNew, 0), 11);  // already open: first stays usable
    EXPECT_EQ(f.AppendText("hello"), 1);
    f.Close();
    EXPECT_EQ(f.Open(path, File::kCreateNew, 0), 0);  // exists now
    EXPECT_EQ(f.Open(path, File::kReadOnly | File::kShareRead, 0), 1);
    EXPECT_EQ(f.AppendText("more"), 0);  // read access only
    char buf[5];
    EXPECT_EQ(f.ReadAt(0, buf, 5), 1);
    EXPECT_EQ(std::string(buf, 5), "hello");
    f.Close();
    EXPECT_EQ(f.Open(path, File::kOpenAlways, 0), 1);  // keeps the content
    std::uint64_t length = 0;
    EXPECT_EQ(f.GetLength(&length), 1);
    EXPECT_EQ(length, 5u);
    f.Close();
    EXPECT_EQ(f.Open(path, File::kCreateAlways | File::kCreateNew, 0), 1);  // truncates: 0x10 wins
    EXPECT_EQ(f.GetLength(&length), 1);
    EXPECT_EQ(length, 0u);
    f.Close();
    EXPECT_EQ(f.Open(dir.Path(), File::kReadOnly, 0), 0);  // a folder is not a file
}

TEST(FileTest, BackslashPathsAreAccepted) {
    TempFolder dir;
    vorn::CreateFolder(dir.File("sub"));
    File f;
    std::string windowsStyle = dir.Path() + "\\sub\\name.txt";
    ASSERT_EQ(f.Open(windowsStyle, File::kCreateAlways, 0), 1);
    f.AppendText("x");
    f.Close();
    EXPECT_EQ(ReadAll(dir.File("sub/name.txt")), "x");
}

TEST(FileTest, ReadWriteAtPositionsAndLength) {
    TempFolder dir;
    File f;
    ASSERT_EQ(f.Open(dir.File("f"), File::kCreateAlways, 0), 1);
    const std::string data(100, 'a');
    EXPECT_EQ(f.WriteAt(0, data.data(), 100), 1);
    EXPECT_EQ(f.WriteAt(200, "zz", 2), 1);  // beyond the end: the gap reads as zeros
    std::uint64_t length = 0, position = 0;
    EXPECT_EQ(f.GetLength(&length), 1);
    EXPECT_EQ(length, 202u);
    EXPECT_EQ(f.Seek(10, 0), 1);
    EXPECT_EQ(f.GetLength(&length), 1);
    EXPECT_EQ(f.GetPosition(&position), 1);
    EXPECT_EQ(position, 10u);  // GetLength leaves the position alone
    EXPECT_EQ(f.Seek(-2, 2), 1);
    EXPECT_EQ(f.GetPosition(&position), 1);
    EXPECT_EQ(position, 200u);
    EXPECT_EQ(f.Seek(5, 1), 1);
    EXPECT_EQ(f.GetPosition(&position), 1);
    EXPECT_EQ(position, 205u);

    std::vector<char> buf(100);
    EXPECT_EQ(f.ReadAt(192, buf.data(), 100), 0);  // 10 bytes before the end
    EXPECT_EQ(f.ReadAt(150, buf.data(), 52), 1);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[50], 'z');
    EXPECT_EQ(f.ReadAt(0, nullptr, 1), 0);
    EXPECT_EQ(f.WriteAt(0, nullptr, 1), 0);
    EXPECT_EQ(f.Append("!", 1), 1);
    EXPECT_EQ(f.GetLength(&length), 1);
    EXPECT_EQ(length, 203u);
    EXPECT_EQ(f.Flush(), 1);
}

TEST(FileTest, SetLengthPositions) {
    TempFolder dir;
    File f;
    ASSERT_EQ(f.Open(dir.File("f"), File::kCreateAlways, 0), 1);
    f.AppendText("0123456789");
    std::uint64_t position = 0, length = 0;
    f.SeekToBegin();
    EXPECT_EQ(f.SetLength(10), 1);  // unchanged length: nothing moves
    EXPECT_EQ(f.GetPosition(&position), 1);
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(f.SetLength(4096), 1);
    EXPECT_EQ(f.GetPosition(&position), 1);
    EXPECT_EQ(position, 10u);  // the old end
    EXPECT_EQ(f.GetLength(&length), 1);
    EXPECT_EQ(length, 4096u);
    EXPECT_EQ(f.SetLength(3), 1);
    EXPECT_EQ(f.GetPosition(&position), 1);
    EXPECT_EQ(position, 3u);  // the new end
    f.Close();
    EXPECT_EQ(ReadAll(dir.File("f")), "012");
}

TEST(FileTest, LocksConflictBetweenOpens) {
    TempFolder dir;
    File a, b;
    ASSERT_EQ(
        a.Open(dir.File("locked"), File::kCreateAlways | File::kShareRead | File::kShareWrite, 0),
        1);
    ASSERT_EQ(b.Open(dir.File("locked"), File::kShareRead | File::kShareWrite, 0), 1);
    EXPECT_EQ(a.Lock(0, 100), 1);
    EXPECT_EQ(b.Lock(50, 10), 0);
    EXPECT_EQ(b.Lock(100, 10), 1);  // next to the first range
    EXPECT_EQ(a.Unlock(0, 100), 1);
    EXPECT_EQ(b.Lock(50, 10), 1);
}

TEST(FileTest, RemoveRenameAndAttributes) {
    TempFolder dir;
    const std::string a = dir.Write("a.txt", "A");
    const std::string b = dir.Write("b.txt", "B");
    EXPECT_EQ(vorn::RenameFile(a, b), 0);  // never replaces
    EXPECT_EQ(vorn::RenameFile(a, dir.File("c.txt")), 1);
    EXPECT_EQ(ReadAll(dir.File("c.txt")), "A");
    EXPECT_EQ(vorn::RemoveFile(a), 0);

    EXPECT_EQ(vorn::SetAttributes(b, vorn::kFileAttributeReadOnly), 1);
    bool exists = false;
    EXPECT_EQ(vorn::GetPathAttributes(b, &exists) & vorn::kFileAttributeReadOnly,
              vorn::kFileAttributeReadOnly);
    File f;
    EXPECT_EQ(f.Open(b, 0, 0), 0);  // read-write access to a read-only file
    EXPECT_EQ(f.Open(b, File::kReadOnly, 0), 1);
    f.Close();
    EXPECT_EQ(vorn::RemoveFile(b), 0);
    EXPECT_EQ(vorn::SetAttributes(b, vorn::kFileAttributeNormal), 1);
    EXPECT_EQ(vorn::RemoveFile(b), 1);
    EXPECT_FALSE(std::filesystem::exists(b));
    EXPECT_EQ(vorn::SetAttributes(b, 0), 0);
    EXPECT_EQ(vorn::RemoveFile(dir.Path()), 0);  // not for folders
}

TEST(FileTest, SetFileTimes) {
    TempFolder dir;
    const std::string path = dir.Write("t", "x");
    const vorn::TimeFace write(std::int64_t{1267952700});
    const vorn::TimeFace access(std::int64_t{1000000000});
    EXPECT_EQ(vorn::SetFileTimes(path, nullptr, &write, &access), 1);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1267952700);
    EXPECT_EQ(st.st_atim.tv_sec, 1000000000);

    const vorn::TimeFace laterWrite(std::int64_t{1300000000});
    EXPECT_EQ(vorn::SetFileTimes(path, nullptr, &laterWrite, nullptr), 1);
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1300000000);
    EXPECT_EQ(st.st_atim.tv_sec, 1000000000);  // left alone

    vorn::TimeFace outOfRange(std::int64_t{0});
    outOfRange += vorn::TimeSegment(0, 0, 0, -1);
    EXPECT_EQ(vorn::SetFileTimes(path, &outOfRange, nullptr, nullptr), 0);
    EXPECT_EQ(vorn::SetFileTimes(dir.File("missing"), nullptr, &write, nullptr), 0);
}

TEST(FileTest, FoldersAndTreeDeletion) {
    TempFolder dir;
    const std::string root = dir.File("tree");
    EXPECT_EQ(vorn::CreateFolder(root + "/a"), 0);  // parent missing
    ASSERT_EQ(vorn::CreateFolder(root), 1);
    EXPECT_EQ(vorn::CreateFolder(root), 0);
    ASSERT_EQ(vorn::CreateFolder(root + "/a"), 1);
    ASSERT_EQ(vorn::CreateFolder(root + "/a/b"), 1);
    dir.Write("tree/top.txt", "1");
    dir.Write("tree/.hidden", "2");
    dir.Write("tree/a/mid.log", "3");
    dir.Write("tree/a/b/deep", "4");
    EXPECT_EQ(vorn::DeleteFolder(root), 0);  // not empty

    // A link to a folder outside the tree is removed as a link; the folder behind it stays.
    ASSERT_EQ(vorn::CreateFolder(dir.File("outside")), 1);
    dir.Write("outside/keep", "k");
    std::filesystem::create_directory_symlink(dir.File("outside"), root + "/a/link");

    EXPECT_EQ(vorn::DeleteFolderTree(root), 1);
    EXPECT_FALSE(std::filesystem::exists(root));
    EXPECT_TRUE(std::filesystem::exists(dir.File("outside/keep")));
    EXPECT_EQ(vorn::DeleteFolderTree(root), 0);  // missing folder
}

TEST(FileTest, TreeDeletionStopsAtReadOnlyFile) {
    TempFolder dir;
    const std::string root = dir.File("tree");
    ASSERT_EQ(vorn::CreateFolder(root), 1);
    const std::string locked = dir.Write("tree/locked", "x");
    ASSERT_EQ(vorn::SetAttributes(locked, vorn::kFileAttributeReadOnly), 1);
    EXPECT_EQ(vorn::DeleteFolderTree(root), 0);
    EXPECT_TRUE(std::filesystem::exists(locked));
}

}  // namespace
