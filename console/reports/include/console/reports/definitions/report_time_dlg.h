// CReportTimeDlg (template 21018), opened by ReportTimeRequest: the time range of a report page,
// a begin day and time of day, an end day and time of day, and the averaging interval (seven
// entries, 3 "1 hour" chosen unless the request names another). The dialog only collects: it
// checks no order and queries nothing; the request changes only after IDOK.
//
// The pickers open on the request's range; a request that names no range (all four zero) opens
// on this time yesterday to now. With showAverage 0 the interval list and its label are hidden,
// the buttons move up and the dialog is shortened, and the interval still comes back as chosen.
#pragma once

#include <cstdint>
#include <functional>

#include "console/common/requests/report_time_request.h"
#include "platform/date_time_ctrl.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CReportTimeDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21018;
    static constexpr int kIntervals = 4001;
    static constexpr int kIntervalLabel = 21016;
    static constexpr int kBeginDay = 4185;
    static constexpr int kBeginTime = 4186;
    static constexpr int kEndDay = 4187;
    static constexpr int kEndTime = 4188;
    static constexpr int kButtonsUp = 40;
    static constexpr std::int64_t kDay = 86400;
    // The interval entries' texts, in list order; an entry's data is its index.
    static constexpr unsigned kIntervalTexts[7] = {34286, 34364, 33565, 33327, 33075, 34250, 32945};
    static constexpr int kDefaultInterval = 3;

    explicit CReportTimeDlg(ReportTimeRequest& request);

    BOOL OnInitDialog() override;

    // The clock of "now" (seconds since 1970); the system's by default.
    std::function<std::int64_t()> m_now;

    CDSComboBox m_cbInterval;
    CTime m_tmBeginDay;
    CTime m_tmBeginTime;
    CTime m_tmEndDay;
    CTime m_tmEndTime;
    int m_nInterval = 2;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void HideIntervals();

    CDateTimeCtrl m_beginDay;
    CDateTimeCtrl m_beginTime;
    CDateTimeCtrl m_endDay;
    CDateTimeCtrl m_endTime;
    ReportTimeRequest& m_request;
};
