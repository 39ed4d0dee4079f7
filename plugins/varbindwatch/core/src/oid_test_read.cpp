/*
 * Builds the parameter block of a test read, chooses the route to the task server, makes the
 * blocking call and cuts the shown text out of the reply. ReadOidOnTaskServer ties these steps
 * together, and its two attempts share one call record, so the route chosen at the start holds for
 * both.
 */
#include "varbindwatch/oid_test_read.h"

#include <cstdint>
#include <cstring>

#include "console/data/remote_plugin_call.h"
#include "plugins/common/hqu_server_entry.h"

namespace varbindwatch {

std::vector<std::string> OidTestEntries(const std::vector<std::string>& device,
                                        const std::string& oid, const std::string& pluginName) {
    std::vector<std::string> entries = device;
    entries.push_back("_oid=" + oid + ";");
    entries.push_back("_plugin_name=" + pluginName);
    return entries;
}

// The single entry "a=1" becomes five bytes: its three characters, its own zero and the closing
// zero.
std::string OidTestBlock(const std::vector<std::string>& entries) {
    std::string block;
    for (const std::string& entry : entries) {
        block += entry;
        block += '\0';
    }
    block += '\0';
    return block;
}

std::string OidAnswerText(const char* bytes, std::size_t length) {
    if (bytes == nullptr) return std::string();
    // The block need not end in a zero byte, so the search for one stops at its length.
    const std::string text(bytes, ::strnlen(bytes, length));
    const std::size_t equals = text.find('=');
    return equals == std::string::npos ? text : text.substr(equals + 1);
}

OidRoute RouteOidTest(CHqUObject* hqu, const std::string& server, const std::string& taskServer) {
    OidRoute route;
    route.queueServer = taskServer;
    std::string key;
    const TSInfo* record = tarvex::plugins::FindHquServerEntry(hqu, taskServer, key);
    if (record == nullptr && taskServer == server)
        record = tarvex::plugins::FindHquServerEntry(hqu, "127.0.0.1", key);
    if (record == nullptr) {
        route.routed = true;
        return route;
    }
    if (taskServer != server && !record->address.empty()) route.queueServer = record->address;
    route.routeName = key;
    route.routed = !record->flag4;
    return route;
}

OidReadResult ReadOidOnTaskServer(const std::string& server, const std::string& taskServer,
                                  const std::vector<std::string>& entries, CHqUObject* hqu,
                                  const std::atomic<bool>* cancel, std::string& answer) {
    answer.clear();
    const OidRoute route = RouteOidTest(hqu, server, taskServer);
    const std::string block = OidTestBlock(entries);
    std::int32_t length = static_cast<std::int32_t>(block.size());
    vorn::VariableData reply;
    RemoteCallRecord call;
    // The record holds pointers to length, reply, server and route, so these must outlive both
    // calls.
    call.entityId = kOidObjectId;
    call.dllName = kOidModule;
    call.length = &length;
    call.reply = &reply;
    call.cancel = cancel;
    if (route.routed) {
        call.altServer = server.c_str();
        call.suffix = route.routeName.c_str();
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(block.data());
    auto cancelled = [cancel] { return cancel != nullptr && cancel->load(); };
    call.server = route.queueServer;
    bool got = CallRemotePluginFunction(call, kOidFunction, bytes);
    // Only the queue's server changes here; a cancelled first attempt is not repeated.
    if (!got && !cancelled()) {
        call.server = server;
        got = CallRemotePluginFunction(call, kOidFunction, bytes);
    }
    // Checked before the result, so an answer that arrives after a cancel is dropped.
    if (cancelled()) return OidReadResult::kCancelled;
    if (!got) return OidReadResult::kNoAnswer;
    if (reply.GetType() != vorn::VariableData::kBinary) return OidReadResult::kNotABlock;
    const int size = reply.GetBinaryLength();
    // A size of zero or less still counts as an answer, with empty text.
    answer = OidAnswerText(reinterpret_cast<const char*>(reply.GetBinaryData()),
                           size > 0 ? static_cast<std::size_t>(size) : 0);
    return OidReadResult::kAnswer;
}

}  // namespace varbindwatch
