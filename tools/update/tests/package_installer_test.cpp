// Unpacking hostile packages and installing by rename: nothing outside the folders, nothing
// half-written, busy targets moved aside, every failure reported.
#include "update/package_installer.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string name;
    std::string bytes;
    unsigned mode = 0100644;  // Unix file type and permissions
};

// Writes a package with libzip itself, so that names and attributes are as hostile as needed.
bool WritePackage(const std::string& path, const std::vector<Entry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) return false;
    for (const Entry& e : entries) {
        zip_int64_t index;
        if (!e.name.empty() && e.name.back() == '/') {
            index = zip_dir_add(archive, e.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
            index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
            if (index < 0) zip_source_free(source);
        }
        if (index < 0 || zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index),
                                                          0, ZIP_OPSYS_UNIX, e.mode << 16) != 0) {
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class PackageInstallerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp_.Path().empty());
        download_ = temp_.File("TarvexEx_1");
        program_ = temp_.File("program");
        fs::create_directories(download_);
        fs::create_directories(program_);
        package_ = download_ + "/update.zip";
    }
    // Every file below a folder, as "relative path=bytes".
    static std::vector<std::string> Files(const std::string& folder) {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file())
                out.push_back(fs::relative(e.path(), folder).string() + "=" + Read(e.path()));
        std::sort(out.begin(), out.end());
        return out;
    }
    tarvex_test::TempFolder temp_{"update-installer"};
    std::string download_, program_, package_;
    UpdateLimits limits_;
};

TEST_F(PackageInstallerTest, HostilePackagesAreRefusedBeforeAnythingIsWritten) {
    const std::string zeros(3 << 20, '\0');
    struct Case {
        const char* what;
        std::vector<Entry> entries;
    } cases[] = {
        {"climbs out", {{"ok.txt", "a"}, {"../x", "evil"}}},
        {"climbs out deeper", {{"ok.txt", "a"}, {"bin/../../x", "evil"}}},
        {"absolute", {{"ok.txt", "a"}, {"/etc/x", "evil"}}},
        {"a link", {{"ok.txt", "a"}, {"lib", "/etc", 0120777}}},
        {"a device", {{"ok.txt", "a"}, {"dev", "", 0020644}}},
        {"a bomb", {{"ok.txt", "a"}, {"zeros.bin", zeros}}},
        {"too many entries", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}},
    };
    limits_.maxUnpackedBytes = 1 << 20;
    limits_.maxEntries = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WritePackage(package_, c.entries));
        CPackageInstaller installer(limits_);
        EXPECT_FALSE(installer.Unpack(package_, download_));
        EXPECT_EQ(Files(download_), std::vector<std::string>{"update.zip=" + Read(package_)});
        EXPECT_FALSE(fs::exists(temp_.File("x")));
    }
    std::ofstream(package_) << "not a zip";
    EXPECT_FALSE(CPackageInstaller(limits_).Unpack(package_, download_));
}

TEST_F(PackageInstallerTest, InstallsEveryFileAndMakesMissingFolders) {
    ASSERT_TRUE(WritePackage(package_, {{"TarvexEx", "new console", 0100755},
                                        {"bin/conf/", ""},
                                        {"res/skin/a.png", "png"},
                                        {"res/update.zip", "inner package"},
                                        {"update.zip", "a package inside the package"},
                                        {"readme.txt", "text"}}));
    Write(fs::path(program_) / "TarvexEx", "old console");
    Write(fs::path(program_) / "keep.txt", "kept");
    const std::string downloaded = Read(package_);
    CPackageInstaller installer(limits_);
    ASSERT_TRUE(installer.Unpack(package_, download_));
    EXPECT_EQ(Read(package_), downloaded) << "the package is not overwritten by its own entry";
    std::vector<InstallFailure> failures;
    EXPECT_TRUE(installer.Install(download_, program_, failures));
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(Files(program_), (std::vector<std::string>{"TarvexEx=new console", "keep.txt=kept",
                                                         "readme.txt=text", "res/skin/a.png=png"}))
        << "update.zip is never installed, at any level";
    struct stat info {};
    ASSERT_EQ(stat((program_ + "/TarvexEx").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u) << "the program stays executable";
    EXPECT_TRUE(fs::is_directory(program_ + "/bin/conf"));
}

TEST_F(PackageInstallerTest, AFailedRenameMovesTheTargetAsideOnce) {
    ASSERT_TRUE(WritePackage(package_, {{"TarvexEx", "new"}, {"other.txt", "other new"}}));
    Write(fs::path(program_) / "TarvexEx", "busy old");
    Write(fs::path(program_) / "other.txt", "other old");
    // TarvexEx_1 cannot be removed (a folder that is not empty), so _2 is taken.
    Write(fs::path(program_) / "TarvexEx_1" / "x", "in the way");
    CPackageInstaller installer(limits_);
    ASSERT_TRUE(installer.Unpack(package_, download_));
    std::vector<std::string> renames;
    bool refused = false;
    installer.m_rename = [&](const std::string& from, const std::string& to) {
        renames.push_back(fs::path(from).filename().string() + ">" +
                          fs::path(to).filename().string());
        // The first rename over the busy target fails, as over a file that is in use.
        if (!refused && to == program_ + "/TarvexEx") {
            refused = true;
            errno = EBUSY;
            return -1;
        }
        return std::rename(from.c_str(), to.c_str());
    };
    std::vector<InstallFailure> failures;
    EXPECT_TRUE(installer.Install(download_, program_, failures));
    EXPECT_EQ(Read(program_ + "/TarvexEx"), "new");
    EXPECT_EQ(Read(program_ + "/TarvexEx_2"), "busy old");
    EXPECT_EQ(Read(program_ + "/other.txt"), "other new");
    EXPECT_FALSE(fs::exists(program_ + "/other.txt_1")) << "moved aside only when needed";
    ASSERT_EQ(renames.size(), 4u);
    EXPECT_EQ(renames[1], "TarvexEx>TarvexEx_2");
    for (const auto& e : fs::directory_iterator(program_))
        EXPECT_EQ(e.path().filename().string().find(".new-"), std::string::npos)
            << "no temporary file is left";
}

TEST_F(PackageInstallerTest, FilesThatCannotBeReplacedFailTheInstallAndKeepTheOldBytes) {
    ASSERT_TRUE(WritePackage(package_, {{"a.txt", "new a"}, {"b.txt", "new b"}}));
    Write(fs::path(program_) / "a.txt", "old a");
    CPackageInstaller installer(limits_);
    ASSERT_TRUE(installer.Unpack(package_, download_));
    installer.m_rename = [&](const std::string& from, const std::string& to) {
        if (to.find("a.txt") != std::string::npos) {
            errno = EACCES;
            return -1;
        }
        return std::rename(from.c_str(), to.c_str());
    };
    std::vector<InstallFailure> failures;
    EXPECT_FALSE(installer.Install(download_, program_, failures));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].source, download_ + "/a.txt");
    EXPECT_EQ(failures[0].error, EACCES);
    EXPECT_EQ(Read(program_ + "/a.txt"), "old a") << "never half-written";
    EXPECT_EQ(Read(program_ + "/b.txt"), "new b") << "the next file is still installed";
}

TEST_F(PackageInstallerTest, ALinkedFolderInTheProgramFolderIsNeverWrittenThrough) {
    const std::string outside = temp_.File("outside");
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, program_ + "/res");
    ASSERT_TRUE(WritePackage(package_, {{"res/a.png", "png"}, {"ok.txt", "ok"}}));
    CPackageInstaller installer(limits_);
    ASSERT_TRUE(installer.Unpack(package_, download_));
    std::vector<InstallFailure> failures;
    EXPECT_FALSE(installer.Install(download_, program_, failures));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].error, ENOTDIR);
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(Read(program_ + "/ok.txt"), "ok");
}

TEST_F(PackageInstallerTest, ACancelStopsBetweenFiles) {
    ASSERT_TRUE(WritePackage(package_, {{"a.txt", "a"}, {"b.txt", "b"}}));
    CPackageInstaller installer(limits_);
    ASSERT_TRUE(installer.Unpack(package_, download_));
    int asked = 0;
    installer.m_bKeepGoing = [&] { return ++asked < 2; };
    std::vector<InstallFailure> failures;
    EXPECT_FALSE(installer.Install(download_, program_, failures));
    EXPECT_EQ(Files(program_), std::vector<std::string>{"a.txt=a"});
}

}  // namespace
