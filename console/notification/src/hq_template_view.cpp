#include "console/notification/hq_template_view.h"

#include "console/data/data_host.h"
#include "platform/common_controls.h"

namespace {

constexpr DWORD kOverviewListStyle =
    WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS;
constexpr int kOverviewNameText = 34186;
constexpr int kOverviewDescriptionText = 33373;
constexpr int kOverviewEmailText = 32848;
constexpr int kOverviewEmailAbout = 34504;
constexpr int kOverviewSmsText = 34631;
constexpr int kOverviewSmsAbout = 34129;

}  // namespace

IMPLEMENT_DYNAMIC(HqTemplateView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(HqTemplateView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

HqTemplateView::~HqTemplateView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> HqTemplateView::Make() {
    return std::make_unique<HqTemplateView>();
}

int HqTemplateView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kOverviewListStyle, CRect(0, 0, 400, 300), this, kListId)) return -1;
    CDataHost& host = GetDataHost();
    m_list.InsertColumn(0, host.LoadText(kOverviewNameText).c_str(), LVCFMT_LEFT, 200);
    m_list.InsertColumn(1, host.LoadText(kOverviewDescriptionText).c_str(), LVCFMT_LEFT, 400);
    const int email = m_list.InsertItem(0, host.LoadText(kOverviewEmailText).c_str());
    m_list.SetItemText(email, 1, host.LoadText(kOverviewEmailAbout).c_str());
    const int sms = m_list.InsertItem(1, host.LoadText(kOverviewSmsText).c_str());
    m_list.SetItemText(sms, 1, host.LoadText(kOverviewSmsAbout).c_str());
    return 0;
}

void HqTemplateView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, kTitleHeight, client.Width() - 2, client.Height() - kTitleHeight - 1);
    m_list.ShowWindow(SW_SHOW);
}

void HqTemplateView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}
