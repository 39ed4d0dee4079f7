// CFile over a fresh temporary folder: open modes and their failures, reads and writes with
// positions and lengths, the throwing forms, advisory share modes, status, remove and rename.
#include "platform/file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "testing/temp_folder.h"

namespace {

class FileTest : public ::testing::Test {
protected:
    // An empty folder name would turn path("x") into "/x", at the root of the file system, so the
    // test stops here.
    void SetUp() override { ASSERT_FALSE(dir_.empty()); }
    std::string path(const char* name) const { return dir_ + "/" + name; }
    // The stream is a temporary that closes at the end of the statement, so the content is in the
    // file before the test opens it.
    void write_file(const char* name, const std::string& content) const {
        std::ofstream(path(name), std::ios::binary) << content;
    }
    // A file that cannot be opened reads as an empty string, so a check for content also fails
    // when the file is missing.
    std::string read_file(const char* name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // folder_ must stay declared before dir_: members are initialised in declaration order, and
    // dir_ takes its value from folder_.
    tarvex_test::TempFolder folder_{"tarvex-file"};
    const std::string dir_ = folder_.Path();
};

TEST_F(FileTest, OpenReportsTheCauseOfEachFailure) {
    write_file("present.txt", "abc");
    ASSERT_EQ(mkdir(path("folder").c_str(), 0755), 0);
    // A missing folder counts as fileNotFound, but a path that goes through a plain file is
    // badPath. A folder opened as a file is accessDenied, and an access mode of 3 is refused as
    // invalidFile.
    struct Case {
        std::string name;
        UINT flags;
        int cause;
    } cases[] = {
        {path("missing.txt"), CFile::modeRead, CFileException::fileNotFound},
        {path("no-folder/x.txt"), CFile::modeCreate | CFile::modeWrite,
         CFileException::fileNotFound},
        {path("present.txt/below"), CFile::modeRead, CFileException::badPath},
        {path("folder"), CFile::modeRead, CFileException::accessDenied},
        {"", CFile::modeRead, CFileException::badPath},
        {path("present.txt"), 3u, CFileException::invalidFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file and exception for each case keep one failure's cause from passing as the next
        // one's.
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.name.c_str(), c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause);
        EXPECT_STREQ(error.m_strFileName, c.name.c_str());
        EXPECT_FALSE(file.IsOpen());
    }
    // Without an exception object the failure is only the result.
    CFile file;
    EXPECT_FALSE(file.Open(path("missing.txt").c_str(), CFile::modeRead));
}

TEST_F(FileTest, ReadOnlyFileRefusesWritingOpen) {
    write_file("locked.txt", "x");
    ASSERT_EQ(chmod(path("locked.txt").c_str(), 0444), 0);
    // Root is not held back by permission bits, so the open below would succeed and the refusal
    // could not be tested.
    if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(path("locked.txt").c_str(), CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path("locked.txt").c_str(), status));
    EXPECT_TRUE(status.m_attribute & CFile::readOnly);
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncate) {
    write_file("a.bin", "0123456789");
    {
        // The inner block closes the file before its content is read back. A length of 10 shows
        // that modeNoTruncate kept the old data.
        CFile keep(path("a.bin").c_str(),
                   CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(keep.GetLength(), 10u);
        // The file opens at position 0, so without this the two bytes would overwrite "01" instead
        // of following the "9".
        keep.SeekToEnd();
        keep.Write("AB", 2);
    }
    EXPECT_EQ(read_file("a.bin"), "0123456789AB");
    {
        CFile fresh(path("a.bin").c_str(),
                    CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        EXPECT_EQ(fresh.GetLength(), 0u);
        fresh.Write("z", 1);
    }
    EXPECT_EQ(read_file("a.bin"), "z");
    // A path written with '\' reaches the same file.
    std::string backslashed = dir_ + "\\a.bin";
    CFile again(backslashed.c_str(), CFile::modeRead);
    char c = 0;
    EXPECT_EQ(again.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'z');
    // The path is reported as it was written, backslash included, yet the name after that
    // backslash is still split off correctly.
    EXPECT_STREQ(again.GetFilePath(), backslashed.c_str());
    EXPECT_STREQ(again.GetFileName(), "a.bin");
    EXPECT_STREQ(again.GetFileTitle(), "a");
}

TEST_F(FileTest, ReadWriteSeekAndLength) {
    CFile file;
    ASSERT_TRUE(file.Open(path("data.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite));
    file.Write("hello world", 11);
    EXPECT_EQ(file.GetPosition(), 11u);
    EXPECT_EQ(file.GetLength(), 11u);

    file.SeekToBegin();
    char buffer[32] = {};
    EXPECT_EQ(file.Read(buffer, 5), 5u);
    // The buffer started as zeros, so the five characters read are followed by a terminator.
    EXPECT_STREQ(buffer, "hello");
    // Reading past the end gives what is left, then nothing.
    EXPECT_EQ(file.Seek(-3, CFile::end), 8u);
    // The file has 11 bytes and the position is 8, so a request for 32 gives 3.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 3u);
    // Read adds no terminator. The buffer now holds "rldlo", with the end of "hello" left over, so
    // the length is given.
    EXPECT_EQ(std::string(buffer, 3), "rld");
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    // The last reads left the position at the end, 11, and 11 - 5 = 6.
    EXPECT_EQ(file.Seek(-5, CFile::current), 6u);

    // Growing fills with zeros and keeps the position; cutting shortens.
    file.SetLength(16);
    EXPECT_EQ(file.GetLength(), 16u);
    EXPECT_EQ(file.GetPosition(), 6u);
    file.Seek(11, CFile::begin);
    // From 11 to the new length of 16 there are 5 bytes, though 8 are asked for. The buffer held
    // letters before, so the zeros must come from the file.
    EXPECT_EQ(file.Read(buffer, 8), 5u);
    EXPECT_EQ(std::string(buffer, 5), std::string(5, '\0'));
    file.SetLength(5);
    EXPECT_EQ(file.SeekToEnd(), 5u);
    file.Flush();
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(read_file("data.bin"), "hello");
}

TEST_F(FileTest, ThrowingFormsCarryTheirCause) {
    try {
        // The constructor has no result to return, so it throws where Open would give FALSE.
        CFile file(path("absent.bin").c_str(), CFile::modeRead);
        FAIL() << "opened a missing file";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_STREQ(e.what(), "file not found");
    }

    // modeCreate also makes sure that w.bin exists for the reopening further down.
    CFile file(path("w.bin").c_str(), CFile::modeCreate | CFile::modeWrite);
    char c;
    try {
        file.Read(&c, 1);  // opened for writing only
        FAIL() << "read from a write-only file";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    }
    try {
        file.Seek(-1, CFile::begin);
        FAIL() << "seeked before the start";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::badSeek);
    }
    // 7 is none of the three origins, so even an offset of 0 is refused.
    EXPECT_THROW(file.Seek(0, 7), CFileException);
    file.Close();
    // A closed file refuses every operation instead of touching a stale descriptor.
    try {
        file.Write("x", 1);
        FAIL() << "wrote to a closed file";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::invalidFile);
    }
    EXPECT_THROW(file.GetLength(), CFileException);
    // A second Open on an open object is refused and keeps the first file.
    CFile twice(path("w.bin").c_str(), CFile::modeRead);
    CFileException error;
    // absent.bin does not exist, yet the cause is invalidFile and not fileNotFound: the object's
    // open state is checked before the path.
    EXPECT_FALSE(twice.Open(path("absent.bin").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::invalidFile);
    EXPECT_TRUE(twice.IsOpen());
}

TEST_F(FileTest, ShareModesConflictAsAdvisoryLocks) {
    write_file("shared.txt", "keep me");
    // shareDenyWrite behaves as a shared lock, so two such opens agree. shareExclusive and
    // shareDenyRead need the file to themselves. shareDenyNone takes no lock and checks none,
    // whichever side it is on.
    struct Case {
        UINT first;
        UINT second;
        bool opens;
    } cases[] = {
        {CFile::shareExclusive, CFile::shareDenyNone, true},  // no lock asked: not checked
        {CFile::shareExclusive, CFile::shareDenyWrite, false},
        {CFile::shareExclusive, CFile::shareExclusive, false},
        {CFile::shareDenyWrite, CFile::shareDenyWrite, true},
        {CFile::shareDenyWrite, CFile::shareExclusive, false},
        {CFile::shareDenyRead, CFile::shareDenyWrite, false},
        {CFile::shareDenyNone, CFile::shareExclusive, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.first << " then " << c.second);
        // Both files live inside the loop body, so their destructors release the locks before the
        // next case.
        CFile first(path("shared.txt").c_str(), CFile::modeRead | c.first);
        CFile second;
        CFileException error;
        // A refused open with modeCreate must not have truncated the file.
        BOOL opened = second.Open(
            path("shared.txt").c_str(),
            CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite | c.second, &error);
        EXPECT_EQ(opened != FALSE, c.opens);
        if (!c.opens) {
            EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
        }
    }
    // Unlike the loop, the second open leaves out modeNoTruncate. If the file were cut before the
    // lock was checked, "keep me" would be gone.
    CFile first(path("shared.txt").c_str(), CFile::modeRead | CFile::shareExclusive);
    CFile second;
    EXPECT_FALSE(second.Open(path("shared.txt").c_str(),
                             CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite));
    EXPECT_EQ(read_file("shared.txt"), "keep me");
    first.Close();  // the lock goes with the file
    // The object whose Open was refused is used again, so a failed open must leave it closed and
    // ready.
    EXPECT_TRUE(second.Open(path("shared.txt").c_str(), CFile::modeRead | CFile::shareExclusive));
}

TEST_F(FileTest, StatusRemoveAndRename) {
    write_file("one.txt", "12345");
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path("one.txt").c_str(), status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_EQ(status.m_attribute & CFile::directory, 0);
    struct stat st;
    ASSERT_EQ(stat(path("one.txt").c_str(), &st), 0);
    // Compared with the system's own stat, so the expected time does not depend on when the test
    // runs.
    EXPECT_EQ(status.m_mtime.GetTime(), st.st_mtime);
    // The full name is expected with links resolved, which matters where the temporary folder is
    // reached through one.
    EXPECT_STREQ(status.m_strFullName, std::filesystem::canonical(path("one.txt")).c_str());
    EXPECT_FALSE(CFile::GetStatus(path("none.txt").c_str(), status));
    ASSERT_TRUE(CFile::GetStatus(dir_.c_str(), status));
    EXPECT_TRUE(status.m_attribute & CFile::directory);

    // The member form asks about the open file and needs no path.
    CFile open(path("one.txt").c_str(), CFile::modeRead);
    CFileStatus mine;
    ASSERT_TRUE(open.GetStatus(mine));
    EXPECT_EQ(mine.m_size, 5u);
    open.Close();

    write_file("two.txt", "other");
    // An existing target is refused, although the system's rename call would replace it without a
    // word. The missing source and the empty name have causes of their own.
    struct Case {
        std::string from, to;
        int cause;
    } refused[] = {
        {path("one.txt"), path("two.txt"), CFileException::accessDenied},  // the target exists
        {path("none.txt"), path("three.txt"), CFileException::fileNotFound},
        {"", path("three.txt"), CFileException::badPath},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.from);
        try {
            CFile::Rename(c.from.c_str(), c.to.c_str());
            // ADD_FAILURE records the problem and lets the remaining cases run, where FAIL would
            // leave the test.
            ADD_FAILURE() << "renamed";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
    }
    // The refused rename must leave the target's content as it was.
    EXPECT_EQ(read_file("two.txt"), "other");
    CFile::Rename(path("one.txt").c_str(), path("three.txt").c_str());
    EXPECT_EQ(read_file("three.txt"), "12345");

    CFile::Remove(path("three.txt").c_str());
    EXPECT_FALSE(std::filesystem::exists(path("three.txt")));
    try {
        CFile::Remove(path("three.txt").c_str());
        ADD_FAILURE() << "removed twice";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    }
    try {
        // Remove works on files only: a folder is refused with accessDenied, not deleted.
        CFile::Remove(dir_.c_str());
        ADD_FAILURE() << "removed a folder";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    }
}

}  // namespace
