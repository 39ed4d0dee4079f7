#include "registry.h"

#include <cstdio>
#include <list>
#include <utility>

#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"

namespace standins::hqu {
namespace {

constexpr const char* kMainKey = "HQU";
constexpr const char* kPlacementKey = "Placement";

struct Key {
    void* handle = nullptr;
    ~Key() {
        if (handle != nullptr) CloseCTHandle(handle);
    }
};

using Properties = std::map<std::string, vorn::VariableData>;

bool ReadProperties(void*& key, Properties* out) {
    std::list<std::pair<std::string, vorn::VariableData>> list;
    if (SelectKeyPropertys(key, list) != 1) return false;
    for (auto& [name, value] : list) (*out)[name] = std::move(value);
    return true;
}

std::string Text(const Properties& p, const char* name) {
    auto it = p.find(name);
    if (it == p.end() || it->second.GetType() != vorn::VariableData::kString) return {};
    return it->second.GetString();
}
int64_t Number(const Properties& p, const char* name) {
    auto it = p.find(name);
    if (it == p.end()) return 0;
    switch (it->second.GetType()) {
        case vorn::VariableData::kInt:
            return it->second.GetInt();
        case vorn::VariableData::kInt64:
            return it->second.GetInt64();
        case vorn::VariableData::kShort:
            return it->second.GetShort();
        case vorn::VariableData::kByte:
            return it->second.GetByte();
        default:
            return 0;
    }
}
double Real(const Properties& p, const char* name) {
    auto it = p.find(name);
    if (it == p.end() || it->second.GetType() != vorn::VariableData::kDouble) return 0;
    return it->second.GetDouble();
}

// Sets a property, replacing one of that name.
bool Put(void*& key, const std::string& name, vorn::VariableData value) {
    if (EditProperty(key, name, value) == 1) return true;
    return AppendProperty(key, name, value) == 1;
}
bool PutText(void*& key, const std::string& name, const std::string& text) {
    return Put(key, name, vorn::VariableData(text.c_str()));
}
bool PutInt(void*& key, const std::string& name, int32_t v) {
    vorn::VariableData d;
    d.SetInt(v);
    return Put(key, name, std::move(d));
}
bool PutInt64(void*& key, const std::string& name, int64_t v) {
    vorn::VariableData d;
    d.SetInt64(v);
    return Put(key, name, std::move(d));
}
bool PutReal(void*& key, const std::string& name, double v) {
    vorn::VariableData d;
    d.SetDouble(v);
    return Put(key, name, std::move(d));
}

// The names of the sub-keys of HQU\<group>; an absent group is an empty list.
bool ListGroup(const std::string& host, const std::string& group, std::list<std::string>* names) {
    Key key;
    const int status = OpenKey(host, kMainKey, group, key.handle, 8);
    if (status != 1) return status == 13 || status == 14;
    return SelectSubKeys(key.handle, *names) == 1;
}

bool ReadRecord(const std::string& host, const std::string& group, const std::string& name,
                Properties* props) {
    Key key;
    if (OpenKey(host, kMainKey, group + "\\" + name, key.handle, 8) != 1) return false;
    return ReadProperties(key.handle, props);
}

}  // namespace

bool ParsePlanDay(const std::string& text, PlanDay* day) {
    PlanDay d;
    size_t pos;
    if (text.rfind("on", 0) == 0) {
        d.enabled = true;
        pos = 2;
    } else if (text.rfind("off", 0) == 0) {
        pos = 3;
    } else {
        return false;
    }
    while (pos < text.size() && text[pos] == ' ') ++pos;
    while (pos < text.size()) {
        unsigned fh, fm, th, tm;
        int used = 0;
        if (std::sscanf(text.c_str() + pos, "%2u:%2u-%2u:%2u%n", &fh, &fm, &th, &tm, &used) != 4 ||
            used == 0 || fh > 24 || th > 24 || fm > 59 || tm > 59) {
            return false;
        }
        d.ranges.push_back({uint8_t(fh), uint8_t(fm), uint8_t(th), uint8_t(tm), 0, 0});
        pos += static_cast<size_t>(used);
        if (pos < text.size()) {
            if (text[pos] != ',') return false;
            ++pos;
        }
    }
    *day = std::move(d);
    return true;
}

std::string FormatPlanDay(const PlanDay& day) {
    std::string out = day.enabled ? "on" : "off";
    for (size_t i = 0; i < day.ranges.size(); ++i) {
        char buf[32];
        const auto& r = day.ranges[i];
        std::snprintf(buf, sizeof buf, "%s%02u:%02u-%02u:%02u", i == 0 ? " " : ",", r[0], r[1],
                      r[2], r[3]);
        out += buf;
    }
    return out;
}

bool TreeStore::EnsureGroup(const std::string& group) {
    Key key;
    if (OpenKey(host_, kMainKey, group, key.handle, 8) == 1) return true;
    Key root;
    int status = OpenKey(host_, kMainKey, "", root.handle, 8);
    if (status == 13) status = OpenKey(host_, kMainKey, "", root.handle, 1);
    if (status != 1) return false;
    std::string name = group;
    status = AppendSubKey(root.handle, name);
    return status == 1 || status == 16;
}

bool TreeStore::OpenRecord(const std::string& group, const std::string& name, bool create,
                           void*& key) {
    if (OpenKey(host_, kMainKey, group + "\\" + name, key, 8) == 1) return true;
    if (!create || !EnsureGroup(group)) return false;
    Key parent;
    if (OpenKey(host_, kMainKey, group, parent.handle, 8) != 1) return false;
    std::string made = name;
    const int status = AppendSubKey(parent.handle, made);
    if (status != 1 && status != 16) return false;
    return OpenKey(host_, kMainKey, group + "\\" + name, key, 8) == 1;
}

bool TreeStore::SaveTaskServer(const std::string& name, const TaskServer& ts) {
    Key key;
    if (!OpenRecord("TS", name, true, key.handle)) return false;
    bool ok = PutText(key.handle, "label", ts.label) &&
              PutText(key.handle, "address", ts.address) &&
              PutText(key.handle, "text4", ts.text4) && PutText(key.handle, "text5", ts.text5);
    for (int i = 0; i < 5 && ok; ++i) {
        ok = PutInt(key.handle, "number" + std::to_string(i + 1), ts.number[i]);
    }
    return ok && PutReal(key.handle, "value1", ts.value1) &&
           PutInt(key.handle, "flag1", ts.flag1) && PutInt(key.handle, "flag2", ts.flag2) &&
           PutInt(key.handle, "flag3", ts.flag3) && PutInt(key.handle, "running", ts.running) &&
           PutInt64(key.handle, "lastseen", ts.last_seen) &&
           PutInt64(key.handle, "counter", ts.counter);
}

bool TreeStore::SaveDBServer(const std::string& name, const DBServer& dbs) {
    Key key;
    if (!OpenRecord("DBS", name, true, key.handle)) return false;
    return PutText(key.handle, "label", dbs.label) && PutText(key.handle, "address", dbs.address) &&
           PutInt(key.handle, "number1", dbs.number1) &&
           PutInt(key.handle, "number2", dbs.number2) && PutInt(key.handle, "flag1", dbs.flag1) &&
           PutInt64(key.handle, "lastseen", dbs.last_seen);
}

bool TreeStore::SaveDeviceServer(const std::string& name, const DeviceServer& ds) {
    Key key;
    if (!OpenRecord("DS", name, true, key.handle)) return false;
    return PutText(key.handle, "text2", ds.text2) && PutText(key.handle, "text3", ds.text3) &&
           PutInt(key.handle, "number1", ds.number1) && PutInt(key.handle, "number2", ds.number2) &&
           PutInt(key.handle, "flag1", ds.flag1) && PutText(key.handle, "dbserver", ds.db_server) &&
           PutText(key.handle, "address", ds.address) &&
           PutInt64(key.handle, "lastseen", ds.last_seen) &&
           PutInt64(key.handle, "counter", ds.counter);
}

bool TreeStore::SaveSeen(const std::string& group, const std::string& name, int64_t last_seen,
                         uint32_t counter) {
    Key key;
    if (!OpenRecord(group, name, false, key.handle)) return false;
    return PutInt64(key.handle, "lastseen", last_seen) && PutInt64(key.handle, "counter", counter);
}

bool TreeStore::SavePlan(const std::string& name, const Plan& plan) {
    Key key;
    if (!OpenRecord("Plan", name, true, key.handle)) return false;
    bool ok = PutText(key.handle, "text2", plan.text2) && PutInt(key.handle, "flag", plan.flag) &&
              PutInt64(key.handle, "value", plan.value);
    for (int d = 0; d < 7 && ok; ++d) {
        ok = PutText(key.handle, "day" + std::to_string(d + 1), FormatPlanDay(plan.days[d]));
    }
    return ok;
}

bool TreeStore::SaveConcurrent(const std::string& name, int32_t number) {
    Key key;
    if (!OpenRecord("Concurrent", name, true, key.handle)) return false;
    return PutInt(key.handle, "number", number);
}

bool TreeStore::SavePlacement(const std::string& device, const std::string& ts) {
    if (!EnsureGroup(kPlacementKey)) return false;
    Key key;
    if (OpenKey(host_, kMainKey, kPlacementKey, key.handle, 8) != 1) return false;
    return PutText(key.handle, device, ts);
}

bool TreeStore::RemovePlacement(const std::string& device) {
    Key key;
    if (OpenKey(host_, kMainKey, kPlacementKey, key.handle, 8) != 1) return false;
    const int status = DeleteProperty(key.handle, device);
    return status == 1 || status == 7;
}

bool TreeStore::RemoveRecord(const std::string& group, const std::string& name) {
    Key key;
    const int status = OpenKey(host_, kMainKey, group + "\\" + name, key.handle, 8);
    if (status == 14) return true;  // already gone
    if (status != 1) return false;
    return DeleteKey(key.handle) == 1;
}

bool TreeStore::RenameRecord(const std::string& group, const std::string& from,
                             const std::string& to) {
    Key key;
    if (OpenKey(host_, kMainKey, group + "\\" + from, key.handle, 8) != 1) return false;
    return RenameKeys(key.handle, to) == 1;
}

bool TreeStore::Load(Registry* registry, std::string* error) {
    Registry r;
    auto fail = [&](const std::string& what) {
        if (error) *error = "cannot read the HqU registry (" + what + ") from the data server";
        return false;
    };
    std::list<std::string> names;
    if (!ListGroup(host_, "TS", &names)) return fail("TS");
    for (const auto& name : names) {
        Properties p;
        if (!ReadRecord(host_, "TS", name, &p)) return fail("TS\\" + name);
        TaskServer ts;
        ts.label = Text(p, "label");
        ts.address = Text(p, "address");
        ts.text4 = Text(p, "text4");
        ts.text5 = Text(p, "text5");
        for (int i = 0; i < 5; ++i) {
            ts.number[i] =
                static_cast<int32_t>(Number(p, ("number" + std::to_string(i + 1)).c_str()));
        }
        ts.value1 = Real(p, "value1");
        ts.flag1 = Number(p, "flag1") != 0;
        ts.flag2 = Number(p, "flag2") != 0;
        ts.flag3 = Number(p, "flag3") != 0;
        ts.running = Number(p, "running") != 0;
        ts.last_seen = Number(p, "lastseen");
        ts.counter = static_cast<uint32_t>(Number(p, "counter"));
        r.task_servers[name] = std::move(ts);
    }
    names.clear();
    if (!ListGroup(host_, "DBS", &names)) return fail("DBS");
    for (const auto& name : names) {
        Properties p;
        if (!ReadRecord(host_, "DBS", name, &p)) return fail("DBS\\" + name);
        DBServer dbs;
        dbs.label = Text(p, "label");
        dbs.address = Text(p, "address");
        dbs.number1 = static_cast<int32_t>(Number(p, "number1"));
        dbs.number2 = static_cast<int32_t>(Number(p, "number2"));
        dbs.flag1 = Number(p, "flag1") != 0;
        dbs.last_seen = Number(p, "lastseen");
        r.db_servers[name] = std::move(dbs);
    }
    names.clear();
    if (!ListGroup(host_, "DS", &names)) return fail("DS");
    for (const auto& name : names) {
        Properties p;
        if (!ReadRecord(host_, "DS", name, &p)) return fail("DS\\" + name);
        DeviceServer ds;
        ds.text2 = Text(p, "text2");
        ds.text3 = Text(p, "text3");
        ds.number1 = static_cast<int32_t>(Number(p, "number1"));
        ds.number2 = static_cast<int32_t>(Number(p, "number2"));
        ds.flag1 = Number(p, "flag1") != 0;
        ds.db_server = Text(p, "dbserver");
        ds.address = Text(p, "address");
        ds.last_seen = Number(p, "lastseen");
        ds.counter = static_cast<uint32_t>(Number(p, "counter"));
        r.device_servers[name] = std::move(ds);
    }
    names.clear();
    if (!ListGroup(host_, "Plan", &names)) return fail("Plan");
    for (const auto& name : names) {
        Properties p;
        if (!ReadRecord(host_, "Plan", name, &p)) return fail("Plan\\" + name);
        Plan plan;
        plan.text2 = Text(p, "text2");
        plan.flag = static_cast<uint8_t>(Number(p, "flag"));
        plan.value = Number(p, "value");
        for (int d = 0; d < 7; ++d) {
            const std::string text = Text(p, ("day" + std::to_string(d + 1)).c_str());
            if (!text.empty() && !ParsePlanDay(text, &plan.days[d])) return fail("Plan\\" + name);
        }
        r.plans[name] = std::move(plan);
    }
    names.clear();
    if (!ListGroup(host_, "Concurrent", &names)) return fail("Concurrent");
    for (const auto& name : names) {
        Properties p;
        if (!ReadRecord(host_, "Concurrent", name, &p)) return fail("Concurrent\\" + name);
        r.concurrent[name] = static_cast<int32_t>(Number(p, "number"));
    }
    {
        Key key;
        const int status = OpenKey(host_, kMainKey, kPlacementKey, key.handle, 8);
        if (status == 1) {
            Properties p;
            if (!ReadProperties(key.handle, &p)) return fail(kPlacementKey);
            for (const auto& [device, value] : p) {
                if (value.GetType() == vorn::VariableData::kString)
                    r.placement[device] = value.GetString();
            }
        } else if (status != 13 && status != 14) {
            return fail(kPlacementKey);
        }
    }
    *registry = std::move(r);
    return true;
}

}  // namespace standins::hqu
