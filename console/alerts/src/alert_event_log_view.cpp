#include "console/alerts/alert_event_log_view.h"

#include "console/alerts/device_alert_event_view.h"
#include "console/data/data_host.h"
#include "console/frame/frame_window_class.h"
#include "platform/dc.h"
#include "skin/render/ds_buffer_dc.h"

namespace alerts {

namespace {

constexpr std::uint32_t kLogViewWhite = 0xFFFFFFFF;

}  // namespace

IMPLEMENT_DYNAMIC(CAlertEventLogView, CWnd)

BEGIN_MESSAGE_MAP(CAlertEventLogView, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(CAlertEventLogView::kShowObjectMessage, OnShowObject)
END_MESSAGE_MAP()

CAlertEventLogView::CAlertEventLogView()
    : m_makeHosted([] { return std::make_unique<CDeviceAlertEventView>(); }) {}

CAlertEventLogView::~CAlertEventLogView() {
    if (m_hosted != nullptr && m_hosted->m_hWnd != nullptr) m_hosted->DestroyWindow();
}

std::unique_ptr<CWnd> CAlertEventLogView::Make() { return std::make_unique<CAlertEventLogView>(); }

BOOL CAlertEventLogView::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
}

int CAlertEventLogView::OnCreate(LPCREATESTRUCT) {
    m_hosted = m_makeHosted ? m_makeHosted() : nullptr;
    if (m_hosted == nullptr) return 0;
    const RECT empty{0, 0, 0, 0};
    const std::string title = GetDataHost().LoadText(kHostedTitleText);
    if (m_hosted->Create(nullptr, title.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, empty,
                         this, kHostedId))
        m_hHosted = m_hosted->m_hWnd;
    else
        m_hosted.reset();
    return 0;
}

void CAlertEventLogView::OnSize(UINT, int cx, int cy) {
    if (cx > 0 && cy > 0 && m_hHosted != nullptr) ::MoveWindow(m_hHosted, 0, 0, cx, cy, TRUE);
}

void CAlertEventLogView::OnPaint() {
    m_buffer.PaintWindow(m_hWnd,
                         [](CDSBufferDC& buffer, int, int) { buffer.Clear(kLogViewWhite); });
}

BOOL CAlertEventLogView::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CAlertEventLogView::OnShowObject(WPARAM wParam, LPARAM lParam) {
    if (m_hHosted != nullptr) ::PostMessage(m_hHosted, kShowObjectMessage, wParam, lParam);
    return 0;
}

}  // namespace alerts
