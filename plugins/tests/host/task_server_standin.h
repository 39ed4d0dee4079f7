// A task server for the plug-ins' tests, in process: it serves remote plug-in calls announced on
// request queues of the stand-in data server ("QVX_RefreshInfo_<top>", routed ones with "_<task
// server>" appended) and answers from the stored replies that the web service's TalkWithQueue
// page serves, by the web service's own rule (standins/webservice/task_server_verbs.h: a sub-key
// of ZQ_INI\TalkWithQueue\<dll>\<fun> is a choice by the call's parameters, `repeat` n sends
// the reply n times, `block` 1 sends it as a binary block without a zero byte); a function not
// stored answers "error=no such function". It loads and runs nothing a request names.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/values/variable_data.h"

namespace plugins_test {

struct TaskServerCall {
    std::string requestQueue;
    std::string dll;
    std::string function;
    std::map<std::string, std::string> parameters;
    std::string block;      // the parameter bytes after the three texts, up to the block's end
    std::size_t total = 0;  // the whole request block's length
};

// The reply a call gets from the registry on `server` (the rule above): a text, or the binary
// block of lines of a reply stored with the form "lines", or of its bytes with "block" 1.
vorn::VariableData StoredAnswer(const std::string& server, const std::string& dll,
                                const std::string& function,
                                const std::map<std::string, std::string>& parameters);
// The stored reply's text.
std::string ChooseStoredReply(const std::string& server, const std::string& dll,
                              const std::string& function,
                              const std::map<std::string, std::string>& parameters);

class TaskServerStandIn {
public:
    // Serves each of the request queues (made when missing) until destroyed.
    TaskServerStandIn(std::string server, std::vector<std::string> requestQueues);
    ~TaskServerStandIn();

    // The next n requests are read and left unanswered (a task server that does not answer).
    void DropNext(int n) { drop_.store(n); }
    // Holds every reply until Release (a task server that takes its time).
    void Hold() { hold_.store(true); }
    void Release() {
        hold_.store(false);
        changed_.notify_all();
    }

    std::vector<TaskServerCall> Calls();
    // Blocks until `n` calls were read (bounded by `milliseconds`); true when they were.
    bool WaitForCalls(std::size_t n, int milliseconds);

private:
    void Serve(const std::string& queue);
    void Answer(const std::string& queue, const std::string& parameterQueue);

    std::string server_;
    std::atomic<bool> stop_{false};
    std::atomic<int> drop_{0};
    std::atomic<bool> hold_{false};
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<TaskServerCall> calls_;
    std::vector<std::thread> threads_;
};

}  // namespace plugins_test
