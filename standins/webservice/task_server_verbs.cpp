#include "task_server_verbs.h"

#include <list>
#include <set>
#include <utility>
#include <vector>

#include "cipherpad.h"
#include "datalane/datalane.h"
#include "object_tree.h"
#include "verb_support.h"

namespace standins::web {

namespace {

const char* const kHqUKey = "HQU";

// A key of any main key, closed on every path.
struct TreeKey {
    ~TreeKey() { CloseCTHandle(handle); }
    bool Open(const std::string& host, const std::string& main, const std::string& path) {
        CloseCTHandle(handle);
        return OpenKey(host, main, path, handle, 8) == 1;
    }
    void* handle = reinterpret_cast<void*>(-1);
};

std::int64_t LastSeen(const std::string& host, const std::string& server) {
    TreeKey key;
    if (!key.Open(host, kHqUKey, "TS\\" + server)) return -1;
    vorn::VariableData value;
    if (GetKeyProperty(key.handle, "lastseen", value) != 1) return 0;
    return std::atoll(ValueText(value).c_str());
}

std::vector<std::string> DeadServers(const std::string& host, const std::string& name,
                                     std::int64_t now) {
    std::vector<std::string> dead;
    std::list<std::string> servers;
    if (name.empty()) {
        TreeKey key;
        if (!key.Open(host, kHqUKey, "TS") || SelectSubKeys(key.handle, servers) != 1) return dead;
    } else {
        servers.push_back(name);
    }
    for (const std::string& server : servers) {
        std::int64_t seen = LastSeen(host, server);
        if (seen >= 0 && now - seen >= kTaskServerDeadSeconds) dead.push_back(server);
    }
    return dead;
}

std::map<std::string, std::set<std::string>> Placements(const std::string& host) {
    std::map<std::string, std::set<std::string>> byServer;
    TreeKey key;
    Properties props;
    if (!key.Open(host, kHqUKey, "Placement") || SelectKeyPropertys(key.handle, props) != 1)
        return byServer;
    for (const auto& [device, server] : props) byServer[ValueText(server)].insert(device);
    return byServer;
}

std::string Decipher(const std::string& text) {
    if (text.empty() || text.size() > 4000) return text;
    std::vector<char> out(4096, '\0');
    if (!Cipherpad2(text.c_str(), out.data())) return text;
    out.back() = '\0';
    return out.data();
}

// The names the device's stored zq_decyitem lists ("a;b;").
std::set<std::string> SecretNames(const std::string& host, const std::string& id) {
    std::set<std::string> names;
    ZqseKey key;
    vorn::VariableData value;
    if (id.empty() || !key.Open(host, id) || GetKeyProperty(key.handle, "zq_decyitem", value) != 1)
        return names;
    std::string list = ValueText(value);
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) names.insert(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::string FillReply(const std::string& stored, const std::map<std::string, std::string>& values) {
    std::string out;
    std::size_t at = 0;
    while (at < stored.size()) {
        std::size_t open = stored.find("${", at);
        std::size_t close = open == std::string::npos ? open : stored.find('}', open + 2);
        if (close == std::string::npos) {
            out += stored.substr(at);
            break;
        }
        out += stored.substr(at, open - at);
        auto found = values.find(stored.substr(open + 2, close - open - 2));
        if (found != values.end()) out += found->second;
        at = close + 1;
    }
    return out;
}

}  // namespace

bool AnswerTaskServerVerb(const std::string& dataHost, const std::string& verb,
                          const std::string& data, std::int64_t now, std::string& reply) {
    if (verb != "GETERRORTSDEV") return false;
    std::string name = data.substr(0, data.find('\0'));
    std::vector<std::string> dead = DeadServers(dataHost, name, now);
    auto placements = Placements(dataHost);
    reply = "ok..=" + PackedInt(static_cast<std::int32_t>(dead.size()));
    for (const std::string& server : dead) {
        const std::set<std::string>& devices = placements[server];
        reply += PackedText(server) + PackedInt(static_cast<std::int32_t>(devices.size()));
        for (const std::string& device : devices) reply += PackedText(device);
    }
    return true;
}

std::string TalkWithQueueBody(const std::string& dataHost,
                              const std::map<std::string, std::string>& query) {
    auto get = [&query](const char* name) {
        auto it = query.find(name);
        return it == query.end() ? std::string() : it->second;
    };
    std::string dll = get("dll"), function = get("fun");
    std::string stored;
    int ran = 0;
    TreeKey key;
    bool named = !dll.empty() && !function.empty() && dll.find('\\') == std::string::npos &&
                 function.find('\\') == std::string::npos;
    if (named && key.Open(dataHost, "ZQ_INI", "TalkWithQueue\\" + dll + "\\" + function)) {
        vorn::VariableData value;
        if (GetKeyProperty(key.handle, "reply", value) == 1) stored = ValueText(value);
        ran =
            GetKeyProperty(key.handle, "ran", value) == 1 ? std::atoi(ValueText(value).c_str()) : 1;
    }
    std::map<std::string, std::string> values = query;
    for (const std::string& secret : SecretNames(dataHost, get("Id"))) {
        auto it = values.find(secret);
        if (it != values.end()) it->second = Decipher(it->second);
    }
    std::string body = "zq_TalkWithQueue_runstate=" + std::to_string(ran);
    body.push_back('\0');
    if (ran != 0 || !stored.empty()) body += FillReply(stored, values);
    return body;
}

}  // namespace standins::web
