#include "console/configuration/sel_monitor_dlg.h"

#include <list>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"

namespace {
constexpr DWORD kSelItemShow = DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE | DSTIS_SHOW_CHECK;

const TreeData* SelNodeOf(const CDSTreeCtrl::Node* item) {
    return static_cast<const TreeData*>(item->pData);
}
}  // namespace

BEGIN_MESSAGE_MAP(CSelMonitorDlg, CDSDialog)
ON_BN_CLICKED(CSelMonitorDlg::kTickAll, OnTickAll)
ON_BN_CLICKED(CSelMonitorDlg::kClearAll, OnClearAll)
END_MESSAGE_MAP()

CSelMonitorDlg::Source CSelMonitorDlg::DocumentSource() {
    Source source;
    source.root = []() -> TreeData* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr ? app->GetDataDocument().GetRootNode() : nullptr;
    };
    source.find = [](const std::string& id) -> CCommObj* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        CCommObj* object = nullptr;
        if (app == nullptr || app->GetDataDocument().FindCommObj(id, object) != 0) return nullptr;
        return object;
    };
    source.iconKey = [](TreeData* node) {
        return std::string(GetEntityIconKey(node, false, false, false).GetString());
    };
    return source;
}

CSelMonitorDlg::CSelMonitorDlg(SelectMonitorsRequest& request)
    : CSelMonitorDlg(request, DocumentSource()) {}

CSelMonitorDlg::CSelMonitorDlg(SelectMonitorsRequest& request, Source source)
    : CDSDialog(kTemplate, nullptr), m_request(request), m_source(std::move(source)) {
    m_request.choices.clear();
}

bool CSelMonitorDlg::InsertChildren(CDSTreeCtrl::Node* parent, const TreeData* node) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    bool any = false;
    for (TreeData* child : children) {
        if (child == nullptr) continue;
        const CString id = child->GetId();
        if (child->m_nType == TreeData::kKindMonitor) {
            // Monitors whose object is missing are skipped without a word.
            CCommObj* object = m_source.find ? m_source.find(id.GetString()) : nullptr;
            std::string plugin;
            if (object == nullptr || !object->GetPluginName(plugin) ||
                plugin != m_request.pluginName)
                continue;
        }
        const CString name = child->GetName();
        const std::string key = m_source.iconKey ? m_source.iconKey(child) : std::string();
        CDSTreeCtrl::Node* item = m_tree.InsertItem(name.GetString(), parent, nullptr, kSelItemShow,
                                                    0, name.GetString(), key.c_str(), 0, 0, child);
        if (item == nullptr) continue;
        if (child->m_nType != TreeData::kKindMonitor && !InsertChildren(item, child)) {
            m_tree.DeleteItem(item);
            continue;
        }
        any = true;
    }
    return any;
}

void CSelMonitorDlg::TickIds(CDSTreeCtrl::Node* first) {
    if (m_request.tickedIds.empty()) return;
    const std::unordered_set<std::string> ticked(m_request.tickedIds.begin(),
                                                 m_request.tickedIds.end());
    std::vector<CDSTreeCtrl::Node*> pending;
    for (CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext)
        pending.push_back(item);
    while (!pending.empty()) {
        CDSTreeCtrl::Node* item = pending.back();
        pending.pop_back();
        if (ticked.count(SelNodeOf(item)->GetId().GetString()) != 0) m_tree.SetCheck(item, TRUE);
        for (CDSTreeCtrl::Node* child = item->pChild; child != nullptr; child = child->pNext)
            pending.push_back(child);
    }
}

BOOL CSelMonitorDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    const CRect rect(client.left + kMargin, client.top + kMargin, client.right - kButtonRoom,
                     client.bottom - kMargin);
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | kTreeStyle, rect, this, kTree))
        return TRUE;
    TreeData* root = m_source.root ? m_source.root() : nullptr;
    if (root == nullptr) return TRUE;
    const CString name = root->GetName();
    const std::string key = m_source.iconKey ? m_source.iconKey(root) : std::string();
    CDSTreeCtrl::Node* top = m_tree.InsertItem(name.GetString(), nullptr, nullptr, kSelItemShow, 0,
                                               name.GetString(), key.c_str(), 0, 0, root);
    if (top == nullptr) return TRUE;
    InsertChildren(top, root);
    TickIds(top->pChild);
    m_tree.Expand(top, 2);
    return TRUE;
}

void CSelMonitorDlg::CollectChoices(const CDSTreeCtrl::Node* first, CNodeCollection& out) {
    for (const CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
        const TreeData* node = SelNodeOf(item);
        if (node == nullptr || node->m_nType != TreeData::kKindDevice) {
            CollectChoices(item->pChild, out);
            continue;
        }
        auto choice = std::make_unique<CTableNode>();
        choice->m_strId = node->GetId();
        choice->m_strName = node->GetName();
        if (item->dwState & DSTIS_CHECKED) {
            choice->m_nWhole = 1;
        } else {
            for (const CDSTreeCtrl::Node* child = item->pChild; child != nullptr;
                 child = child->pNext)
                if ((child->dwState & DSTIS_CHECKED) && SelNodeOf(child) != nullptr)
                    choice->m_listChildIds.AddTail(SelNodeOf(child)->GetId());
            if (choice->m_listChildIds.IsEmpty()) continue;
        }
        out.m_list.AddTail(choice.release());
    }
}

void CSelMonitorDlg::SetAllChecks(BOOL check) {
    if (CDSTreeCtrl::Node* top = m_tree.GetRootItem()) m_tree.SetCheck(top, check);
    m_tree.Invalidate();
}

void CSelMonitorDlg::OnTickAll() { SetAllChecks(TRUE); }
void CSelMonitorDlg::OnClearAll() { SetAllChecks(FALSE); }

void CSelMonitorDlg::OnOK() {
    while (!m_result.m_list.IsEmpty()) delete m_result.m_list.RemoveHead();
    if (CDSTreeCtrl::Node* top = m_tree.GetRootItem()) CollectChoices(top->pChild, m_result);
    if (m_result.m_list.IsEmpty()) {
        ShowNoticeBox(GetDataHost().LoadText(kTextNothingPicked), std::string(), 0);
        return;
    }
    m_request.choices.clear();
    POSITION at = m_result.m_list.GetHeadPosition();
    while (at != nullptr) {
        const CTableNode* node = m_result.m_list.GetNext(at);
        SelectMonitorsRequest::Choice choice;
        choice.deviceId = node->m_strId.GetString();
        choice.whole = node->m_nWhole != 0;
        POSITION child = node->m_listChildIds.GetHeadPosition();
        while (child != nullptr)
            choice.monitorIds.emplace_back(node->m_listChildIds.GetNext(child));
        m_request.choices.push_back(std::move(choice));
    }
    CDSDialog::OnOK();
}
