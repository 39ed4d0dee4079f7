/*
 * Gives each node a folder of numbered pictures under the private temporary folder. PrepareFolder
 * creates the folder or empties an old one of its numbered pictures, ListPictures returns what is
 * there in number order, and RemovePictures takes pictures and folder away again. An empty path
 * from FolderOf or PrepareFolder means there is no folder to use.
 */
#include "console/reportpages/site/site_picture_folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "console/common/private_temp_folder.h"

namespace site_pictures {

namespace {

bool IsKept(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// The number of a picture's name "<n>.png", 0 for any other name.
long PictureNumber(const std::string& name) {
    const std::size_t dot = name.find('.');
    // At most nine digits may stand before the dot, so the number fits a 32-bit long. "12.png"
    // gives 12, while "x.png" and "1.png.png" give 0.
    if (dot == 0 || dot == std::string::npos || name.substr(dot) != ".png" || dot > 9) return 0;
    for (std::size_t i = 0; i < dot; ++i)
        if (name[i] < '0' || name[i] > '9') return 0;
    return std::strtol(name.c_str(), nullptr, 10);
}

bool IsPlainFile(const std::string& path) {
    // lstat looks at the entry itself, so a symbolic link is not taken for the file it points to.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsOwnFolder(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

}  // namespace

std::string FolderName(const std::string& nodeId) {
    std::string name;
    for (char c : nodeId) name += IsKept(c) ? c : '_';
    // No ".." may survive in the name: "a...b" becomes "a__.b". A lone "." is replaced below, as
    // it would name the root itself.
    for (std::size_t at = name.find(".."); at != std::string::npos; at = name.find(".."))
        name.replace(at, 2, "__");
    if (name.empty() || name == ".") name = "_";
    return name;
}

std::string FolderOf(const std::string& nodeId) {
    const std::string root = GetPrivateTempFolder();
    if (root.empty()) return std::string();
    return root + FolderName(nodeId);
}

std::string PrepareFolder(const std::string& nodeId) {
    const std::string folder = FolderOf(nodeId);
    if (folder.empty()) return std::string();
    if (::mkdir(folder.c_str(), 0700) == 0) return folder;
    // An existing entry is reused only when it is a real folder owned by the effective user; a
    // link or another user's folder is refused.
    if (errno != EEXIST || !IsOwnFolder(folder)) return std::string();
    for (const std::string& stale : ListPictures(folder)) ::unlink(stale.c_str());
    // A picture that could not be removed would mix with the new ones, so the folder is refused.
    if (!ListPictures(folder).empty()) return std::string();
    return folder;
}

std::vector<std::string> ListPictures(const std::string& folder) {
    std::vector<std::pair<long, std::string>> found;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            const long number = PictureNumber(name);
            const std::string path = folder + "/" + name;
            if (number > 0 && IsPlainFile(path)) found.emplace_back(number, path);
        }
        ::closedir(dir);
    }
    // Pairs sort by number first, which puts 2.png before 10.png.
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& [number, path] : found) out.push_back(std::move(path));
    return out;
}

bool RemovePictures(const std::string& folder, const std::vector<std::string>& pictures) {
    for (const std::string& picture : pictures) ::unlink(picture.c_str());
    // rmdir fails on a folder that still holds something, so true means the folder is gone.
    return ::rmdir(folder.c_str()) == 0;
}

}  // namespace site_pictures
