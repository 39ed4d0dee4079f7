// CMonitorType: one monitor type (plug-in) with what its users collect about it: its label, the
// field definitions of its input pages, the monitors of the type and its return values. Pages
// group monitors by type with it (one record per plug-in name), the export writes one sheet per
// record, and the data document builds threshold texts from its return fields.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "console/common/condition.h"
#include "console/data/monitor_threshold.h"

class CCommObj;
class CControlWnd;

class CMonitorType : public CCondition {
public:
    explicit CMonitorType(std::string name);
    ~CMonitorType() override = default;
    CMonitorType(const CMonitorType&) = delete;
    CMonitorType& operator=(const CMonitorType&) = delete;

    std::string m_strName;   // the plug-in name
    std::string m_strLabel;  // zqlabel of PluginData\<name>, filled by the users
    // Field definitions of PluginData\<name>\Input\<page>\<field>, as the users load them; the
    // loader that fills the list owns them.
    std::vector<CControlWnd*> m_inputFields;
    std::vector<CCommObj*> m_monitors;         // not owned
    std::list<ReturnFieldDef> m_returnFields;  // PluginData\<name>\Output, in key order
};
