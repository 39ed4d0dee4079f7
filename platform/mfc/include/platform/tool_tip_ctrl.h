// CToolTipCtrl: the framework's object over a tooltip control ("tooltips_class32").
//
// A tool is a window (TTF_IDISHWND: the tool is the whole window, named by its handle) or a
// rectangle of a window named by an id. The members that take a CWnd* and an id follow one
// rule: id 0 means the window itself, as a TTF_IDISHWND tool of its parent; a non-zero id a
// rectangle tool of that window. Texts are copied; LPSTR_TEXTCALLBACK asks the tool's window
// with TTN_NEEDTEXT each time the tip shows.
#pragma once

#include "platform/header_controls.h"
#include "platform/wnd.h"

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;

    // A top-most pop-up owned by the given window (TTS_* in dwStyle).
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

    // A tool with a text (or LPSTR_TEXTCALLBACK). The tool's window's mouse messages reach the
    // tip by themselves (the tool subclasses the window). FALSE when the tool exists already or
    // the window is null.
    BOOL AddTool(CWnd* pWnd, LPCSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr,
                 UINT_PTR nIDTool = 0);
    // The same with a string resource's text; FALSE when there is no such string.
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
    BOOL GetToolInfo(TOOLINFO& info, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    // The tool's current text (asked by callback when the tool has no text of its own).
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    int GetToolCount() const;

    // Passes a mouse message of a tool's window on to the tip.
    void RelayEvent(LPMSG lpMsg);
    void Activate(BOOL bActivate);
    // The previous maximum width; -1 means no limit (one line per text line).
    int SetMaxTipWidth(int iWidth);
    int GetMaxTipWidth() const;
    // All delays from one initial delay (the autopop delay ten times, the reshow a fifth of it).
    void SetDelayTime(UINT nDelay);
    // One delay (TTDT_INITIAL, TTDT_AUTOPOP, TTDT_RESHOW) in milliseconds; -1 its default.
    void SetDelayTime(DWORD dwDuration, int iTime);
    int GetDelayTime(DWORD dwDuration) const;
    void SetTipBkColor(COLORREF clr);
    void SetTipTextColor(COLORREF clr);
    COLORREF GetTipBkColor() const;
    COLORREF GetTipTextColor() const;
    // Hides the tip now.
    void Pop();

private:
    // The tool record for (pWnd, nIDTool) by the rule above.
    static void FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool);
};
