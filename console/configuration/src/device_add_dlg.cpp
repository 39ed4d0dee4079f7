#include "console/configuration/device_add_dlg.h"

#include <cstdlib>

#include "console/configuration/scale_child_rect.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"

namespace {

constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 15;

int LoggedInUser() { return std::atoi(GetDataHost().GetUserId().c_str()); }

}  // namespace

BEGIN_MESSAGE_MAP(CDeviceAddDlg, CDSDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CDeviceAddDlg::CDeviceAddDlg(AddDeviceRequest& request, CommDeviceStores* stores)
    : CDSDialog(kTemplate, nullptr),
      m_request(request),
      m_common(this, LoggedInUser(), stores),
      m_types(this) {}

CDeviceAddDlg::~CDeviceAddDlg() = default;

BOOL CDeviceAddDlg::OnInitDialog() {
    ModifyStyle(WS_THICKFRAME, DS_MODALFRAME);
    ModifyStyleEx(0, WS_EX_DLGMODALFRAME);
    if (!CDSDialog::OnInitDialog()) return FALSE;
    CDataHost& host = GetDataHost();
    SetDlgItemText(IDOK, host.LoadText(kTextOk).c_str());
    m_sheet.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 670, 520), this, kSheet);
    Layout();
    m_common.Create(CDeviceComDlg::kTemplate, this);
    if (!m_bCancelled) m_types.Create(HqMiniDeviceDlg::kTemplate, this);
    if (m_bCancelled) return FALSE;
    m_sheet.AddPage(&m_common, host.LoadText(kTextCommonTab).c_str());
    m_sheet.AddPage(&m_types, host.LoadText(kTextTypesTab).c_str());
    m_sheet.SetActivePage(0);
    m_sheet.GetTabCtrl().RecalcLayout();
    m_sheet.RedrawWindow(nullptr, nullptr,
                         RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    m_sheet.ShowActivePage();
    m_bLaidOut = true;
    GetClientRect(&m_rcReference);
    return TRUE;
}

void CDeviceAddDlg::Layout() {
    SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
    m_sheet.MoveWindow(10, 10, kWidth - 20, kHeight - 90);
    CRect client;
    GetClientRect(&client);
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (ok != nullptr && cancel != nullptr) {
        CRect button;
        ok->GetWindowRect(&button);
        const int w = button.Width();
        const int y = client.Height() - 30;
        cancel->MoveWindow(client.Width() - w - 10, y, w, kButtonHeight);
        ok->MoveWindow(client.Width() - 2 * w - 10 - kButtonGap, y, w, kButtonHeight);
    }
    CenterWindow();
}

int CDeviceAddDlg::SelectedTab() { return m_sheet.GetTabCtrl().m_nCurrent; }

bool CDeviceAddDlg::TakeChoice() {
    std::string path, label;
    const int tab = SelectedTab();
    if (tab == 0 && m_common.TakeSelection()) {
        path = m_common.m_strPath;
        label = m_common.m_strLabel;
    } else if (tab == 1 && m_types.TakeSelection()) {
        path = m_types.m_strPath;
        label = m_types.m_strLabel;
    }
    if (path.empty()) {
        ShowNoticeBox(GetDataHost().LoadText(kTextNoChoice));
        return false;
    }
    m_request.templatePath = path;
    m_request.label = label;
    EndDialog(IDOK);
    return true;
}

void CDeviceAddDlg::OnOK() { TakeChoice(); }

void CDeviceAddDlg::CancelFromPage() {
    m_bCancelled = true;
    EndDialog(IDCANCEL);
}

void CDeviceAddDlg::OnSize(UINT type, int cx, int cy) {
    CDSDialog::OnSize(type, cx, cy);
    if (!m_bLaidOut) return;
    ReLayChild(*this, kSheet, m_rcReference, cx, cy, kScaleStretch);
    ReLayChild(*this, IDOK, m_rcReference, cx, cy, kScaleFollowCorner);
    ReLayChild(*this, IDCANCEL, m_rcReference, cx, cy, kScaleFollowCorner);
    m_rcReference = CRect(0, 0, cx, cy);
}

void CDeviceAddDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = kWidth;
    info->ptMinTrackSize.y = kMinHeight;
}
