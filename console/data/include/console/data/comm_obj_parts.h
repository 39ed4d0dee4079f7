// The parts of a monitored object (CCommObj) that most objects never use: device data,
// threshold sets, dependency entries, the configuration-file exchange, device tables, the
// dynamic and network-configuration maps, parameter groups, latest values, value lines, secret
// names, the description and the value text; the latest dynamic data's times and record count
// (fetched only for objects the user opens), the file command being sent and the key of the
// object's entity template (adding a plug-in only). A loaded console holds one CCommObj per
// monitored entity, so the object keeps them behind one pointer, made when any of them is first
// asked for; each part is in turn made on its own first use (on_demand.h, on_demand_list.h), so an
// object that shows its thresholds pays for the thresholds and this table only.
//
// Locks: as the object's members they replace (see comm_obj.h).
#pragma once

#include <array>
#include <map>
#include <string>

#include "console/data/dependency_set.h"
#include "console/data/device_tables.h"
#include "console/data/entity_tree.h"
#include "console/data/monitor_threshold.h"
#include "console/data/obj_param.h"
#include "console/data/on_demand.h"
#include "console/data/on_demand_list.h"
#include "console/data/property_value.h"
#include "foundation/values/time_face.h"
#include "foundation/values/variable_data.h"
#include "platform/cstring.h"

// The texts of an object's configuration-file exchange (requests, results, the file data and
// the three sections of the last GetAllFileData reply) and the result of its last ExcuteCmd.
// Few objects ever use them, so CCommObj makes them together on first use.
struct CommandTexts {
    CString m_strFileRequest;
    std::string m_strFileResult;
    std::string m_strFileRequest2;
    std::string m_strFileRequest3;
    std::string m_strFileData;
    std::string m_strFileTime;
    std::string m_strCommandResult;
    std::array<std::map<std::string, std::string>, 3> m_fileSections;
};

// One line of a monitor's latest values.
struct ValueLine {
    std::string m_strName;
    std::string m_strLabel;
    std::string m_strValue;
    std::string m_strUnit;
};

class FileCommandRecord;

struct CommObjParts {
    // The configuration-file exchange and the command result (see CommandTexts).
    OnDemand<CommandTexts> m_commandTexts;
    OnDemandList<CObjParam*> m_params;  // owned by the object
    OnDemand<EntityTree> m_deviceData;
    OnDemand<DependencySet> m_depends;
    OnDemand<CMonitorThreshold> m_errorThreshold;
    OnDemand<CMonitorThreshold> m_warningThreshold;
    OnDemand<CString> m_strValueText;    // made when a page first shows the value
    OnDemand<CString> m_strDescription;  // set by the group and device dialogs only
    OnDemandList<vorn::VariableData> m_values;
    OnDemand<EntityTree> m_deviceData2;
    OnDemand<std::map<std::string, PropertyValue>> m_dynamic;
    OnDemand<std::map<std::string, int>> m_fieldNumbers;
    OnDemandList<ValueLine*> m_valueLines;  // owned by the object
    OnDemand<std::map<std::string, PropertyValue>> m_netConfigChanges;
    OnDemand<PortTable> m_portTable;
    OnDemand<ArpTable> m_arpTable;
    // Secret names from the last applied record's zq_decyitem.
    OnDemandList<std::string> m_secretNames;
    // The latest dynamic data: when the state began, the last two checks, the record count.
    vorn::TimeFace m_stateSince;
    vorn::TimeFace m_lastCheck{1990, 1, 1, 1, 1, 1};
    vorn::TimeFace m_previousCheck{1990, 1, 1, 1, 1, 1};
    int m_nDynamicCount = 0;
    FileCommandRecord* m_pRequest = nullptr;  // the file command being sent, while it is
    // The entity template's key while open (-1 while not); CCommObj closes it.
    void* m_hTemplateKey = reinterpret_cast<void*>(-1);
};
