#include "console/frame/hq_empty_view.h"

IMPLEMENT_DYNAMIC(HqEmptyView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(HqEmptyView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

HqEmptyView::HqEmptyView() = default;

HqEmptyView::~HqEmptyView() {
    // The list is the page window's child: the window goes first.
    if (m_hWnd != nullptr) DestroyWindow();
}

int HqEmptyView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqCenterChildView::OnCreate(lpCreateStruct) == -1) return -1;
    CDSImgListCtrl::RegisterDSImgListCtrlClass();
    // CreateControl marks the list as made by its owner.
    m_list.CreateControl("ClassDSImgListCtrl", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                         CRect(0, 0, 0, 0), this, kListId);
    m_list.m_clrBack = kListBack;
    return 0;
}

void HqEmptyView::OnSize(UINT nType, int cx, int cy) {
    CHqCenterChildView::OnSize(nType, cx, cy);  // default handling and RecalcTitleLayout
    if (m_list.m_hWnd != nullptr)
        m_list.SetWindowPos(nullptr, 1, 30, cx - 2, cy - 31, SWP_NOZORDER);
}
