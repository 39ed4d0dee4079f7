#include "task_source.h"

#include <cstdio>
#include <list>

#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "taskpack/task_pack.h"

namespace standins::hqu {
namespace {

constexpr const char* kObjectsKey = "ZQSE";
constexpr int kMaxDepth = 16;
constexpr const char* kMonitorMarker = ".SubMonitor.";

struct ScopedKey {
    void* handle = nullptr;
    ~ScopedKey() {
        if (handle != nullptr) CloseCTHandle(handle);
    }
};

// The text form of a property value; false for kinds with no text form (blocks, times).
bool ValueText(const vorn::VariableData& v, std::string* out) {
    char buf[64];
    switch (v.GetType()) {
        case vorn::VariableData::kString:
            *out = v.GetString();
            return true;
        case vorn::VariableData::kShort:
            *out = std::to_string(v.GetShort());
            return true;
        case vorn::VariableData::kInt:
            *out = std::to_string(v.GetInt());
            return true;
        case vorn::VariableData::kInt64:
            *out = std::to_string(v.GetInt64());
            return true;
        case vorn::VariableData::kByte:
            *out = std::to_string(v.GetByte());
            return true;
        case vorn::VariableData::kDouble:
            std::snprintf(buf, sizeof buf, "%.17g", v.GetDouble());
            *out = buf;
            return true;
        case vorn::VariableData::kFloat:
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v.GetFloat()));
            *out = buf;
            return true;
        default:
            return false;
    }
}

// Root keys of ZQSE that hold no monitored objects: the console's groups, reports, the monitor
// id list and the logic maps (whose keys look like devices: "Logic.SD.<n>").
bool IsReservedRootKey(const std::string& name) {
    return name == "Group" || name == "Report" || name == "AllMonitorId" || name == "Logic";
}

bool Walk(const std::string& host, const std::string& path, const std::string& name, int depth,
          TreeContents* out) {
    Monitor monitor;
    if (!name.empty() && SplitMonitorId(name, &monitor.device, &monitor.type)) {
        ScopedKey key;
        if (OpenKey(host, kObjectsKey, path, key.handle, 8) != 1) return false;
        std::list<std::pair<std::string, vorn::VariableData>> props;
        if (SelectKeyPropertys(key.handle, props) != 1) return false;
        monitor.id = name;
        for (const auto& [prop, value] : props) {
            std::string text;
            if (!ValueText(value, &text)) continue;
            if (prop == "zqdisable") monitor.disabled = text == "1";
            // Monitors named by a number (a passive monitor's rule set) say their class only
            // in their plug-in name: it wins over what the id suggests.
            if (prop == "zqpluginname" && !text.empty()) monitor.type = text;
            monitor.properties.emplace_back(prop, std::move(text));
        }
        out->monitors.push_back(std::move(monitor));
        return true;  // thresholds below a monitor are its own business
    }
    if (!name.empty() && IsDeviceId(name)) out->devices.push_back(name);
    if (depth >= kMaxDepth) return true;
    std::list<std::string> children;
    {
        ScopedKey key;
        if (OpenKey(host, kObjectsKey, path, key.handle, 8) != 1) return false;
        if (SelectSubKeys(key.handle, children) != 1) return false;
    }
    for (const auto& child : children) {
        if (child.empty() || child.find('\\') != std::string::npos) continue;
        if (path.empty() && IsReservedRootKey(child)) continue;
        const std::string child_path = path.empty() ? child : path + "\\" + child;
        if (!Walk(host, child_path, child, depth + 1, out)) return false;
    }
    return true;
}

}  // namespace

bool SplitMonitorId(const std::string& id, std::string* device, std::string* type) {
    const size_t marker = id.find(kMonitorMarker);
    if (marker == std::string::npos || marker == 0) return false;
    const std::string part = id.substr(marker + std::char_traits<char>::length(kMonitorMarker));
    if (part.empty() || part.find('.') != std::string::npos) return false;
    *device = id.substr(0, marker);
    const size_t underscore = part.rfind('_');
    *type = underscore == std::string::npos || underscore == 0 ? part : part.substr(0, underscore);
    return true;
}

bool IsDeviceId(const std::string& id) {
    const size_t last = id.rfind('.');
    if (last == std::string::npos || last + 1 >= id.size() || last < 3) return false;
    const size_t before = id.rfind('.', last - 1);
    const size_t start = before == std::string::npos ? 0 : before + 1;
    return id.compare(start, last - start, "SD") == 0;
}

bool ReadTree(const std::string& host, TreeContents* out) {
    TreeContents contents;
    {
        ScopedKey root;
        const int status = OpenKey(host, kObjectsKey, "", root.handle, 8);
        if (status == 13) {
            *out = std::move(contents);
            return true;
        }
        if (status != 1) return false;
    }
    if (!Walk(host, "", "", 0, &contents)) return false;
    *out = std::move(contents);
    return true;
}

std::string PackMonitorTask(const Monitor& monitor) {
    ZQMonitorTask task;
    task.id = monitor.id;
    task.className = monitor.type;
    std::string block;
    for (const auto& [name, value] : monitor.properties) {
        if (name == "zqname") task.text2 = value;
        if (name == "_frequency") task.number1 = std::atoi(value.c_str());
        if (name == "_important_level") task.number2 = std::atoi(value.c_str());
        block += name;
        block += '=';
        block += value;
        block += '\0';
    }
    block += '\0';  // the empty pair that ends the block
    task.SetParameterBytes(block.data(), static_cast<int32_t>(block.size()));
    TaskWrap* wrap = nullptr;
    if (!SerializeIn(&task, &wrap) || wrap == nullptr) return {};
    std::string buffer(wrap->data, static_cast<size_t>(wrap->length));
    ReleaseTaskWrap(wrap);
    return buffer;
}

}  // namespace standins::hqu
