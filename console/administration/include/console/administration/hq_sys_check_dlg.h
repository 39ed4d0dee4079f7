// HqSysCheckDlg: the system self-check (template 4135, the frame's command 545). It asks the web
// service for CheckServer.dyn and probes the server's ports (sys_check_item.h), one row per
// result with its pass or fail mark; the detail button (4248) opens the chosen row's error in
// HqErrorDDlg. A progress bar (the place of 4247) and an animated status text (4249, timer 1
// every 500 ms) run meanwhile; each opening checks once.
//
// The checks run on a CDialogWorker, which reaches the dialog only by sending kMsgCheckResult
// (wParam 0 a component of the reply, 1 a fixed item; lParam the worker's SysCheckItem, which the
// dialog copies: the rows own their items) and kMsgChecksDone. The worker looks for a stop
// before each step. Closing (Cancel, the close box, destruction) joins the worker while
// answering its messages, so a close mid-check neither waits on a blocked worker nor lets one
// reach a dialog that is gone.
//
// Injected for tests: the server and web port (default: the login's, from the data host), the
// config.ini the probed ports come from, the probe itself and the detail view.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/administration/sys_check_item.h"
#include "console/common/dialog_worker.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/render/ds_back_buffer.h"

class HqSysCheckDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4135;
    static constexpr int kListPlace = 4246;
    static constexpr int kProgressPlace = 4247;
    static constexpr int kDetailButton = 4248;
    static constexpr int kStatusText = 4249;
    static constexpr UINT kMsgCheckResult = 0x832;
    static constexpr UINT kMsgChecksDone = 0x833;
    static constexpr UINT_PTR kAnimationTimer = 1;
    static constexpr UINT kAnimationMs = 500;
    static constexpr double kComponentStep = 10.0;
    // Texts.
    static constexpr unsigned kItemColumnText = 34186;
    static constexpr unsigned kResultColumnText = 34919;
    static constexpr unsigned kPassedText = 34193;
    static constexpr unsigned kFailedText = 33725;
    static constexpr unsigned kDoneText = 33340;
    static constexpr unsigned kCheckingText = 33869;
    static constexpr unsigned kDotText = 33592;
    static constexpr unsigned kTitleText = 32854;

    // `iniFile`: the config.ini of the probed ports; empty: the one in the program folder.
    explicit HqSysCheckDlg(CWnd* parent = nullptr, std::string iniFile = {});
    ~HqSysCheckDlg() override;

    BOOL OnInitDialog() override;
    void PaintBackground(HDC dc) override;

    std::string m_strServer;  // empty: the data host's server address
    int m_nWebPort = 0;       // 0: the data host's web port
    sys_check::PortProbe m_probe = sys_check::ProbePort;
    // Shows a row's item in full (default: HqErrorDDlg, modal).
    std::function<void(const SysCheckItem&)> m_showDetail;

    // What the dialog shows, for tests.
    int GetRowCount();
    CString GetRowText(int row, int column);
    const SysCheckItem* GetRowItem(int row);
    double GetProgress() const { return m_dProgress; }
    bool IsChecking() const { return m_worker.Running() && !m_bDone; }
    bool IsDone() const { return m_bDone; }
    int GetAnimation() const { return m_nAnimation; }
    CDSListCtrl& List() { return m_list; }

    // Clicks on a row: the list's notification, then (enabled) the detail button.
    void OnRowClicked(int row);
    void ShowErrorDetail();

    // The worker's run: the web service's items, then the ports' item, then the end.
    static void RunChecks(CDialogWorker& worker, const std::string& server, int webPort,
                          const std::vector<std::uint16_t>& ports,
                          const sys_check::PortProbe& probe);

protected:
    void OnCancel() override;
    void OnOK() override;
    void OnDestroy();
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnTimer(UINT_PTR id);
    void OnPaint();
    void OnListClick(NMHDR* notify, LRESULT* result);
    LRESULT OnCheckResult(WPARAM wParam, LPARAM lParam);
    LRESULT OnChecksDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void DrawProgress(CDSBufferDC& dc, int width, int height);
    void StopChecks();

    std::string m_strIniFile;
    CDSListCtrl m_list;
    CDSBackBuffer m_buffer;
    CRect m_rcProgress;
    CDialogWorker m_worker;
    std::vector<std::unique_ptr<SysCheckItem>> m_items;
    double m_dProgress = 0;
    int m_nAnimation = 0;
    bool m_bDone = false;
};
