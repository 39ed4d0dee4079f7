// CAlertEventLogView: the device page's alert-event tab (window code 90 of the tab-window table).
// A plain container: it makes the device alert-event view as its one child (control id 200,
// window text 33086, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN), keeps it filling the whole client
// area, hands it every "object selected" notice (2039, posted with the same parameters) and
// paints what the child leaves uncovered white through its own back buffer, never erasing.
//
// The container owns the hosted window object (m_makeHosted makes it on WM_CREATE: the device's
// CDeviceAlertEventView). The device page owns the container. User-interface thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/wnd.h"
#include "skin/render/ds_back_buffer.h"

namespace alerts {

class CAlertEventLogView : public CWnd {
    DECLARE_DYNAMIC(CAlertEventLogView)
public:
    static constexpr int kWindowCode = 90;
    static constexpr UINT kShowObjectMessage = 2039;
    static constexpr UINT kHostedId = 200;
    static constexpr int kHostedTitleText = 33086;

    CAlertEventLogView();
    ~CAlertEventLogView() override;

    // The tab-window table's constructor.
    static std::unique_ptr<CWnd> Make();

    // Makes the hosted window object before WM_CREATE makes its window.
    std::function<std::unique_ptr<CWnd>()> m_makeHosted;

    // The hosted view's window, null before WM_CREATE or when it could not be made.
    HWND GetHostedWindow() const { return m_hHosted; }
    const CDSBackBuffer& Buffer() const { return m_buffer; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnShowObject(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CWnd> m_hosted;
    HWND m_hHosted = nullptr;
    CDSBackBuffer m_buffer;
};

}  // namespace alerts
