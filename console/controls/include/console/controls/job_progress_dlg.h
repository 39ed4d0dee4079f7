// CJobProgressDlg: what the two progress boxes of the network-configuration jobs share: a
// one-pane status bar along the bottom of the client area (25 pixels high) that shows the job's
// progress, moved by messages the job's worker sends (SendMessage, so the box changes on the
// user-interface thread only):
//   2209 wParam a text, lParam the value: shown at once, unless the text is null or empty;
//   2214 lParam the value, 2215 the value 1, 2216 the value 100: the same with "处理进度:".
// Both boxes are modeless: OK and Cancel only hide them.
#pragma once

#include "skin/bars/ds_status_bar.h"
#include "skin/controls/ds_dialog.h"

class CJobProgressDlg : public CDSDialog {
public:
    static constexpr UINT kProgressTextMessage = 2209;
    static constexpr UINT kProgressValueMessage = 2214;
    static constexpr UINT kProgressStartMessage = 2215;
    static constexpr UINT kProgressEndMessage = 2216;
    static constexpr int kBarHeight = 25;
    static constexpr int kBarMinHeight = 50;
    static constexpr const char* kProgressText = "处理进度:";

    CJobProgressDlg(UINT templateId, CWnd* parent);
    ~CJobProgressDlg() override = default;

    // The base's set-up, then the status bar; -1 when the bar cannot be made.
    BOOL OnInitDialog() override;

    CDSStatusBar m_wndStatusBar;

protected:
    LRESULT OnProgressText(WPARAM wParam, LPARAM lParam);
    LRESULT OnProgressValue(WPARAM wParam, LPARAM lParam);
    LRESULT OnProgressStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnProgressEnd(WPARAM wParam, LPARAM lParam);
    void ShowProgress(const char* text, int value);
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()
};
