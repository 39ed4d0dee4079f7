#include <algorithm>
#include <string>

#include "hqu_server_impl.h"

namespace standins {

int32_t HqUServer::Impl::RegisterTaskServer(const TaskServerRegistration& r, bool* known) {
    if (!IsAcceptableName(r.name) || !PrintableText(r.label, kMaxLabel) ||
        !PrintableText(r.address, kMaxName) || !PrintableText(r.text4, kMaxName) ||
        !PrintableText(r.text5, kMaxName)) {
        return kHqUNameRefused;
    }
    auto it = registry_.task_servers.find(r.name);
    *known = it != registry_.task_servers.end();
    TaskServer ts = *known ? it->second : TaskServer{};
    ts.label = r.label;
    ts.address = r.address;
    ts.text4 = r.text4;
    ts.text5 = r.text5;
    std::copy(std::begin(r.number), std::end(r.number), ts.number);
    ts.value1 = r.value1;
    ts.flag1 = r.flag1;
    ts.flag2 = r.flag2;
    ts.flag3 = r.flag3;
    ts.running = true;
    ts.last_seen = Now();
    if (!store_.SaveTaskServer(r.name, ts)) return kHqUStoreFailed;
    registry_.task_servers[r.name] = std::move(ts);
    return kHqUOk;
}

std::string HqUServer::Impl::LeastLoadedDBServer() const {
    std::string best;
    size_t best_load = SIZE_MAX;
    for (const auto& [name, dbs] : registry_.db_servers) {
        size_t load = 0;
        for (const auto& [ds_name, ds] : registry_.device_servers) load += ds.db_server == name;
        if (load < best_load) {
            best = name;
            best_load = load;
        }
    }
    return best;
}

int32_t HqUServer::Impl::RegisterDeviceServer(const DeviceServerRegistration& r,
                                              const std::string& peer, std::string* db_server) {
    if (!IsAcceptableName(r.name) || !PrintableText(r.text2, kMaxName) ||
        !PrintableText(r.text3, kMaxName)) {
        return kHqUNameRefused;
    }
    auto it = registry_.device_servers.find(r.name);
    DeviceServer ds = it != registry_.device_servers.end() ? it->second : DeviceServer{};
    if (registry_.db_servers.count(ds.db_server) == 0) ds.db_server = LeastLoadedDBServer();
    if (ds.db_server.empty()) return kHqUNoDBServer;
    ds.text2 = r.text2;
    ds.text3 = r.text3;
    ds.number1 = r.number1;
    ds.number2 = r.number2;
    ds.flag1 = r.flag1;
    ds.address = peer;
    ds.last_seen = Now();
    if (!store_.SaveDeviceServer(r.name, ds)) return kHqUStoreFailed;
    *db_server = ds.db_server;
    registry_.device_servers[r.name] = std::move(ds);
    return kHqUOk;
}

int32_t HqUServer::Impl::RegisterDBServer(const std::string& name, const std::string& label,
                                          const std::string& address, int32_t number1,
                                          int32_t number2) {
    if (!IsAcceptableName(name) || !PrintableText(label, kMaxLabel) ||
        !PrintableText(address, kMaxName)) {
        return kHqUNameRefused;
    }
    DBServer dbs = registry_.db_servers.count(name) ? registry_.db_servers[name] : DBServer{};
    dbs.label = label;
    dbs.address = address;
    dbs.number1 = number1;
    dbs.number2 = number2;
    dbs.last_seen = Now();
    if (!store_.SaveDBServer(name, dbs)) return kHqUStoreFailed;
    registry_.db_servers[name] = std::move(dbs);
    return kHqUOk;
}

int32_t HqUServer::Impl::PlaceDevice(const std::string& device, const std::string& ts) {
    if (!IsAcceptableName(device, 255)) return kHqUNameRefused;
    if (registry_.task_servers.count(ts) == 0) return kHqUUnknownServer;
    if (!store_.SavePlacement(device, ts)) return kHqUStoreFailed;
    registry_.placement[device] = ts;
    return kHqUOk;
}

int32_t HqUServer::Impl::RemoveTaskServer(const std::string& name) {
    for (auto it = registry_.placement.begin(); it != registry_.placement.end();) {
        if (it->second != name) {
            ++it;
            continue;
        }
        if (!store_.RemovePlacement(it->first)) return kHqUStoreFailed;
        it = registry_.placement.erase(it);
    }
    if (!store_.RemoveRecord("TS", name)) return kHqUStoreFailed;
    registry_.task_servers.erase(name);
    return kHqUOk;
}

int32_t HqUServer::Impl::Balance() {
    if (registry_.db_servers.empty()) return kHqUNoDBServer;
    std::vector<std::string> targets;
    for (const auto& [name, dbs] : registry_.db_servers) targets.push_back(name);
    size_t next = 0;
    for (auto& [name, ds] : registry_.device_servers) {
        const std::string& target = targets[next++ % targets.size()];
        if (ds.db_server == target) continue;
        DeviceServer updated = ds;
        updated.db_server = target;
        if (!store_.SaveDeviceServer(name, updated)) return kHqUStoreFailed;
        ds = std::move(updated);
    }
    return kHqUOk;
}

Reply HqUServer::Impl::Heartbeat(const RequestHead& head, const std::string& peer) {
    std::vector<std::string> names;
    if (!head.name.empty()) {
        if (registry_.task_servers.count(head.name)) names.push_back(head.name);
    } else {
        for (const auto& [name, ts] : registry_.task_servers) {
            if (ts.address == peer) names.push_back(name);
        }
    }
    if (names.empty()) return {BareHead(1, kHqUUnknownServer)};
    for (const auto& name : names) {
        TaskServer updated = registry_.task_servers[name];
        updated.last_seen = Now();
        updated.counter = static_cast<uint32_t>(head.argument);
        if (!store_.SaveSeen("TS", name, updated.last_seen, updated.counter)) {
            return {BareHead(1, kHqUStoreFailed)};
        }
        registry_.task_servers[name] = std::move(updated);
    }
    return {BareHead(1, kHqUOk)};
}

bool HqUServer::Impl::KeepAlive(const std::string& address) {
    std::lock_guard<std::mutex> lock(registry_mu_);
    const int64_t now = Now();
    bool stored = true;
    for (auto& [name, ts] : registry_.task_servers) {
        if (ts.address != address) continue;
        if (store_.SaveSeen("TS", name, now, ts.counter))
            ts.last_seen = now;
        else
            stored = false;
    }
    for (auto& [name, dbs] : registry_.db_servers) {
        if (dbs.address != address) continue;
        DBServer updated = dbs;
        updated.last_seen = now;
        if (store_.SaveDBServer(name, updated))
            dbs = std::move(updated);
        else
            stored = false;
    }
    return stored;
}

Reply HqUServer::Impl::DeviceHeartbeat(const RequestHead& head, const std::string& peer) {
    std::vector<std::string> names;
    if (!head.name.empty()) {
        if (registry_.device_servers.count(head.name)) names.push_back(head.name);
    } else {
        for (const auto& [name, ds] : registry_.device_servers) {
            if (ds.address == peer) names.push_back(name);
        }
    }
    if (names.empty()) return {BareHead(2, kHqUUnknownServer)};
    for (const auto& name : names) {
        DeviceServer updated = registry_.device_servers[name];
        updated.last_seen = Now();
        updated.counter = static_cast<uint32_t>(head.argument);
        if (!store_.SaveSeen("DS", name, updated.last_seen, updated.counter)) {
            return {BareHead(2, kHqUStoreFailed)};
        }
        registry_.device_servers[name] = std::move(updated);
    }
    return {BareHead(2, kHqUOk)};
}

Reply HqUServer::Impl::RegisterTS(const RequestHead& head, const std::vector<uint8_t>& body) {
    const bool ex = head.command == 35;
    TaskServerRegistration r;
    if (!ParseTaskServerRegistration(body.data(), body.size(), ex, &r)) {
        return {StatusReply(head.command, kHqUBadRequest), true};
    }
    bool known = false;
    const int32_t status = RegisterTaskServer(r, &known);
    if (status != kHqUOk) return {StatusReply(head.command, status)};
    const TaskServer& ts = registry_.task_servers[r.name];
    const int32_t size = ex ? kRegTSReplyExSize : kRegTSReplySize;
    std::vector<uint8_t> out(static_cast<size_t>(size), 0);
    PutI32(out.data(), size);
    PutText(out.data() + 4, 50, r.name);
    PutText(out.data() + 54, 100, ts.label);
    PutText(out.data() + 154, 50, ts.address);
    out[204] = known ? 1 : 0;
    PutI32(out.data() + 208, kHqUOk);
    if (ex) {
        PutText(out.data() + 212, 50, ts.text4);
        PutText(out.data() + 262, 50, ts.text5);
    }
    return {std::move(out)};
}

Reply HqUServer::Impl::RegisterDS(const RequestHead& head, const std::vector<uint8_t>& body,
                                  const std::string& peer) {
    const bool ex = head.command == 101;
    DeviceServerRegistration r;
    if (!ParseDeviceServerRegistration(body.data(), body.size(), ex, &r)) {
        return {StatusReply(head.command, kHqUBadRequest), true};
    }
    std::string db_server;
    const int32_t status = RegisterDeviceServer(r, peer, &db_server);
    if (status != kHqUOk) return {StatusReply(head.command, status)};
    const DBServer& dbs = registry_.db_servers[db_server];
    if (!ex) return {TextReply(dbs.address, kHqUOk)};
    std::vector<uint8_t> out(kRegDSReplyExSize, 0);
    PutI32(out.data(), kRegDSReplyExSize);
    PutText(out.data() + 4, 52, dbs.address);
    PutI32(out.data() + 56, kHqUOk);
    PutText(out.data() + 60, 50, db_server);
    PutText(out.data() + 110, 50, r.name);
    return {std::move(out)};
}

Reply HqUServer::Impl::Rename(const RequestHead& head, const std::string& new_name) {
    auto it = registry_.task_servers.find(head.name);
    if (it == registry_.task_servers.end()) return {BareHead(1, kHqUUnknownServer)};
    if (!IsAcceptableName(new_name)) return {BareHead(1, kHqUNameRefused)};
    if (new_name == head.name) return {BareHead(1, kHqUOk)};
    if (registry_.task_servers.count(new_name)) return {BareHead(1, kHqUNameExists)};
    for (auto& [device, ts] : registry_.placement) {
        if (ts != head.name) continue;
        if (!store_.SavePlacement(device, new_name)) return {BareHead(1, kHqUStoreFailed)};
        ts = new_name;
    }
    if (!store_.RenameRecord("TS", head.name, new_name)) return {BareHead(1, kHqUStoreFailed)};
    TaskServer moved = std::move(it->second);
    registry_.task_servers.erase(it);
    registry_.task_servers[new_name] = std::move(moved);
    return {BareHead(1, kHqUOk)};
}

Reply HqUServer::Impl::RemoveDead(const RequestHead& head) {
    if (!head.name.empty()) {
        auto it = registry_.task_servers.find(head.name);
        if (it == registry_.task_servers.end()) return {BareHead(1, kHqUUnknownServer)};
        if (Alive(it->second.last_seen)) return {BareHead(1, kHqUServerAlive)};
        return {BareHead(1, RemoveTaskServer(head.name))};
    }
    std::vector<std::string> dead;
    for (const auto& [name, ts] : registry_.task_servers) {
        if (!Alive(ts.last_seen)) dead.push_back(name);
    }
    for (const auto& name : dead) {
        const int32_t status = RemoveTaskServer(name);
        if (status != kHqUOk) return {BareHead(1, status)};
    }
    return {BareHead(1, kHqUOk)};
}

Reply HqUServer::Impl::RemoveDB(const RequestHead& head) {
    if (registry_.db_servers.count(head.name) == 0) return {BareHead(2, kHqUUnknownServer)};
    if (!store_.RemoveRecord("DBS", head.name)) return {BareHead(2, kHqUStoreFailed)};
    registry_.db_servers.erase(head.name);
    // Its device servers move to the DB servers that are left (or to none).
    for (auto& [name, ds] : registry_.device_servers) {
        if (ds.db_server != head.name) continue;
        DeviceServer updated = ds;
        updated.db_server = LeastLoadedDBServer();
        if (!store_.SaveDeviceServer(name, updated)) return {BareHead(2, kHqUStoreFailed)};
        ds = std::move(updated);
    }
    return {BareHead(2, kHqUOk)};
}

}  // namespace standins
