// CAdvSearchDlg: the advanced search of the alert, event and operation logs (template 21023),
// opened by the events pane for the log tab it shows. The owner sets exactly one mode flag. The
// dialog lays itself out by the mode, and on OK, when the user may view the logs, fills its
// condition and sends it (2029, wParam 0, synchronously) to the page of the mode: the alert
// report (54), the event log (55) or the operation log (53).
//
//   alert mode      the monitor chooser (a search check tree at the placeholder 4049) and the
//                   send-type chooser (at 21027: the five send types and "all"), both labels,
//                   the full height
//   event mode      the monitor chooser only; OK moves up to the send-type row; 30 pixels less
//   operation log   the times only; OK moves up to the monitor row; 60 pixels less
//
// The condition takes the begin (21028 date, 21029 time) and end (21030, 21031), the ids of the
// monitors ticked in the chooser, and the send type chosen (the last item: every type, -1; no
// choice leaves it as it was). Without the right (administrator or OperateLog) text 34253 is
// shown and nothing is sent; a date and time that make no calendar time likewise (61602).
#pragma once

#include <functional>
#include <memory>

#include "console/common/event_query_param.h"
#include "console/controls/dialog_notice.h"
#include "console/controls/monitor_combo_ex.h"
#include "platform/date_time_ctrl.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CAdvSearchDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21023;
    static constexpr int kBeginDate = 21028;
    static constexpr int kBeginTime = 21029;
    static constexpr int kEndDate = 21030;
    static constexpr int kEndTime = 21031;
    static constexpr int kMonitorPlace = 4049;
    static constexpr int kSendTypePlace = 21027;
    static constexpr int kMonitorLabel = 21032;
    static constexpr int kSendTypeLabel = 21033;
    static constexpr DWORD kChooserStyle = 0x50000003;
    static constexpr unsigned kAllTypesText = 34848;
    static constexpr unsigned kNoRightText = 34253;
    static constexpr unsigned kInvalidTimeText = 61602;
    static constexpr int kSendTypes = 5;
    static constexpr int kShorter = 30;
    static constexpr int kAlertPage = 54;
    static constexpr int kEventPage = 55;
    static constexpr int kOperateLogPage = 53;

    explicit CAdvSearchDlg(CWnd* parent = nullptr,
                           CMonitorComboEx::Source source = CMonitorComboEx::DocumentSource());
    ~CAdvSearchDlg() override;

    BOOL OnInitDialog() override;

    // The page the condition goes to; -1 without a mode.
    int TargetPage() const;
    CMonitorComboEx* MonitorChooser() const { return m_pMonitors.get(); }
    CDSComboBox* SendTypeChooser() const { return m_pSendTypes.get(); }

    EventQueryParam m_query;
    int m_bAlert = 0;
    int m_bEvent = 0;
    int m_bOperateLog = 0;
    // Whether the user may view the logs; by default the logged-in user's right.
    std::function<bool()> m_mayViewLog;
    DialogTeller m_tell;

    // The three heights the modes take (the dialog's window in its parent's client coordinates,
    // as it opened) and the OK button's own place (client coordinates).
    CRect m_rcLayouts[3];
    CRect m_rcOk;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CMonitorComboEx::Source m_source;
    CDateTimeCtrl m_beginDate;
    CDateTimeCtrl m_beginTime;
    CDateTimeCtrl m_endDate;
    CDateTimeCtrl m_endTime;
    std::unique_ptr<CMonitorComboEx> m_pMonitors;
    std::unique_ptr<CDSComboBox> m_pSendTypes;
};
