#include "console/frame/hq_center_view.h"

#include <cstring>

#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/frame/frame_window_class.h"
#include "platform/window.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

IMPLEMENT_DYNAMIC(CHqCenterView, CDSChildWnd)

BEGIN_MESSAGE_MAP(CHqCenterView, CDSChildWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(CHqCenterView::kShowPageMessage, OnShowPage)
END_MESSAGE_MAP()

namespace {

using skin::SkinColour;

constexpr DWORD kPageStyle = WS_CHILD | WS_CLIPCHILDREN;

// The pages that refresh themselves on every show.
bool RefreshesOnShow(const CenterPageRow& row) {
    return std::strcmp(row.className, "CHqMaintainView") == 0 ||
           std::strcmp(row.className, "CHqAccendantView") == 0;
}

}  // namespace

CHqCenterView::CHqCenterView() = default;

CHqCenterView::~CHqCenterView() {
    // Row by row; a page that still has a window destroys it with its object.
    for (auto& page : m_pages) page.reset();
}

CHqCenterChildView* CHqCenterView::GetPage(int row) const {
    if (row < 0 || row >= kCenterPageCount) return nullptr;
    return m_pages[static_cast<std::size_t>(row)].get();
}

CHqCenterChildView* CHqCenterView::FindPage(int pageCode) const {
    return GetPage(FindCenterPageRow(pageCode));
}

CRect CHqCenterView::GetPageRect() const {
    CRect client;
    GetClientRect(&client);
    return CRect(client.left, client.top + kPageMargin, client.right, client.bottom - kPageMargin);
}

BOOL CHqCenterView::CreatePage(int row, int pageCode) {
    if (row == -1) row = FindCenterPageRow(pageCode);
    CHqCenterChildView* page = GetPage(row);
    if (page == nullptr) return FALSE;
    if (::IsWindow(page->m_hWnd)) return FALSE;
    const CenterPageRow& entry = kCenterPageRows[static_cast<std::size_t>(row)];
    const std::string text =
        entry.textId != 0 ? GetDataHost().LoadText(static_cast<int>(entry.textId)) : std::string();
    DWORD style = kPageStyle;
    if (entry.code == m_nCurrentCode) style |= WS_VISIBLE;
    if (!page->Create(nullptr, text.c_str(), style, GetPageRect(), this, static_cast<UINT>(row)))
        return FALSE;
    RegisterViewWindow(entry.code, page->m_hWnd);
    return TRUE;
}

BOOL CHqCenterView::PreCreateWindow(CREATESTRUCT& cs) {
    return CDSChildWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
}

int CHqCenterView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // The base drops the client edge.
    if (CDSChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
    for (const CenterPageRow& row : kCenterPageRows) {
        m_pages[static_cast<std::size_t>(row.row)] = MakeCenterPage(row.row);
        // These two pages listen from the start (alert settings, device-report data). A window
        // that cannot be made now is made when the page is first shown.
        if (row.row == kAlertSetRow || row.row == kDevReportDataListRow)
            CreatePage(row.row, row.code);
    }
    return 0;
}

LRESULT CHqCenterView::OnShowPage(WPARAM, LPARAM lParam) {
    const auto* event = reinterpret_cast<const ShowPageData*>(lParam);
    if (event == nullptr) return 1;
    if (event->pageCode != m_nCurrentCode || event->pageCode == kViewCodeMonitorGroupPage) {
        m_nCurrentCode = event->pageCode;
        const CRect pageRect = GetPageRect();
        for (const CenterPageRow& row : kCenterPageRows) {
            CHqCenterChildView* page = GetPage(row.row);
            if (page == nullptr) continue;
            if (row.code == m_nCurrentCode) {
                CreatePage(row.row, row.code);
                if (!::IsWindow(page->m_hWnd)) continue;
                page->SetWindowPos(nullptr, pageRect.left, pageRect.top, pageRect.Width(),
                                   pageRect.Height(), SWP_NOZORDER);
                page->ShowWindow(SW_SHOW);
                page->ReapplyTab();
                page->UpdateToolbarForTab();
                if (m_statusText) m_statusText(std::string());
            } else if (::IsWindow(page->m_hWnd)) {
                page->HideOnClose();
            }
        }
    }

    const int row = FindCenterPageRow(m_nCurrentCode);
    if (row < 0) return 1;
    CHqCenterChildView* page = GetPage(row);
    if (page == nullptr) return 1;
    page->SetTitleText(event->title);
    const CenterPageRow& entry = kCenterPageRows[static_cast<std::size_t>(row)];
    if (CenterPageShownHandler shown = GetCenterPageShownHandler(entry.code))
        shown(*page, event->mapObject);
    if (RefreshesOnShow(entry) && ::IsWindow(page->m_hWnd))
        page->SendMessage(kRefreshMessage, 0, 0);
    return 1;
}

void CHqCenterView::OnSize(UINT nType, int cx, int cy) {
    CDSChildWnd::OnSize(nType, cx, cy);
    CRect target;
    if (m_bPageMargin) {
        target = GetPageRect();
    } else {
        GetClientRect(&target);
    }
    for (const auto& page : m_pages) {
        if (page == nullptr || !::IsWindow(page->m_hWnd)) continue;
        if ((page->GetStyle() & WS_VISIBLE) == 0) continue;
        page->SetWindowPos(nullptr, target.left, target.top, target.Width(), target.Height(),
                           SWP_NOZORDER);
    }
}

void CHqCenterView::OnPaint() {
    m_backBuffer.PaintWindow(m_hWnd, [](CDSBufferDC& buffer, int width, int height) {
        buffer.FillRect(RECT{0, 0, width, height}, SkinColour(frame_skin::kMainFrameBack));
        buffer.FillRect(RECT{1, 10, width - 1, height - 10}, SkinColour(frame_skin::kPaneFace));
    });
}

BOOL CHqCenterView::OnEraseBkgnd(CDC*) { return TRUE; }
