/*
 * Makes a uniquely named folder in the constructor and deletes the whole tree in the destructor.
 * An empty path_ means that no folder was made, and the destructor then does nothing. Clean-up
 * uses the error_code overloads, so a file system error does not throw out of the destructor.
 */
#include "testing/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tarvex_test {

namespace {

// A new folder <base>/<prefix>-XXXXXX; empty when it cannot be made.
std::string MakeFolderIn(const std::filesystem::path& base, const std::string& prefix) {
    // mkdtemp replaces the X's in this string in place, so after success the pattern itself is the
    // folder's path.
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

}  // namespace

TempFolder::TempFolder(const std::string& prefix, TempPlace place) {
    if (place == TempPlace::kPreferMemory) path_ = MakeFolderIn("/dev/shm", prefix);
    // Reached with an empty path both for kTemporary and when /dev/shm refused the folder.
    if (path_.empty()) {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (!ec) path_ = MakeFolderIn(base, prefix);
    }
}

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    // Read-only entries left by a test (the folder itself included) must not stop the clean-up.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    // The walk yields a folder before entering it, so the rights added to it below are in place
    // when increment opens it. A failure to add them does not end the walk, as increment sets ec
    // anew.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return File(name);
}

// A file that did not open yields no characters, hence the empty string.
std::string TempFolder::Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tarvex_test
