// CIpMacBindingView: the IP-MAC binding page (centre page 45). One row per IP-MAC observation of
// zqdb's IpMac, in the server's order (list 501, ten centred columns, no sorting): the row number,
// MAC, IP, workstation, switch name and address, then what the page made of it against the
// authorised bindings (RightIpMac) and the event settings (ip_mac_checks.h): bound, the alarm in
// words (in red), the remark and outdated. Each row carries its record as row data.
//
// Load (2034): a CIpMacLoader runs on the page's worker (one at a time) while a wait box (34747)
// is shown. The worker reaches the page only by sent messages: 2211 empties the list and frees
// the records, 2212 hands one record over (lparam; the page takes it and answers 1), 2118 ends
// the load and the box. wParam carries the load's number, so what an abandoned load still sends
// is refused (answer 0, the worker frees it). Closing the box first asks the worker to stop; it
// ends at its next record and the page drops the rest. A new load joins the worker of the one
// before; a load asked for while the box is up is not started (the running one reads anew
// anyway). Destruction joins the worker while answering its messages.
//
// A missing binding table is told to the operator (32839); an unreadable IpMac goes to the debug
// output (32838 and the Datalane code); without a database or settings the list stays empty.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/administration/ip_mac_loader.h"
#include "console/common/dialog_worker.h"
#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CWaitDialog;

class CIpMacBindingView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CIpMacBindingView)
public:
    static constexpr int kPageCode = 45;
    static constexpr UINT kListId = 501;
    static constexpr UINT kLoadMessage = 2034;
    static constexpr UINT kClearMessage = 2211;
    static constexpr UINT kRowMessage = 2212;
    static constexpr UINT kDoneMessage = 2118;
    static constexpr int kColumnCount = 10;
    static constexpr int kTitleText = 33330;
    static constexpr int kWaitText = 34747;
    static constexpr int kNoBindingTableText = 32839;
    static constexpr int kNoObservationsText = 32838;
    static constexpr int kYesText = 33225;
    static constexpr int kNoText = 34126;
    static constexpr int kChangedAlarmText = 34751;
    static constexpr int kNewAlarmText = 34752;
    static constexpr int kRangeAlarmText = 34758;

    CIpMacBindingView();
    ~CIpMacBindingView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    // The words of an alarm code (empty for 0 and unknown codes).
    static std::string AlarmText(std::int32_t code);

    CDSListCtrl& List() { return m_list; }
    const std::vector<std::unique_ptr<CIpMac>>& Records() const { return m_records; }
    const std::map<std::string, std::unique_ptr<CIpMac>>& Bindings() const { return m_bindings; }
    // The outcome of the last load that ended (kStopped after a closed box).
    CIpMacLoader::Outcome LastOutcome() const { return m_lastOutcome; }
    bool LoadRunning() const { return m_worker.Running() && !m_worker.Finished(); }
    void RecalcTitleLayout() override;

    // The server (the login's unless set).
    std::string m_strServer;
    // Runs the wait box modally (DoModal unless set).
    std::function<INT_PTR(CWaitDialog&)> m_wait;
    std::function<void(const std::string&)> m_notice;
    // Prepares each load's loader before it runs (tests: clock, lookups, pauses).
    std::function<void(CIpMacLoader&)> m_prepare;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    LRESULT OnLoad(WPARAM wParam, LPARAM lParam);
    LRESULT OnClearRows(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddRow(WPARAM wParam, LPARAM lParam);
    LRESULT OnLoadDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void Load();
    void AppendRow(CIpMac& record);

private:
    void Work(CDialogWorker& worker, WPARAM load);

    CDSListCtrl m_list;
    CDialogWorker m_worker;
    std::vector<std::unique_ptr<CIpMac>> m_records;
    std::map<std::string, std::unique_ptr<CIpMac>> m_bindings;
    CWaitDialog* m_pWaitBox = nullptr;
    WPARAM m_nLoad = 0;
    bool m_bEndedEarly = false;
    bool m_bInWait = false;
    CIpMacLoader::Outcome m_lastOutcome = CIpMacLoader::Outcome::kDone;
};
