// The stand-in HqU: a real server for the Hubclient protocol (task servers, DB servers and device
// servers, where devices and tasks run, registrations and heartbeats, and the task, plan and
// concurrency queries). It keeps its registry in the data server's tree of keys under the main
// key "HQU" (through the Datalane client), so the registry lives as long as the data folder of
// the data server; tasks are built from the monitors stored under "ZQSE".
//
// In-process use (static library `tarvex_hqu`):
//
//   standins::HqUServerOptions options;
//   options.data_port = data_server.port();          // the data server to keep the registry in
//   options.fixtures_dir = ".../standins/hqu/fixtures";  // optional sample registry
//   standins::HqUServer hqu(options);                 // port 0 = an ephemeral loopback port
//   std::string error;
//   if (!hqu.Start(&error)) { ... }                    // then SetHqUPortAndTimeout(hqu.port(), 5)
//
// The Datalane client's server port is process-wide: Start sets it to `data_port`, so every
// Datalane user of the process must talk to that same data server.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "standins/fault.h"
#include "standins/listener.h"
#include "standins/request_log.h"

namespace standins {

struct HqUServerOptions {
    std::string host = "127.0.0.1";
    uint16_t port = 0;  // 0 = ephemeral; the product's default is 8122
    // The data server that holds the tree of keys (registry under "HQU", monitors under "ZQSE").
    std::string data_host = "127.0.0.1";
    uint16_t data_port = 8123;
    // A folder of HqU fixture files (see standins/hqu/README.md), loaded at Start when the
    // registry holds no task server and no DB server yet; empty = start with what is stored.
    std::string fixtures_dir;
    // A task server or DB server not seen (registration or heartbeat) for this many seconds is
    // dead: RemoveDeadTS removes it, and its records report it as not alive.
    int64_t dead_after_seconds = 180;
    // Seconds since 1970; empty = the system clock. Tests set it to move time without waiting.
    std::function<int64_t()> clock;
    // Limits of the connections (its host and port are the ones above).
    ListenerSettings listener;
};

// The data server's fault kinds; for the HqU a wrong head adds 4 to the first word and a wrong
// kind flips bit 6 of the second.
using HqUFaultKind = FaultKind;

// A fault applies to requests of one command number (-1 matching any); `count` matching
// requests take it (0 or less: every match until ClearFaults).
struct HqUFault {
    HqUFaultKind kind = HqUFaultKind::None;
    int command = -1;
    int count = 1;
    int delay_ms = 0;
    int status = 0;
};

// The HqU's own statuses (non-zero values the client passes through to its caller).
enum HqUStatus : int32_t {
    kHqUOk = 0,
    kHqUUnknownServer = 1001,   // no task server / DB server / device server of that name
    kHqUNotFound = 1002,        // no such device placement, task, plan or concurrency record
    kHqUNameRefused = 1003,     // empty, too long, or with control characters or a backslash
    kHqUNameExists = 1004,      // rename to a name that is taken
    kHqUStoreFailed = 1005,     // the data server did not take or give the data
    kHqUUnknownCommand = 1006,  // answered with a bare reply head, then the connection closes
    kHqUServerAlive = 1007,     // RemoveDeadTS of a named task server that is still alive
    kHqUNoDBServer = 1008,      // a device server registration or a balance with no DB server
    kHqUBadRequest = 1009,      // a request text without its NUL, or a type/counter out of range
};

class HqUServer {
public:
    explicit HqUServer(HqUServerOptions options);
    ~HqUServer();  // stops and joins
    HqUServer(const HqUServer&) = delete;
    HqUServer& operator=(const HqUServer&) = delete;

    // Reads the registry from the data server (loading the fixtures when it is empty), binds,
    // listens and serves each connection on a worker of the shared listener.
    bool Start(std::string* error);
    // Stops accepting, ends every connection and joins all threads. Start may be called again.
    void Stop();
    // The bound port once started (the chosen one when the options asked for port 0).
    uint16_t port() const;

    void InjectFault(const HqUFault& fault);  // applies to the next matching request(s)
    void ClearFaults();

    // The connections' listener (its statistics; Tick after moving a test clock) and the log
    // of the requests answered.
    Listener& listener();
    RequestLog& requests();

    // Loads an HqU fixture folder through the server's own registration paths (also while running).
    bool LoadFixtures(const std::string& dir, std::string* error);

    // Marks every task server and DB server registered at `address` as seen now, as their own
    // heartbeats would: the program that also plays those servers (tarvex-standins, whose data
    // server is the DB server and whose web service the task server) calls it while it runs, so
    // they do not turn dead after dead_after_seconds. False when the store did not take it.
    bool KeepAlive(const std::string& address);

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace standins
