// The requests a stand-in has answered, one line each in the same form for every stand-in:
//   <peer> <request> status <n> in <bytes> out <bytes>[ fault <kind>]
// Tests read the entries back; the standins program can print each line as it is added. A
// stand-in adds a request's entry before its reply leaves (`bytes_out` is what it sends), so a
// client that has its answer always finds the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "standins/fault.h"

namespace standins {

struct RequestLogEntry {
    std::string peer;     // the client's numeric address
    std::string request;  // the server's name for it, e.g. "4.22" (service.command) or "33"
    int64_t status = 0;   // the status the reply carried (or the server's own code for none)
    uint64_t bytes_in = 0;
    uint64_t bytes_out = 0;
    FaultKind fault = FaultKind::None;  // the injected fault the request took

    std::string Line() const;
};

class RequestLog {
public:
    // Keeps the last `capacity` entries.
    explicit RequestLog(size_t capacity = 1000);

    void Add(RequestLogEntry entry);
    std::vector<RequestLogEntry> Entries() const;
    void Clear();
    // Called with each entry's line as it is added (empty: nobody).
    void SetSink(std::function<void(const std::string& line)> sink);

private:
    const size_t capacity_;
    mutable std::mutex mutex_;
    std::deque<RequestLogEntry> entries_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace standins
