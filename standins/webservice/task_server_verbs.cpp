#include "task_server_verbs.h"

#include <cstdlib>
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

int ChooseStoredReply(const std::vector<StoredChoice>& choices,
                      const std::map<std::string, std::string>& parameters) {
    for (std::size_t i = 0; i < choices.size(); ++i) {
        bool holds = true, answers = false;
        for (const auto& [name, value] : choices[i]) {
            if (name == "reply") {
                answers = true;
            } else if (name != "repeat" && name != "ran" && name != "block" && name != "form") {
                auto given = parameters.find(name);
                if (given == parameters.end() || given->second != value) holds = false;
            }
        }
        if (holds && answers) return static_cast<int>(i);
    }
    return -1;
}

StoredReply StoredReplyOf(const StoredChoice& properties) {
    StoredReply out;
    std::string reply;
    long long repeat = 1;
    bool ranSet = false;
    for (const auto& [name, value] : properties) {
        if (name == "reply") {
            reply = value;
            out.found = true;
        } else if (name == "repeat") {
            repeat = std::atoll(value.c_str());
        } else if (name == "ran") {
            out.ran = std::atoi(value.c_str());
            ranSet = out.found = true;
        } else if (name == "block") {
            out.block = std::atoi(value.c_str()) == 1;
        } else if (name == "form") {
            out.form = value == "lines"  ? StoredReplyForm::kLines
                       : value == "text" ? StoredReplyForm::kText
                                         : StoredReplyForm::kAsStored;
        }
    }
    if (!ranSet) out.ran = 1;
    if (repeat < 1) repeat = 1;
    if (repeat > kMaxReplyRepeat) repeat = kMaxReplyRepeat;
    if (reply.size() == 1) {
        out.reply.assign(static_cast<std::size_t>(repeat), reply[0]);
    } else if (!reply.empty() &&
               reply.size() <= static_cast<std::size_t>(kMaxReplyRepeat) / repeat) {
        out.reply.reserve(reply.size() * static_cast<std::size_t>(repeat));
        for (long long i = 0; i < repeat; ++i) out.reply += reply;
    }
    return out;
}

std::string StoredReplyLines(const std::string& reply) {
    std::string block;
    std::size_t at = 0;
    while (at < reply.size()) {
        std::size_t end = reply.find('\n', at);
        if (end == std::string::npos) end = reply.size();
        block.append(reply, at, end - at);
        block += '\0';
        at = end + 1;
    }
    return block;
}

namespace {

StoredChoice ChoiceOf(void* handle) {
    StoredChoice out;
    Properties props;
    if (SelectKeyPropertys(handle, props) == 1)
        for (const auto& [name, value] : props) out.emplace_back(name, ValueText(value));
    return out;
}

}  // namespace

StoredReply FindStoredReply(const std::string& dataHost, const std::string& dll,
                            const std::string& function,
                            const std::map<std::string, std::string>& parameters) {
    const bool named = !dll.empty() && !function.empty() && dll.find('\\') == std::string::npos &&
                       function.find('\\') == std::string::npos;
    const std::string base = "TalkWithQueue\\" + dll + "\\" + function;
    TreeKey key;
    if (!named || !key.Open(dataHost, "ZQ_INI", base)) return StoredReply{};
    std::list<std::string> names;
    std::vector<StoredChoice> choices;
    if (SelectSubKeys(key.handle, names) == 1) {
        for (const std::string& name : names) {
            TreeKey choice;
            choices.push_back(choice.Open(dataHost, "ZQ_INI", base + "\\" + name)
                                  ? ChoiceOf(choice.handle)
                                  : StoredChoice{});
        }
    }
    const int chosen = ChooseStoredReply(choices, parameters);
    if (chosen >= 0) return StoredReplyOf(choices[static_cast<std::size_t>(chosen)]);
    StoredReply own = StoredReplyOf(ChoiceOf(key.handle));
    own.found = true;  // the function is stored
    return own;
}

std::string TalkWithQueueBody(const std::string& dataHost,
                              const std::map<std::string, std::string>& query) {
    auto get = [&query](const char* name) {
        auto it = query.find(name);
        return it == query.end() ? std::string() : it->second;
    };
    const StoredReply found = FindStoredReply(dataHost, get("dll"), get("fun"), query);
    const std::string& stored = found.reply;
    const int ran = found.found ? found.ran : 0;
    std::map<std::string, std::string> values = query;
    for (const std::string& secret : SecretNames(dataHost, get("Id"))) {
        auto it = values.find(secret);
        if (it != values.end()) it->second = Decipher(it->second);
    }
    std::string body = "zq_TalkWithQueue_runstate=" + std::to_string(ran);
    body.push_back('\0');
    if (ran != 0 || !stored.empty()) {
        const std::string filled = FillReply(stored, values);
        body += found.form == StoredReplyForm::kLines ? StoredReplyLines(filled) : filled;
    }
    return body;
}

}  // namespace standins::web
