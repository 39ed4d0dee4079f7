// The stand-in web service: the HTTP pages the console asks for (user check, client update
// offers, record lists, record deletion, current states) and the binary command channel opened
// by a GET of /GetMonitorWork.op (frames; the login requests and the monitor work stream). It
// answers only from the data server's tree, tables and dynamic state, read through the Datalane
// client, and at Start writes its port to ZQ_INI\Config WebPort for the login.
//
// In-process use (static library `tarvex_webservice`):
//
//   standins::WebServiceOptions options;
//   options.data_port = data_server.port();   // the Datalane port is process-wide
//   standins::WebService web(options);        // port 0 = an ephemeral loopback port
//   std::string error;
//   if (!web.Start(&error)) { ... }
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "standins/fault.h"
#include "standins/listener.h"
#include "standins/listener_settings.h"
#include "standins/request_log.h"

namespace standins {

struct WebServiceOptions {
    // Host, port (0 = ephemeral; the product's default is 8121), connection bound and deadlines
    // of the shared stand-in listener.
    ListenerSettings listener;
    // The longest request head (request line and fields) read: a longer one is answered 431
    // once this much has come, without reading the rest.
    std::size_t max_head_bytes = 64 * 1024;
    std::string data_host = "127.0.0.1";
    uint16_t data_port = 8123;
    // The HqU whose port CheckServer.dyn probes on data_host (0: none, reported down).
    uint16_t hqu_port = 8122;
    // The folder of the client update packages that download_client_update_file.cud serves
    // (one file per offer, named by its `name`); empty: none is served.
    std::string package_folder;
    // The folder of the device reports buildreport.null builds and DevReportData/ serves (one
    // folder per definition number, one per report below it); empty: none is written.
    std::string report_folder;
};

// A fault applies to the next `count` requests whose verb (command channel) or path (HTTP)
// equals `match` (empty: any); 0 or less: every match until ClearFaults.
//
//   command channel                         HTTP
//   CloseConnection  reset, no reply         reset, no reply
//   ShortReply       half a reply frame      -
//   WrongHead        reply length -1         -
//   WrongKind        reply tag 0x01          -
//   Delay            stall delay_ms first    stall delay_ms first
//   ForceStatus      "error=<status>"        -
//   LongHead         a 200-byte stream head  -
//   OldVersion       stream version 1.4      -
//   HugeChunk        a chunk over 1 MiB      -
//   NoEndMarker      stream ends unmarked    -
//   ScriptedReply    `reply` as the body     `reply` as the body
//   HttpError        -                       500
//   CutBody          -                       half the body, then closed
//   BadXml           -                       an unterminated XML body
struct WebFault {
    FaultKind kind = FaultKind::None;
    std::string match;
    int count = 1;
    int delay_ms = 0;
    int status = 0;
    std::string reply;
};

// The answer to a verb the service does not carry out: "error=501".
constexpr int kWebVerbNotServed = 501;

class WebService {
public:
    explicit WebService(WebServiceOptions options);
    ~WebService();
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    bool Start(std::string* error);
    void Stop();
    uint16_t port() const;

    void InjectFault(const WebFault& fault);
    void ClearFaults();
    // One line per page or command answered: "<peer> <path or verb> status <n> ...".
    RequestLog& log();
    // The connections' listener (its statistics; Tick after moving a test clock).
    Listener& listener();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace standins
