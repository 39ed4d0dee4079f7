// The stand-in task server: the queues a task server serves on the data server, for the
// console's remote plug-in calls, batch-change notices and test-monitor requests. It runs
// nothing a request names: replies come from the tree of keys (the web service's store of
// TalkWithQueue replies, `FindStoredReply`) and monitor
// runs replay the records each monitor's table already holds.
//
// Per top group <top> of ZQSE (read at Start, or the options' list):
//
//   QVX_RefreshInfo_<top>     "DYNPARAM" names a parameter queue; its "PARAMS" block (see
//                             `task_server_requests.h`) is answered on the block's return queue
//                             with the stored reply as a binary value, label "DYNEND"
//                             ("error=..." for a function without one).
//   QVX_RefreshInfo_<top>_<ts>  the same, for calls routed to task server <ts> (a console whose
//                             device runs on a named task server joins its name to the queue).
//   VEVID-ConfigTrack_<top>   "MONITOR:UPDATE" and "ENTITY:UPDATE" carry one object id each:
//                             counted per label and id (`TrackCount`). "REFRESHTASK:<queue>" and
//                             "FORCEREFRESHTASK:<queue>": per id of the body that names a known
//                             object, the next record of its series is appended (its state
//                             follows), a "1201" record goes to every client queue and
//                             "Refresh_OK" with the id to <queue>; then one message "end".
//                             Unknown ids get nothing.
//
// Both queues are made when missing. One thread per queue, each popping with a short wait so
// that Stop ends it within that wait; Stop joins them all. Every handled message adds a line to
// `requests()` (peer: the queue; request: the label; status 1 answered, 0 refused).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "standins/request_log.h"

namespace vorn {
class VariableData;
}

namespace standins {

struct TaskServerOptions {
    std::string data_host = "127.0.0.1";
    uint16_t data_port = 8123;  // the Datalane port is process-wide: Start sets it
    // The top groups served; empty: every root key of ZQSE at Start.
    std::vector<std::string> top_groups;
    // The task servers whose routed request queues are served too; empty: every task server
    // the HqU keeps in the tree (the sub-keys of HQU\TS) at Start, none when it keeps none.
    std::vector<std::string> task_servers;
    // How long one pop waits before it looks at Stop, in milliseconds.
    unsigned poll_ms = 100;
};

class TaskServer {
public:
    explicit TaskServer(TaskServerOptions options);
    ~TaskServer();
    TaskServer(const TaskServer&) = delete;
    TaskServer& operator=(const TaskServer&) = delete;

    // False (with the reason) when no queue could be made.
    bool Start(std::string* error);
    void Stop();

    // The queues served, request queues first.
    std::vector<std::string> queues() const;
    // How many `label` messages named `id` arrived on the track queues.
    int TrackCount(const std::string& label, const std::string& id) const;
    // Blocks until `n` messages were handled since Start, at most `milliseconds`.
    bool WaitForHandled(std::size_t n, int milliseconds);
    RequestLog& requests() { return log_; }

private:
    void Serve(std::string queue, bool track);
    void HandleRequest(const std::string& queue, const std::string& label,
                       const vorn::VariableData& message);
    void HandleTrack(const std::string& queue, const std::string& label,
                     const vorn::VariableData& message);
    bool AnswerCall(const std::string& parameterQueue);
    bool AnswerRefresh(const std::string& label, const vorn::VariableData& message);
    void Handled(const std::string& queue, const std::string& label, bool answered,
                 std::size_t bytesIn);

    TaskServerOptions options_;
    std::vector<std::string> queues_;
    std::vector<std::thread> threads_;
    std::atomic<bool> stop_{false};
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::size_t handled_ = 0;
    std::map<std::pair<std::string, std::string>, int> tracked_;
    std::map<std::string, unsigned> turns_;  // records replayed per monitor
    RequestLog log_;
};

}  // namespace standins
