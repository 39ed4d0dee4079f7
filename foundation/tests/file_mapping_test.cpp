#include "foundation/files/file_mapping.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/values/exception.h"
#include "testing/temp_folder.h"

namespace {

using tarvex_test::TempFolder;
using vorn::FileMapping;
using vorn::FileMappingView;

// A mapping name no other test process uses.
std::string UniqueName(const char* what) {
    static int counter = 0;
    return std::string("Local\\vorn-test-") + what + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(++counter);
}

bool SharedObjectExists(const std::string& name, mode_t* mode = nullptr) {
    struct stat st {};
    if (::stat(("/dev/shm" + FileMapping::SharedObjectName(name)).c_str(), &st) != 0) return false;
    if (mode) *mode = st.st_mode & 0777;
    return true;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FileMappingTest, FreshObjectAndCloseReadOne) {
    FileMapping m;
    EXPECT_EQ(m.GetErrorCode(), 1);
    EXPECT_EQ(m.MapView(FileMapping::kMapRead), nullptr);
    EXPECT_EQ(m.GetErrorCode(), FileMapping::kErrorNoMapping);
    std::int64_t delta = -1;
    EXPECT_EQ(m.MapViewAt(0, 10, &delta, FileMapping::kMapRead), nullptr);
    m.Close();
    EXPECT_EQ(m.GetErrorCode(), 1);
}

TEST(FileMappingTest, FileCreatedWithSizeAndWrittenThroughView) {
    TempFolder dir;
    const std::string path = dir.File("image.bin");
    {
        FileMapping m(path, "");
        ASSERT_TRUE(m.Create(1000, 0, 0x048));  // create or truncate, given size
        EXPECT_FALSE(m.AlreadyExisted());
        FileMappingView view(&m, true, FileMapping::kMapAllAccess);
        ASSERT_NE(view.GetData(), nullptr);
        std::memcpy(view.GetData(), "tree image", 10);
        EXPECT_TRUE(m.FlushView(view.GetData(), 0));
        EXPECT_FALSE(m.Create(1000, 0, 0x048));  // twice: 3, the first stays usable
        EXPECT_EQ(m.GetErrorCode(), FileMapping::kErrorAlreadyCreated);
        EXPECT_EQ(static_cast<char*>(view.GetData())[0], 't');
    }
    EXPECT_EQ(std::filesystem::file_size(path), 1000u);
    EXPECT_EQ(ReadWholeFile(path).substr(0, 10), "tree image");

    FileMapping reader(path, "");
    ASSERT_TRUE(reader.Create(0, 0, 0x084));  // existing file, read-only, whole file
    EXPECT_EQ(reader.GetSize(), 1000u);
    EXPECT_EQ(reader.MapView(FileMapping::kMapAllAccess), nullptr);  // no writing through read-only
    FileMappingView view(&reader, true, FileMapping::kMapRead);
    ASSERT_NE(view.GetData(), nullptr);
    EXPECT_EQ(std::memcmp(view.GetData(), "tree image", 10), 0);
}

TEST(FileMappingTest, MissingFileErrors) {
    TempFolder dir;
    const std::string path = dir.File("missing.bin");
    FileMapping m(path, "");
    EXPECT_FALSE(m.Create(0, 0, 0x084));
    EXPECT_EQ(m.GetErrorCode(), FileMapping::kErrorOpenFile);

    FileMapping created(path, "");
    ASSERT_TRUE(
        created.Create(4096, 0, FileMapping::kOpenExisting | FileMapping::kCreateIfMissing));
    EXPECT_EQ(std::filesystem::file_size(path), 4096u);
    EXPECT_NE(created.MapView(FileMapping::kMapWrite), nullptr);

    FileMapping nowhere(dir.File("no/such/folder.bin"), "");
    EXPECT_FALSE(nowhere.Create(10, 0, FileMapping::kCreateIfMissing));
    EXPECT_EQ(nowhere.GetErrorCode(), FileMapping::kErrorCreateFile);

    const std::string empty = dir.Write("empty.bin", "");
    FileMapping emptyFile(empty, "");
    EXPECT_FALSE(emptyFile.Create(0, 0, 0x084));
    EXPECT_EQ(emptyFile.GetErrorCode(), FileMapping::kErrorFailed);
}

TEST(FileMappingTest, MapViewAtAlignsToGranularity) {
    TempFolder dir;
    const std::int64_t g = FileMapping::GetAllocationGranularity();
    std::string content(static_cast<size_t>(3 * g), '\0');
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i % 253);
    const std::string path = dir.Write("data.bin", content);
    FileMapping m(path, "");
    ASSERT_TRUE(m.Create(0, 0, 0x084));
    std::int64_t delta = -1;
    void* start = m.MapViewAt(g + 10, 100, &delta, FileMapping::kMapRead);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(delta, 10);
    EXPECT_EQ(static_cast<char*>(start)[delta], content[static_cast<size_t>(g + 10)]);
    EXPECT_TRUE(m.UnmapView(start));
    EXPECT_FALSE(m.UnmapView(start));

    FileMappingView view(&m, g + 10, 100, FileMapping::kMapRead);
    ASSERT_NE(view.GetData(), nullptr);
    EXPECT_EQ(*static_cast<char*>(view.GetData()), content[static_cast<size_t>(g + 10)]);
    EXPECT_EQ(*static_cast<char*>(view.GetDataChecked(5)), content[static_cast<size_t>(g + 15)]);
    EXPECT_TRUE(view.MapRange(2 * g + 1, 0, FileMapping::kMapRead));  // to the end
    EXPECT_EQ(*static_cast<char*>(view.GetData()), content[static_cast<size_t>(2 * g + 1)]);
    EXPECT_FALSE(view.MapRange(3 * g - 10, 100, FileMapping::kMapRead));  // past the end
    EXPECT_EQ(view.GetData(), nullptr);
    EXPECT_TRUE(view.MapAll(FileMapping::kMapRead));
    EXPECT_EQ(*static_cast<char*>(view.GetData()), content[0]);
}

TEST(FileMappingTest, FailedViewThrowsOnCheckedAccess) {
    FileMapping m;  // nothing created
    FileMappingView view(&m, true, FileMapping::kMapRead);
    EXPECT_EQ(view.GetData(), nullptr);
    try {
        view.GetDataChecked();
        FAIL() << "no exception";
    } catch (const vorn::exception& e) {
        EXPECT_STREQ(e.GetMessage(), "Meomory error");
        EXPECT_STREQ(e.GetName(), "Execption");
    }
    EXPECT_THROW(view.GetDataChecked(4), vorn::exception);
    FileMappingView unowned(nullptr, true, FileMapping::kMapRead);
    EXPECT_EQ(unowned.GetData(), nullptr);
    EXPECT_FALSE(unowned.MapAll(FileMapping::kMapRead));
}

TEST(FileMappingTest, NamedMappingIsSharedBetweenOpens) {
    const std::string name = UniqueName("shared");
    FileMapping first;
    auto* a = static_cast<char*>(first.OpenNamed(name, 8192));
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(first.AlreadyExisted());
    mode_t mode = 0;
    ASSERT_TRUE(SharedObjectExists(name, &mode));
    EXPECT_EQ(mode, 0600u);

    FileMapping second;
    auto* b = static_cast<char*>(second.OpenNamed(name, 8192));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(second.AlreadyExisted());
    std::strcpy(a, "written by the first");
    EXPECT_STREQ(b, "written by the first");

    FileMapping byName(name);
    ASSERT_TRUE(byName.Create(0, 0, FileMapping::kOpenNamed | FileMapping::kReadOnly));
    EXPECT_EQ(byName.GetSize(), 8192u);
    FileMappingView view(&byName, true, FileMapping::kMapRead);
    EXPECT_STREQ(static_cast<char*>(view.GetData()), "written by the first");
    view.Unmap();
    byName.Close();

    first.Close();
    EXPECT_TRUE(SharedObjectExists(name));  // the second still holds it
    second.Close();
    EXPECT_FALSE(SharedObjectExists(name));  // removed with its last holder
}

TEST(FileMappingTest, NamedMappingSharedWithAnotherProcess) {
    const std::string name = UniqueName("process");
    FileMapping parent;
    auto* data = static_cast<volatile char*>(parent.OpenNamed(name, 4096));
    ASSERT_NE(data, nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileMapping other(name);
        int code = 1;
        if (other.Create(0, 0, FileMapping::kOpenNamed)) {
            auto* p = static_cast<char*>(other.MapView(FileMapping::kMapAllAccess));
            if (p != nullptr) {
                std::strcpy(p, "from the child");
                code = 0;
            }
        }
        other.Close();
        ::_exit(code);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_STREQ(const_cast<char*>(data), "from the child");
    EXPECT_TRUE(SharedObjectExists(name));  // the child's close left it to us
    parent.Close();
    EXPECT_FALSE(SharedObjectExists(name));
}

TEST(FileMappingTest, NamedCreateFlags) {
    const std::string name = UniqueName("flags");
    FileMapping mustExist(name);
    EXPECT_FALSE(mustExist.Create(4096, 0, FileMapping::kMustExist));
    EXPECT_EQ(mustExist.GetErrorCode(), FileMapping::kErrorNotExists);
    EXPECT_FALSE(SharedObjectExists(name));  // nothing left behind

    FileMapping owner(name);
    ASSERT_TRUE(owner.Create(4096, 0, FileMapping::kMustBeNew));
    FileMapping again(name);
    EXPECT_FALSE(again.Create(4096, 0, FileMapping::kMustBeNew));
    EXPECT_EQ(again.GetErrorCode(), FileMapping::kErrorExists);
    EXPECT_TRUE(SharedObjectExists(name));  // the owner keeps it

    FileMapping existing(name);
    ASSERT_TRUE(existing.Create(4096, 0, FileMapping::kMustExist));
    EXPECT_TRUE(existing.AlreadyExisted());

    FileMapping noName;
    EXPECT_FALSE(noName.Create(0, 0, FileMapping::kOpenNamed));
    EXPECT_EQ(noName.GetErrorCode(), FileMapping::kErrorNoName);
    FileMapping missing(UniqueName("missing"));
    EXPECT_FALSE(missing.Create(0, 0, FileMapping::kOpenNamed));
}

TEST(FileMappingTest, UnnamedMemoryMapping) {
    FileMapping m;
    ASSERT_TRUE(m.Create(65536, 0, 0x028));
    auto* p = static_cast<unsigned char*>(m.MapView(FileMapping::kMapAllAccess));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[65535], 0);
    p[65535] = 7;
    auto* q = static_cast<unsigned char*>(m.MapView(FileMapping::kMapRead));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q[65535], 7);
    FileMapping zero;
    EXPECT_FALSE(zero.Create(0, 0, 0x028));
}

}  // namespace
