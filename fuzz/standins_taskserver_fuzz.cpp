// Feeds arbitrary bytes to the stand-in task server's readers. The first byte picks the reader:
// even a remote call's parameter block, odd a refresh request (its label up to the first NUL,
// the rest its body).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "standins/task_server_requests.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        standins::RemoteCallBlock call;
        if (standins::ReadRemoteCallBlock(input.data(), input.size(), call) &&
            (call.dll.empty() || call.function.empty() || call.returnQueue.empty()))
            std::abort();
        return 0;
    }
    const std::size_t nul = input.find('\0');
    const std::string label = input.substr(0, nul);
    const std::string body = nul == std::string::npos ? std::string() : input.substr(nul + 1);
    standins::RefreshRequest request;
    if (standins::ReadRefreshRequest(label, body.data(), body.size(), request)) {
        std::size_t bytes = 1;
        for (const std::string& id : request.ids) {
            if (id.empty() || id.find('\0') != std::string::npos) std::abort();
            bytes += id.size() + 1;
        }
        if (bytes != body.size() || request.replyQueue.empty()) std::abort();
    }
    return 0;
}
