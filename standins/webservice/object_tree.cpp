#include "object_tree.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

#include "datalane/datalane.h"
#include "store_handles.h"

namespace standins::web {

namespace {

const char* const kObjectsKey = "ZQSE";
const char* const kMonitorMarker = ".SubMonitor.";
const char* const kNetworkSet = "Network\\Networkset";
constexpr int kMaxDepth = 32;

std::string LastPart(const std::string& id) {
    auto dot = id.rfind('.');
    return dot == std::string::npos ? id : id.substr(dot + 1);
}

std::string Prop(const Properties& props, const char* name) {
    for (const auto& [n, v] : props)
        if (n == name) return ValueText(v);
    return std::string();
}

Threshold ReadThreshold(ObjectTreeReader& reader, const std::string& id) {
    if (!reader.Move(id)) return Threshold();
    Properties props;
    if (SelectKeyPropertys(reader.Key(), props) != 1) return Threshold();
    return ThresholdFrom(props);
}

}  // namespace

Threshold ThresholdFrom(const Properties& props) {
    Threshold t;
    t.text = Prop(props, "zqthresholdremark");
    t.expression = Prop(props, "zq_expression");
    int count = std::atoi(Prop(props, "zq_conditioncount").c_str());
    for (int i = 1; i <= count && i <= 1000; ++i) {
        std::string n = std::to_string(i);
        t.conditions.push_back(
            {Prop(props, ("zq_paramname" + n).c_str()), Prop(props, ("zq_paramvalue" + n).c_str()),
             Prop(props, ("zq_operate" + n).c_str()), Prop(props, ("zq_relation" + n).c_str())});
    }
    return t;
}

namespace {

std::string PackThreshold(const Threshold& t) {
    std::string out = PackedText(t.text) + PackedText(t.expression) +
                      PackedInt(static_cast<std::int32_t>(t.conditions.size()));
    for (const auto& c : t.conditions)
        for (const auto& text : c) out += PackedText(text);
    return out;
}

std::string PackValue(const vorn::VariableData& value) {
    int size = value.GetSerializedSize();
    std::string out(static_cast<std::size_t>(size), '\0');
    value.Serialize(out.data(), &size);
    return out;
}

std::string PackMap(const Properties& props) {
    std::string out = PackedInt(static_cast<std::int32_t>(props.size()));
    for (const auto& [name, value] : props) out += PackedText(name) + PackValue(value);
    return out;
}

}  // namespace

std::string PackedText(const std::string& text) {
    return PackValue(vorn::VariableData(text.c_str()));
}
std::string PackedInt(std::int32_t value) {
    return PackValue(vorn::VariableData(static_cast<int>(value)));
}

std::string ValueText(const vorn::VariableData& v) {
    char buf[64];
    switch (v.GetType()) {
        case vorn::VariableData::kString:
            return v.GetString();
        case vorn::VariableData::kInt:
            return std::to_string(v.GetInt());
        case vorn::VariableData::kInt64:
            return std::to_string(v.GetInt64());
        case vorn::VariableData::kShort:
            return std::to_string(v.GetShort());
        case vorn::VariableData::kByte:
            return std::to_string(v.GetByte());
        case vorn::VariableData::kDouble:
            std::snprintf(buf, sizeof buf, "%.2f", v.GetDouble());
            return buf;
        case vorn::VariableData::kFloat:
            std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v.GetFloat()));
            return buf;
        case vorn::VariableData::kTimeFace: {
            vorn::TimeFace t;
            v.GetTimeFace(t);
            return std::to_string(t.GetTime());
        }
        default:
            return std::string();
    }
}

bool IsReservedRootKey(const std::string& name) {
    return name == "Group" || name == "Report" || name == "AllMonitorId" || name == "Logic";
}

int ObjectKindOf(const std::string& id) {
    if (id.empty()) return kNotObject;
    auto marker = id.find(kMonitorMarker);
    if (marker != std::string::npos) {
        std::string part = id.substr(marker + 12);
        return !part.empty() && part.find('.') == std::string::npos ? kMonitor : kNotObject;
    }
    auto last = id.rfind('.');
    if (last == std::string::npos) return IsReservedRootKey(id) ? kNotObject : kTopGroup;
    std::string head = id.substr(0, last);
    std::string kindPart = LastPart(head);
    if (last + 1 >= id.size()) return kNotObject;
    if (kindPart == "SD" && head.size() > 2) return kDevice;
    if (kindPart == "SG" && head.size() > 2) return kGroup;
    return kNotObject;
}

namespace {

bool ListLevel(ObjectTreeReader& reader, const std::string& id, std::vector<std::string>& out,
               int depth) {
    if (depth > kMaxDepth) return true;
    if (!reader.Move(id)) return false;
    // The whole list is taken before a level below is read: that moves the handle.
    std::list<std::string> names;
    if (SelectSubKeys(reader.Key(), names) != 1) return false;
    for (const std::string& name : names) {
        if (ObjectKindOf(name) != kNotObject) {
            out.push_back(name);
            continue;
        }
        std::string part = LastPart(name);
        if (part == "SD" || part == "SG" || part == "SubMonitor")
            ListLevel(reader, name, out, depth + 1);
    }
    return true;
}

}  // namespace

ObjectTreeReader::ObjectTreeReader(std::string host)
    : host_(std::move(host)), key_(reinterpret_cast<void*>(-1)), db_(reinterpret_cast<void*>(-1)) {}

ObjectTreeReader::~ObjectTreeReader() {
    CloseCTHandle(key_);
    CloseDBHandle(db_);
}

bool ObjectTreeReader::Move(const std::string& id) {
    if (key_ != reinterpret_cast<void*>(-1)) {
        const int rc = ReopenSubKey(key_, id, kDottedMode);
        if (rc == 1) return true;
        // A lost connection is opened again below; any other answer is about the key.
        if (rc != 107 && rc != 108) return false;
        CloseCTHandle(key_);
        key_ = reinterpret_cast<void*>(-1);
    }
    if (OpenKey(host_, kObjectsKey, id, key_, kDottedMode) == 1) return true;
    CloseCTHandle(key_);
    key_ = reinterpret_cast<void*>(-1);
    return false;
}

bool ObjectTreeReader::OpenDb() {
    if (db_ != reinterpret_cast<void*>(-1)) return true;
    if (OpenDB(host_, "zqdb", "", "", db_, 1) == 1) return true;
    CloseDBHandle(db_);
    db_ = reinterpret_cast<void*>(-1);
    return false;
}

bool ObjectTreeReader::TableStates(const std::string& scope,
                                   std::unordered_map<std::string, unsigned char>& byName) {
    if (!OpenDb()) return false;
    std::unordered_map<unsigned int, unsigned char> byNumber;
    return GetAllDYNTableState(db_, scope, byNumber, byName, false) == 1;
}

int ObjectTreeReader::MonitorState(const std::string& id) {
    if (!OpenDb()) return 0;
    TableDYN dyn;
    return GetSimpleDYN(db_, id, dyn) == 1 ? dyn.firstNumber : 0;
}

bool ListChildObjects(ObjectTreeReader& reader, const std::string& id,
                      std::vector<std::string>& out) {
    return ListLevel(reader, id, out, 0);
}

bool ListChildObjects(const std::string& host, const std::string& id,
                      std::vector<std::string>& out) {
    ObjectTreeReader reader(host);
    return ListChildObjects(reader, id, out);
}

bool CollectSubtree(ObjectTreeReader& reader, const std::vector<std::string>& ids,
                    std::vector<std::string>& out) {
    for (const std::string& id : ids) {
        if (ObjectKindOf(id) == kNotObject) continue;
        if (!reader.Move(id)) continue;
        std::vector<std::string> level{id};
        while (!level.empty()) {
            std::vector<std::string> next;
            for (const std::string& at : level) {
                out.push_back(at);
                if (ObjectKindOf(at) == kMonitor) continue;
                ListChildObjects(reader, at, next);
            }
            level.swap(next);
        }
    }
    return true;
}

bool CollectSubtree(const std::string& host, const std::vector<std::string>& ids,
                    std::vector<std::string>& out) {
    ObjectTreeReader reader(host);
    return CollectSubtree(reader, ids, out);
}

bool ReadObject(ObjectTreeReader& reader, const std::string& id, bool full, WebObject& out) {
    out = WebObject();
    out.id = id;
    out.kind = ObjectKindOf(id);
    if (out.kind == kNotObject) return false;
    if (!reader.Move(id) || SelectKeyPropertys(reader.Key(), out.props) != 1) return false;
    if (out.kind == kDevice && full && reader.Move(id + ".Depends"))
        SelectKeyPropertys(reader.Key(), out.depends);
    if (out.kind == kMonitor) {
        out.state = reader.MonitorState(id);
        out.error = ReadThreshold(reader, id + ".Threshold.Error");
        out.warning = ReadThreshold(reader, id + ".Threshold.Warning");
        if (full) {
            out.pages.push_back(out.props);
            for (int page = 1; page < 64; ++page) {
                if (!reader.Move(id + ".Input.page" + std::to_string(page))) break;
                Properties props;
                if (SelectKeyPropertys(reader.Key(), props) != 1) break;
                out.pages.push_back(std::move(props));
            }
        }
    }
    return true;
}

bool ReadObject(const std::string& host, const std::string& id, bool full, WebObject& out) {
    ObjectTreeReader reader(host);
    return ReadObject(reader, id, full, out);
}

std::string PackStateRecord(const WebObject& o) {
    std::string disable = Prop(o.props, "zqdisable");
    std::string out = PackedInt(o.kind) + PackedText(o.id) + PackedText(Prop(o.props, "zqname")) +
                      PackedInt(o.state) + PackedText(disable);
    if (disable == "time")
        out += PackedText(Prop(o.props, "zq_starttime")) + PackedText(Prop(o.props, "zq_endtime"));
    if (o.kind == kMonitor) {
        out += PackedText(Prop(o.props, "zqpluginname")) +
               PackedText(Prop(o.props, "_important_level")) + PackedText(o.error.text) +
               PackedText(o.warning.text);
    } else if (o.kind == kDevice) {
        std::string type = Prop(o.props, "zqdevicetype");
        out += PackedText(type) + PackedText(Prop(o.props, "zq_logdbserver")) +
               PackedText(Prop(o.props, "zq_NetConfig"));
        if (type.compare(0, std::char_traits<char>::length(kNetworkSet), kNetworkSet) == 0)
            out += PackedText(Prop(o.props, "_snmpdevicetype"));
    }
    return out;
}

std::string PackFullRecord(const WebObject& o) {
    std::string out = PackedInt(o.kind) + PackedText(o.id);
    if (o.kind == kMonitor) {
        out += PackedInt(static_cast<std::int32_t>(o.pages.size()));
        for (const Properties& page : o.pages) {
            out += PackedInt(static_cast<std::int32_t>(page.size()));
            for (const auto& [name, value] : page) out += PackedText(name) + PackValue(value);
        }
        return out + PackThreshold(o.error) + PackThreshold(o.warning);
    }
    out += PackMap(o.props);
    if (o.kind == kDevice) out += PackMap(o.depends);
    return out;
}

}  // namespace standins::web
