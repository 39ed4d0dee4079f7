#include "object_verbs.h"

#include <cstdint>
#include <cstdlib>
#include <list>
#include <map>
#include <vector>

#include "datalane/datalane.h"
#include "object_tree.h"

namespace standins::web {

namespace {

constexpr unsigned kDotted = 40;
const char* const kObjects = "ZQSE";

struct Key {
    void* handle = reinterpret_cast<void*>(-1);
    ~Key() { CloseCTHandle(handle); }
};

std::string Error(int code) { return "error=" + std::to_string(code); }

// Packed values read one after another from a request body.
class ValueCursor {
public:
    explicit ValueCursor(const std::string& data) : data_(data) {}
    bool Next(vorn::VariableData& value) {
        if (at_ >= data_.size()) return false;
        const int room = static_cast<int>(data_.size() - at_);
        if (!value.Deserialize(data_.data() + at_, room)) return false;
        const int size = value.GetSerializedSize();
        if (size <= 0 || size > room) return false;
        at_ += static_cast<std::size_t>(size);
        return true;
    }
    bool Int(int& out) {
        vorn::VariableData v;
        if (!Next(v) || v.GetType() != vorn::VariableData::kInt) return false;
        out = v.GetInt();
        return true;
    }
    bool Text(std::string& out) {
        vorn::VariableData v;
        if (!Next(v) || v.GetType() != vorn::VariableData::kString) return false;
        out = v.GetString();
        return true;
    }
    // A count that the rest of the data could hold (each entry takes two bytes at least).
    bool Count(int& out) { return Int(out) && out >= 0 && out <= Left() / 2; }
    int Left() const { return static_cast<int>(data_.size() - at_); }

private:
    const std::string& data_;
    std::size_t at_ = 0;
};

struct Image {
    int kind = 0;
    std::string id;
    Properties props;
    Properties second;
    Threshold error, warning;
};

bool ReadMap(ValueCursor& in, Properties& out) {
    int count = 0;
    if (!in.Count(count)) return false;
    for (int i = 0; i < count; ++i) {
        std::string name;
        vorn::VariableData value;
        if (!in.Text(name) || name.empty() || !in.Next(value)) return false;
        out.emplace_back(std::move(name), std::move(value));
    }
    return true;
}

bool ReadThresholdSet(ValueCursor& in, Threshold& out) {
    int count = 0;
    if (!in.Text(out.text) || !in.Text(out.expression) || !in.Count(count)) return false;
    for (int i = 0; i < count; ++i) {
        std::vector<std::string> c(4);
        for (std::string& text : c)
            if (!in.Text(text)) return false;
        out.conditions.push_back(std::move(c));
    }
    return true;
}

bool ReadImage(const std::string& data, Image& image) {
    ValueCursor in(data);
    if (!in.Int(image.kind) || !in.Text(image.id)) return false;
    if (image.kind == kMonitor) {
        int pages = 0;
        if (!in.Count(pages)) return false;
        for (int page = 0; page < pages; ++page)
            if (!ReadMap(in, image.props)) return false;
        return ReadThresholdSet(in, image.error) && ReadThresholdSet(in, image.warning);
    }
    if (image.kind == kGroup || image.kind == kTopGroup) return ReadMap(in, image.props);
    if (image.kind == kDevice) return ReadMap(in, image.props) && ReadMap(in, image.second);
    return false;
}

bool ObjectExists(const std::string& host, const std::string& id) {
    Key key;
    return OpenKey(host, kObjects, id, key.handle, kDotted) == 1;
}

// Every dotted prefix of `id` is a level; the missing ones are made, each below the one before.
bool MakeLevels(const std::string& host, const std::string& id) {
    Key key;
    std::string level;
    std::size_t start = 0;
    while (start <= id.size()) {
        std::size_t dot = id.find('.', start);
        std::string next = id.substr(0, dot);
        if (OpenKey(host, kObjects, next, key.handle, kDotted) != 1) {
            CloseCTHandle(key.handle);
            key.handle = reinterpret_cast<void*>(-1);
            if (level.empty() || OpenKey(host, kObjects, level, key.handle, kDotted) != 1)
                return false;
            std::string name = next;
            if (AppendSubKey(key.handle, name) != 1) return false;
        }
        CloseCTHandle(key.handle);
        key.handle = reinterpret_cast<void*>(-1);
        level = next;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return true;
}

bool WriteProperties(const std::string& host, const std::string& id, const Properties& props,
                     bool replace) {
    Key key;
    if (OpenKey(host, kObjects, id, key.handle, kDotted) != 1) return false;
    if (replace) {
        Properties old;
        if (SelectKeyPropertys(key.handle, old) != 1) return false;
        for (const auto& [name, value] : old) DeleteProperty(key.handle, name);
    }
    for (const auto& [name, value] : props) {
        vorn::VariableData copy(value);
        if (AppendProperty(key.handle, name, copy) != 1 &&
            EditProperty(key.handle, name, copy) != 1)
            return false;
    }
    return true;
}

Properties ThresholdProperties(const Threshold& t) {
    Properties props;
    auto text = [&props](const std::string& name, const std::string& value) {
        props.emplace_back(name, vorn::VariableData(value.c_str()));
    };
    text("zqthresholdremark", t.text);
    text("zq_expression", t.expression);
    text("zq_conditioncount", std::to_string(t.conditions.size()));
    int i = 1;
    for (const auto& c : t.conditions) {
        const std::string n = std::to_string(i++);
        text("zq_paramname" + n, c[0]);
        text("zq_paramvalue" + n, c[1]);
        text("zq_operate" + n, c[2]);
        text("zq_relation" + n, c[3]);
    }
    return props;
}

// Properties, then the threshold sets or the dependency map below the object.
bool StoreImage(const std::string& host, const std::string& id, const Image& image, bool replace) {
    if (!WriteProperties(host, id, image.props, replace)) return false;
    if (image.kind == kMonitor) {
        for (const auto& [suffix, set] :
             {std::pair<const char*, const Threshold*>{".Threshold.Error", &image.error},
              {".Threshold.Warning", &image.warning}}) {
            if (!MakeLevels(host, id + suffix) ||
                !WriteProperties(host, id + suffix, ThresholdProperties(*set), true))
                return false;
        }
    }
    if (image.kind == kDevice && (!image.second.empty() || replace)) {
        if (!MakeLevels(host, id + ".Depends") ||
            !WriteProperties(host, id + ".Depends", image.second, true))
            return false;
    }
    return true;
}

std::string PropertyText(const Properties& props, const char* name) {
    for (const auto& [n, v] : props)
        if (n == name) return ValueText(v);
    return {};
}

// The next free number after `prefix` among the keys of `level` ("1.SD" lists 1.SD.1, ...).
int NextNumber(const std::string& host, const std::string& level, const std::string& prefix) {
    Key key;
    int highest = 0;
    if (OpenKey(host, kObjects, level, key.handle, kDotted) != 1) return 1;
    std::list<std::string> names;
    SelectSubKeys(key.handle, names);
    for (const std::string& name : names) {
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string tail = name.substr(prefix.size());
        if (tail.empty() || tail.find_first_not_of("0123456789") != std::string::npos) continue;
        int n = std::atoi(tail.c_str());
        if (n > highest) highest = n;
    }
    return highest + 1;
}

std::string AddMonitor(const std::string& host, const std::string& data) {
    std::size_t zero = data.find('\0');
    if (zero == std::string::npos) return Error(kVerbBadImage);
    const std::string parent = data.substr(0, zero);
    if (!IsAcceptableObjectId(parent)) return Error(kVerbBadId);
    Image image;
    if (!ReadImage(data.substr(zero + 1), image)) return Error(kVerbBadImage);
    const int parentKind = ObjectKindOf(parent);
    if (!ObjectExists(host, parent)) return Error(kVerbUnknownId);
    std::string level, prefix;
    if ((image.kind == kGroup || image.kind == kDevice) &&
        (parentKind == kGroup || parentKind == kTopGroup)) {
        level = parent + (image.kind == kGroup ? ".SG" : ".SD");
        prefix = level + ".";
    } else if (image.kind == kMonitor && parentKind == kDevice) {
        const std::string plugin = PropertyText(image.props, "zqpluginname");
        if (plugin.empty() || !IsAcceptableObjectId(plugin) ||
            plugin.find('.') != std::string::npos)
            return Error(kVerbBadImage);
        level = parent + ".SubMonitor";
        prefix = level + "." + plugin + "_";
    } else {
        return Error(kVerbBadId);
    }
    const std::string id = prefix + std::to_string(NextNumber(host, level, prefix));
    if (!IsAcceptableObjectId(id)) return Error(kVerbBadId);
    if (!MakeLevels(host, id) || !StoreImage(host, id, image, false))
        return Error(kVerbWriteFailed);
    return "ok..=" + id;
}

std::string SaveMonitor(const std::string& host, const std::string& data) {
    Image image;
    if (!ReadImage(data, image)) return Error(kVerbBadImage);
    if (!IsAcceptableObjectId(image.id) || ObjectKindOf(image.id) != image.kind)
        return Error(kVerbBadId);
    if (!ObjectExists(host, image.id)) return Error(kVerbUnknownId);
    return StoreImage(host, image.id, image, true) ? "ok..=" : Error(kVerbWriteFailed);
}

std::string DeleteMonitor(const std::string& host, const std::string& data) {
    const std::string id = data.substr(0, data.find('\0'));
    if (!IsAcceptableObjectId(id) || ObjectKindOf(id) == kNotObject) return Error(kVerbBadId);
    Key key;
    if (OpenKey(host, kObjects, id, key.handle, kDotted) != 1) return Error(kVerbUnknownId);
    return DeleteKey(key.handle) == 1 ? "ok..=" : Error(kVerbWriteFailed);
}

// Copies a device and its monitors under a group: the new device gets the next free number, each
// monitor keeps its own part (<new device>.SubMonitor.<own part>) with its threshold sets.
std::string PasteMonitor(const std::string& host, const std::string& data) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (parts.size() < 3) {
        std::size_t zero = data.find('\0', at);
        if (zero == std::string::npos) return Error(kVerbBadImage);
        parts.push_back(data.substr(at, zero - at));
        at = zero + 1;
    }
    const std::string& source = parts[0];
    const std::string& target = parts[1];
    if (!IsAcceptableObjectId(source) || ObjectKindOf(source) != kDevice ||
        !IsAcceptableObjectId(target) ||
        (ObjectKindOf(target) != kGroup && ObjectKindOf(target) != kTopGroup))
        return Error(kVerbBadId);
    WebObject device;
    if (!ReadObject(host, source, true, device) || !ObjectExists(host, target))
        return Error(kVerbUnknownId);
    const std::string level = target + ".SD";
    const std::string id = level + "." + std::to_string(NextNumber(host, level, level + "."));
    if (!IsAcceptableObjectId(id)) return Error(kVerbBadId);
    Image copy;
    copy.kind = kDevice;
    copy.props = device.props;
    copy.second = device.depends;
    if (!MakeLevels(host, id) || !StoreImage(host, id, copy, false)) return Error(kVerbWriteFailed);
    std::vector<std::string> children;
    ListChildObjects(host, source, children);
    for (const std::string& child : children) {
        WebObject monitor;
        if (ObjectKindOf(child) != kMonitor || !ReadObject(host, child, true, monitor)) continue;
        const std::string own = child.substr(child.rfind('.') + 1);
        const std::string monitorId = id + ".SubMonitor." + own;
        Image image;
        image.kind = kMonitor;
        image.props = monitor.props;
        image.error = monitor.error;
        image.warning = monitor.warning;
        if (!IsAcceptableObjectId(monitorId) || !MakeLevels(host, monitorId) ||
            !StoreImage(host, monitorId, image, false))
            return Error(kVerbWriteFailed);
    }
    return "ok..=" + id;
}

}  // namespace

bool CheckObjectImage(const std::string& data) {
    Image image;
    return ReadImage(data, image);
}

bool IsAcceptableObjectId(const std::string& id) {
    if (id.empty() || id.size() >= 256) return false;
    for (unsigned char c : id)
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    return id.front() != '.' && id.back() != '.' && id.find("..") == std::string::npos;
}

bool AnswerObjectVerb(const std::string& dataHost, const std::string& verb, const std::string& data,
                      std::string& reply) {
    if (verb == "AddMonitor")
        reply = AddMonitor(dataHost, data);
    else if (verb == "SaveMonitor")
        reply = SaveMonitor(dataHost, data);
    else if (verb == "DeleteMonitor")
        reply = DeleteMonitor(dataHost, data);
    else if (verb == "PasteMonitor")
        reply = PasteMonitor(dataHost, data);
    else
        return false;
    return true;
}

}  // namespace standins::web
