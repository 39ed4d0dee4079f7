#include "console/maps/net_set_label_dlg.h"

#include "console/common/request_dialogs.h"
#include "console/common/requests/net_set_label_request.h"

void CNetSetLabelDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kPathEdit, m_strPath);
    DDX_Text(pDX, kLabelEdit, m_strLabel);
    DDX_Text(pDX, kCommentEdit, m_strComment);
}

BOOL CNetSetLabelDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (CWnd* label = GetDlgItem(kLabelEdit)) GotoDlgCtrl(label);
    return FALSE;  // the focus is set
}

void RegisterNetSetLabelDialog() {
    RegisterDialog<NetSetLabelRequest>([](HWND owner, NetSetLabelRequest& request) -> INT_PTR {
        CNetSetLabelDlg dialog(CWnd::FromHandle(owner));
        dialog.m_strPath = request.path;
        const INT_PTR result = dialog.DoModal();
        if (result == IDOK) {
            request.label = dialog.m_strLabel.str();
            request.comment = dialog.m_strComment.str();
        }
        return result;
    });
}
