#include "console/administration/hq_monitor_view_set_dlg.h"

#include <utility>
#include <vector>

#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"

BEGIN_MESSAGE_MAP(HqMonitorViewSetDlg, CDSDialog)
ON_MESSAGE(CMonitorComboEx::kAppliedMessage, OnDevicesChosen)
END_MESSAGE_MAP()

namespace {

std::string ViewSetText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

}  // namespace

HqMonitorViewSetDlg::HqMonitorViewSetDlg(CWnd* parent, CMonitorComboEx::Source source)
    : CDSDialog(kTemplate, parent), m_source(std::move(source)), m_cbDevices(m_source) {}

void HqMonitorViewSetDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kNameEdit, m_strName);
    DDX_Control(pDX, kDeviceCombo, m_cbDevices);
}

BOOL HqMonitorViewSetDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    SetTitleText(m_strTitle.c_str());
    const bool adding = m_strTitle == ViewSetText(kAddText);
    SetDlgItemText(IDOK, (adding ? ViewSetText(kAddText) : ViewSetText(kSaveText)).c_str());
    CRect place(20, 80, 420, 300);
    if (CWnd* placeholder = GetDlgItem(kPlaceholder)) {
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        placeholder->ShowWindow(SW_HIDE);
    }
    CDSListCtrl::RegisterDSListCtrlClass();
    m_rows.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN | 0x201, place, this,
                  kListId);
    m_rows.InsertColumn(0, ViewSetText(kNameColumnText).c_str(), LVCFMT_LEFT, 100);
    m_rows.InsertColumn(1, ViewSetText(kKindColumnText).c_str(), LVCFMT_LEFT, 200);
    m_cbDevices.m_pNotifyWnd = this;
    m_cbDevices.m_listPresetIds.assign(m_deviceIds.begin(), m_deviceIds.end());
    m_cbDevices.CreateCheckDropTree(0, 2, 7);
    if (!m_deviceIds.empty()) m_cbDevices.SetWindowText(ViewSetText(kSeveralText).c_str());
    FillPresetRows();
    return TRUE;
}

void HqMonitorViewSetDlg::AddRow(TreeData* node) {
    const int row = m_rows.InsertItem(m_rows.GetItemCount(), node->GetName().GetString());
    if (row < 0) return;
    const bool device = node->m_nType == TreeData::kKindDevice;
    m_rows.SetItemText(
        row, 1, (device ? ViewSetText(kDeviceKindText) : ViewSetText(kGroupKindText)).c_str());
}

void HqMonitorViewSetDlg::FillPresetRows() {
    for (const std::string& id : m_deviceIds)
        if (TreeData* node = m_source.findNode ? m_source.findNode(id) : nullptr) AddRow(node);
}

void HqMonitorViewSetDlg::CollectGroupDevices(TreeData* group, std::list<std::string>& ids) {
    std::vector<TreeData*> children;
    TreeData::CopyChildren(group, children);
    for (TreeData* child : children) {
        if (child == nullptr) continue;
        if (child->m_nType == TreeData::kKindDevice)
            ids.push_back(child->GetId().GetString());
        else if (child->m_nType == TreeData::kKindGroup)
            CollectGroupDevices(child, ids);
    }
}

LRESULT HqMonitorViewSetDlg::OnDevicesChosen(WPARAM, LPARAM) {
    if (m_bSkipFirst) {
        m_bSkipFirst = false;
        return 0;
    }
    m_deviceIds.clear();
    m_rows.DeleteAllItems();
    // The highest ticked items: a ticked group stands for everything below it.
    for (TreeData* node : m_cbDevices.m_listTopNodes) {
        if (node == nullptr || node->m_nType == TreeData::kKindMonitor) continue;
        AddRow(node);
        if (node->m_nType == TreeData::kKindDevice)
            m_deviceIds.push_back(node->GetId().GetString());
        else if (node->m_nType == TreeData::kKindGroup || node->m_nType == TreeData::kKindTopGroup)
            CollectGroupDevices(node, m_deviceIds);
    }
    m_rows.Invalidate(FALSE);
    return 0;
}

void HqMonitorViewSetDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    m_strName.Trim();
    if (m_strName.IsEmpty()) {
        const std::string text = ViewSetText(kEmptyNameText);
        m_notice ? m_notice(text) : static_cast<void>(ShowNoticeBox(text));
        return;
    }
    SetDlgItemText(kNameEdit, m_strName.GetString());
    CDSDialog::OnOK();
}
