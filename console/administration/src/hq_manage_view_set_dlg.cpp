#include "console/administration/hq_manage_view_set_dlg.h"

#include <utility>

HqManageViewSetDlg::HqManageViewSetDlg(CWnd* parent, CMonitorComboEx::Source source)
    : CDSDialog(kTemplate, parent), m_cbViews(std::move(source)) {}

void HqManageViewSetDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kViewCombo, m_cbViews);
    DDX_Control(pDX, kList, m_list);
    DDX_Control(pDX, kChoiceCombo, m_cbChoice);
}

BOOL HqManageViewSetDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    m_cbViews.m_pNotifyWnd = this;
    m_cbViews.CreateViewDropTree();
    for (int position = 0; position < 3; ++position) m_cbChoice.InsertString(position, "");
    UpdateData(FALSE);
    return TRUE;
}
