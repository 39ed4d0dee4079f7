// CTestMonitorDlg: runs monitors now and shows, monitor by monitor, the state and latest values
// that come back (template 4064), opened by TestMonitorsRequest. The exchange with the task
// servers is CTestMonitorExchange's; its reader posts each answer (2115) and its end to this
// window, so the window never waits for the reader but when it ends it (Stop joins at once: the
// reader's pause ends on the stop).
//
// Children: the result list (1000, made here: device, monitor, state icon, latest values), OK
// (1), the status text (4063, "testing" with 1..5 dots every 500 ms while waiting, then done or
// no answer) and the labels 4013, 4014 of the template. Resizable, at least 900 x 345.
#pragma once

#include <atomic>
#include <string>

#include "console/common/requests/test_monitors_request.h"
#include "console/configuration/test_exchange_sink.h"
#include "console/configuration/test_monitor_exchange.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

class CCommObj;
class CHqDataDocoment;

// Texts of the dialog.
constexpr int kTextTestAllMonitors = 203;  // the title when every monitor of a device runs
constexpr int kTextTestOneMonitor = 204;   // the title for one of a device's monitors
constexpr int kTextTestDevice = 33274;
constexpr int kTextTestMonitor = 34518;
constexpr int kTextTestState = 34919;
constexpr int kTextTestValues = 34042;
constexpr int kTextTestNotSent = 33789;
constexpr int kTextTestRunning = 34650;
constexpr int kTextTestDone = 33940;
constexpr int kTextTestNoAnswer = 33664;

class CTestMonitorDlg : public CDSDialog, private TestExchangeSink {
public:
    static constexpr UINT kTemplate = 4064;
    static constexpr int kResultList = 1000;
    static constexpr int kStatusText = 4063;
    static constexpr int kLabelTop = 4013;
    static constexpr int kLabelBottom = 4014;
    static constexpr UINT kAnswerMessage = 2115;  // lParam: a new[] monitor id, freed here
    static constexpr UINT kEndMessage = 2119;     // wParam: 1 done, 0 failed
    static constexpr UINT_PTR kAnimationTimer = 1;
    static constexpr UINT kAnimationMs = 500;
    static constexpr int kMinWidth = 900;
    static constexpr int kMinHeight = 345;

    // `document` null: the application's.
    explicit CTestMonitorDlg(TestMonitorsRequest& request, CHqDataDocoment* document = nullptr);
    ~CTestMonitorDlg() override;

    BOOL OnInitDialog() override;

    // The exchange, for openers that set its pause or client GUID before the dialog starts.
    CTestMonitorExchange& Exchange() { return m_exchange; }
    // The status text the dialog shows now.
    std::string StatusText();
    // True once the exchange ended (done or failed).
    bool Ended() const { return m_bEnded; }
    bool Done() const { return m_bDone; }

    // The title for `ids`: 204 for one id of a device with more monitors, 203 for one id of a
    // device with exactly one, or for at least as many ids as the device has monitors; 0 when
    // the title stays (several ids, fewer than the device's monitors; an unknown first id).
    static int TitleTextFor(std::size_t ids, int deviceMonitors);

    CDSListCtrl m_list;

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id);
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnDestroy();
    LRESULT OnTestAnswer(WPARAM wParam, LPARAM lParam);
    LRESULT OnTestEnd(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool PostAnswer(char* id) override;
    void PostEnd(bool done) override;

    CHqDataDocoment& Document();
    void SetTitle();
    void AddRow(const std::string& id);
    CString LatestValues(CCommObj& monitor, int previousState);
    void SetStatus(const std::string& text);
    void EndExchange();

    TestMonitorsRequest& m_request;
    CHqDataDocoment* m_pDocument;
    CTestMonitorExchange m_exchange;
    std::atomic<HWND> m_hPostTo{nullptr};
    int m_nTicks = 0;
    bool m_bEnded = false;
    bool m_bDone = false;
    bool m_bLaidOut = false;
    CRect m_reference;
};
