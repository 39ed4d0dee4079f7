#include "console/core/template_checks.h"

#include <list>

#include "arborstore/arborstore.h"
#include "console/core/document_caches.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/user.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "platform/paths.h"

namespace {

constexpr unsigned kCheckOpenPath = 8;
constexpr unsigned kOneName = 16;
constexpr int kTextDisabledAncestor = 34182;
constexpr int kNotDecided = -1;
// IsMonitorTypeRemovable's answer for a list that cannot be opened.
constexpr int kListUnreadable = -1;

bool IsNoCheckHandle(void* handle) {
    return handle == nullptr || handle == reinterpret_cast<void*>(-1);
}

// A local key handle closed at the end of its scope.
struct TemplateKey {
    void* key = reinterpret_cast<void*>(-1);
    ~TemplateKey() {
        if (!IsNoCheckHandle(key)) ARB_CloseARBHandle(key);
    }
};

std::string TransferFile(const char* name) {
    return tarvex::native_path(GetModuleFolder() + "tmp\\" + name);
}

// Exports the leased key's sub-tree and imports it into the local template database; 1 when
// both succeeded, else the export's answer, or 0 when only the import failed.
int CopyToLocal(void*& key, const char* transfer, void*& treeFile) {
    const std::string file = TransferFile(transfer);
    const int exported = ExportSubTree(key, file, true);
    if (exported != 1) return exported;
    return ARB_ImportSubTree(treeFile, file, false) == 1 ? 1 : 0;
}

// The text with its first "%s" replaced by `argument` (the text is never used as a format).
std::string FillIn(const std::string& text, const std::string& argument) {
    const std::size_t at = text.find("%s");
    if (at == std::string::npos) return text.empty() ? argument : text;
    return text.substr(0, at) + argument + text.substr(at + 2);
}

}  // namespace

int CTemplateChecks::IsMonitorTypeRemovable(const std::string& plugin, const std::string& path) {
    TemplateKey local;
    if (ARB_OpenKey(m_document.m_hTemplateCache, local.key, "EntityTemplate", path,
                    kCheckOpenPath) != 1)
        return kListUnreadable;
    std::list<std::string> names;
    ARB_SelectSubKeys(local.key, names);
    int removable = names.empty() ? 1 : 0;
    bool named = false;
    for (const std::string& name : names) {
        if (name == plugin) named = true;
        PropertyList properties;
        if (ARB_ReopenSubKey(local.key, path + "\\" + name, kCheckOpenPath) != 1 ||
            ARB_SelectKeyPropertys(local.key, properties) != 1)
            continue;
        if (FindPropertyString(properties, "zqpluginname", "") != plugin) continue;
        std::string type;
        if (FindPropertyText(properties, "zqtype", type) && type != "-1") removable = 1;
        break;
    }
    if (!named) removable = 1;
    return removable;
}

int CTemplateChecks::CanDeleteMonitor(TreeData* node, const CUser* user) {
    if (node == nullptr) return 1;
    if (node->m_nData3 != kNotDecided) return node->m_nData3;
    const std::string parentId = node->m_pParent ? node->m_pParent->GetId().str() : std::string();
    if (user == nullptr || !user->CanOperateObject(parentId)) return 0;
    CCommObj* object = nullptr;
    CCommObj* parent = nullptr;
    if (m_document.FindCommObj(node->GetId().str(), object) != 0 ||
        m_document.FindCommObj(parentId, parent) != 0 || object == nullptr || parent == nullptr)
        return 1;
    std::string path = parent->GetDeviceType().str() + "\\MonitorEx";
    std::string plugin;
    object->GetPluginName(plugin);
    int removable = IsMonitorTypeRemovable(plugin, path);
    const std::size_t sub = path.find("\\SubDevice\\");
    if (removable == 0 && sub != std::string::npos && sub > 0) {
        path = path.substr(0, sub) + "\\MonitorEx";
        removable = IsMonitorTypeRemovable(plugin, path);
    }
    // A list that could not be read lets the monitor go this time; the answer is not kept.
    if (removable == kListUnreadable) return 1;
    node->m_nData3 = removable;
    return removable;
}

int CTemplateChecks::PrepareNewMonitorTemplate(const std::string& path) {
    const std::string server = GetDataHost().GetServerAddress();
    void*& treeFile = m_document.m_hTemplateCache;
    // Every step counts: a template that could not be copied is not reported as copied.
    CKeyHandleLease templateLease;
    if (AcquireKeyHandle(&templateLease, "EntityTemplate", server) != 1 ||
        ReopenSubKey(templateLease.Key(), path, kCheckOpenPath) != 1)
        return 0;
    if (CopyToLocal(templateLease.Key(), "newTmp", treeFile) != 1) {
        CloseCTHandle(templateLease.Key());
        return 0;
    }
    TemplateKey local;
    if (ARB_OpenKey(treeFile, local.key, "EntityTemplate", path, kCheckOpenPath) != 1) return 0;
    std::string plugin;
    if (!ReadKeyPropertyString("zqpluginname", templateLease.Key(), plugin)) return 0;
    CKeyHandleLease pluginLease;
    if (AcquireKeyHandle(&pluginLease, "PluginData", server) != 1 ||
        ReopenSubKey(pluginLease.Key(), plugin, kCheckOpenPath) != 1)
        return 0;
    if (CopyToLocal(pluginLease.Key(), "newMon", treeFile) != 1) {
        CloseCTHandle(pluginLease.Key());
        return 0;
    }
    return 1;
}

int CTemplateChecks::DeleteLocalTemplate(const std::string& path) {
    void*& treeFile = m_document.m_hTemplateCache;
    TemplateKey local;
    if (ARB_OpenKey(treeFile, local.key, "EntityTemplate", path, kCheckOpenPath) != 1) return 0;
    std::string plugin;
    if (!ReadTreePropertyString("zqpluginname", plugin, local.key)) return 0;
    {
        TemplateKey data;
        if (ARB_OpenKey(treeFile, data.key, "PluginData", plugin, kCheckOpenPath) == 1)
            ARB_DeleteKey(data.key);
    }
    if (ARB_ReopenSubKey(local.key, path, kCheckOpenPath) == 1) ARB_DeleteKey(local.key);
    return 1;
}

int CTemplateChecks::GetTemplateHelp(int number, CString* result, const std::string& field) {
    TemplateKey local;
    if (ARB_OpenKey(m_document.m_hTemplateCache, local.key, "EntityTemplate", "zqhelp",
                    kCheckOpenPath) != 1)
        return 0;
    PropertyList properties;
    if (ARB_ReopenSubKey(local.key, std::to_string(number), kOneName) != 1 ||
        ARB_SelectKeyPropertys(local.key, properties) != 1 || properties.empty())
        return 0;
    if (result != nullptr) *result = FindPropertyString(properties, field, "");
    return 1;
}

CCommObj* CTemplateChecks::FindDisabledAncestor(CCommObj* object) {
    if (object == nullptr) return nullptr;
    std::string id = object->m_strId.str();
    CCommObj* ancestor = nullptr;
    for (;;) {
        id = FindParentID(FindParentID(id));
        if (ancestor != nullptr && ancestor->m_strId.str() == id) break;
        CCommObj* found = nullptr;
        if (m_document.FindCommObj(id, found) != 0 || found == nullptr) break;
        ancestor = found;
        if (ancestor->m_nDisabled != 0) break;
    }
    return ancestor != nullptr && ancestor->m_nDisabled != 0 ? ancestor : nullptr;
}

void CTemplateChecks::WarnDisabledAncestor(CCommObj* object) {
    CCommObj* ancestor = FindDisabledAncestor(object);
    if (ancestor == nullptr) return;
    ShowNoticeBox(FillIn(GetDataHost().LoadText(kTextDisabledAncestor), ancestor->m_strName.str()),
                  "", 0);
}

namespace {

CTemplateChecks* ApplicationChecks() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument().Caches().Checks() : nullptr;
}

}  // namespace

int PrepareNewMonitorTemplate(const std::string& path) {
    CTemplateChecks* checks = ApplicationChecks();
    return checks != nullptr ? checks->PrepareNewMonitorTemplate(path) : 0;
}

int DeleteLocalTemplate(const std::string& path) {
    CTemplateChecks* checks = ApplicationChecks();
    return checks != nullptr ? checks->DeleteLocalTemplate(path) : 0;
}

void WarnDisabledAncestor(CCommObj* object) {
    if (CTemplateChecks* checks = ApplicationChecks()) checks->WarnDisabledAncestor(object);
}
