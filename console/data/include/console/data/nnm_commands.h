// Commands to the network-management service: records pushed to the data server's queue
// "nnm_cmd_mq" with the command code in decimal as label, the request that waits for its answer
// on a private reply queue, the choice of server, and the discovery dialog's last entries in
// NNM\Topo\maintopo.
#pragma once

#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

#include "console/data/nnm_records.h"
#include "foundation/values/variable_data.h"

extern const char* const kNnmCommandQueue;  // "nnm_cmd_mq"

// Opens the command queue of `server` (an existing queue, flags 1 and 4) and pushes the record as
// a binary block labelled with the code; nothing is pushed when the queue does not open. The
// push's result is not examined: the service may answer, or not.
void PushNnmCommand(const std::string& server, int code, const NnmCommand& record);
void PushNnmCommand(const std::string& server, int code, const NnmLongCommand& record);
void PushNnmCommandEx(const std::string& server, int code, const NnmWideCommand& record);

// Where a command for the server `target` goes and what its server areas say.
struct NnmRoute {
    std::string pushServer;    // the data server whose queue takes the command
    bool setFirst = false;     // the first area is written (else it keeps its preset)
    std::string firstServer;   // its value when written
    std::string secondServer;  // the second area: the target in single-server mode, else empty
};
// "127.0.0.1" and "localhost" (any case) stand for the login server. In single-server mode
// every command goes to the login server, the second area naming the target; otherwise it goes
// to the target itself. The first area gets the login server for the discovery requests (3, 4)
// always and for 1, 12, 16, 19, 20, 23 and 28 in single-server mode; the port statistics (29) get
// the target in single-server mode and the login server otherwise; 9, 18 and 21 keep the preset.
NnmRoute ChooseNnmRoute(int code, const std::string& target);
// Writes the route's areas into a record.
void ApplyNnmRoute(const NnmRoute& route, NnmCommand& record);

// Outcome of RequestNnmAnswer besides Datalane's statuses (1 answer, 236 time-out, ...).
constexpr int kNnmOtherLabel = 0;  // a message came, but not labelled with the code
constexpr int kNnmStopped = -1;    // the wait was ended by its stop token

// What a worker thread's request takes besides the code.
struct NnmRequestWait {
    // Further labels taken as the answer (the topology editor's tables take 19, 20 and 28 for
    // any of them).
    std::vector<int> accepted;
    // Once stop is requested the wait ends (kNnmStopped) within a slice of at most 250 ms; the
    // reply queue is deleted all the same. Without a stop source the wait is one pop.
    std::stop_token stop;
    // The answer's label read as a number (when a message came).
    int* label = nullptr;
};

// The request with an answer, as every sender makes it: a reply queue
// "<user>-<time>-<kind>" (the time by the pattern of text 185 with the request serial joined)
// is written into the record and opened on the route's server (created when missing, emptied
// when it exists); only then is the record pushed and the queue popped once within `waitMs`.
// A message labelled with the code is the answer (copied into `answer`: 1); another one is
// dropped without a second wait (kNnmOtherLabel). The reply queue is deleted on every path.
// Returns the status of the open when the reply queue could not be had (nothing was pushed).
// `kind` is "NNM", or "STATNNM" for the port statistics stream.
int RequestNnmAnswer(const std::string& target, int code, NnmCommand& record, unsigned int waitMs,
                     vorn::VariableData& answer, const std::string& kind = "NNM");
// The same for a worker thread: the labels of `wait` are taken too (1), and the wait ends early
// when its stop token asks.
int RequestNnmAnswer(const std::string& target, int code, NnmCommand& record, unsigned int waitMs,
                     vorn::VariableData& answer, const NnmRequestWait& wait,
                     const std::string& kind = "NNM");
// The name such a request would use for its reply queue now.
std::string MakeNnmReplyQueueName(const std::string& kind);
// The answer to code 12 read into the status record; false when it is not a binary block of the
// record's size (the fields hold what arrived).
bool ReadNnmScanStatus(const vorn::VariableData& answer, NnmScanStatus& out);

// NNM\Topo\maintopo of `server`: one property as text (empty when the key or the property is
// missing), and a text written (the key is closed whatever happens).
std::string GetMainTopoText(const std::string& server, const std::string& name);
void SetMainTopoProperty(const std::string& server, const std::string& name,
                         const std::string& value);
