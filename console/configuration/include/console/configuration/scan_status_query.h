// QueryScanStatus: asks the network-management service of a task server whether it answers and
// how many discoveries it is running (code 9 on "nnm_cmd_mq", one reply queue of its own for
// the query, a wait of at most 4000 ms). Both discovery dialogs ask before they let a discovery
// start. The reply queue's name carries the request's serial, so two queries within one second
// never take each other's answer. Blocks the calling thread for the wait.
#pragma once

#include <string>

struct ScanServiceStatus {
    bool answered = false;  // a reply labelled 9 came in time
    int running = 0;        // its text read as a number
};

// The record's server areas: the method dialog leaves both at their preset; the range dialog
// names the task server (in single-server mode the console's server, with the task server in
// the second area, as the route writes it).
enum class ScanQueryAreas { kPreset, kTaskServer };

constexpr unsigned kScanStatusWaitMs = 4000;

ScanServiceStatus QueryScanStatus(const std::string& taskServer, ScanQueryAreas areas);

// The address a chosen task server is reached at: "127.0.0.1" and "localhost" (any case) stand
// for the console's server, as does an empty one.
std::string ResolveScanServer(const std::string& address);
