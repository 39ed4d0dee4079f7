#include <algorithm>
#include <cstdlib>
#include <string>

#include "hqu_server_impl.h"
#include "taskpack/task_pack.h"

namespace standins {

// ---- Records, figures, lists. ----

HqUServer::Impl::TaskServerFigures HqUServer::Impl::FiguresOf(const std::string& name,
                                                              const TaskServer& ts,
                                                              const TreeContents& tree) const {
    TaskServerFigures f;
    for (const auto& [device, owner] : registry_.placement) f.devices += owner == name;
    for (const auto& m : tree.monitors) {
        if (m.disabled) continue;
        auto placed = registry_.placement.find(m.device);
        f.monitors += placed != registry_.placement.end() && placed->second == name;
    }
    // A server that is stopped or not heard within the dead time takes none of its monitors:
    // they all wait for it.
    if (!ts.running || !Alive(ts.last_seen)) f.waiting = f.monitors;
    f.load = ts.value1 > 0 ? f.monitors / ts.value1 : 0.0;
    return f;
}

Reply HqUServer::Impl::TaskServerInfo(const std::string& name, const TreeContents* contents) {
    auto it = registry_.task_servers.find(name);
    if (it == registry_.task_servers.end()) return {BareHead(1, kHqUUnknownServer)};
    if (contents == nullptr) return {BareHead(1, kHqUStoreFailed)};
    const TaskServer& ts = it->second;
    const TaskServerFigures figures = FiguresOf(name, ts, *contents);
    ReplyWriter w;
    w.Head(1, kHqUOk);
    std::vector<uint8_t> block(kTSInfoSize, 0);
    uint8_t* p = block.data();
    PutI32(p, kTSInfoSize);
    PutText(p + 4, 50, name);
    PutText(p + 54, 100, ts.label);
    PutText(p + 154, 50, ts.address);
    // The figures the console's panels read: monitors, devices placed, tasks waiting, the load
    // (monitors per unit of capacity) and the capacity (the registration's value).
    PutI32(p + 204, figures.monitors);
    PutI32(p + 208, figures.devices);
    PutI32(p + 212, figures.waiting);
    PutI32(p + 216, ts.number[3]);
    PutF64(p + 224, static_cast<double>(ts.counter));
    PutI32(p + 232, ts.number[4]);
    // The flag word as the console reads it: bit 0 connection lost (not heard within the dead
    // time), bit 1 overloaded (the registration's second flag), bit 2 running (started, not
    // stopped), bit 3 balanced (the registration's first flag).
    const uint32_t flags = (Alive(ts.last_seen) ? 0u : 1u) | (ts.flag2 ? 2u : 0u) |
                           (ts.running ? 4u : 0u) | (ts.flag1 ? 8u : 0u);
    PutU32(p + 244, flags);
    PutF64(p + 248, ts.value1);
    PutF64(p + 256, figures.load);
    PutU64(p + 264, static_cast<uint64_t>(ts.last_seen));
    w.Bytes(block.data(), block.size());
    return {std::move(w.bytes())};
}

Reply HqUServer::Impl::DBServerInfo(const std::string& name) {
    auto it = registry_.db_servers.find(name);
    if (it == registry_.db_servers.end()) return {BareHead(2, kHqUUnknownServer)};
    const DBServer& dbs = it->second;
    int32_t assigned = 0;
    for (const auto& [ds_name, ds] : registry_.device_servers) assigned += ds.db_server == name;
    ReplyWriter w;
    w.Head(2, kHqUOk);
    std::vector<uint8_t> block(kDBSInfoSize, 0);
    uint8_t* p = block.data();
    PutI32(p, kDBSInfoSize);
    PutText(p + 4, 52, name);
    PutI32(p + 56, assigned);
    PutI32(p + 60, dbs.number1);
    // Bit 0 running (heard within the dead time), bit 1 the stored flag, bit 2 connection lost.
    const bool alive = Alive(dbs.last_seen);
    PutU32(p + 64, (alive ? 1u : 0u) | (dbs.flag1 ? 2u : 0u) | (alive ? 0u : 4u));
    // The last report as one 64-bit time, low word first, as the console reads it.
    PutU64(p + 72, static_cast<uint64_t>(dbs.last_seen));
    w.Bytes(block.data(), block.size());
    return {std::move(w.bytes())};
}

Reply HqUServer::Impl::Overall(const TreeContents* contents) {
    // The figures block has no status: a tree that cannot be read ends the reply unanswered.
    if (contents == nullptr) return {{}, true};
    const TreeContents& tree = *contents;
    int32_t n[13] = {};
    double v[8] = {};
    auto on_existing_server = [this](const std::string& device) {
        auto placed = registry_.placement.find(device);
        return placed != registry_.placement.end() &&
               registry_.task_servers.count(placed->second) > 0;
    };
    int32_t placed = 0;
    for (const auto& [device, ts] : registry_.placement)
        placed += registry_.task_servers.count(ts) > 0;
    double load_sum = 0;
    for (const auto& [name, ts] : registry_.task_servers) {
        n[1] += ts.running;
        n[2] += Alive(ts.last_seen);
        const double load = FiguresOf(name, ts, tree).load;
        load_sum += load;
        v[2] = std::max(v[2], load);
    }
    n[0] = static_cast<int32_t>(registry_.task_servers.size());
    n[3] = static_cast<int32_t>(tree.devices.size());
    n[4] = static_cast<int32_t>(tree.monitors.size());
    n[5] = n[0];
    n[6] = n[2];
    n[7] = static_cast<int32_t>(registry_.db_servers.size());
    for (const auto& [name, dbs] : registry_.db_servers) n[8] += Alive(dbs.last_seen);
    for (const auto& device : tree.devices) n[9] += !on_existing_server(device);
    for (const auto& m : tree.monitors) {
        n[10] += !on_existing_server(m.device);
        auto where = registry_.placement.find(m.device);
        if (where == registry_.placement.end()) continue;
        auto ts = registry_.task_servers.find(where->second);
        n[12] += ts != registry_.task_servers.end() && ts->second.running && !m.disabled;
    }
    // n[11], the requests queued, stays 0: every request is answered on its own connection as
    // it arrives. v[4], the tasks run per second, stays 0: the HqU hands tasks out, it runs none.
    v[0] = n[0] > 0 ? load_sum / n[0] : 0.0;
    v[1] = n[0] > 0 ? static_cast<double>(placed) / n[0] : 0.0;
    v[3] = static_cast<double>(Now() - started_at_);
    std::vector<uint8_t> block(kOverallSize, 0);
    PutI32(block.data(), kOverallSize);
    for (int i = 0; i < 13; ++i) PutI32(block.data() + 8 + 4 * i, n[i]);
    for (int i = 0; i < 8; ++i) PutF64(block.data() + 64 + 8 * i, v[i]);
    return {std::move(block)};
}

Reply HqUServer::Impl::DevicesOf(const RequestHead& head) {
    if (registry_.task_servers.count(head.name) == 0) return {BareHead(0, kHqUUnknownServer)};
    ReplyWriter data;
    int32_t count = 0;
    for (const auto& [device, ts] : registry_.placement) count += ts == head.name;
    data.I32(count);
    for (const auto& [device, ts] : registry_.placement) {
        if (ts == head.name) data.TextWithNul(device);
    }
    ReplyWriter w;
    w.Head(static_cast<int32_t>(data.bytes().size()), kHqUOk);
    w.Bytes(data.bytes().data(), data.bytes().size());
    return {std::move(w.bytes())};
}

// ---- Tasks, plans, concurrency records. ----

Reply HqUServer::Impl::Tasks(const RequestHead& head, const TreeContents* contents,
                             const std::string* id, const std::string* class_name) {
    const int32_t kind_word = 1;
    if (!head.name.empty() && registry_.task_servers.count(head.name) == 0) {
        return {BareHead(kind_word, kHqUUnknownServer)};
    }
    if (contents == nullptr) return {BareHead(kind_word, kHqUStoreFailed)};
    const TreeContents& tree = *contents;

    struct Selected {
        const Monitor* monitor;
        std::string ts;
    };
    std::vector<Selected> full, short_records;
    for (const auto& m : tree.monitors) {
        auto placed = registry_.placement.find(m.device);
        std::string ts = placed == registry_.placement.end() ? std::string() : placed->second;
        if (!head.name.empty() && ts != head.name) continue;
        if (id != nullptr && m.id != *id) continue;
        if (class_name != nullptr && m.type != *class_name) continue;
        (m.disabled ? short_records : full).push_back({&m, ts});
    }
    if (class_name != nullptr) short_records.clear();

    auto write_full = [](ReplyWriter& w, const Selected& s) {
        const std::string buffer = PackMonitorTask(*s.monitor);
        if (buffer.empty()) return false;
        w.I32(12);
        w.I32(static_cast<int32_t>(s.ts.size() + 1));
        w.I32(static_cast<int32_t>(buffer.size()));
        w.TextWithNul(s.ts);
        w.Bytes(buffer.data(), buffer.size());
        return true;
    };
    auto write_short = [](ReplyWriter& w, const Selected& s) {
        uint8_t block[60] = {};
        PutI32(block, 60);
        int32_t number1 = 0;
        for (const auto& [name, value] : s.monitor->properties) {
            if (name == "_frequency") number1 = std::atoi(value.c_str());
        }
        PutI32(block + 4, number1);
        PutText(block + 8, 52, s.ts);
        w.Bytes(block, sizeof block);
        w.I32(static_cast<int32_t>(s.monitor->id.size() + 1));
        w.TextWithNul(s.monitor->id);
    };

    ReplyWriter w;
    if (id != nullptr) {
        if (!full.empty()) {
            w.Head(1, kHqUOk);
            if (!write_full(w, full.front())) return {BareHead(1, kHqUStoreFailed)};
        } else if (!short_records.empty()) {
            w.Head(32, kHqUOk);
            write_short(w, short_records.front());
        } else {
            return {BareHead(1, kHqUNotFound)};
        }
        return {std::move(w.bytes())};
    }
    w.Head(1, kHqUOk);
    w.I32(12);
    w.I32(static_cast<int32_t>(full.size()));
    w.I32(static_cast<int32_t>(short_records.size()));
    for (const auto& s : full) {
        if (!write_full(w, s)) return {BareHead(1, kHqUStoreFailed)};
    }
    for (const auto& s : short_records) write_short(w, s);
    return {std::move(w.bytes())};
}

Reply HqUServer::Impl::Plans(const std::string* name) {
    auto pack = [](ReplyWriter& w, const std::string& plan_name, const Plan& plan) {
        TaskPlan object;
        object.name = plan_name;
        object.text2 = plan.text2;
        object.flag = plan.flag;
        PutU64(object.value, static_cast<uint64_t>(plan.value));
        for (int d = 0; d < 7; ++d) {
            object.days[d].enabled = plan.days[d].enabled;
            object.days[d].ranges = plan.days[d].ranges;
        }
        TaskPlanWrap* wrap = nullptr;
        if (!SerializeInTaskPlan(&object, &wrap) || wrap == nullptr) return false;
        w.I32(wrap->length);
        w.Bytes(wrap->data, static_cast<size_t>(wrap->length));
        ReleaseTaskPlanWrap(wrap);
        return true;
    };
    ReplyWriter w;
    if (name != nullptr) {
        auto it = registry_.plans.find(*name);
        if (it == registry_.plans.end()) return {BareHead(1, kHqUNotFound)};
        w.Head(1, kHqUOk);
        if (!pack(w, it->first, it->second)) return {BareHead(1, kHqUStoreFailed)};
        return {std::move(w.bytes())};
    }
    w.Head(static_cast<int32_t>(registry_.plans.size()), kHqUOk);
    for (const auto& [plan_name, plan] : registry_.plans) {
        if (!pack(w, plan_name, plan)) return {BareHead(0, kHqUStoreFailed)};
    }
    return {std::move(w.bytes())};
}

Reply HqUServer::Impl::Concurrent(int32_t command, const std::string* text) {
    auto pack = [](ReplyWriter& w, const std::string& record_name, int32_t number) {
        ConcurrentBase record;
        record.name = record_name;
        record.number = number;
        ConcurrentItemWrap* wrap = nullptr;
        if (!SerializeInConcurrentBase(&record, &wrap) || wrap == nullptr) return false;
        w.I32(wrap->length);
        w.Bytes(wrap->data, static_cast<size_t>(wrap->length));
        ReleaseConcurrentItemWrap(wrap);
        return true;
    };
    ReplyWriter w;
    if (command == 6) {
        auto it = registry_.concurrent.find(*text);
        if (it == registry_.concurrent.end()) return {BareHead(1, kHqUNotFound)};
        w.Head(1, kHqUOk);
        if (!pack(w, it->first, it->second)) return {BareHead(1, kHqUStoreFailed)};
        return {std::move(w.bytes())};
    }
    std::vector<std::pair<std::string, int32_t>> chosen;
    for (const auto& [record_name, number] : registry_.concurrent) {
        if (text == nullptr || record_name.find(*text) != std::string::npos) {
            chosen.emplace_back(record_name, number);
        }
    }
    w.Head(static_cast<int32_t>(chosen.size()), kHqUOk);
    for (const auto& [record_name, number] : chosen) {
        if (!pack(w, record_name, number)) return {BareHead(0, kHqUStoreFailed)};
    }
    return {std::move(w.bytes())};
}

}  // namespace standins
