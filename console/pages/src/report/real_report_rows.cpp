/*
 * Prepares the rows of a report on current monitor values. CollectRealMonitors picks the monitors
 * by scope and plug-in, RealValueColumns picks the values to show, and BuildRealRow fills the
 * cells of one monitor. The field numbers set by RealValueColumns are what BuildRealRow reads the
 * values with, so both must refer to the same definitions. Tree data is read under CAppDataLock,
 * which is released before a value is fetched.
 */
#include "console/pages/report/real_report_rows.h"

#include <strings.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "arborstore/arborstore.h"
#include "console/core/app_data_lock.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/data_line_text.h"
#include "console/data/key_properties.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/return.h"
#include "rollup/rollup.h"

namespace {

// The sub-plug-in each plug-in names, read once per plug-in.
class SubPluginNames {
public:
    // Holds a reference to the caller's key and moves that key to another subkey at each new
    // lookup. It must not outlive the caller's variable, and the caller still closes the key.
    explicit SubPluginNames(void*& key) : m_key(key) {}
    const std::string& Of(const std::string& plugin) {
        auto found = m_names.find(plugin);
        if (found != m_names.end()) return found->second;
        std::string name;
        if (ARB_ReopenSubKey(m_key, plugin, 8) == 1)
            ReadTreePropertyString("zqsubplug", name, m_key);
        // An empty name is stored as well, so a plug-in without a readable entry is not looked up
        // again.
        return m_names.emplace(plugin, std::move(name)).first->second;
    }

private:
    void*& m_key;
    std::map<std::string, std::string> m_names;
};

bool SameNameNoCase(const CString& a, const std::string& b) {
    return strcasecmp(a.GetString(), b.c_str()) == 0;
}

// 1990-01-01 01:01:01 stands for a time never set.
bool RealTimeSet(const vorn::TimeFace& time) { return time != vorn::TimeFace(1990, 1, 1, 1, 1, 1); }

}  // namespace

std::vector<TreeData*> CollectRealMonitors(CHqDataDocoment& document, void*& treeFile,
                                           const RealTypeSelection& selection) {
    std::vector<TreeData*> monitors;
    void* key = reinterpret_cast<void*>(-1);
    if (ARB_OpenKey(treeFile, key, "PluginData", "", 8) != 1) {
        // The handle is closed after a failed open too, so both ways out of the function release
        // it.
        ARB_CloseARBHandle(key);
        return monitors;
    }
    std::unordered_map<std::string, CCommObj*> objects;
    // This copies the map but not the objects: the pointers still lead to shared data, which is
    // read under the lock below.
    document.CopyCommObjs(objects);
    SubPluginNames subPlugins(key);
    {
        CAppDataLock lock;
        std::string plugin;
        for (const auto& [id, object] : objects) {
            if (object == nullptr || object->m_nType != TreeData::kKindMonitor) continue;
            if (!IsUnderAnyParent(id, selection.scope)) continue;
            plugin.clear();
            if (!object->GetPluginName(plugin) || plugin.empty()) continue;
            // A monitor matches by its own plug-in or by the sub-plug-in that one names: if "a"
            // names "b", the monitor is collected for "a" and for "b". The stored key is consulted
            // only when the first name differs.
            if (plugin != selection.pluginName && subPlugins.Of(plugin) != selection.pluginName)
                continue;
            TreeData* node = nullptr;
            if (document.FindTreeData(id, node) == 0 && node != nullptr) monitors.push_back(node);
        }
    }
    ARB_CloseARBHandle(key);
    return monitors;
}

std::vector<RealValueColumn> RealValueColumns(const std::list<CReturn*>& returns,
                                              const RealTypeSelection& selection,
                                              CPluginLabelCache& labels) {
    std::vector<RealValueColumn> columns;
    int number = 0;
    for (const CReturn* definition : returns) {
        // Counts every definition, including null and skipped ones, because the number is the
        // field's position in the full list. If only the third definition is wanted, the single
        // column still has number 3.
        ++number;
        if (definition == nullptr) continue;
        if (!selection.showAllParam && !SameNameNoCase(definition->m_strName, selection.param))
            continue;
        RealValueColumn column;
        const std::string label =
            CPluginLabelCache::TranslateName(labels, definition->m_strLabel.GetString());
        // A label "Load" with the unit "%" becomes "Load(%)"; without a unit the label stands
        // alone.
        column.title = definition->m_strUnit.IsEmpty()
                           ? label
                           : label + "(" + definition->m_strUnit.GetString() + ")";
        column.number = number;
        column.valueType = definition->m_strDataType.GetString();
        columns.push_back(std::move(column));
        // A single parameter takes the first match only, so a later definition with the same name
        // is ignored.
        if (!selection.showAllParam) break;
    }
    return columns;
}

// Walks up from the node and puts each name in front, so the outermost group comes first, as in
// "Top;Office;Floor". The top group is included and ends the walk; a null node gives an empty
// path.
std::string RealGroupPath(const TreeData* node) {
    std::string path;
    for (const TreeData* at = node; at != nullptr; at = at->m_pParent) {
        const std::string name = at->GetName().GetString();
        path = path.empty() ? name : name + ";" + path;
        if (at->m_nType == TreeData::kKindTopGroup) break;
    }
    return path;
}

bool BuildRealRow(CHqDataDocoment& document, TreeData* node,
                  const std::vector<RealValueColumn>& columns,
                  const std::function<void(CCommObj&)>& fetch, RealRowCells& cells,
                  RealDeviceCache* cache) {
    if (node == nullptr) return false;
    CCommObj* monitor = nullptr;
    // A return value of 0 means found. On a false result the cells are left untouched, so the
    // caller must not use them.
    if (document.FindCommObj(node->GetId().GetString(), monitor) != 0 || monitor == nullptr)
        return false;
    CCommObj* deviceObject = nullptr;
    {
        CAppDataLock lock;
        const TreeData* device = node->m_pParent;
        cells.groupPath.clear();
        cells.device.clear();
        if (node->m_nType == TreeData::kKindMonitor && device != nullptr &&
            device->m_nType == TreeData::kKindDevice) {
            // The cache remembers only the last device, so it helps when monitors of one device
            // come one after another. A rename is not noticed while the same device stays cached.
            if (cache == nullptr || cache->device != device) {
                RealDeviceCache made{device, RealGroupPath(device->m_pParent),
                                     device->GetName().GetString()};
                if (cache == nullptr) {
                    cells.groupPath = std::move(made.groupPath);
                    cells.device = std::move(made.name);
                } else {
                    *cache = std::move(made);
                }
            }
            if (cache != nullptr) {
                cells.groupPath = cache->groupPath;
                cells.device = cache->name;
            }
        }
        // Looked up under the lock but afterwards only tested for null: without a device object no
        // values are fetched.
        if (device != nullptr) document.FindCommObj(device->GetId().GetString(), deviceObject);
        cells.name = node->GetName().GetString();
    }
    // The fetch talks to the server: no lock is held across it.
    if (deviceObject != nullptr && monitor->PartsView().m_values.empty() && fetch) fetch(*monitor);
    cells.displayState = ZqSrcDataToShowStat(monitor->m_nState, 0);
    // The display state is written back to the tree node, so building a row also changes shared
    // data.
    node->m_nState = cells.displayState;
    cells.latest = monitor->PartsView().m_lastCheck;
    cells.latestSet = RealTimeSet(cells.latest);
    cells.values.clear();
    for (const RealValueColumn& column : columns)
        cells.values.push_back(
            ReadableValueText(monitor->GetLatestFieldText(column.number).GetString()));
    return true;
}

// Numeric types sort by value, so "9" comes before "10". Text that does not start with a number
// counts as 0, and other types sort as text.
vorn::VariableData RealValueSortValue(const std::string& text, const std::string& valueType) {
    if (valueType == "double") return vorn::VariableData(std::atof(text.c_str()));
    if (valueType == "int32") return vorn::VariableData(std::atoi(text.c_str()));
    return vorn::VariableData(text.c_str());
}

bool RealProgressDue(int n, int count, int& percent) {
    // Spreads at most 49 reports over the rows, two percent each. For 200 rows the step is 5, so
    // row 5 reports 2 and row 200 reports 80. The highest value is 98, and percent is not changed
    // when nothing is due.
    const int step = count / 50 + 1;
    if (n <= 0 || n % step != 0 || (n / step) * 2 >= 99) return false;
    percent = (n / step) * 2;
    return true;
}
