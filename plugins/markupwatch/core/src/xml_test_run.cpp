#include "markupwatch/xml_test_run.h"

#include <cstring>

#include "console/data/comm_obj.h"
#include "foundation/http/http_client.h"
#include "markupwatch/xml_monitor_tpl.h"
#include "platform/debug_output.h"

namespace markupwatch {

namespace {

constexpr char kRunStateName[] = "zq_TalkWithQueue_runstate";
// The web service's answer is awaited as long as the queue form's.
constexpr int kHttpWaitSeconds = 900;
constexpr int kHttpBodyLimit = 64 * 1024 * 1024;

std::string QueryPair(const std::string& name, const std::string& value) {
    return QueryEncoded(name) + "=" + QueryEncoded(value);
}

tarvex::plugins::TaskCallResult RunOverHttp(const CXmlMonitorTpl& record, const std::string& server,
                                            const std::string& taskServer, int port, char* buffer,
                                            std::size_t capacity) {
    const std::string path =
        BuildTalkWithQueuePath(XmlDeviceId(record), taskServer,
                               tarvex::plugins::StoredDeviceBlock(server, XmlDeviceId(record)),
                               record.m_strSql, record.m_strEncoding);
    return FetchTalkWithQueue(server, port, path, buffer, capacity);
}

}  // namespace

std::string XmlDeviceId(const CXmlMonitorTpl& record) {
    if (!record.m_strDeviceId.empty()) return record.m_strDeviceId;
    return record.m_pDevice ? std::string(record.m_pDevice->m_strId.GetString()) : std::string();
}

std::string BuildXmlTestBlock(const CXmlMonitorTpl& record, const std::string& server) {
    const std::string device = tarvex::plugins::StoredDeviceBlock(server, XmlDeviceId(record));
    return tarvex::plugins::AppendBlockEntries(
        device.data(), static_cast<int>(device.size()),
        {"_url=" + record.m_strSql, "_encoding=" + record.m_strEncoding});
}

std::string QueryEncoded(const std::string& text) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                          (byte >= '0' && byte <= '9') || std::strchr("-_.~", c) != nullptr;
        if (kept && byte != 0) {
            out += c;
            continue;
        }
        out += '%';
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

std::string BuildTalkWithQueuePath(const std::string& deviceId, const std::string& taskServer,
                                   const std::string& deviceBlock, const std::string& url,
                                   const std::string& encoding) {
    std::string path = "TalkWithQueue.dyn?" + QueryPair("Id", deviceId) + "&" +
                       QueryPair("dll", kXmlModule) + "&" + QueryPair("fun", kXmlFunction) + "&" +
                       QueryPair("ip", taskServer);
    for (std::size_t at = 0; at < deviceBlock.size();) {
        const std::size_t end = deviceBlock.find('\0', at);
        const std::string entry = deviceBlock.substr(at, end - at);
        if (entry.empty()) break;
        const std::size_t equals = entry.find('=');
        if (equals != std::string::npos)
            path += "&" + QueryPair(entry.substr(0, equals), entry.substr(equals + 1));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return path + "&" + QueryPair("_url", url) + "&" + QueryPair("_encoding", encoding);
}

tarvex::plugins::TaskCallResult ReadTalkWithQueueBody(const char* body, std::size_t length,
                                                      char* buffer, std::size_t capacity) {
    using tarvex::plugins::TaskCallResult;
    const void* zero = body ? std::memchr(body, 0, length) : nullptr;
    if (zero == nullptr) return TaskCallResult::kNoReply;
    const std::size_t textLength = static_cast<std::size_t>(static_cast<const char*>(zero) - body);
    const std::string text(body, textLength);
    const std::size_t name = std::strlen(kRunStateName);
    // The name, one separator, then exactly "1".
    if (text.size() != name + 2 || text.compare(0, name, kRunStateName) != 0 ||
        text[name + 1] != '1')
        return TaskCallResult::kNoReply;
    const std::size_t result = length - textLength - 1;
    if (buffer == nullptr || result + 1 > capacity) return TaskCallResult::kTooLarge;
    if (result > 0) std::memcpy(buffer, body + textLength + 1, result);
    buffer[result] = '\0';
    return TaskCallResult::kReply;
}

tarvex::plugins::TaskCallResult FetchTalkWithQueue(const std::string& server, int port,
                                                   const std::string& path, char* buffer,
                                                   std::size_t capacity) {
    vorn::HttpClient client;
    client.m_nTimeout = kHttpWaitSeconds;
    // A body larger than the buffer is read (and refused as too large), within a bound.
    client.SetMaxBodySize(kHttpBodyLimit);
    client.SetHost(server.c_str(), port);
    client.SetPath(path.c_str());
    if (client.Get() != 1 || client.ReadResponse() != 1 || client.ReadBody() != 1)
        return tarvex::plugins::TaskCallResult::kNoReply;
    int length = 0;
    const char* body = client.GetBody(&length);
    if (body == nullptr || length <= 0) return tarvex::plugins::TaskCallResult::kNoReply;
    return ReadTalkWithQueueBody(body, static_cast<std::size_t>(length), buffer, capacity);
}

bool UsesHttpTestRun(const querywatch::DataServerSettings& settings) {
    return settings.singleDataServer == "1";
}

int HttpTestRunPort(const querywatch::DataServerSettings& settings, int exportPort) {
    return settings.hasWebPort ? settings.webPort : exportPort;
}

tarvex::plugins::TaskCallResult RunXmlTestRun(const CXmlMonitorTpl& record,
                                              const std::string& server,
                                              const std::string& taskServer,
                                              const querywatch::DataServerSettings& settings,
                                              int exportPort, char* buffer, std::size_t capacity,
                                              const std::atomic<bool>* cancel) {
    // The trace names where the test goes; never the address (it may carry a login) nor the
    // device's values.
    const std::string trace = "server " + server + " \n ts Server" + taskServer + " \n Xml \n";
    OutputDebugStringA(trace.c_str());
    if (UsesHttpTestRun(settings)) {
        const auto result = RunOverHttp(record, server, taskServer,
                                        HttpTestRunPort(settings, exportPort), buffer, capacity);
        if (cancel != nullptr && cancel->load()) return tarvex::plugins::TaskCallResult::kCancelled;
        return result;
    }
    tarvex::plugins::TaskCallRequest request;
    request.server = server;
    request.taskServer = taskServer;
    request.entityId = XmlDeviceId(record);
    request.module = kXmlModule;
    request.function = kXmlFunction;
    request.cancel = cancel;
    request.route = false;
    request.parameters = BuildXmlTestBlock(record, server);
    return tarvex::plugins::CallTaskSideFunction(request, buffer, capacity);
}

}  // namespace markupwatch
