#include "console/netconfig/net_config_file_selection.h"

#include <string_view>

namespace {

// The text at `at` up to its NUL (or the end of the buffer); `at` moves past the NUL.
std::string_view NextText(const char* buffer, std::size_t size, std::size_t& at) {
    const std::size_t start = at;
    while (at < size && buffer[at] != '\0') ++at;
    std::string_view text(buffer + start, at - start);
    if (at < size) ++at;
    return text;
}

}  // namespace

NetConfigFileSelection SplitFileSelection(const char* buffer, std::size_t size) {
    NetConfigFileSelection out;
    if (buffer == nullptr) return out;
    std::size_t at = 0;
    const std::string_view first = NextText(buffer, size, at);
    if (first.empty()) return out;
    std::vector<std::string_view> names;
    for (;;) {
        const std::string_view name = NextText(buffer, size, at);
        if (name.empty()) break;
        names.push_back(name);
    }
    if (names.empty()) {
        // One file: its full path.
        const std::size_t slash = first.find_last_of('/');
        out.paths.emplace_back(first);
        out.names.emplace_back(slash == std::string_view::npos ? first : first.substr(slash + 1));
        return out;
    }
    std::string folder(first);
    if (folder.back() != '/') folder.push_back('/');
    for (std::string_view name : names) {
        out.paths.push_back(folder + std::string(name));
        out.names.emplace_back(name);
    }
    return out;
}
