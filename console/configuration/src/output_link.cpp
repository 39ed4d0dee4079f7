#include "console/configuration/output_link.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

constexpr std::size_t kLinkFileStart = 6;  // the address from its seventh character

bool IsProgramExtension(std::string_view name) {
    static constexpr std::string_view kPrograms[] = {"sh",  "bash", "exe", "bat", "cmd", "com",
                                                     "msi", "ps1",  "py",  "pl",  "vbs", "js",
                                                     "so",  "dll",  "bin", "run", "jar"};
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string extension(name.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(std::begin(kPrograms), std::end(kPrograms), extension) != std::end(kPrograms);
}

// The relative path with "/" between its parts; false when it would leave the folder.
bool SafeRelativePath(std::string path, std::string& out) {
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path.front() == '/' || path.find(':') != std::string::npos) return false;
    out.clear();
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string_view part(path.data() + start, end - start);
        if (part.compare("..") == 0) return false;
        if (!part.empty() && part.compare(".") != 0) {
            if (!out.empty()) out += '/';
            out += part;
        }
        start = end + 1;
    }
    return !out.empty();
}

}  // namespace

OutputLinkAction ClassifyOutputLink(const std::string& address, const std::string& programFolder,
                                    std::string& file) {
    file.clear();
    const std::size_t colon = address.rfind(':');
    const std::string tail = colon == std::string::npos ? address : address.substr(colon + 1);
    if (tail == "check.html") return OutputLinkAction::kCheck;
    if (tail == "GetPro.html") return OutputLinkAction::kGetProperties;
    if (tail == "DevSet.html") return OutputLinkAction::kDeviceSettings;
    if (tail == "blank") return OutputLinkAction::kBlank;
    if (address.size() <= kLinkFileStart || address.compare(0, kLinkFileStart, "about:") != 0)
        return OutputLinkAction::kRefused;
    std::string relative;
    if (programFolder.empty() || !SafeRelativePath(address.substr(kLinkFileStart), relative))
        return OutputLinkAction::kRefused;
    std::string full = programFolder;
    if (full.back() != '/') full += '/';
    full += relative;
    struct stat info {};
    if (::lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 || IsProgramExtension(relative))
        return OutputLinkAction::kRefused;
    file = full;
    return OutputLinkAction::kOpenFile;
}
