#include "object_verbs.h"

#include <cstdint>
#include <cstdlib>
#include <list>
#include <map>
#include <vector>

#include "datalane/datalane.h"
#include "object_tree.h"
#include "verb_support.h"

namespace standins::web {

namespace {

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

std::string AddMonitor(const std::string& host, const std::string& data) {
    std::size_t zero = data.find('\0');
    if (zero == std::string::npos) return VerbError(kVerbBadImage);
    const std::string parent = data.substr(0, zero);
    if (!IsAcceptableObjectId(parent)) return VerbError(kVerbBadId);
    Image image;
    if (!ReadImage(data.substr(zero + 1), image)) return VerbError(kVerbBadImage);
    const int parentKind = ObjectKindOf(parent);
    if (!ObjectExists(host, parent)) return VerbError(kVerbUnknownId);
    std::string level, prefix;
    if ((image.kind == kGroup || image.kind == kDevice) &&
        (parentKind == kGroup || parentKind == kTopGroup)) {
        level = parent + (image.kind == kGroup ? ".SG" : ".SD");
        prefix = level + ".";
    } else if (image.kind == kMonitor && parentKind == kDevice) {
        const std::string plugin = PropertyText(image.props, "zqpluginname");
        if (plugin.empty() || !IsAcceptableObjectId(plugin) ||
            plugin.find('.') != std::string::npos)
            return VerbError(kVerbBadImage);
        level = parent + ".SubMonitor";
        prefix = level + "." + plugin + "_";
    } else {
        return VerbError(kVerbBadId);
    }
    const std::string id = prefix + std::to_string(NextNumber(host, level, prefix));
    if (!IsAcceptableObjectId(id)) return VerbError(kVerbBadId);
    if (!MakeLevels(host, id) || !StoreImage(host, id, image, false))
        return VerbError(kVerbWriteFailed);
    return "ok..=" + id;
}

std::string SaveMonitor(const std::string& host, const std::string& data) {
    Image image;
    if (!ReadImage(data, image)) return VerbError(kVerbBadImage);
    if (!IsAcceptableObjectId(image.id) || ObjectKindOf(image.id) != image.kind)
        return VerbError(kVerbBadId);
    if (!ObjectExists(host, image.id)) return VerbError(kVerbUnknownId);
    return StoreImage(host, image.id, image, true) ? "ok..=" : VerbError(kVerbWriteFailed);
}

std::string DeleteMonitor(const std::string& host, const std::string& data) {
    const std::string id = data.substr(0, data.find('\0'));
    if (!IsAcceptableObjectId(id) || ObjectKindOf(id) == kNotObject) return VerbError(kVerbBadId);
    ZqseKey key;
    if (!key.Open(host, id)) return VerbError(kVerbUnknownId);
    return DeleteKey(key.handle) == 1 ? "ok..=" : VerbError(kVerbWriteFailed);
}

// Copies a device and its monitors under a group: the new device gets the next free number, each
// monitor keeps its own part (<new device>.SubMonitor.<own part>) with its threshold sets.
std::string PasteMonitor(const std::string& host, const std::string& data) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (parts.size() < 3) {
        std::size_t zero = data.find('\0', at);
        if (zero == std::string::npos) return VerbError(kVerbBadImage);
        parts.push_back(data.substr(at, zero - at));
        at = zero + 1;
    }
    const std::string& source = parts[0];
    const std::string& target = parts[1];
    if (!IsAcceptableObjectId(source) || ObjectKindOf(source) != kDevice ||
        !IsAcceptableObjectId(target) ||
        (ObjectKindOf(target) != kGroup && ObjectKindOf(target) != kTopGroup))
        return VerbError(kVerbBadId);
    WebObject device;
    if (!ReadObject(host, source, true, device) || !ObjectExists(host, target))
        return VerbError(kVerbUnknownId);
    const std::string level = target + ".SD";
    const std::string id = level + "." + std::to_string(NextNumber(host, level, level + "."));
    if (!IsAcceptableObjectId(id)) return VerbError(kVerbBadId);
    Image copy;
    copy.kind = kDevice;
    copy.props = device.props;
    copy.second = device.depends;
    if (!MakeLevels(host, id) || !StoreImage(host, id, copy, false))
        return VerbError(kVerbWriteFailed);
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
            return VerbError(kVerbWriteFailed);
    }
    return "ok..=" + id;
}

}  // namespace

Properties ThresholdKeyProperties(const Threshold& set) { return ThresholdProperties(set); }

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
