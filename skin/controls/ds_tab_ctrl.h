// CDSTabCtrl: the tab strip. Tabs with captions laid out along a horizontal or vertical strip,
// painted from skin images, scrolled by two arrow buttons (or a spin button) when they do not
// fit, with an optional close box on the selected tab. Reports TCN_SELCHANGE after a click
// selected another tab and -550 before the selected tab is closed by its close box.
//
// Private style bits: 0x20 vertical, 0x100 arrow buttons (else a spin button), 0x200 close box.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/header_controls.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_spin_button_ctrl.h"
#include "skin/render/ds_back_buffer.h"

class CDSTabCtrl : public CDSControl {
    DECLARE_DYNAMIC(CDSTabCtrl)
public:
    static constexpr DWORD kVertical = 0x20;
    static constexpr DWORD kArrows = 0x100;
    static constexpr DWORD kCloseBox = 0x200;
    static constexpr UINT kCloseNotification = static_cast<UINT>(-550);

    CDSTabCtrl() = default;
    ~CDSTabCtrl() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AttachControl(CWnd* source, int ownerValue) override;
    void AdaptStyles() override;
    int InitControl() override;
    void OnImagesChanged() override;

    int InsertItem(int index, const TCITEMA* item);
    int InsertItem(int index, const char* caption);
    int SetItemText(int index, const char* caption);
    int GetItem(int index, TCITEMA* item) const;
    int SetItem(int index, const TCITEMA* item);
    int DeleteItem(int index);
    int GetItemRect(int index, RECT* rect) const;
    int GetItemCount() const { return static_cast<int>(m_tabs.size()); }
    void RecalcLayout();
    RECT CloseBoxRect() const;
    int GetScrollOffset() const { return m_nScroll; }
    bool ArrowsShown() const { return m_bArrowsShown != 0; }

    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    int m_nCurrent = 0;

protected:
    struct Tab {
        UINT mask = 0;
        DWORD state = 0, stateMask = 0;
        std::string caption;
        int image = 0;
        LPARAM data = 0;
        int width = 0, height = 0;
    };

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    bool Vertical() const;
    void Measure(Tab& tab) const;
    int TabLength(int index) const;
    int TotalLength() const;
    RECT DisplayRect(int index) const;
    int TabAt(CPoint point) const;
    int FirstVisible() const;
    void Notify(UINT code);
    void RepaintNow();
    void Paint(HDC dc);

    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    void OnMouseLeave();
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnScrollBack();
    void OnScrollForward();
    DECLARE_MESSAGE_MAP()

    std::vector<std::unique_ptr<Tab>> m_tabs;
    int m_nHot = -1;
    int m_bCloseHot = 0;
    int m_bTracking = 0;
    int m_nScroll = 0;
    int m_bArrowsShown = 0;
    std::unique_ptr<CDSButton> m_back, m_forward;
    std::unique_ptr<CDSSpinButtonCtrl> m_spin;
    CDSBackBuffer m_buffer;
};
