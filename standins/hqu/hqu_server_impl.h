// The HqU stand-in's inside, shared by its source files: hqu_server.cpp (start, stop and the
// connections), hqu_dispatch.cpp (from a request to the command group that answers it, and the
// reply forms), hqu_registrations.cpp (registrations, heartbeats, renames and removals),
// hqu_queries.cpp (records, figures, tasks, plans and concurrency records) and
// hqu_fixtures.cpp (fixture files).
//
// Locks: registry_mu_ guards registry_ and every store_ write that mirrors it; command groups
// run with it held (Handle takes it), the monitors tree is read before it is taken.
#pragma once

#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "registry.h"
#include "request.h"
#include "standins/fault_queue.h"
#include "standins/hqu_server.h"
#include "standins/listener.h"
#include "standins/request_log.h"
#include "task_source.h"
#include "wire.h"

namespace standins {
namespace hqu {

struct Reply {
    std::vector<uint8_t> bytes;
    bool close_after = false;
};

// Reply forms (hqu_dispatch.cpp).
std::vector<uint8_t> TextReply(const std::string& text, int32_t status);
std::vector<uint8_t> BareHead(int32_t word, int32_t status);
// The reply of a command that did not run, in the form the command's reply takes.
std::vector<uint8_t> StatusReply(int32_t command, int32_t status);

// At most `max` characters, none of them a control character.
bool PrintableText(const std::string& text, size_t max);

}  // namespace hqu

using namespace hqu;

class HqUServer::Impl {
public:
    explicit Impl(HqUServerOptions options)
        : options_(std::move(options)),
          store_(options_.data_host),
          listener_(ListenerSettingsOf(options_), [this](Connection& c) { Serve(c); }) {}
    ~Impl() { Stop(); }

    bool Start(std::string* error);
    void Stop();
    uint16_t port() const { return listener_.port(); }
    void InjectFault(const HqUFault& fault) { faults_.Inject(fault); }
    void ClearFaults() { faults_.Clear(); }
    Listener& listener() { return listener_; }
    RequestLog& requests() { return requests_; }
    bool LoadFixtures(const std::string& dir, std::string* error);
    // A fixture's "seen": the server of that name last heard `seconds` ago (stored).
    int32_t MarkSeenAgo(const std::string& name, int64_t seconds);
    bool KeepAlive(const std::string& address);

    // Runs one parsed request (hqu_dispatch.cpp).
    Reply Handle(const RequestHead& head, const std::vector<uint8_t>& body,
                 const std::string& peer);

private:
    static ListenerSettings ListenerSettingsOf(const HqUServerOptions& options) {
        ListenerSettings settings = options.listener;
        settings.host = options.host;
        settings.port = options.port;
        return settings;
    }

    int64_t Now() const {
        return options_.clock ? options_.clock() : static_cast<int64_t>(std::time(nullptr));
    }
    bool Alive(int64_t last_seen) const { return Now() - last_seen < options_.dead_after_seconds; }

    // Reads each request of a connection, runs it and answers (hqu_server.cpp).
    void Serve(Connection& connection);

    // Registration paths (hqu_registrations.cpp), shared by the wire commands and the fixture
    // loader (registry_mu_ held).
    int32_t RegisterTaskServer(const TaskServerRegistration& r, bool* known);
    int32_t RegisterDeviceServer(const DeviceServerRegistration& r, const std::string& peer,
                                 std::string* db_server);
    int32_t RegisterDBServer(const std::string& name, const std::string& label,
                             const std::string& address, int32_t number1, int32_t number2);
    int32_t PlaceDevice(const std::string& device, const std::string& ts);
    int32_t RemoveTaskServer(const std::string& name);
    int32_t Balance();
    std::string LeastLoadedDBServer() const;
    // One line of a fixture file (hqu_fixtures.cpp).
    bool LoadFixtureLine(const std::vector<std::string>& words, const std::string& rest,
                         std::string* what);

    // Command groups (registrations and removals in hqu_registrations.cpp, the queries in
    // hqu_queries.cpp).
    Reply Heartbeat(const RequestHead& head, const std::string& peer);
    Reply DeviceHeartbeat(const RequestHead& head, const std::string& peer);
    Reply RegisterTS(const RequestHead& head, const std::vector<uint8_t>& body);
    Reply RegisterDS(const RequestHead& head, const std::vector<uint8_t>& body,
                     const std::string& peer);
    // The figures of one task server counted from the placements and the monitors: enabled
    // monitors whose device it holds, devices placed on it, monitors waiting (all of them while
    // it is stopped or not heard within the dead time) and the load (monitors per unit of the
    // registered capacity, 0 without one).
    struct TaskServerFigures {
        int32_t monitors = 0, devices = 0, waiting = 0;
        double load = 0;
    };
    TaskServerFigures FiguresOf(const std::string& name, const TaskServer& ts,
                                const TreeContents& tree) const;
    Reply TaskServerInfo(const std::string& name, const TreeContents* tree);
    Reply DBServerInfo(const std::string& name);
    Reply Overall(const TreeContents* tree);
    Reply DevicesOf(const RequestHead& head);
    Reply Rename(const RequestHead& head, const std::string& new_name);
    Reply RemoveDead(const RequestHead& head);
    Reply RemoveDB(const RequestHead& head);
    // A null tree is one that could not be read.
    Reply Tasks(const RequestHead& head, const TreeContents* tree, const std::string* id,
                const std::string* class_name);
    Reply Plans(const std::string* name);
    Reply Concurrent(int32_t command, const std::string* text);

    HqUServerOptions options_;
    TreeStore store_;
    std::mutex registry_mu_;
    Registry registry_;
    int64_t started_at_ = 0;

    bool running_ = false;
    FaultQueue<HqUFault> faults_;
    RequestLog requests_;
    Listener listener_;  // last: stopped and joined before the registry goes
};

}  // namespace standins
