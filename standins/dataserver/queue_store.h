// Named message queues: messages kept in a SQLite file under the data folder, waiting pops and
// peeks woken by pushes from any connection.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "request.h"
#include "session.h"
#include "sql.h"

namespace standins {

// Queue statuses of this server.
enum QueueStatus : int32_t {
    kNoSuchQueue = 231,
    kNoQueueOpen = 232,
    kBadQueueRecord = 233,
    kBadQueueName = 234,
    kQueueStoreFailed = 235,
    kWaitTimedOut = 236,
};

struct QueueMessage {
    int64_t id = 0;
    int32_t priority = 0;
    int64_t time = 0;
    std::string record;  // the serialised queue record as pushed
};

class QueueStore {
public:
    QueueStore() = default;
    bool Open(const std::string& path, std::string* error);
    // Stopping: wakes every waiting pop, which answers as if its wait had run out, and keeps
    // later waits from starting until the server runs again.
    void SetStopping(bool stopping);

    int32_t OpenQueue(const std::string& name, uint32_t flags);
    int32_t Push(const std::string& name, std::string_view record, uint8_t flag);
    // Pop (remove=true) or peek; waits up to wait_ms (0xFFFFFFFF: without limit) for a message.
    // `gone` is asked now and then during a wait; when it answers true the wait ends.
    int32_t Take(const std::string& name, bool remove, uint32_t wait_ms,
                 const std::function<bool()>& gone, QueueMessage& out);
    int32_t Count(const std::string& name, int32_t& count);
    int32_t Clear(const std::string& name);
    int32_t Delete(const std::string& name);
    std::vector<std::string> Names();

    // The service-2 dispatcher: one request in, the reply bytes out.
    std::string Handle(const Request& request, Session& session);

private:
    bool Exists(const std::string& name);
    bool Front(const std::string& name, QueueMessage& out);

    std::mutex mutex_;
    std::condition_variable changed_;
    bool shutdown_ = false;
    SqlDb db_;
};

}  // namespace standins
