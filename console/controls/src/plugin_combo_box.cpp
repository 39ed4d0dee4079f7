/*
 * Fills a combo box with one row for all monitors and one for each plugin that monitors in the
 * document tree use and PluginData labels. The overload without arguments passes the tree file,
 * the root and an id lookup to the one that walks the tree. AddEntry gives each row a raw pointer
 * to its Entry, which GetEntry reads back, so the entries must live as long as the rows.
 */
#include "console/controls/plugin_combo_box.h"

#include <vector>

#include "arborstore/arborstore.h"
#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"

void CPluginComboBox::FillPluginTypes() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    const TreeData* root = app != nullptr ? app->GetDataDocument().GetRootNode() : nullptr;
    FillPluginTypes(GetDataHost().GetLocalTreeFile(), root, [app](const std::string& id) {
        CCommObj* object = nullptr;
        if (app == nullptr || app->GetDataDocument().FindCommObj(id, object) != 0)
            return static_cast<CCommObj*>(nullptr);
        return object;
    });
}

void CPluginComboBox::AddEntry(std::unique_ptr<Entry> entry) {
    const int row = AddString(entry->m_strLabel.c_str());
    // Moving the unique_ptr below does not move the Entry, so this address stays good while
    // m_allMonitors or m_entries holds it.
    if (row >= 0) SetItemData(row, reinterpret_cast<DWORD_PTR>(entry.get()));
    if (entry->m_strKey == kAllMonitorKey && !m_allMonitors)
        m_allMonitors = std::move(entry);
    else
        m_entries[entry->m_strKey] = std::move(entry);
}

void CPluginComboBox::FillPluginTypes(void*& treeFile, const TreeData* root,
                                      const ObjectLookup& find) {
    void* key = reinterpret_cast<void*>(-1);
    if (ARB_OpenKey(treeFile, key, "PluginData", "", 8) != 1) {
        ARB_CloseARBHandle(key);  // a failed open may still hold a handle
        return;
    }
    AddEntry(
        std::make_unique<Entry>(Entry{kAllMonitorKey, GetDataHost().LoadText(kTextAllMonitors)}));
    // Depth first in the document's order, without recursion: trees can be deep.
    std::vector<const TreeData*> pending;
    if (root != nullptr) pending.push_back(root);
    while (!pending.empty()) {
        const TreeData* node = pending.back();
        pending.pop_back();
        std::list<TreeData*> children;
        TreeData::CopyChildren(node, children);
        // Pushed last to first, so that the first child is popped next: children 1, 2 are stacked
        // 2, 1.
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
        if (node->m_nType != TreeData::kKindMonitor || !find) continue;
        CCommObj* object = find(node->GetId().GetString());
        std::string plugin;
        // Many monitors can share a plugin; the first one to find a label adds the row and later
        // ones are passed over.
        if (object == nullptr || !object->GetPluginName(plugin) || plugin.empty() ||
            m_entries.count(plugin) != 0)
            continue;
        vorn::VariableData label;
        if (ARB_ReopenSubKey(key, plugin, 8) != 1 ||
            ARB_GetKeyProperty(key, "zqlabel", label) != 1 || label.GetString() == nullptr)
            continue;
        AddEntry(std::make_unique<Entry>(Entry{plugin, label.GetString()}));
    }
    ARB_CloseARBHandle(key);
}

const CPluginComboBox::Entry* CPluginComboBox::GetEntry(int row) const {
    if (row < 0 || row >= GetCount()) return nullptr;
    return reinterpret_cast<const Entry*>(GetItemData(row));
}
