#include "console/controls/hq_device_all_state_set_dlg.h"

#include <cstdlib>
#include <utility>

#include "console/core/tree_data.h"
#include "console/data/data_host.h"
#include "platform/window.h"

BEGIN_MESSAGE_MAP(HqDeviceAllStateSetDlg, CDSDialog)
ON_MESSAGE(CMonitorComboEx::kAppliedMessage, OnChooserApplied)
ON_CBN_SELCHANGE(HqDeviceAllStateSetDlg::kIntervalCombo, OnIntervalChanged)
END_MESSAGE_MAP()

namespace {

std::string StateSetText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

}  // namespace

HqDeviceAllStateSetDlg::HqDeviceAllStateSetDlg(CWnd* parent, CMonitorComboEx::Source source)
    : CDSDialog(kTemplate, parent), m_source(std::move(source)), m_cbDevices(m_source) {}

void HqDeviceAllStateSetDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kNameEdit, m_strName);
    DDX_Control(pDX, kDeviceCombo, m_cbDevices);
    DDX_Control(pDX, kIntervalCombo, m_cbInterval);
}

BOOL HqDeviceAllStateSetDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    SetTitleText(m_strTitle.GetString());
    const bool adding = m_strTitle.str() == StateSetText(kAddText);
    SetDlgItemText(IDOK, StateSetText(adding ? kAddText : kSaveText).c_str());
    m_lbDevices.Create(WS_CHILD | WS_VISIBLE | kDeviceListStyle, CRect(96, 86, 413, 239), this,
                       kDeviceListId);
    m_cbDevices.m_pNotifyWnd = this;
    m_cbDevices.m_listPresetIds = m_listDeviceIds;
    m_cbDevices.CreateCheckDropTree(0, 2, 7);
    if (!m_listDeviceIds.empty()) m_cbDevices.SetWindowText(StateSetText(kSeveralText).c_str());
    int selected = -1;
    for (int i = 0; i < 4; ++i) {
        m_cbInterval.AddString(std::to_string(kIntervals[i]).c_str());
        if (kIntervals[i] == m_nInterval) selected = i;
    }
    if (selected >= 0)
        m_cbInterval.SetCurSel(selected);
    else if (m_nInterval != 0)
        m_cbInterval.AddString(std::to_string(m_nInterval).c_str());
    for (const std::string& id : m_listDeviceIds) {
        TreeData* node = m_source.findNode ? m_source.findNode(id) : nullptr;
        if (node == nullptr) continue;
        const int index = m_lbDevices.AddString(node->GetName().GetString());
        if (index >= 0) m_lbDevices.SetItemData(index, reinterpret_cast<DWORD_PTR>(node));
    }
    m_bSkipNext = 1;
    return TRUE;
}

LRESULT HqDeviceAllStateSetDlg::OnChooserApplied(WPARAM, LPARAM) {
    if (m_bSkipNext != 0) {
        m_bSkipNext = 0;
        return 0;
    }
    while (m_lbDevices.GetCount() > 0) m_lbDevices.DeleteString(0);
    for (TreeData* node : m_cbDevices.m_listDeviceNodes) {
        if (node == nullptr || node->m_nType != TreeData::kKindDevice) continue;
        const int index = m_lbDevices.AddString(node->GetName().GetString());
        if (index >= 0) m_lbDevices.SetItemData(index, reinterpret_cast<DWORD_PTR>(node));
    }
    m_lbDevices.Invalidate(FALSE);
    return 0;
}

void HqDeviceAllStateSetDlg::OnIntervalChanged() {
    const int chosen = m_cbInterval.GetCurSel();
    if (chosen < 0) return;
    CString text;
    m_cbInterval.GetLBText(chosen, text);
    m_nInterval = std::atoi(text.GetString());
}

void HqDeviceAllStateSetDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    m_strName.Trim();
    if (m_strName.IsEmpty()) {
        TellOperator(m_tell, kEmptyNameText);
        return;
    }
    // The base reads the controls again on closing: the edit keeps the trimmed name.
    SetDlgItemText(kNameEdit, m_strName.GetString());
    m_listDeviceIds.clear();
    for (int i = 0; i < m_lbDevices.GetCount(); ++i)
        if (auto* node = reinterpret_cast<TreeData*>(m_lbDevices.GetItemData(i)))
            m_listDeviceIds.push_back(node->GetId().str());
    CDSDialog::OnOK();
}
