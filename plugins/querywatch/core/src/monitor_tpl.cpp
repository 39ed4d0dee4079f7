/*
 * Saves and deletes a definition as two halves, PluginData first and the MonitorEx entry second.
 * SaveDefinition appends the key, copies the template into it, writes texts and outputs over the
 * copy, and then lets CopyTemplateToMonitorEx write the entry. On success its open handle passes
 * to the caller, who gives it to SaveReturnSet to be used and closed. Status 16 from an append
 * means the name is taken, and 14 from an open or a deletion means the key is not there. Handles
 * are raw here and must be closed by hand on each return path.
 */
#include "querywatch/monitor_tpl.h"

#include <tinyxml.h>
#include <filesystem>
#include <list>

#include "console/data/console_helpers.h"
#include "console/data/data_host.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "platform/debug_output.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "querywatch/definition_key.h"

namespace querywatch {

const char* const kNameClashText =
    "\xe5\xb7\xb2\xe5\xad\x98\xe5\x9c\xa8\xe5\x90\x8c\xe5\x90\x8d\xe7\x9b\x91\xe6\xb5\x8b\xe7\x82"
    "\xb9";

namespace {

// kPath takes a path from the table root, wherever the handle stands; kSubKey takes a name
// directly below the handle's current key.
constexpr unsigned kPath = 8;
constexpr unsigned kSubKey = 16;

// Start value of a handle that no open has filled yet; the failure paths pass it to CloseCTHandle
// without testing it.
void* Closed() { return reinterpret_cast<void*>(-1); }

// Raises zq_version of the table root the handle is moved to. Without a counter: written as 1
// when `createMissing`, else left alone. False when the root cannot be reached or the write
// failed. A handle whose key was just deleted cannot move: it is opened afresh at the root.
bool BumpVersion(void*& handle, const std::string& server, const char* table, bool createMissing) {
    // This leaves the caller's handle at the table root, so a caller with more to write must move
    // back to its own key first.
    if (ReopenSubKey(handle, "", kPath) != 1) {
        CloseCTHandle(handle);
        if (OpenKey(server, table, "", handle, kPath) != 1) return false;
    }
    vorn::VariableData value;
    int version = 0;
    if (GetKeyProperty(handle, "zq_version", value) == 1)
        version = value.GetInt();
    else if (!createMissing)
        return true;
    vorn::VariableData next(version + 1);
    return PutKeyProperty(handle, "zq_version", next);
}

bool PutText(void*& handle, const std::string& name, const std::string& text) {
    vorn::VariableData value(text.c_str());
    return PutKeyProperty(handle, name, value);
}

bool PutInt(void*& handle, const std::string& name, int number) {
    vorn::VariableData value(number);
    return PutKeyProperty(handle, name, value);
}

// Removes PluginData\<key> after a save that did not finish.
void RemovePluginData(const std::string& server, const std::string& key) {
    void* handle = Closed();
    if (OpenKey(server, "PluginData", "", handle, kPath) == 1) {
        // The outcome is only logged, since the save has failed either way and returns 0.
        const int status = DeleteSubKey(key, kPath, handle);
        if (status != 1) LogDatalaneError(static_cast<unsigned>(status));
    }
    CloseCTHandle(handle);
}

}  // namespace

int ReturnRow(const CReturn& cell) { return cell.m_nColumn1; }
int ReturnColumn(const CReturn& cell) { return cell.m_nColumn2; }
void SetReturnCell(CReturn& cell, int row, int column) {
    cell.m_nColumn1 = row;
    cell.m_nColumn2 = column;
}

std::string CMonitorTpl::TemplateName() const {
    return m_strDeviceType.find("Larkfen") != std::string::npos ? "OracleTemplate" : "ODBCTemplate";
}

void CopyTreeSubKeys(void*& source, const std::string& sourcePath, void*& target,
                     const std::string& targetPath) {
    const bool sourceMoved = ReopenSubKey(source, sourcePath, kPath) == 1;
    const bool targetMoved = ReopenSubKey(target, targetPath, kPath) == 1;
    // Properties go only where both keys were reached: after a failed move the target handle
    // still points at another key, which must not receive them.
    if (!sourceMoved || !targetMoved) return;
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    // Properties that cannot be read do not end the copy: the sub-keys are still tried.
    if (SelectKeyPropertys(source, properties) == 1)
        for (auto& [name, value] : properties) AppendProperty(target, name, value);
    std::list<std::string> names;
    if (SelectSubKeys(source, names) != 1) return;
    // All children are appended before the first recursion, because the recursion moves both
    // handles away and a later append would land under another key.
    for (std::string name : names) AppendSubKey(target, name);
    // Both paths grow by the same name: "ODBCTemplate" and "k1" become "ODBCTemplate\Input" and
    // "k1\Input". A branch whose target key cannot be reached is left out by the check on the
    // moves.
    for (const std::string& name : names)
        CopyTreeSubKeys(source, sourcePath + "\\" + name, target, targetPath + "\\" + name);
}

bool WriteOutputColumns(const CMonitorTpl& record, const CReturn& cell, void*& handle) {
    // The Output key comes from the template copy and is not created here, so a template without
    // one makes a save with outputs fail.
    const int moved = ReopenSubKey(handle, record.m_strKey + "\\Output", kPath);
    if (moved != 1) {
        LogDatalaneError(static_cast<unsigned>(moved));
        return false;
    }
    std::string name = cell.m_strName.GetString();
    // A name that already exists is refused too, so two outputs of the same name, or one that the
    // template brought along, fail the save.
    if (AppendSubKey(handle, name) != 1) return false;
    if (ReopenSubKey(handle, name, kSubKey) != 1) return false;
    bool ok = PutText(handle, "zqdatatype", cell.m_strDataType.GetString()) &&
              PutText(handle, "zqlabel", cell.m_strLabel.GetString()) &&
              PutText(handle, "zqunit", cell.m_strUnit.GetString());
    // -1 means not set, and then the property is left out instead of being stored as -1.
    if (ok && ReturnRow(cell) != -1) ok = PutInt(handle, "zqrow", ReturnRow(cell));
    if (ok && ReturnColumn(cell) != -1) ok = PutInt(handle, "zqcol", ReturnColumn(cell));
    return ok;
}

bool CopyTemplateToMonitorEx(const std::string& server, CMonitorTpl& record, bool& nameClash) {
    nameClash = false;
    void* handle = Closed();
    bool result = false;
    if (OpenKey(server, "EntityTemplate", record.m_strDeviceType, handle, kPath) != 1) {
        CloseCTHandle(handle);
        return false;
    }
    // The counter is raised before the entry is appended, so it stays raised when the name turns
    // out to be taken. A table without a counter is left without one.
    if (!BumpVersion(handle, server, "EntityTemplate", false)) {
        CloseCTHandle(handle);
        return false;
    }
    // Needed because BumpVersion left the handle at the table root.
    if (ReopenSubKey(handle, record.m_strDeviceType + "\\MonitorEx", kPath) != 1) {
        CloseCTHandle(handle);
        return false;
    }
    std::string name = record.m_strName;
    // The append doubles as the test for an existing name, so no lookup comes before it.
    const int appended = AppendSubKey(handle, name);
    if (appended == 1) {
        result = ReopenSubKey(handle, name, kSubKey) == 1 &&
                 PutText(handle, "zqlabel", record.m_strName) &&
                 PutText(handle, "zqpluginname", record.m_strKey) && PutInt(handle, "zqtype", 2);
    } else if (appended == 16) {
        // The existing entry belongs to another definition and stays untouched; what goes is the
        // PluginData key of this save. The flag tells SaveDefinition not to remove that key a
        // second time.
        nameClash = true;
        GetDataHost().MessageBox(kNameClashText, MB_OK);
        // A second handle is needed, since `handle` stands in EntityTemplate and DeleteKey removes
        // the key that its handle is on.
        void* plugin = Closed();
        if (OpenKey(server, "PluginData", record.m_strKey, plugin, kPath) == 1)
            DeleteKey(plugin);
        else
            LogDatalaneError(16);
        CloseCTHandle(plugin);
        record.DeleteLocalConfigIni(server);
    }
    CloseCTHandle(handle);
    return result;
}

int CMonitorTpl::SaveDefinition(const std::string& server, void*& handle) {
    m_nameClash = false;
    // The name is held to the key rule as well, because it becomes a sub-key of MonitorEx, where a
    // "\" would nest keys.
    if (!IsValidDefinitionKey(m_strKey, m_strDeviceType) ||
        !IsValidDefinitionKey(m_strName, m_strDeviceType))
        return 0;
    const std::string source = TemplateName();
    void* from = Closed();
    // The template is opened before anything is appended, so a missing template leaves the tree as
    // it was.
    int status = OpenKey(server, "PluginData", source, from, kPath);
    if (status != 1) {
        LogDatalaneError(static_cast<unsigned>(status));
        CloseCTHandle(from);
        return 0;
    }
    void* to = Closed();
    status = OpenKey(server, "PluginData", "", to, kPath);
    if (status != 1) {
        LogDatalaneError(static_cast<unsigned>(status));
        CloseCTHandle(from);
        CloseCTHandle(to);
        return 0;
    }
    std::string key = m_strKey;
    status = AppendSubKey(to, key);
    if (status != 1) {
        // A taken key is an ordinary answer and is not logged. This return must not go through the
        // removal used further down, which would delete the definition that already owns the key.
        if (status != 16) LogDatalaneError(static_cast<unsigned>(status));
        CloseCTHandle(from);
        CloseCTHandle(to);
        return 0;
    }
    // From here on PluginData\<key> exists: a failure removes it again.
    auto fail = [&]() {
        // The handle may still stand on the key to be removed, so it is closed first; the removal
        // opens its own.
        CloseCTHandle(to);
        RemovePluginData(server, m_strKey);
        return 0;
    };
    // The copy has to come before the texts and outputs, since it brings the Input and Output keys
    // that those writes only move to.
    CopyTreeSubKeys(from, source, to, m_strKey);
    CloseCTHandle(from);
    // A failed raise does not stop the save; the move that follows shows whether the handle is
    // still usable.
    BumpVersion(to, server, "PluginData", false);
    status = ReopenSubKey(to, m_strKey, kPath);
    if (status != 1) {
        LogDatalaneError(static_cast<unsigned>(status));
        return fail();
    }
    if (!WriteDefinitionTexts(to)) return fail();
    for (const CReturn& cell : m_outputs)
        if (!WriteOutputColumns(*this, cell, to)) return fail();
    // The entry comes last because the dialogs list definitions from MonitorEx: it appears there
    // only after the PluginData texts and outputs are written.
    if (!CopyTemplateToMonitorEx(server, *this, m_nameClash)) {
        // The clash removed the key and the local file already.
        if (m_nameClash) {
            CloseCTHandle(to);
            return 0;
        }
        return fail();
    }
    // The caller's handle is replaced only on success, and from then on the caller owns the new
    // one.
    CloseCTHandle(handle);
    handle = to;
    return 1;
}

bool CMonitorTpl::WriteDefinitionTexts(void*& handle) {
    // These two go to the key the handle stands on, so it must be at PluginData\<key> on entry.
    // Afterwards it may stand at _sqlCommand.
    if (!PutText(handle, "zqlabel", m_strName) || !PutText(handle, "zqsqltitle", m_strSql))
        return false;
    // A template without _sqlCommand is no failure: the statement is then kept in zqsqltitle
    // alone.
    return ReopenSubKey(handle, m_strKey + "\\Input\\page1\\_sqlCommand", kPath) != 1 ||
           PutText(handle, "zqdefault", m_strSql);
}

std::string CMonitorTpl::ReturnSetXml() const { return BuildReturnSetXml(m_outputs); }

std::string BuildReturnSetXml(const std::vector<CReturn>& outputs) {
    TiXmlDocument document;
    TiXmlElement* root = new TiXmlElement("List");
    // The document takes ownership of the root, and the root of its entries, so nothing is deleted
    // by hand.
    document.LinkEndChild(root);
    for (const CReturn& cell : outputs) {
        TiXmlElement* entry = new TiXmlElement("ret");
        entry->SetAttribute("name", cell.m_strName.GetString());
        entry->SetAttribute("row", ReturnRow(cell));
        // An unset position is written as -1 here, whereas WriteOutputColumns leaves it out.
        entry->SetAttribute("column", ReturnColumn(cell));
        root->LinkEndChild(entry);
    }
    TiXmlPrinter printer;
    document.Accept(&printer);
    // The text belongs to the printer; the conversion to std::string copies it before the printer
    // is destroyed.
    return printer.CStr();
}

int CMonitorTpl::SaveReturnSet(void*& handle, const std::string& server) {
    // ReturnSetXml is virtual and building the text may throw; the catch turns that into a 0 with
    // the handle closed, as on the other paths.
    try {
        const std::string xml = ReturnSetXml();
        const std::string path = m_strKey + "\\Input\\page1\\_retrunSet";
        // The handle from SaveDefinition is tried first, and a fresh open of the same path follows
        // only when it cannot be moved.
        int status = ReopenSubKey(handle, path, kPath);
        if (status != 1) {
            OutputDebugStringA(
                ("1Path " + path + ", error id " + std::to_string(status) + ":").c_str());
            CloseCTHandle(handle);
            status = OpenKey(server, "PluginData", path, handle, kPath);
            if (status != 1) {
                OutputDebugStringA(
                    ("2Path " + path + ", error id " + std::to_string(status) + ":").c_str());
                CloseCTHandle(handle);
                return 0;
            }
        }
        const bool written = PutText(handle, "zqdefault", xml);
        CloseCTHandle(handle);
        return written ? 1 : 0;
    } catch (...) {
        CloseCTHandle(handle);
        return 0;
    }
}

int DeleteMonitorExEntry(const std::string& server, const CMonitorTpl& record) {
    void* handle = Closed();
    int status = OpenKey(server, "EntityTemplate", "", handle, kPath);
    if (status != 1) {
        // Unreachable is a failure: the entry may still be there.
        LogDatalaneError(static_cast<unsigned>(status));
        CloseCTHandle(handle);
        return 0;
    }
    // The entry is found by the definition's name, not by its key, which the entry holds only as
    // zqpluginname.
    status =
        DeleteSubKey(record.m_strDeviceType + "\\MonitorEx\\" + record.m_strName, kPath, handle);
    // An entry already gone counts as deleted, so that a retry can finish.
    if (status != 1 && status != 14) {
        LogDatalaneError(static_cast<unsigned>(status));
        CloseCTHandle(handle);
        return 0;
    }
    // Raised even when the entry was already gone, and created if missing, unlike in a save. If
    // this fails the result is 0, and a repeated call meets status 14 above and tries the counter
    // again.
    const bool bumped = BumpVersion(handle, server, "EntityTemplate", true);
    CloseCTHandle(handle);
    return bumped ? 1 : 0;
}

int CMonitorTpl::DeleteDefinition(const std::string& server) {
    if (!IsValidDefinitionKey(m_strKey, m_strDeviceType) ||
        !IsValidDefinitionKey(m_strName, m_strDeviceType))
        return 0;
    void* handle = Closed();
    int status = OpenKey(server, "PluginData", m_strKey, handle, kPath);
    if (status == 14) {
        // Gone already (an earlier attempt got this far): finish the MonitorEx half.
        CloseCTHandle(handle);
        return DeleteMonitorExEntry(server, *this);
    }
    if (status != 1) {
        LogDatalaneError(static_cast<unsigned>(status));
        CloseCTHandle(handle);
        return 0;
    }
    // The handle stands on the very key that is deleted here, which is why BumpVersion must be
    // able to open a new one.
    status = DeleteSubKey(m_strKey, kPath, handle);
    if (status != 1) {
        LogDatalaneError(static_cast<unsigned>(status));
        CloseCTHandle(handle);
        return 0;
    }
    const bool bumped = BumpVersion(handle, server, "PluginData", true);
    CloseCTHandle(handle);
    // The MonitorEx entry still exists at this point, so the delete dialog can list the definition
    // again and a second attempt goes straight to that half.
    if (!bumped) return 0;
    return DeleteMonitorExEntry(server, *this);
}

std::string CMonitorTpl::LocalConfigIniPath() const {
    if (!IsValidDefinitionKey(m_strKey, m_strDeviceType)) return std::string();
    return tarvex::join_path(
        tarvex::join_path(tarvex::join_path(GetZQInstallPath(), "bin"), "conf"), m_strKey + ".ini");
}

bool CMonitorTpl::DeleteLocalConfigIni(const std::string&) const {
    const std::string path = LocalConfigIniPath();
    // Without this an invalid key would go on to the file system with an empty path.
    if (path.empty()) return false;
    std::error_code ec;
    // With the error code overload a failure does not throw; a missing file simply gives false.
    return std::filesystem::remove(path, ec);
}

}  // namespace querywatch
