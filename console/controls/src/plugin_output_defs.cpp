/*
 * Copies a plugin's output definitions into the return fields of the monitor type that bears its
 * name; without a plugin record the type stays unchanged.
 */
#include "console/common/monitor_type.h"
#include "console/controls/input_excel_dlg.h"
#include "console/data/data_host.h"
#include "console/data/plugin_data_registry.h"
#include "console/data/plugin_label_cache.h"

void LoadPluginOutputDefs(CMonitorType& type) {
    CDataHost& host = GetDataHost();
    // The registry reads PluginData\<name>\Output once for the whole console.
    const Plugin::CPluginData* record = CPluginDataRegistry::GetPluginData(
        host.GetLocalTreeFile(), host.GetPluginLabelCache().Registry(), type.m_strName);
    if (record == nullptr) return;
    for (const CReturn* output : record->Outputs()) {
        // Name, data type and label are required; only the unit may be empty.
        if (output->m_strName.IsEmpty() || output->m_strDataType.IsEmpty() ||
            output->m_strLabel.IsEmpty())
            continue;
        ReturnFieldDef def;
        def.m_strName = output->m_strName;
        def.m_strDataType = output->m_strDataType;
        def.m_strUnit = output->m_strUnit;
        def.m_strLabel = output->m_strLabel;
        // Appended behind the fields already there, so a second call adds them again.
        type.m_returnFields.push_back(def);
    }
}
