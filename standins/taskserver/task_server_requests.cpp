#include "standins/task_server_requests.h"

#include <cstring>
#include <string_view>

namespace standins {

namespace {

// The NUL-ended text at `at`; false when the bytes end before its NUL.
bool NextText(std::string_view bytes, std::size_t& at, std::string_view& text) {
    const std::size_t end = bytes.find('\0', at);
    if (end == std::string_view::npos) return false;
    text = bytes.substr(at, end - at);
    at = end + 1;
    return true;
}

bool TakeNamed(std::string_view bytes, std::size_t& at, std::string_view prefix,
               std::string& value) {
    std::string_view text;
    if (!NextText(bytes, at, text) || text.substr(0, prefix.size()) != prefix) return false;
    value.assign(text.substr(prefix.size()));
    return !value.empty();
}

}  // namespace

bool ReadRemoteCallBlock(const char* bytes, std::size_t size, RemoteCallBlock& out) {
    out = RemoteCallBlock();
    if (bytes == nullptr) return false;
    const std::string_view block(bytes, size);
    std::size_t at = 0;
    if (!TakeNamed(block, at, "retqueue=", out.returnQueue) ||
        !TakeNamed(block, at, "RUN_DLL=", out.dll) ||
        !TakeNamed(block, at, "RUN_FUNC=", out.function))
        return false;
    out.parameterBytes.assign(block.substr(at));
    std::string_view entry;
    while (at < block.size() && NextText(block, at, entry) && !entry.empty()) {
        const std::size_t eq = entry.find('=');
        if (eq == std::string_view::npos) continue;
        out.parameters[std::string(entry.substr(0, eq))] = std::string(entry.substr(eq + 1));
    }
    return true;
}

bool ReadRefreshRequest(const std::string& label, const char* body, std::size_t size,
                        RefreshRequest& out) {
    out = RefreshRequest();
    static constexpr std::string_view kNormal = "REFRESHTASK:", kForced = "FORCEREFRESHTASK:";
    const std::string_view name(label);
    if (name.substr(0, kForced.size()) == kForced) {
        out.force = true;
        out.replyQueue.assign(name.substr(kForced.size()));
    } else if (name.substr(0, kNormal.size()) == kNormal) {
        out.replyQueue.assign(name.substr(kNormal.size()));
    } else {
        return false;
    }
    if (out.replyQueue.empty() || out.replyQueue.size() > kMaxReplyQueueName) return false;
    if (body == nullptr) return false;
    const std::string_view bytes(body, size);
    std::size_t at = 0;
    std::string_view id;
    while (NextText(bytes, at, id)) {
        if (id.empty()) return !out.ids.empty() && at == bytes.size();
        out.ids.emplace_back(id);
    }
    return false;  // no closing NUL
}

}  // namespace standins
