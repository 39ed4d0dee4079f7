// CDevRepDataReportView: one built device report (centre page 135) in the browser control (id
// 1001) below the page's 30-pixel title strip. 0x7ED (wParam the definition's number, lParam the
// DevReportDataItem, only read) shows "http://<server>:<web port>/DevReportData/<n>/<file>/
// index.html": the page and the files it links are read on a worker from the login's web
// service alone (dev_report_fetch.h, `[Client] DevReportFetchTimeout` seconds per read, 20 when
// unset, 8 MiB at most each) into a folder of the page's own, then shown; a report that does not
// read shows text 61326 with its address. Each show disables the e-mail item (position 0 of
// "TOOL_DEVICE_REPORT_DATAREP_MENU"); without the report right positions 0 and 1 of
// "TOOL_FAULTREPORT" are disabled at creation.
//
// A show while one is read waits for that worker first; only the newest show's result is taken.
// The page joins its worker and removes its folder when it is destroyed. 0x274 answers -1. The
// mail of a report is not offered: nothing fills the page's mail texts, so command 1000 stops at
// its first check (text 32823) and no mail library is loaded. User-interface thread only, but
// for the worker, which only posts its end.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "console/frame/hq_center_child_view.h"
#include "console/reports/devreport/dev_report_fetch.h"

struct DevReportDataItem;

class CDevRepDataReportView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CDevRepDataReportView)
public:
    static constexpr int kPageCode = 135;
    static constexpr UINT kBrowserId = 1001;
    static constexpr int kBrowserTop = 30;
    static constexpr UINT kShowMessage = 0x7ED;
    static constexpr UINT kMailMessage = 0x274;
    static constexpr UINT kMailCommand = 1000;
    static constexpr UINT kFetchedMessage = WM_APP + 0x278;
    static constexpr const char* kBarKey = "TOOL_DEVICE_REPORT_DATAREP_MENU";
    static constexpr const char* kFaultBarKey = "TOOL_FAULTREPORT";
    static constexpr unsigned kBrowserText = 33569;
    static constexpr unsigned kUnreadText = 61326;
    static constexpr unsigned kNoRecipientText = 32823;
    static constexpr int kDefaultFetchSeconds = 20;
    static constexpr int kMaxFetchBytes = 8 << 20;

    // `[Client] DevReportFetchTimeout` of config.ini at `iniPath` (20 when unset or not positive).
    static int ReadFetchTimeout(const std::string& iniPath);

    CDevRepDataReportView();
    ~CDevRepDataReportView() override;

    // ---- Seams (the console's by default) ------------------------------------------------------
    dev_report_fetch::Getter m_get;
    std::function<void(const std::string& text)> m_notice;
    // The folder the reports are read into (a fresh one below the system's temporary folder).
    std::string m_strFolder;

    // Reads and shows the report; false for no item.
    bool ShowReport(int definition, const DevReportDataItem* item);
    // Waits for the worker of the last show (tests); true when it ended within `ms`.
    bool WaitShown(int ms);

    HWND Browser() const { return m_hBrowser; }
    // The address of the last show and what it gave.
    const std::string& Address() const { return m_strAddress; }
    const dev_report_fetch::Result& Shown() const { return m_shown; }

    void RecalcTitleLayout() override;
    static std::unique_ptr<CHqCenterChildView> Make();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    LRESULT OnShow(WPARAM wParam, LPARAM lParam);
    LRESULT OnMail(WPARAM wParam, LPARAM lParam);
    LRESULT OnFetched(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void JoinWorker();
    void OnMailCommand();

    HWND m_hBrowser = nullptr;
    // The mail's recipients: nothing in the console gives them.
    std::string m_strMailTo;
    std::string m_strAddress;
    std::thread m_worker;
    std::mutex m_lock;  // m_result between the worker and the page
    dev_report_fetch::Result m_result;
    dev_report_fetch::Result m_shown;
    std::uint32_t m_nShow = 0;  // the newest show
    int m_nFetchSeconds = kDefaultFetchSeconds;
};
