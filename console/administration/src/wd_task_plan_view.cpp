/*
 * Shows a two-column list of names and descriptions that is filled once, from kRows, while the
 * window is being created. All its texts come through GetDataHost().LoadText, so the data host
 * must be in place before that. Later work is layout alone: OnSize leads to RecalcTitleLayout,
 * which fits the list below the top 30 pixels of the client area.
 */
#include "console/administration/wd_task_plan_view.h"

#include <algorithm>

#include "console/data/data_host.h"

namespace {

constexpr DWORD kPlanKindsStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x40D;
constexpr int kPlanNameWidth = 130;
constexpr int kPlanDesWidth = 800;

}  // namespace

IMPLEMENT_DYNAMIC(CWDTaskPlanView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CWDTaskPlanView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

CWDTaskPlanView::~CWDTaskPlanView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CWDTaskPlanView::Make() {
    return std::make_unique<CWDTaskPlanView>();
}

int CWDTaskPlanView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kPlanKindsStyle, CRect(0, 0, 400, 600), this, kListId)) return -1;
    m_list.InsertColumn(0, GetDataHost().LoadText(kNameColumnText).c_str(), LVCFMT_LEFT,
                        kPlanNameWidth);
    m_list.InsertColumn(1, GetDataHost().LoadText(kDesColumnText).c_str(), LVCFMT_LEFT,
                        kPlanDesWidth);
    for (const Row& row : kRows) {
        const int at =
            m_list.InsertItem(m_list.GetItemCount(), GetDataHost().LoadText(row.name).c_str());
        if (at >= 0) m_list.SetItemText(at, 1, GetDataHost().LoadText(row.description).c_str());
    }
    return 0;
}

void CWDTaskPlanView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    // A layout may be asked for before OnCreate has made the list.
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    // A 400 x 300 client gives a 398 x 269 list, one pixel short of the left, right and bottom
    // edges; max keeps tiny clients from going negative.
    m_list.MoveWindow(1, 30, std::max(0, client.Width() - 2), std::max(0, client.Height() - 31));
}

void CWDTaskPlanView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}
