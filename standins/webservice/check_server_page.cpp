#include "check_server_page.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <list>
#include <utility>

#include "datalane/datalane.h"
#include "http_request.h"
#include "object_tree.h"

namespace standins::web {

namespace {

constexpr unsigned kCheckOpenPath = 8;
constexpr int kProbeTimeoutMs = 1000;

using CheckProperties = std::map<std::string, std::string>;

struct CheckKey {
    CheckKey() = default;
    ~CheckKey() { CloseCTHandle(handle); }
    CheckKey(const CheckKey&) = delete;
    CheckKey& operator=(const CheckKey&) = delete;
    void* handle = reinterpret_cast<void*>(-1);
};

enum class GroupRead { Read, Absent, Failed };

// The properties of every sub-key of <main>\<group>, by sub-key name.
GroupRead ReadCheckGroup(const std::string& host, const std::string& main, const std::string& group,
                         std::map<std::string, CheckProperties>* out) {
    CheckKey key;
    const int status = OpenKey(host, main, group, key.handle, kCheckOpenPath);
    if (status == 13 || status == 14) return GroupRead::Absent;
    if (status != 1) return GroupRead::Failed;
    std::list<std::string> names;
    if (SelectSubKeys(key.handle, names) != 1) return GroupRead::Failed;
    for (const std::string& name : names) {
        CheckKey record;
        if (OpenKey(host, main, group + "\\" + name, record.handle, kCheckOpenPath) != 1)
            return GroupRead::Failed;
        std::list<std::pair<std::string, vorn::VariableData>> properties;
        if (SelectKeyPropertys(record.handle, properties) != 1) return GroupRead::Failed;
        CheckProperties& target = (*out)[name];
        for (auto& [property, value] : properties) target[property] = ValueText(value);
    }
    return GroupRead::Read;
}

std::int64_t CheckNumber(const CheckProperties& properties, const std::string& name) {
    const auto it = properties.find(name);
    return it == properties.end() ? 0 : std::strtoll(it->second.c_str(), nullptr, 10);
}

// Whether a server of the registry group is alive (and, with `running`, marked running).
ComponentState RegistryState(const std::string& component, const std::string& host,
                             const std::string& group, bool running, std::int64_t now,
                             const std::string& what) {
    std::map<std::string, CheckProperties> servers;
    const GroupRead read = ReadCheckGroup(host, "HQU", group, &servers);
    if (read == GroupRead::Failed)
        return {component, "down", "the registry of the " + what + "s cannot be read"};
    bool registered = false;
    for (const auto& [name, properties] : servers) {
        registered = true;
        if (now - CheckNumber(properties, "lastseen") >= kCheckAliveSeconds) continue;
        if (running && CheckNumber(properties, "running") == 0) continue;
        return {component, "ok", ""};
    }
    if (!registered) return {component, "down", "no " + what + " is registered"};
    return {component, "down", "no " + what + " is alive" + (running ? " and running" : "")};
}

bool AcceptsConnection(const std::string& host, std::uint16_t port) {
    if (port == 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return false;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (!connected && errno == EINPROGRESS) {
        pollfd waiting{fd, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof error;
        connected = ::poll(&waiting, 1, kProbeTimeoutMs) == 1 &&
                    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    ::close(fd);
    return connected;
}

void ApplyForcedStates(const std::string& host, std::vector<ComponentState>* states) {
    CheckKey key;
    if (OpenKey(host, "ZQ_INI", "_STANDIN\\CheckServer", key.handle, kCheckOpenPath) != 1) return;
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    if (SelectKeyPropertys(key.handle, properties) != 1) return;
    CheckProperties forced;
    for (auto& [name, value] : properties) forced[name] = ValueText(value);
    for (ComponentState& state : *states) {
        const auto it = forced.find(state.name);
        if (it == forced.end()) continue;
        state.state = it->second;
        const auto error = forced.find(state.name + "ErrorInfo");
        state.error = state.state == "ok"     ? std::string()
                      : error != forced.end() ? error->second
                                              : "forced " + state.state;
    }
}

}  // namespace

std::vector<ComponentState> ReadComponentStates(const PageContext& context) {
    const std::int64_t now =
        context.clock ? context.clock() : static_cast<std::int64_t>(std::time(nullptr));
    std::vector<ComponentState> states;
    CheckKey root;
    if (OpenKey(context.dataHost, "ZQ_INI", "", root.handle, kCheckOpenPath) != 1)
        states.push_back({"zqdm", "down", "the data server does not answer"});
    else
        states.push_back(RegistryState("zqdm", context.dataHost, "DBS", false, now, "DB server"));
    states.push_back(RegistryState("zqts", context.dataHost, "TS", true, now, "task server"));
    if (AcceptsConnection(context.dataHost, context.hquPort))
        states.push_back({"zqhqu", "ok", ""});
    else
        states.push_back({"zqhqu", "down", "the HqU does not accept connections"});
    ComponentState agent = RegistryState("zqagent", context.dataHost, "DS", false, now, "agent");
    states.push_back(std::move(agent));
    ApplyForcedStates(context.dataHost, &states);
    return states;
}

std::string CheckServerXml(const std::vector<ComponentState>& states) {
    std::string body = "<check>\n";
    for (const ComponentState& state : states) {
        body += "  <" + state.name + " state=\"" + XmlAttributeText(state.state) + "\"";
        if (state.state == "ok") {
            body += "/>\n";
            continue;
        }
        body += "><error ErrorInfo=\"" + XmlAttributeText(PercentEncodeText(state.error)) +
                "\"/></" + state.name + ">\n";
    }
    return body + "</check>\n";
}

HttpReply CheckServer(const PageContext& context) {
    return XmlReply(CheckServerXml(ReadComponentStates(context)));
}

}  // namespace standins::web
