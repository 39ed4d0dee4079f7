// Plays a service that reads requests from a data-server queue and answers them: a thread that
// pops up to `count` messages from the queue (each pop waits at most a few seconds) and hands
// each to the test's handler, which may push answers. The thread is joined by Join or the
// destructor; it loads and runs nothing that a request names.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <thread>
#include <utility>

#include "datalane/datalane.h"

class QueueResponder {
public:
    using Handler = std::function<void(const std::string& label, const vorn::VariableData& value)>;

    QueueResponder(std::string server, std::string queue, int count, Handler handler)
        : server_(std::move(server)), queue_(std::move(queue)) {
        void* handle = reinterpret_cast<void*>(-1);
        opened_ = OpenMQ(server_, queue_, "", handle, 1, 4) == 1;
        thread_ = std::thread([this, handle, count, handler]() mutable {
            for (int i = 0; opened_ && i < count; ++i) {
                vorn::VariableData value;
                std::string label;
                std::int64_t time = 0;
                if (PopMQMessage(handle, value, label, time, 5000) != 1) break;
                ++handled_;
                handler(label, value);
            }
            CloseZQHandle(handle);
        });
    }
    ~QueueResponder() { Join(); }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    bool opened() const { return opened_; }
    int handled() const { return handled_; }

    // Pushes one message to a queue of the server (an existing one).
    static int Push(const std::string& server, const std::string& queue,
                    const vorn::VariableData& value, const std::string& label) {
        void* handle = reinterpret_cast<void*>(-1);
        int status = OpenMQ(server, queue, "", handle, 1, 4);
        if (status == 1) status = PushMQMessage(handle, value, label, 1);
        CloseZQHandle(handle);
        return status;
    }

private:
    std::string server_;
    std::string queue_;
    bool opened_ = false;
    std::atomic<int> handled_{0};
    std::thread thread_;
};

// True when the server has a queue of that name.
inline bool QueueExists(const std::string& server, const std::string& name) {
    std::list<std::string> names;
    GetMQAllNames(server, names);
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}
