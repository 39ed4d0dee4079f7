/*
 * Shows a tree of the monitor types found under one node and returns the ticked ones. OnInitDialog
 * puts the tree where the template's placeholder sits and has FillTypeTree list the types that
 * CollectMonitorTypes gathers. Each type row carries a pointer to its name in m_itemNames, and
 * OnOK reads the choice back through those pointers. The request is written when a choice is
 * accepted, so closing the dialog another way leaves it unchanged.
 */
#include "console/reports/definitions/dlg_type_filter.h"

#include <algorithm>

#include "arborstore/arborstore.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/plugin_data.h"
#include "console/data/plugin_label_cache.h"
#include "platform/window.h"

namespace {

constexpr DWORD kTypeTreeStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP | 0x103;

}  // namespace

// The names already in the request are copied here, before the tree exists, so that FillTypeTree
// can tick them again.
CDlgTypeFilter::CDlgTypeFilter(TypeFilterRequest& request)
    : CDSDialog(kTemplate, nullptr), m_names(request.names), m_request(request) {
    m_tell = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
}

CDlgTypeFilter::~CDlgTypeFilter() = default;

BOOL CDlgTypeFilter::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CRect place;
    if (CWnd* placeholder = GetDlgItem(kTreePlace)) {
        placeholder->GetWindowRect(&place);
        // Child windows are placed in the dialog's client coordinates, while GetWindowRect answers
        // in screen coordinates.
        ScreenToClient(&place);
        placeholder->ShowWindow(SW_HIDE);
    }
    if (CWnd* placeholder = GetDlgItem(kTree)) {
        placeholder->ShowWindow(SW_HIDE);
        // The tree takes the id: the placeholder gives it up.
        placeholder->SetDlgCtrlID(0);
    }
    // The window class has to be registered before Create can make a window of it.
    CDSTreeCtrl::RegisterDSTreeCtrlClass();
    m_tree.Create(kTypeTreeStyle, place, this, kTree);
    CenterWindow();
    void* key = nullptr;
    if (ARB_OpenKey(GetDataHost().GetLocalTreeFile(), key, "EntityTemplate", "", 8) != 1) {
        ARB_CloseARBHandle(key);
        if (m_tell) m_tell(GetDataHost().LoadText(kNoCacheText));
        // This value tells the dialog manager about the initial focus and does not close the
        // dialog. The tree stays empty, and OnOK then finds no root and shows the nothing-ticked
        // notice.
        return FALSE;
    }
    FillTypeTree();
    ARB_CloseARBHandle(key);
    return TRUE;
}

// Walks the tree depth first and adds each plugin name once, in the order first met. A monitor
// ends its branch: nodes below it are not visited.
void CDlgTypeFilter::CollectMonitorTypes(const TreeData* node, std::vector<std::string>& names,
                                         int level) {
    if (node == nullptr) return;
    if (node->m_nType == TreeData::kKindMonitor) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        CCommObj* object = nullptr;
        std::string plugin;
        // A monitor node counts only if the document has its object, that object is of type 1 and
        // it names a plugin; otherwise it is passed over silently.
        if (app != nullptr &&
            app->GetDataDocument().FindCommObj(node->GetId().str(), object) == 0 &&
            object != nullptr && object->m_nType == 1 && object->GetPluginName(plugin) &&
            !plugin.empty() && std::find(names.begin(), names.end(), plugin) == names.end())
            names.push_back(plugin);
        return;
    }
    std::vector<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (const TreeData* child : children) CollectMonitorTypes(child, names, level + 1);
}

int CDlgTypeFilter::FillTypeTree() {
    std::vector<std::string> types;
    CollectMonitorTypes(m_request.node, types, 1);
    CDataHost& host = GetDataHost();
    CDSTreeCtrl::Node* root =
        m_tree.InsertItem(host.LoadText(kAllTypesText).c_str(), nullptr, nullptr,
                          DSTIS_SHOW_TEXT | DSTIS_SHOW_CHECK, 0, nullptr, nullptr, 0, 0, nullptr);
    int inserted = 0;
    for (const std::string& type : types) {
        std::string label;
        if (Plugin::CPluginData* data =
                GetPluginData(host.GetLocalTreeFile(), host.GetPluginLabelCache(), type))
            data->GetPropertyText("zqlabel", label);
        // A type without a label of its own is listed by its name rather than as a blank row.
        if (label.empty()) label = type;
        // Each name has its own heap block, so the pointer given to the row stays valid while the
        // vector grows. The names must live as long as the rows do.
        m_itemNames.push_back(std::make_unique<std::string>(type));
        CDSTreeCtrl::Node* item =
            m_tree.InsertItem(label.c_str(), root, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_CHECK, 0,
                              nullptr, nullptr, 0, 0, m_itemNames.back().get());
        if (item == nullptr) continue;
        ++inserted;
        if (std::find(m_names.begin(), m_names.end(), type) != m_names.end())
            m_tree.SetCheck(item, TRUE);
    }
    m_tree.RecalcLayout();
    if (root != nullptr) m_tree.Expand(root, 2);
    return inserted;
}

// Reads the direct children of the root, which is where FillTypeTree puts every type. A ticked
// root means all types and is accepted even with no child ticked; the ticked names are handed over
// along with it.
void CDlgTypeFilter::OnOK() {
    CDSTreeCtrl::Node* root = m_tree.GetRootItem();
    std::vector<std::string> ticked;
    if (root != nullptr)
        for (CDSTreeCtrl::Node* item = root->pChild; item != nullptr; item = item->pNext)
            if ((item->dwState & DSTIS_CHECKED) != 0 && item->pData != nullptr)
                ticked.push_back(*static_cast<const std::string*>(item->pData));
    const bool all = root != nullptr && (root->dwState & DSTIS_CHECKED) != 0;
    m_bAllTypes = all ? 1 : 0;
    if (!all && ticked.empty()) {
        if (m_tell) m_tell(GetDataHost().LoadText(kNothingTickedText));
        // Returning without EndDialog keeps the dialog open for another try.
        return;
    }
    m_names = ticked;
    m_request.names = ticked;
    m_request.allTypes = m_bAllTypes;
    EndDialog(IDOK);
}
