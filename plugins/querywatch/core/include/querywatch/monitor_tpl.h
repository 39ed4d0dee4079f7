// CMonitorTpl: one SQL monitor definition on its way through the wizard, the threshold page, the
// save and the deletion, and its layout in the tree of keys:
//
//   PluginData\<key>                 a copy of the template (OracleTemplate for a device type
//                                    containing "Larkfen", else ODBCTemplate) with zqlabel,
//                                    zqsqltitle, Input\page1\_sqlCommand zqdefault (statement),
//                                    Input\page1\_retrunSet zqdefault (return set), Output\<cell>
//   EntityTemplate\<type>\MonitorEx\<name>   zqlabel, zqpluginname = key, zqtype 2
//
// zq_version of both table roots grows by one on every save and deletion. A save either leaves
// both halves written or removes what it wrote (a retry then starts clean); a key that breaks
// the key rule (definition_key.h) is refused before any request or file.
#pragma once

#include <string>
#include <vector>

#include "console/data/return.h"

class CCommObj;

namespace querywatch {

// The outputs are console/data's CReturn: name, label, data type, unit, and for a result cell
// its row in m_nColumn1, its column in m_nColumn2 (-1: not set), the chart flag in m_bFlag.
int ReturnRow(const CReturn& cell);
int ReturnColumn(const CReturn& cell);
void SetReturnCell(CReturn& cell, int row, int column);

class CMonitorTpl {
public:
    virtual ~CMonitorTpl() = default;

    std::string m_strKey;
    std::string m_strDeviceType;
    std::string m_strName;
    std::vector<CReturn> m_outputs;
    CCommObj* m_pDevice = nullptr;  // not owned; its id when m_strDeviceId is empty
    std::string m_strDeviceId;      // the device's dotted ZQSE id
    std::string m_strSql;

    // The PluginData template a save copies: "OracleTemplate" or "ODBCTemplate".
    virtual std::string TemplateName() const;
    // Writes the definition's own texts through a handle at PluginData\<key> (zqlabel,
    // zqsqltitle and Input\page1\_sqlCommand here): false when a write failed.
    virtual bool WriteDefinitionTexts(void*& handle);
    // The return set stored under Input\page1\_retrunSet.
    virtual std::string ReturnSetXml() const;

    // Writes PluginData\<key> and the MonitorEx entry: 1, with the open PluginData handle in
    // `handle` for SaveReturnSet. 0 when nothing is left written: the key is taken (16), the
    // template or a table cannot be opened, a write failed (what was appended is removed again),
    // or the name exists under MonitorEx (a plain message box, the key and the local file
    // removed). The PluginData version stays raised once the key was appended.
    int SaveDefinition(const std::string& server, void*& handle);
    // Writes the return set through the handle (closed afterwards): 1 when the write succeeded.
    int SaveReturnSet(void*& handle, const std::string& server);
    // Removes PluginData\<key> and the MonitorEx entry: 1 when both are gone. A PluginData key
    // already gone (an earlier attempt) goes on to the MonitorEx half; an EntityTemplate that
    // cannot be opened is a failure.
    int DeleteDefinition(const std::string& server);
    // Deletes "<install>/bin/conf/<key>.ini": true when a file was deleted.
    bool DeleteLocalConfigIni(const std::string& server) const;
    // The local file's path; empty for a key that breaks the rule.
    std::string LocalConfigIniPath() const;

    // True when the last SaveDefinition met a MonitorEx entry of the same name.
    bool NameClashed() const { return m_nameClash; }

private:
    bool m_nameClash = false;
};

// The return-set XML of the outputs, as TinyXML's printer writes it by default.
std::string BuildReturnSetXml(const std::vector<CReturn>& outputs);

// Copies a subtree between two open handles (paths from the table roots); properties only
// where both keys were reached.
void CopyTreeSubKeys(void*& source, const std::string& sourcePath, void*& target,
                     const std::string& targetPath);
// Appends Output\<cell name> with its properties; false when it was not written.
bool WriteOutputColumns(const CMonitorTpl& record, const CReturn& cell, void*& handle);
// The EntityTemplate half of a save.
bool CopyTemplateToMonitorEx(const std::string& server, CMonitorTpl& record, bool& nameClash);
// The EntityTemplate half of a deletion: 1 when the entry is gone.
int DeleteMonitorExEntry(const std::string& server, const CMonitorTpl& record);

// The text shown for a MonitorEx name clash (a plain message box).
extern const char* const kNameClashText;

}  // namespace querywatch
