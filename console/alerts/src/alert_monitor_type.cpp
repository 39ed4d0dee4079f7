/*
 * Lets the user limit a rule to certain monitor types, offering the distinct plug-ins found in the
 * object tree. A walk over the tree collects the types, and the page shows them as checkable items
 * beside three radio buttons. The page must be created first, then filled once, and only then can
 * its controls be read back into the condition and type list.
 */
#include "console/alerts/alert_monitor_type.h"

#include <algorithm>
#include <list>
#include <unordered_set>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/plugin_data.h"
#include "console/data/plugin_label_cache.h"

namespace alerts {

namespace {

constexpr DWORD kTypeItemShow = DSTIS_SHOW_TEXT | DSTIS_SHOW_CHECK;

std::string TypeLabel(const std::string& plugin) {
    CDataHost& host = GetDataHost();
    Plugin::CPluginData* data =
        GetPluginData(host.GetLocalTreeFile(), host.GetPluginLabelCache(), plugin);
    std::string label;
    // A missing plug-in or label gives an empty text, which CollectMonitorTypes replaces with the
    // plug-in name.
    if (data == nullptr || !data->GetPropertyText("zqlabel", label)) return std::string();
    return label;
}

}  // namespace

// Walks the tree with an explicit stack instead of recursion, so depth does not use up the call
// stack. Types come out in the order in which they are first met.
std::vector<AlertMonitorTypeItem> CollectMonitorTypes(
    TreeData* root, const std::function<CCommObj*(const std::string& id)>& find,
    const std::function<std::string(const std::string& plugin)>& label) {
    std::vector<AlertMonitorTypeItem> types;
    std::unordered_set<std::string> seen;
    std::vector<TreeData*> pending;
    if (root != nullptr) pending.push_back(root);
    while (!pending.empty()) {
        TreeData* node = pending.back();
        pending.pop_back();
        if (node->m_nType == TreeData::kKindMonitor) {
            CCommObj* object = find ? find(node->GetId().GetString()) : nullptr;
            std::string plugin;
            // The insert comes last in the test, so only a found object with a usable name is
            // recorded as seen. Two monitors of one plug-in give one entry.
            if (object != nullptr && object->GetPluginName(plugin) && !plugin.empty() &&
                seen.insert(plugin).second)
                types.push_back({plugin, std::string()});
            // A monitor is treated as a leaf; nothing below it is visited.
            continue;
        }
        std::list<TreeData*> children;
        TreeData::CopyChildren(node, children);
        // Depth first in the children's order: the last child goes on the stack first.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back(*child);
    }
    // Labels are looked up after the walk, once per distinct plug-in rather than once per monitor.
    for (AlertMonitorTypeItem& type : types) {
        type.label = label ? label(type.plugin) : std::string();
        if (type.label.empty()) type.label = type.plugin;
    }
    return types;
}

std::vector<AlertMonitorTypeItem> DocumentMonitorTypes(CHqDataDocoment& document) {
    return CollectMonitorTypes(
        document.GetRootNode(),
        [&document](const std::string& id) -> CCommObj* {
            CCommObj* object = nullptr;
            // FindCommObj reports success as 0; any other result makes the walk pass over that
            // monitor.
            return document.FindCommObj(id, object) == 0 ? object : nullptr;
        },
        TypeLabel);
}

BEGIN_MESSAGE_MAP(CAlertMonitorType, CDSDialog)
ON_BN_CLICKED(CAlertMonitorType::kFirstRadio, OnConditionAll)
ON_BN_CLICKED(CAlertMonitorType::kFirstRadio + 1, OnConditionTypes)
ON_BN_CLICKED(CAlertMonitorType::kFirstRadio + 2, OnConditionTypes)
END_MESSAGE_MAP()

CAlertMonitorType::CAlertMonitorType(TypeSource types)
    : CDSDialog(kTemplate, nullptr), m_source(std::move(types)) {
    // A caller may supply its own source; otherwise the types are read from the application's
    // document when the page is filled, not when it is constructed.
    if (!m_source)
        m_source = [] {
            CHqBaseApp* app = CHqBaseApp::GetInstance();
            return app ? DocumentMonitorTypes(app->GetDataDocument())
                       : std::vector<AlertMonitorTypeItem>();
        };
}

BOOL CAlertMonitorType::OnInitDialog() {
    CDSDialog::OnInitDialog();
    m_tree.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP | kTreeStyle,
                  kTreeRect, this, kTreeId);
    return TRUE;
}

void CAlertMonitorType::FillOnce() {
    // Does nothing until the tree window exists, and nothing after the first fill, so later calls
    // do not overwrite what the user has changed.
    if (m_bLoaded || m_tree.m_hWnd == nullptr) return;
    for (int radio = 0; radio < 3; ++radio)
        ::SendMessage(::GetDlgItem(m_hWnd, kFirstRadio + radio), BM_SETCHECK,
                      m_nCondition == radio ? BST_CHECKED : 0, 0);
    // Each item keeps its plug-in name in the list below, by position: the tree's data is the
    // index into it.
    m_typeNames.clear();
    CDSTreeCtrl::Node* previous = nullptr;
    for (const AlertMonitorTypeItem& type : m_source()) {
        // Saved choices are matched by plug-in name, not by label, so a changed label does not
        // lose the check mark.
        const bool listed = std::find(m_types.begin(), m_types.end(), type.plugin) != m_types.end();
        m_typeNames.push_back(type.plugin);
        previous = m_tree.InsertItem(type.label.c_str(), nullptr, previous, kTypeItemShow,
                                     listed ? DSTIS_CHECKED : 0, type.label.c_str(), "",
                                     static_cast<int>(m_typeNames.size() - 1), 0, nullptr);
    }
    m_tree.RecalcLayout();
    // Radio 0 applies to all types, so the tree is usable only for conditions 1 and 2.
    m_tree.EnableWindow(m_nCondition > 0);
    m_bLoaded = true;
}

void CAlertMonitorType::TakeControls() {
    // A page that was never filled keeps its stored condition and types instead of having them
    // replaced by empty controls.
    if (!m_bLoaded || m_hWnd == nullptr) return;
    for (int radio = 0; radio < 3; ++radio)
        if (::SendMessage(::GetDlgItem(m_hWnd, kFirstRadio + radio), BM_GETCHECK, 0, 0) ==
            BST_CHECKED)
            m_nCondition = radio;
    m_types.clear();
    for (const CDSTreeCtrl::Node* item = m_tree.GetRootItem(); item != nullptr; item = item->pNext)
        if ((item->dwState & DSTIS_CHECKED) && item->nUser1 >= 0 &&
            static_cast<std::size_t>(item->nUser1) < m_typeNames.size())
            m_types.push_back(m_typeNames[static_cast<std::size_t>(item->nUser1)]);
}

void CAlertMonitorType::OnConditionAll() { m_tree.EnableWindow(FALSE); }

void CAlertMonitorType::OnConditionTypes() { m_tree.EnableWindow(TRUE); }

}  // namespace alerts
