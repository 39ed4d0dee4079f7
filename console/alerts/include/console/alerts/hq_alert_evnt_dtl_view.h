// HqAlertEvntDtlView: the pane that shows one alert event in detail, seven labelled lines (the
// monitor's path, its name, the plug-in's label, the remark, the confirming user, the time and
// the text of the confirmation) whose values wrap in the value column, with a vertical scroll
// bar of its own when they do not fit. The alert-event list shows it below the list, the
// history dialog below the history.
//
// The pane never owns what it shows: the row (message 2029) and the user-name table belong to
// the window that shows the pane, which hands it null before freeing its rows. User-interface
// thread only; painted through its back buffer.
#pragma once

#include <array>

#include "console/alerts/alert_event_row.h"
#include "platform/wnd.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin/render/ds_back_buffer.h"

class CDSBufferDC;

namespace alerts {

class HqAlertEvntDtlView : public CWnd {
    DECLARE_DYNAMIC(HqAlertEvntDtlView)
public:
    // lParam: the AlertEventRow to show, or null.
    static constexpr UINT kShowRowMessage = 2029;
    static constexpr UINT kScrollBarId = 900;
    static constexpr int kLineCount = 7;
    // Scroll steps of a line.
    static constexpr int kLineStep = 20;

    HqAlertEvntDtlView();
    ~HqAlertEvntDtlView() override;

    // The owner's table of user names; null: the confirmer shows as text 33405.
    AlertUserNames* m_pUserNames = nullptr;

    const AlertEventRow* GetRow() const { return m_pRow; }
    int GetScrollOffset() const { return m_nOffset; }
    // The value column from the first line's top to the last value's bottom, as last painted.
    CRect GetContentRect() const { return m_rcContent; }
    // The height the value of line `index` (0-6) took at the last paint.
    int GetValueHeight(int index) const;
    CDSScrollBar& ScrollBar() { return m_scrollBar; }
    // The seven values of `row` in line order.
    std::array<std::string, kLineCount> LineValues(const AlertEventRow& row) const;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    LRESULT OnShowRow(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void PaintNow();
    void Compose(CDSBufferDC& buffer, int width, int height);
    int DrawValue(CDSBufferDC& buffer, const std::string& text, RECT& box);
    void UpdateScrollBar();
    void ClampOffset();
    int ViewHeight() const;

    const AlertEventRow* m_pRow = nullptr;
    CDSScrollBar m_scrollBar;
    int m_nOffset = 0;
    CDSBackBuffer m_buffer;
    CRect m_rcContent;
    std::array<int, kLineCount> m_heights{};
};

}  // namespace alerts
