// The readers of what reaches the stand-in task server on its queues. Both take the bytes as
// they came from a queue message and never read past them.
//
//   remote plug-in call  the "PARAMS" block of a parameter queue: "retqueue=<queue>",
//                        "RUN_DLL=<dll>", "RUN_FUNC=<function>", each ended by a NUL, then the
//                        caller's parameter bytes ("name=value" texts, each ended by a NUL, up
//                        to an empty text or the block's end; the block is zero-padded).
//   refresh request      label "REFRESHTASK:<reply queue>" or "FORCEREFRESHTASK:<reply queue>",
//                        body the monitor ids, each ended by a NUL, then one more NUL.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace standins {

struct RemoteCallBlock {
    std::string returnQueue;
    std::string dll;
    std::string function;
    // The "name=value" texts of the parameter bytes; a text without "=" is skipped.
    std::map<std::string, std::string> parameters;
    std::string parameterBytes;  // everything after the three texts
};

// False when one of the three texts is missing, unterminated, misnamed or empty.
bool ReadRemoteCallBlock(const char* bytes, std::size_t size, RemoteCallBlock& out);

struct RefreshRequest {
    bool force = false;
    std::string replyQueue;
    std::vector<std::string> ids;
};

// The longest reply queue name a refresh request may give.
constexpr std::size_t kMaxReplyQueueName = 255;

// False for another label, an empty or overlong reply queue name, no ids, or a body that does
// not end with the closing NUL right after the last id (bytes after it are refused too).
bool ReadRefreshRequest(const std::string& label, const char* body, std::size_t size,
                        RefreshRequest& out);

}  // namespace standins
