#include "line_update_page.h"

#include <algorithm>
#include <list>
#include <utility>

#include "datalane/datalane.h"
#include "object_tree.h"

namespace standins::web {

namespace {

constexpr unsigned kOpenPath = 8;
constexpr const char* kLineEnds[] = {"srcid", "destid", "_srcid", "_desid"};

struct NnmKey {
    NnmKey() = default;
    ~NnmKey() { CloseCTHandle(handle); }
    NnmKey(const NnmKey&) = delete;
    NnmKey& operator=(const NnmKey&) = delete;
    void* handle = reinterpret_cast<void*>(-1);
};

// Re-keys the line ends of the key at `path` and of every key below it; false when a key could
// not be read or written.
bool RekeyBelow(NnmKey& key, const std::string& path, const std::vector<std::string>& from,
                const std::string& to) {
    if (ReopenSubKey(key.handle, path, kOpenPath) != 1) return false;
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    if (SelectKeyPropertys(key.handle, properties) != 1) return false;
    for (auto& [name, value] : properties) {
        if (std::find(std::begin(kLineEnds), std::end(kLineEnds), name) == std::end(kLineEnds))
            continue;
        if (std::find(from.begin(), from.end(), ValueText(value)) == from.end()) continue;
        vorn::VariableData renamed(to.c_str());
        if (EditProperty(key.handle, name, renamed) != 1) return false;
    }
    std::list<std::string> children;
    if (SelectSubKeys(key.handle, children) != 1) return false;
    for (const std::string& child : children)
        if (!RekeyBelow(key, path.empty() ? child : path + "\\" + child, from, to)) return false;
    return true;
}

}  // namespace

bool IsLineEndId(const std::string& id) {
    if (id.empty() || id.size() > 255 || id.find("..") != std::string::npos) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
               c == '.' || c == '_' || c == '-';
    });
}

std::vector<std::string> ParseLineIdList(const std::string& text) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string id = text.substr(start, comma - start);
        if (!IsLineEndId(id)) return {};
        ids.push_back(id);
        start = comma + 1;
    }
    return ids;
}

HttpReply UpdateLine(const std::map<std::string, std::string>& query, const PageContext& context) {
    HttpReply reply;
    reply.body = "error";
    const auto to = query.find("desid");
    const auto from = query.find("idlist");
    if (to == query.end() || from == query.end() || !IsLineEndId(to->second)) return reply;
    const std::vector<std::string> ids = ParseLineIdList(from->second);
    if (ids.empty()) return reply;
    NnmKey key;
    if (OpenKey(context.dataHost, "NNM", "", key.handle, kOpenPath) != 1) return reply;
    if (RekeyBelow(key, "", ids, to->second)) reply.body = "ok";
    return reply;
}

}  // namespace standins::web
