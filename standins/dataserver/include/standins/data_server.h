// The stand-in data server: a real server for the Datalane protocol (tree of keys, record
// tables, message queues, system services) that listens on loopback and answers from the data
// it keeps under its data folder. Client tests start one in-process on an ephemeral port.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "standins/fault.h"
#include "standins/listener.h"
#include "standins/request_log.h"

namespace standins {

struct DataServerOptions {
    std::string data_dir;
    std::string host = "127.0.0.1";
    uint16_t port = 0;      // 0 = ephemeral
    std::string files_dir;  // served by the file download service; empty = <data_dir>/files
    // Limits of the connections (its host and port are the ones above).
    ListenerSettings listener;
};

// A fault applies to requests of one service and command (the numbers of the protocol index),
// and of one operation of that command (byte 4 of the body: the key, table and ini operations),
// -1 matching any; `count` matching requests take it (0 or less: every match until ClearFaults).
// Key operations (reopen 4, append 6, delete key 8, delete property 9, ...) can be told apart by
// `operation` and by the key path or property name they carry (`name`, empty = any), so a test
// can fail the read of one account key or every append of a sub-key.
struct Fault {
    FaultKind kind = FaultKind::None;
    int service = -1;
    int command = -1;  // -1 = any request
    int count = 1;
    int delay_ms = 0;
    int status = 0;
    int operation = -1;     // -1 = any; else the operation byte of a table, key or ini request
    std::string name = {};  // key operations only: the path or name the request carries
};

class DataServer {
public:
    explicit DataServer(DataServerOptions options);
    ~DataServer();  // stops and joins
    DataServer(const DataServer&) = delete;
    DataServer& operator=(const DataServer&) = delete;

    // Opens the stores under the data folder, binds, listens and serves on its own threads.
    bool Start(std::string* error);
    // Stops accepting, ends every connection (waiting pops included) and joins all threads.
    void Stop();
    // The bound port once started (the chosen one when the options asked for port 0).
    uint16_t port() const;

    void InjectFault(const Fault& fault);  // applies to the next matching request(s)
    void ClearFaults();
    // The time the server tells its clients (the system service's time query), in seconds since
    // 1970, kept still until set again; nullopt returns to the system's clock.
    void SetClock(std::optional<int64_t> seconds);

    // The connections' listener (its statistics; Tick after moving a test clock) and the log
    // of the requests answered.
    Listener& listener();
    RequestLog& requests();

    // Loads a fixture set (see standins/fixtures/README.md) through the server's own write paths.
    bool LoadFixtures(const std::string& dir, std::string* error);

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace standins
