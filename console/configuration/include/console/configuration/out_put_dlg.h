// COutPutDlg: the property-check output dialog (template 21003), opened by CheckOutputRequest.
// A browser control in place of the template's placeholder 61220 shows the page (COutputPage),
// laid out anew once for the lines that arrive together (a page of a thousand lines takes about
// a tenth of a second to lay out):
// the self-get reports that arrive (2118), and the property checks' lines (2061) of runs that
// the page's "check.html" link starts (CPropertyCheckRun, at most one at a time). "GetPro.html"
// starts the fetch of the self-get properties again (StartPropertyFetch), which reports here with
// 2118 as the opener's first fetch does; "DevSet.html" closes the dialog as OK does, asking the
// opener for the device's settings (CheckOutputRequest::openDeviceSettings). Other links
// open plain files of the program folder with the desktop's document opener (ClassifyOutputLink),
// else 61249.
//
// Closing (OK, Cancel, the window going) stops a run: the shared state loses its delivery, the
// run's call gives up at its cancel flag, and the dialog joins the thread, pumping its messages
// meanwhile, for a bounded time; a line already posted is freed by whoever holds it last.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "console/common/requests/check_output_request.h"
#include "console/configuration/output_page.h"
#include "console/configuration/property_check_run.h"
#include "skin/controls/ds_dialog.h"

class CCommObj;

// Texts of the dialog.
constexpr int kTextChecksPassed = 184;
constexpr int kTextChecksFailed = 61248;
constexpr int kTextLinkNotOpened = 61249;
constexpr int kTextOutputStart = 61250;   // the first body, with the page's links
constexpr int kTextOutputReport = 61251;  // after a report, with the page's links
constexpr int kTextCheckNoAnswer = 61252;
constexpr int kTextChecksUnreadable = 61253;

class COutPutDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21003;
    static constexpr int kBrowser = 61220;
    static constexpr UINT kLineMessage = 2061;       // wParam: a new[] line, freed here
    static constexpr UINT kFetchDoneMessage = 2118;  // lParam: a malloc'd report or null
    // Shows the page once for the lines that arrived together (posted to itself).
    static constexpr UINT kShowPageMessage = 2120;
    // How long closing waits for a run to end before leaving it to its shared state.
    static constexpr int kStopWaitMs = 5000;

    explicit COutPutDlg(CheckOutputRequest& request);
    ~COutPutDlg() override;

    BOOL OnInitDialog() override;

    const COutputPage& Page() const { return m_page; }
    HWND Browser() const { return m_hBrowser; }
    bool CheckRunning();

protected:
    void OnOK() override;
    void OnCancel() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT OnLine(WPARAM wParam, LPARAM lParam);
    LRESULT OnFetchDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowPage(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowPage();
    void StartChecks();
    void StopChecks();
    bool OnLink(const std::string& address);
    PropertyCheckJob MakeJob(CCommObj* object);
    CCommObj* FindDevice() const;

    CheckOutputRequest& m_request;
    COutputPage m_page;
    HWND m_hBrowser = nullptr;
    std::shared_ptr<CPropertyCheckRun::Shared> m_shared;
    std::thread m_check;
    std::string m_templatePath;
    bool m_bShowPending = false;
};
