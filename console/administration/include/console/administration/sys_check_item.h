// SysCheckItem: one result of the system self-check, and the steps that make them apart from
// the dialog that shows them (hq_sys_check_dlg.h):
//
//   - the web service's CheckServer.dyn reply: one item per child element of its root, in
//     document order (name = the element's name, state = its `state`, error info = the
//     `ErrorInfo` of its child <error>, percent-decoded, only when the state is not "ok");
//   - the port probe: every port of the list is connected to and closed again; the failures
//     gather into the one item of the server's ports.
//
// The ports probed are a setting: [COMM] CheckPorts of config.ini, decimal ports separated by
// commas, default 2198,8121,8122,8123 (the agent, web, HqU and data server ports of a site).
// A list with an entry that is no port from 1 to 65535 is not taken: the default stands.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SysCheckItem {
    std::string name;
    std::string state;  // "ok" when the item passed
    std::string errorInfo;

    bool Passed() const { return state == "ok"; }
    bool operator==(const SysCheckItem&) const = default;
};

namespace sys_check {

constexpr const char* kPortsSection = "COMM";
constexpr const char* kPortsKey = "CheckPorts";
constexpr const char* kDefaultPorts = "2198,8121,8122,8123";

// Texts.
constexpr unsigned kWebServiceText = 33864;
constexpr unsigned kPortsItemText = 34390;
constexpr unsigned kUnresolvedText = 33466;
constexpr unsigned kPortText = 33724;
constexpr unsigned kPortFailedText = 33591;
constexpr unsigned kPortsAdviceText = 33590;

// The ports of a CheckPorts text; empty when the text is empty or any entry is no port.
std::vector<std::uint16_t> ParsePortList(const std::string& text);
// The ports of config.ini `iniFile` (the default list when the setting is missing or unusable).
std::vector<std::uint16_t> ReadCheckPorts(const std::string& iniFile);

// The items of a CheckServer.dyn body; false (and no items) for a body that is no XML document
// with a root element.
bool ParseCheckServerReply(const std::string& body, std::vector<SysCheckItem>& items);

// The text of a component name of the reply (zqdm, zqts, zqhqu, zqagent); 0 for any other name.
unsigned ComponentText(const std::string& name);

// Connects to `host`:`port` and closes again: 0 on success, -7 when the host cannot be
// resolved, another negative code for any other failure.
using PortProbe = std::function<int(const std::string& host, std::uint16_t port)>;
int ProbePort(const std::string& host, std::uint16_t port);

// The port item: probes each port in order (`stop` before each: true ends the probe, answering
// false); `text` gives the texts by id.
bool CheckPorts(const std::string& host, const std::vector<std::uint16_t>& ports,
                const PortProbe& probe, const std::function<std::string(unsigned)>& text,
                const std::function<bool()>& stop, SysCheckItem& item);

}  // namespace sys_check
