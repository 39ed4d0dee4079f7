// SnmpMonitorDefinition: one custom SNMP monitor type of a device type (T its type id, D the
// device type) and its layout in the tree of keys:
//
//   ZQ_INI\PluginDataTemplate              the template of every new type; zqIndex: the next
//                                          number of a type id
//   PluginData (root)                      zq_version, raised by every save (0 when missing)
//   PluginData\T                           the template's copy with zqlabel, zqhelp
//   PluginData\T\Input\page1\_oid          zqdefault: every OID followed by ";"
//   PluginData\T\Output\Oid<n>             zqlabel, zqunit, zqdatatype of the n-th OID
//   EntityTemplate\D\MonitorEx             a property named T (integer 0) per custom type
//   EntityTemplate\D\MonitorEx\T           zqpluginname T, zqlabel, zqtype 0
//
// A new type's id is claimed by making its key under PluginData (a key there already: text 1020),
// and the template is copied into that key: no temporary key is shared with another console. A
// save that fails removes what it made (the key, the MonitorEx entry and its property), so that
// nothing half-written stays and a retry works; an edit keeps what it wrote before a failure.
// A deletion counts only keys that are gone (14) as deleted. One object per dialog, on the
// user-interface thread; every call blocks it for its tree requests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "varbindwatch/oid_output_item.h"

namespace varbindwatch {

// A save's result: 0 saved, else the text id of the step that failed (1 when the PluginData
// table could not be reached: no step of its own).
enum SnmpSaveResult {
    kSnmpSaved = 0,
    kSnmpUnreachable = 1,
    kSnmpNameFailed = 1016,
    kSnmpOutputsFailed = 1017,
    kSnmpVersionFailed = 1018,
    kSnmpMonitorFailed = 1019,
    kSnmpNameTaken = 1020,
};

class SnmpMonitorDefinition {
public:
    SnmpMonitorDefinition() = default;
    SnmpMonitorDefinition(const SnmpMonitorDefinition&) = delete;
    SnmpMonitorDefinition& operator=(const SnmpMonitorDefinition&) = delete;

    std::string m_strName;  // T; the monitor key path for Delete
    std::string m_strHelp;
    std::string m_strLabel;
    std::string m_strServer;
    std::string m_strOidListText;
    std::string m_strDeviceType;  // D; while loading the monitor key path
    std::vector<std::unique_ptr<OidOutputItem>> m_outputs;

    void SetTarget(const std::string& server, const std::string& deviceType,
                   const std::string& name);
    // Fills name, label, help, the list text and the outputs from EntityTemplate\<path>.
    void Load(const std::string& server, const std::string& monitorKeyPath);
    // Appends the item (taking it); false and the item left to the caller when its OID is
    // already in the list (text 1015).
    bool AddOutput(std::unique_ptr<OidOutputItem>& item);
    // Removes the item from the outputs.
    void RemoveOutput(const OidOutputItem* item);

    SnmpSaveResult SaveNew(const std::string& typeId, const std::string& label,
                           const std::string& help);
    SnmpSaveResult SaveEdited(const std::string& typeId, const std::string& label,
                              const std::string& help);
    // True when PluginData\T, the monitor key (m_strName) and the MonitorEx property T are gone.
    bool Delete(const std::string& typeId);

private:
    // The template's subtree into PluginData\<type id> (made already).
    bool CopyTemplate(const std::string& typeId);
    bool WriteNames();
    bool WriteInputsAndOutputs();
    bool BumpPluginDataVersion();
    bool WriteMonitorExEntry();
    // Removes PluginData\T, the MonitorEx entry and property T after a failed new save.
    void UndoNewType(const std::string& typeId);
};

// The next type id "Oid_<n>": zqIndex of ZQ_INI\PluginDataTemplate (1 when missing), past every
// number whose id already names a key under PluginData; zqIndex then holds the next number.
// Empty when the template key cannot be opened.
std::string NextOidTemplateName(const std::string& server);

}  // namespace varbindwatch
