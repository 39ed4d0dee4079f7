// CStatusBar: the bar of panes along the bottom of a frame (or a dialog). Pane 0 is the message
// line (the frame's SetMessageText and WM_SETTEXT reach it); the others show what their ids name.
//
// SetIndicators takes an array of ids: 0 (ID_SEPARATOR) makes an empty pane, any other id a pane
// whose text is that id's string from the resource chain (the framework's own table holds "CAP",
// "NUM" and "SCRL" for the keyboard indicators 0xE701 to 0xE703), sized to fit it; an id without
// a string fails the call. The height is the larger of the minimum height (SB_SETMINHEIGHT) and
// the font's height plus the borders.
#pragma once

#include "platform/control_bar.h"

// Sets the bar's minimum height (wParam, pixels).
constexpr UINT SB_SETMINHEIGHT = 0x0408;

constexpr UINT ID_SEPARATOR = 0;
constexpr UINT ID_INDICATOR_EXT = 0xE700;
constexpr UINT ID_INDICATOR_CAPS = 0xE701;
constexpr UINT ID_INDICATOR_NUM = 0xE702;
constexpr UINT ID_INDICATOR_SCRL = 0xE703;
constexpr UINT ID_INDICATOR_OVR = 0xE704;
constexpr UINT ID_INDICATOR_REC = 0xE705;

constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_OWNERDRAW = 0x1000;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    // A child of pParentWnd with the bar style bits of dwStyle (CBRS_BOTTOM by default).
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                          UINT nID = AFX_IDW_STATUS_BAR);
    using CWnd::CreateEx;

    // One pane per id (see above); FALSE (and no panes) when an indicator has no string.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    // The pane's rectangle in client coordinates.
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const;
    BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);

    int GetMinHeight() const { return m_nMinHeight; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    // Enables or disables the indicator panes through the frame's update handlers.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    struct Pane {
        UINT nID = 0;
        UINT nStyle = SBPS_NORMAL;
        int cxText = 0;  // width of the text part
        CString strText;
    };

protected:
    // The font the panes are drawn in (the window's WM_SETFONT font, else the default GUI font).
    HFONT GetPaneFont() const;
    // Lays the panes out over the client width (the stretchy pane takes what is left).
    void CalcPanes(CRect* pRects, int nCount) const;

    LRESULT OnSetMinHeight(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTextMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLengthMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT nType, int cx, int cy);

    int m_nMinHeight = 0;
    HFONT m_hFont = nullptr;  // not owned
    CArray<Pane, const Pane&> m_panes;

    DECLARE_MESSAGE_MAP()
};
