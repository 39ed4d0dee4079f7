// The private temporary folder under a parent of the test's own: made with mode 0700 whatever the
// umask, reused with what it holds, and refused (and left as it was) when another user owns it,
// when others may enter it, or when a link or a file stands in its place.
#include "console/common/private_temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "testing/env_guard.h"
#include "testing/temp_folder.h"

namespace private_temp_folder_test {

namespace fs = std::filesystem;

// The folder name the tests expect, built from the effective user id, so user 1000 gets a name
// ending in "-1000". Tests plant things under this name before the call.
std::string OwnFolderName() { return "tarvex-" + std::to_string(::geteuid()); }

// Uses lstat so that a link is reported as a link and not as its target. The result keeps the file
// type along with the permission bits; 0 means nothing could be read at the path.
mode_t ModeOf(const std::string& path) {
    struct stat seen {};
    return ::lstat(path.c_str(), &seen) == 0 ? (seen.st_mode & (S_IFMT | 07777)) : 0;
}

// Sets the umask for a scope.
class UmaskGuard {
public:
    // umask can only be read by setting it, so the one call both installs the new mask and yields
    // the old one for the destructor. The mask belongs to the whole process.
    explicit UmaskGuard(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskGuard() { ::umask(m_old); }

private:
    mode_t m_old;
};

TEST(PrivateTempFolderTest, IsMadeOwnerOnlyAndReusedWithWhatItHolds) {
    // The mask 0700 is the hard one: a folder requested with mode 0700 is created with 0700 &
    // ~0700 = 0, so the right mode has to be set after creation.
    for (mode_t mask : {mode_t{022}, mode_t{0}, mode_t{077}, mode_t{0700}}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        tarvex_test::TempFolder parent("private-temp");
        ASSERT_FALSE(parent.Path().empty());
        std::string path = "unchanged";
        {
            // The inner scope keeps the mask to the call under test; the file written below is
            // created under the normal one.
            UmaskGuard umask(mask);
            ASSERT_EQ(OpenPrivateFolder(parent.Path(), path), PrivateFolderStatus::kReady);
        }
        EXPECT_EQ(path, parent.File(OwnFolderName()));
        EXPECT_EQ(ModeOf(path), S_IFDIR | 0700u);
        std::ofstream(path + "/export.csv") << "a,b\n";
        // Asked again (the '\' spelling and a trailing separator too): the same folder, as it was.
        std::string again;
        EXPECT_EQ(OpenPrivateFolder(parent.Path() + "\\", again), PrivateFolderStatus::kReady);
        EXPECT_EQ(again, path);
        EXPECT_TRUE(fs::exists(path + "/export.csv"));
        EXPECT_EQ(ModeOf(path), S_IFDIR | 0700u);
    }
}

TEST(PrivateTempFolderTest, RefusesWhatItDoesNotControlAndLeavesIt) {
    struct Case {
        const char* what;
        // Puts the obstacle at the place where the private folder would go, before the folder is
        // asked for.
        std::function<void(const std::string& place, const std::string& parent)> plant;
        PrivateFolderStatus status;
        mode_t modeAfter;  // of what stands at the place afterwards (lstat), 0: not checked
    };
    const bool root = ::geteuid() == 0;
    const Case cases[] = {
        {"open to the group",
         [](const std::string& p, const std::string&) {
             // The mode is set in a separate step because the umask would filter the one given at
             // creation.
             fs::create_directory(p);
             ::chmod(p.c_str(), 0750);
         },
         PrivateFolderStatus::kOpenToOthers, S_IFDIR | 0750},
        {"open to everybody",
         [](const std::string& p, const std::string&) {
             fs::create_directory(p);
             ::chmod(p.c_str(), 0777);
         },
         PrivateFolderStatus::kOpenToOthers, S_IFDIR | 0777},
        {"searchable by others",
         [](const std::string& p, const std::string&) {
             // Search permission alone is enough to refuse: with it, others can reach a file
             // inside whose name they know.
             fs::create_directory(p);
             ::chmod(p.c_str(), 0701);
         },
         PrivateFolderStatus::kOpenToOthers, S_IFDIR | 0701},
        {"a link to a folder of ours",
         [](const std::string& p, const std::string& parent) {
             // The target belongs to the same user and has mode 0700, so it would pass if the link
             // were followed. Only a look at the link itself leads to the refusal.
             const std::string target = parent + "/elsewhere";
             fs::create_directory(target);
             ::chmod(target.c_str(), 0700);
             fs::create_directory_symlink(target, p);
         },
         PrivateFolderStatus::kNotAFolder, S_IFLNK | 0777},
        {"a dangling link",
         [](const std::string& p, const std::string& parent) {
             fs::create_directory_symlink(parent + "/nowhere", p);
         },
         PrivateFolderStatus::kNotAFolder, S_IFLNK | 0777},
        {"a file", [](const std::string& p, const std::string&) { std::ofstream(p) << "x"; },
         PrivateFolderStatus::kNotAFolder, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tarvex_test::TempFolder parent("private-temp");
        const std::string place = parent.File(OwnFolderName());
        c.plant(place, parent.Path());
        std::string path = "unchanged";
        EXPECT_EQ(OpenPrivateFolder(parent.Path(), path), c.status);
        // A refusal must not touch the output path, so a caller never receives a folder that was
        // turned down.
        EXPECT_EQ(path, "unchanged");
        if (c.modeAfter != 0) {
            // The planted mode must survive: a folder open to others is refused as it stands, not
            // tightened and then used.
            EXPECT_EQ(ModeOf(place), c.modeAfter);
        }
        // For the dangling link, this shows that nothing was created through it at its target.
        EXPECT_FALSE(fs::exists(parent.Path() + "/nowhere"));
    }
    // Another user's folder: only a test run as root can plant one.
    if (root) {
        tarvex_test::TempFolder parent("private-temp");
        const std::string place = parent.File(OwnFolderName());
        // Mode 0700 leaves the owner as the sole reason to refuse.
        fs::create_directory(place);
        ::chmod(place.c_str(), 0700);
        ASSERT_EQ(::chown(place.c_str(), 65534, 65534), 0);
        std::string path = "unchanged";
        EXPECT_EQ(OpenPrivateFolder(parent.Path(), path), PrivateFolderStatus::kOtherOwner);
        EXPECT_EQ(path, "unchanged");
        struct stat seen {};
        ASSERT_EQ(::lstat(place.c_str(), &seen), 0);
        EXPECT_EQ(seen.st_uid, 65534u);
    }
}

// Mode 0500 lacks only the owner's write bit and grants others nothing, so the folder is repaired
// to 0700 where extra bits for others would mean refusal.
TEST(PrivateTempFolderTest, OursWithoutSomeOwnerBitsIsMadeUsable) {
    tarvex_test::TempFolder parent("private-temp");
    const std::string place = parent.File(OwnFolderName());
    fs::create_directory(place);
    ::chmod(place.c_str(), 0500);
    std::string path;
    EXPECT_EQ(OpenPrivateFolder(parent.Path(), path), PrivateFolderStatus::kReady);
    EXPECT_EQ(ModeOf(place), S_IFDIR | 0700u);
}

TEST(PrivateTempFolderTest, CannotBeMadeWithoutItsParent) {
    tarvex_test::TempFolder parent("private-temp");
    std::string path = "unchanged";
    // Only the last folder is made; a missing parent is an error and is not created along the way.
    EXPECT_EQ(OpenPrivateFolder(parent.File("missing"), path), PrivateFolderStatus::kCannotMake);
    EXPECT_EQ(OpenPrivateFolder("", path), PrivateFolderStatus::kCannotMake);
    EXPECT_EQ(path, "unchanged");
}

TEST(PrivateTempFolderTest, TheConsolesFolderLivesUnderTheTemporaryFolder) {
    tarvex_test::TempFolder parent("private-temp");
    // Points the temporary folder at the test's own parent, so the real one is not touched.
    tarvex_test::EnvGuard tmpdir("TMPDIR", parent.Path().c_str());
    const std::string folder = GetPrivateTempFolder();
    // This path ends in a separator, unlike the one from OpenPrivateFolder, so a file name can be
    // appended directly.
    EXPECT_EQ(folder, parent.File(OwnFolderName()) + "/");
    EXPECT_EQ(GetPrivateTempFolder(), folder);
    // Removed by a cleaner: made again. Opened to others meanwhile: refused.
    fs::remove_all(folder);
    EXPECT_EQ(GetPrivateTempFolder(), folder);
    ::chmod(folder.c_str(), 0755);
    // An empty string reports the refusal. The same call succeeded just before, so the folder is
    // examined again each time and an earlier success is not relied on.
    EXPECT_EQ(GetPrivateTempFolder(), "");
}

}  // namespace private_temp_folder_test
