#include "console/core/template_monitors.h"

#include <algorithm>
#include <memory>

#include "arborstore/arborstore.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/data/console_helpers.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/monitor_threshold.h"
#include "console/data/obj_param.h"
#include "datalane/datalane.h"

namespace {

constexpr int kTextYes = 33225;
constexpr int kTextNo = 34126;
constexpr int kTextSchedulesUnreadable = 34624;
const char* const kTemplateMain = "EntityTemplate";
const char* const kPluginMain = "PluginData";

// A key of the template cache, closed on every path.
struct CacheKey {
    ~CacheKey() { ARB_CloseARBHandle(handle); }
    bool Open(void*& file, const char* main) {
        ARB_CloseARBHandle(handle);
        return ARB_OpenKey(file, handle, main, "", 8) == 1;
    }
    void* handle = reinterpret_cast<void*>(-1);
};

bool MoveTo(void*& key, const std::string& path) { return ARB_ReopenSubKey(key, path, 8) == 1; }

bool ListAt(void*& key, const std::string& path, std::list<std::string>& names) {
    names.clear();
    return MoveTo(key, path) && ARB_SelectSubKeys(key, names) == 1;
}

std::string Read(void*& key, const char* name) { return GetTreePropertyString(name, "", key); }

// The threshold set at `path` (when the key exists) into `set`, its text made at `level`.
void TakeThreshold(void*& key, const std::string& path, CMonitorThreshold& set, int level) {
    if (!MoveTo(key, path)) return;
    CMonitorThreshold read(key);
    CMonitorThreshold::CopyFrom(set, read);
    if (set.m_strText.IsEmpty()) CMonitorThreshold::FormatText(set, {}, level);
    set.m_nChanged = 1;
}

}  // namespace

void BuildTemplateDefaults(void*& templateKey, const std::string& inputPath,
                           const std::list<GivenInput>& given, const CCommObj& object,
                           PropertyMap& mainMap, PropertyMap& pageMap) {
    std::list<std::string> inputs;
    if (!ListAt(templateKey, inputPath, inputs)) return;
    for (const std::string& input : inputs) {
        if (!MoveTo(templateKey, inputPath + "\\" + input)) continue;
        const std::string control = Read(templateKey, "zqcontroltype");
        const std::string fallback = Read(templateKey, "zqdefault");
        const std::string inMain = Read(templateKey, "zqsaveinmain");
        if (object.m_props.count(input) != 0) continue;
        auto match = std::find_if(given.begin(), given.end(),
                                  [&input](const GivenInput& g) { return g.m_strName == input; });
        if (match != given.end()) {
            pageMap[input] = PropertyValue(match->m_strValue);
            pageMap[input + "_Label"] = PropertyValue(match->m_strLabel);
            continue;
        }
        std::string label;
        if (control == "checkbox")
            label = GetDataHost().LoadText(fallback == "1" ? kTextYes : kTextNo);
        PropertyMap& target = inMain == "1" ? mainMap : pageMap;
        target[input] = PropertyValue(fallback);
        if (!label.empty()) target[input + "_Label"] = PropertyValue(label);
    }
}

void FillMonitorFromTemplate(CCommObj* device, void*& templateKey, CCommObj& monitor,
                             const MonitorTypeInfo& type, int scheduleId) {
    monitor.m_nType = 1;
    const std::string plugin = type.m_strPlugin.empty() ? type.m_strName : type.m_strPlugin;
    monitor.SetProp("", "zqdisable", false, PropertyValue("0"));
    monitor.SetProp("", "zqpluginname", false, PropertyValue(plugin));
    monitor.SetProp("", "zq_plan", false, PropertyValue(std::to_string(scheduleId)));

    std::list<std::string> pages;
    const std::string inputRoot = type.m_strPath + "\\Input";
    if (ListAt(templateKey, inputRoot, pages)) {
        for (const std::string& page : pages) {
            auto param = std::make_unique<CObjParam>(page);
            const PropertyMap before = monitor.m_props;
            PropertyMap mainMap;
            BuildTemplateDefaults(templateKey, inputRoot + "\\" + page, type.m_inputs, monitor,
                                  mainMap, param->m_props);
            param->m_saved = param->m_props;
            monitor.m_props = before;
            for (const auto& [name, value] : mainMap) monitor.m_props[name] = value;
            monitor.Parts().m_params.push_back(param.release());
        }
    }
    TakeThreshold(templateKey, type.m_strPath + "\\Threshold\\Error",
                  *monitor.Parts().m_errorThreshold, 2);
    TakeThreshold(templateKey, type.m_strPath + "\\Threshold\\Warning",
                  *monitor.Parts().m_warningThreshold, 1);

    std::string rule;
    if (MoveTo(templateKey, type.m_strPath)) rule = Read(templateKey, "zq_namerule");
    if (!rule.empty())
        CCommObj::ApplyTemplateLabels(device, monitor, rule.c_str(), type.m_strName.c_str());
    else
        monitor.m_strName = type.m_strName.c_str();
    monitor.SetProp("", "zqname", false, PropertyValue(monitor.m_strName.GetString()));
}

std::string MakeSubMonitorId(const std::string& deviceId, const std::string& typeName) {
    std::string id = deviceId + ".SubMonitor." + typeName;
    if (id.size() > kMonitorIdLimit) id.resize(kMonitorIdLimit);
    return id;
}

int CHqDataDocoment::GetDefaultScheduleId() {
    if (m_nDefaultScheduleId.load() >= 1) return m_nDefaultScheduleId.load();
    CDataHost& host = GetDataHost();
    const std::string server = host.GetServerAddress();
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", server) != 1) return 0;
    std::list<std::string> names;
    if (!ListIniSubKeysAt(names, "task", server, lease.Key())) {
        host.MessageBox(host.LoadText(kTextSchedulesUnreadable), 0);
        return 0;
    }
    int result = 0;
    if (ReopenSubKey(lease.Key(), "task", 8) == 1) {
        for (const std::string& name : names) {
            if (name.find("Schedule_") == std::string::npos) continue;
            int code = ReopenSubKey(lease.Key(), "task\\" + name, 8);
            if (code != 1) {
                LogDatalaneError(static_cast<unsigned>(code));
                continue;
            }
            int id = 0;
            if (!ReadKeyPropertyInt("id", lease.Key(), id)) continue;
            if (result == 0 || id < result) result = id;
        }
    }
    m_nDefaultScheduleId.store(result);
    return result;
}

int CHqDataDocoment::CheckExtraMonitorTypes(const std::string& deviceTypePath) {
    if (deviceTypePath.empty()) return 0;
    CacheKey templates, plugins;
    if (!templates.Open(m_hTemplateCache, kTemplateMain) ||
        !plugins.Open(m_hTemplateCache, kPluginMain))
        return 0;
    std::string path = deviceTypePath;
    for (;;) {
        std::list<std::string> items;
        if (ListAt(templates.handle, path + "\\MonitorEx", items)) {
            for (const std::string& item : items) {
                if (!MoveTo(templates.handle, path + "\\MonitorEx\\" + item)) continue;
                const std::string plugin = Read(templates.handle, "zqpluginname");
                if (plugin.empty()) continue;
                int kind = 0;
                if (!MoveTo(plugins.handle, plugin) ||
                    !ReadTreePropertyInt("zqtype", plugins.handle, kind) || kind == 0 || kind == 1)
                    return 1;
            }
        }
        // Two levels up: A\B\C\D is followed by A\B; a path left without a backslash ends.
        for (int up = 0; up < 2; ++up) {
            std::size_t cut = path.rfind('\\');
            path = cut == std::string::npos ? std::string() : path.substr(0, cut);
        }
        if (path.find('\\') == std::string::npos || !MoveTo(templates.handle, path)) return 0;
    }
}

CCommObj* CHqDataDocoment::MakeSubMonitor(void*& templateKey, CCommObj& device,
                                          const MonitorTypeInfo& type, int scheduleId) {
    CDataHost& host = GetDataHost();
    auto monitor =
        std::make_unique<CCommObj>(host.GetServerAddress(), host.GetWebPort(), GetClientGuid());
    FillMonitorFromTemplate(&device, templateKey, *monitor, type, scheduleId);
    monitor->m_strId = MakeSubMonitorId(device.m_strId.GetString(), type.m_strName).c_str();
    return monitor.release();
}
