#include "console/mapeditors/discovery_request.h"

#include <cctype>
#include <string_view>

namespace discovery {
namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string ResolveTaskServer(const std::string& chosen, const std::string& consoleServer) {
    if (chosen.empty() || chosen == "127.0.0.1" || SameNoCase(chosen, "localhost"))
        return consoleServer;
    return chosen;
}

std::vector<char> BuildDeviceList(const std::vector<std::string>& keys) {
    std::size_t size = 2;
    for (const std::string& key : keys)
        if (!key.empty()) size += key.size() + 1;
    std::vector<char> bytes;
    bytes.reserve(size);
    for (const std::string& key : keys) {
        if (key.empty()) continue;
        bytes.insert(bytes.end(), key.begin(), key.end());
        bytes.push_back('\0');
    }
    bytes.push_back('\0');
    bytes.push_back('\0');
    return bytes;
}

std::vector<char> BuildListenerStart(const std::string& taskServer, const std::string& replyQueue) {
    std::vector<char> block(kListenerStartSize, '\0');
    const std::string texts[] = {std::to_string(kListenerKind), taskServer, replyQueue};
    constexpr std::size_t kTexts = sizeof texts / sizeof texts[0];
    std::size_t at = 0;
    for (std::size_t i = 0; i < kTexts; ++i) {
        // Room for this text's zero byte and those of the texts after it.
        const std::size_t room = block.size() - at - (kTexts - i);
        const std::size_t length = texts[i].size() < room ? texts[i].size() : room;
        texts[i].copy(block.data() + at, length);
        at += length + 1;
    }
    return block;
}

}  // namespace discovery
