// HqTimeChooseDlg: the span of a log or report page (template 4109): a begin and an end, each a
// date picker and a time picker. The owner puts its span in, runs the dialog and, on IDOK, takes
// m_tmBegin and m_tmEnd back.
//
// OK refuses (text 152, the dialog stays) a begin date picker whose value is later than the end
// date picker's; the two values still carry the time of day they were set with, so a span within
// one day is accepted whatever its two times say. A date and time that make no calendar time
// are refused with text kInvalidTimeText.
#pragma once

#include "console/controls/dialog_notice.h"
#include "platform/calendar.h"
#include "platform/date_time_ctrl.h"
#include "skin/controls/ds_dialog.h"

class HqTimeChooseDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4109;
    static constexpr int kBeginDate = 4185;
    static constexpr int kEndDate = 4186;
    static constexpr int kBeginTime = 4187;
    static constexpr int kEndTime = 4188;
    static constexpr unsigned kOrderText = 152;
    static constexpr unsigned kInvalidTimeText = 61602;

    explicit HqTimeChooseDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    CTime m_tmBegin;
    CTime m_tmEnd;
    // How the dialog tells the operator; by default the notice box.
    DialogTeller m_tell;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CDateTimeCtrl m_beginDate;
    CDateTimeCtrl m_endDate;
    CDateTimeCtrl m_beginTime;
    CDateTimeCtrl m_endTime;
};
