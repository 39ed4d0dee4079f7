#include "console/administration/sys_check_item.h"

#include <tinyxml.h>

#include <cstdlib>

#include "foundation/http/url_helpers.h"
#include "foundation/net/tcp_socket.h"
#include "platform/profile.h"

namespace sys_check {

namespace {

struct ComponentName {
    const char* name;
    unsigned text;
};
constexpr ComponentName kServiceProcessNames[] = {
    {"zqdm", 34391},
    {"zqts", 32850},
    {"zqhqu", 34130},
    {"zqagent", 33342},
};

std::string AttributeOr(const TiXmlElement* element, const char* name) {
    if (element == nullptr) return {};
    const char* value = element->Attribute(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::vector<std::uint16_t> ParsePortList(const std::string& text) {
    std::vector<std::uint16_t> ports;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::string entry = text.substr(start, comma - start);
        const std::size_t first = entry.find_first_not_of(" \t");
        const std::size_t last = entry.find_last_not_of(" \t");
        entry = first == std::string::npos ? std::string() : entry.substr(first, last - first + 1);
        if (entry.empty() || entry.size() > 5 ||
            entry.find_first_not_of("0123456789") != std::string::npos)
            return {};
        const long port = std::strtol(entry.c_str(), nullptr, 10);
        if (port < 1 || port > 65535) return {};
        ports.push_back(static_cast<std::uint16_t>(port));
        start = comma + 1;
    }
    return ports;
}

std::vector<std::uint16_t> ReadCheckPorts(const std::string& iniFile) {
    char buffer[512] = {};
    GetPrivateProfileStringA(kPortsSection, kPortsKey, kDefaultPorts, buffer, sizeof buffer,
                             iniFile.c_str());
    std::vector<std::uint16_t> ports = ParsePortList(buffer);
    return ports.empty() ? ParsePortList(kDefaultPorts) : ports;
}

bool ParseCheckServerReply(const std::string& body, std::vector<SysCheckItem>& items) {
    items.clear();
    TiXmlDocument document;
    document.Parse(body.c_str());
    if (document.Error()) return false;
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr) return false;
    for (const TiXmlElement* child = root->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        SysCheckItem item;
        item.name = child->Value() == nullptr ? std::string() : child->Value();
        item.state = AttributeOr(child, "state");
        if (!item.Passed()) {
            const std::string encoded = AttributeOr(child->FirstChildElement("error"), "ErrorInfo");
            item.errorInfo = vorn::UrlDecode(encoded.c_str(), false);
        }
        items.push_back(std::move(item));
    }
    return true;
}

unsigned ComponentText(const std::string& name) {
    for (const ComponentName& known : kServiceProcessNames)
        if (name == known.name) return known.text;
    return 0;
}

int ProbePort(const std::string& host, std::uint16_t port) {
    // The socket closes when it goes.
    vorn::TcpSocket socket;
    return socket.Connect(host.c_str(), port);
}

bool CheckPorts(const std::string& host, const std::vector<std::uint16_t>& ports,
                const PortProbe& probe, const std::function<std::string(unsigned)>& text,
                const std::function<bool()>& stop, SysCheckItem& item) {
    std::string failures;
    for (std::uint16_t port : ports) {
        if (stop && stop()) return false;
        const int result = probe(host, port);
        if (result == 0) continue;
        if (result == -7)
            failures += text(kUnresolvedText);
        else
            failures += text(kPortText) + std::to_string(port) + text(kPortFailedText);
    }
    item.name = text(kPortsItemText);
    if (failures.empty()) {
        item.state = "ok";
        item.errorInfo.clear();
    } else {
        item.state = "error";
        item.errorInfo = failures + text(kPortsAdviceText);
    }
    return true;
}

}  // namespace sys_check
