#include "console/mapeditors/preview_dlg.h"

#include "platform/control_factory.h"

BEGIN_MESSAGE_MAP(CPreviewDlg, CDialog)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CPreviewDlg::OnCreate(LPCREATESTRUCT cs) {
    if (CDialog::OnCreate(cs) == -1) return -1;
    ++m_nCreated;
    return 0;
}

BOOL CPreviewDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    ::CreateWindowEx(0, "Overview", "", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom,
                     m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kOverview)), nullptr,
                     nullptr);
    return TRUE;
}

HWND CPreviewDlg::OverviewWindow() const {
    return m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, kOverview) : nullptr;
}

void CPreviewDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    HWND overview = OverviewWindow();
    if (overview != nullptr && cx > 0 && cy > 0)
        ::SetWindowPos(overview, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CPreviewDlg::OnEraseBkgnd(CDC*) { return TRUE; }

bool CPreviewDlg::Attach(HWND chart) {
    std::shared_ptr<IDispatch> source = AfxGetControlDispatch(chart);
    COleDispatchDriver overview(AfxGetControlDispatch(OverviewWindow()));
    if (!source || !overview.IsAttached()) return false;
    return overview.SetProperty(1, COleVariant(source)) == S_OK &&
           overview.SetProperty(2, COleVariant(1)) == S_OK;
}
