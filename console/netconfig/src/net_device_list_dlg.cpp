#include "console/netconfig/net_device_list_dlg.h"

#include <set>

#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"

namespace {

void WalkDevices(CHqDataDocoment& document, const TreeData* parent, std::vector<TreeData*>& out) {
    std::vector<TreeData*> children;
    TreeData::CopyChildren(parent, children);
    for (TreeData* node : children) {
        CCommObj* object = nullptr;
        if (document.FindCommObj(node->GetId().GetString(), object) == 0 && object != nullptr) {
            std::string type;
            object->GetPropValueText("zqdevicetype", type);
            if (CNetDeviceListDlg::IsNetworkType(type)) out.push_back(node);
        }
        if (node->m_nType == TreeData::kKindGroup) WalkDevices(document, node, out);
    }
}

}  // namespace

CNetDeviceListDlg::CNetDeviceListDlg(ListedIds listed, CWnd* parent)
    : CDSDialog(kTemplate, parent), m_listed(std::move(listed)) {}

CNetDeviceListDlg::~CNetDeviceListDlg() = default;

bool CNetDeviceListDlg::IsNetworkType(const std::string& type) {
    return type.compare(0, 7, "Network") == 0;
}

std::vector<TreeData*> CNetDeviceListDlg::NetworkDevices(CHqDataDocoment& document) {
    std::vector<TreeData*> out;
    WalkDevices(document, document.GetRootNode(), out);
    return out;
}

void CNetDeviceListDlg::Tell(const std::string& text) {
    if (m_notice)
        m_notice(text);
    else
        ShowNoticeBox(text);
}

BOOL CNetDeviceListDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    std::set<std::string> listed;
    if (m_listed)
        for (const std::string& id : m_listed()) listed.insert(id);
    CDSTreeCtrl::RegisterDSTreeCtrlClass();
    CRect window;
    GetWindowRect(&window);
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP | kTreeStyle,
                       CRect(0, 0, window.Width(), kTreeHeight), this, kTreeId)) {
        Tell(kTreeFailedText);
        EndDialog(IDCANCEL);
        return FALSE;
    }
    const std::string rootText = LoadText(kRootText);
    constexpr DWORD kShown = DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE | DSTIS_SHOW_CHECK;
    m_pRoot = m_tree.InsertItem(rootText.c_str(), nullptr, nullptr, kShown, 0, rootText.c_str(),
                                kIconKey, 0, 0, nullptr);
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    std::vector<CDSTreeCtrl::Node*> items;
    if (app != nullptr && m_pRoot != nullptr) {
        for (TreeData* node : NetworkDevices(app->GetDataDocument())) {
            const std::string id = node->GetId().GetString();
            if (listed.count(id) != 0) continue;
            m_idCopies.push_back(std::make_unique<std::string>(id));
            const std::string name = node->GetName().GetString();
            const std::string icon = GetEntityIconKey(node, false, false, false).GetString();
            if (CDSTreeCtrl::Node* item =
                    m_tree.InsertItem(name.c_str(), m_pRoot, nullptr, kShown, 0, name.c_str(),
                                      icon.c_str(), 0, 0, m_idCopies.back().get()))
                items.push_back(item);
        }
    }
    if (m_pRoot != nullptr) m_pRoot->dwState |= DSTIS_EXPANDED;
    for (CDSTreeCtrl::Node* item : items) m_tree.Expand(item, 3);
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
    return TRUE;
}

void CNetDeviceListDlg::OnOK() {
    m_bRootTicked = m_pRoot != nullptr && (m_pRoot->dwState & DSTIS_CHECKED) != 0;
    std::vector<CDSTreeCtrl::Node*> ticked;
    for (CDSTreeCtrl::Node* item = m_pRoot != nullptr ? m_pRoot->pChild : nullptr; item != nullptr;
         item = item->pNext)
        if (item->dwState & DSTIS_CHECKED) ticked.push_back(item);
    if (!m_bRootTicked && ticked.empty()) {
        Tell(LoadText(kNothingTickedText));
        return;
    }
    m_picked.clear();
    for (CDSTreeCtrl::Node* item : ticked) {
        const auto* id = static_cast<const std::string*>(item->pData);
        if (id != nullptr) m_picked.emplace(*id, item->szText);
    }
    CDSDialog::OnOK();
}
