// CFloatWin: the floating title strip of full-screen mode ("_ZQ_FLOAT_WIN"): a skinned topmost
// tool window 26 pixels tall at the top of the screen, over the middle half by default, showing
// the caption and the minimise, restore and close buttons. It is the frame's CFrameFloatWindow:
// the main frame makes one through the maker RegisterControls() installs, creates it hidden
// with itself as owner, slides it in when the mouse rests at the top edge and out again.
//
// Buttons post to the application's main frame (the strip's owner when there is none): restore
// posts Escape (WM_KEYDOWN VK_ESCAPE), which ends full-screen mode; minimise and close post
// WM_SYSCOMMAND with their command and the cursor's client position. Buttons under the mouse
// show their hover look, a pressed one its pressed look; leaving the strip puts every button
// back to normal.
//
// The caption is one text for the program (only one strip exists). A map from window handle to
// object lets the strip's procedure find its object; the entry goes with the window
// (WM_NCDESTROY). Painting composes the client in a program-wide back buffer, also for
// WM_PRINT and WM_PRINTCLIENT, which the slide animation uses. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "console/controls/float_title_item.h"
#include "console/frame/custom_menu.h"
#include "console/frame/frame_float_window.h"
#include "platform/geometry.h"
#include "platform/object.h"

class CDSBufferDC;

class CFloatWin : public CObject, public CFrameFloatWindow {
public:
    static constexpr const char* kClassName = "_ZQ_FLOAT_WIN";
    static constexpr int kHeight = 26;
    // Position modes: the left third, the middle half, the right third of the screen.
    static constexpr int kLeftThird = 0;
    static constexpr int kCentreHalf = 1;
    static constexpr int kRightThird = 2;

    CFloatWin();
    ~CFloatWin() override;

    // CFrameFloatWindow.
    BOOL CreatePopup(CWnd* owner) override;
    HWND GetSafeHwnd() const override { return m_hWnd; }
    void AnimateShow() override;
    void AnimateHide() override;
    bool IsCursorInside() const override;
    void SetCaption(const char* text) override;

    // The window's region; null builds the default outline (a trapezoid, square at the screen
    // edge it touches). The window keeps the region.
    virtual void SetWindowRegion(HRGN region);

    // The strip's screen rectangle on a screen `screenWidth` wide.
    static CRect StripRect(int screenWidth, int mode);
    // The default outline of a strip `width` wide.
    static std::vector<POINT> Outline(int width, int mode);
    // The buttons of a client area, in order: close, restore, minimise, separator.
    static std::vector<FloatTitleItem> LayoutItems(const CRect& client);
    // The strip's object of a window; null for any other window.
    static CFloatWin* FromHandle(HWND hwnd);
    static const std::string& Caption();

    const std::vector<FloatTitleItem>& Items() const { return m_items; }
    CRect GetWindowRectangle() const { return m_rcWindow; }
    void Draw(CDSBufferDC& buffer, int width, int height);

    // The mouse rules, client coordinates: true when a button's state changed.
    bool MouseMove(CPoint point);
    bool MousePress(CPoint point);
    // The button under the point, set to hover, or -1.
    int MouseRelease(CPoint point, bool* changed);
    bool MouseLeave();

    int m_nPosMode = kCentreHalf;
    CCustomMenu m_menu;

private:
    static LRESULT StripProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void OnPrint(HDC dc);
    void OnMouseMove(CPoint point);
    void OnLButtonDown(CPoint point);
    void OnLButtonUp(CPoint point);
    void OnMouseLeave();
    void OnSize();
    void RedrawIfChanged(bool changed);
    HWND MainWindow() const;

    std::string m_strClassName = kClassName;
    HWND m_hWnd = nullptr;
    HWND m_hOwner = nullptr;
    HRGN m_hRegion = nullptr;
    CRect m_rcWindow;
    std::vector<FloatTitleItem> m_items;
    BYTE m_bTracking = 0;
};
