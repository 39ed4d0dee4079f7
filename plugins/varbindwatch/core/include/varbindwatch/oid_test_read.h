// The test read of one OID on the task server that runs the device: the task-side module
// "Hollin.dll", function "AllMac", object id "1" (the request queue of the top group), the
// device's entries as stored (protected ones enciphered: nothing is deciphered here) followed by
// this test's own "_oid=<oid>;" and "_plugin_name=<type id>". The route follows the central
// control's record of the task server (FindHquServerEntry of plugins/common, the data server's
// own address also as "127.0.0.1"): a task server reached only through the data server, or one
// the central control does not know, is called through the data server with the record's name
// (empty when there is none). A second attempt goes to the data server's queues. The answer is a
// block; the part after its first "=" is shown (the whole text without one), read within the
// block's length up to its first zero byte.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

class CHqUObject;

namespace varbindwatch {

constexpr const char* kOidModule = "Hollin.dll";
constexpr const char* kOidFunction = "AllMac";
constexpr const char* kOidObjectId = "1";

// The device's entries, then "_oid=<oid>;" and "_plugin_name=<name>".
std::vector<std::string> OidTestEntries(const std::vector<std::string>& device,
                                        const std::string& oid, const std::string& pluginName);
// Every entry followed by a zero byte, then one more.
std::string OidTestBlock(const std::vector<std::string>& entries);

// The shown part of an answer block of `length` bytes.
std::string OidAnswerText(const char* bytes, std::size_t length);

struct OidRoute {
    std::string queueServer;  // the task server's address, or its name as given
    bool routed = false;      // through the data server
    std::string routeName;    // the central control's name of the task server (may be empty)
};
OidRoute RouteOidTest(CHqUObject* hqu, const std::string& server, const std::string& taskServer);

enum class OidReadResult { kAnswer, kNoAnswer, kNotABlock, kCancelled };

// Both attempts; `answer` gets the shown text on kAnswer (empty otherwise).
OidReadResult ReadOidOnTaskServer(const std::string& server, const std::string& taskServer,
                                  const std::vector<std::string>& entries, CHqUObject* hqu,
                                  const std::atomic<bool>* cancel, std::string& answer);

}  // namespace varbindwatch
