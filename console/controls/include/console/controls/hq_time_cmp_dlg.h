// HqTimeCmpDlg: the two spans the site report compares (template 4110): four date pickers and
// four time pickers, which open at the present time. On IDOK m_times holds the two spans composed
// (first begin, first end, second begin, second end: the date of 4185 + i with the time of
// 4189 + i) and, after them, the four time pickers' own values. No order is checked.
#pragma once

#include <array>
#include "console/controls/dialog_notice.h"
#include "platform/calendar.h"
#include "platform/date_time_ctrl.h"
#include "skin/controls/ds_dialog.h"

class HqTimeCmpDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4110;
    static constexpr int kFirstPicker = 4185;  // 4185..4188 dates, 4189..4192 times
    static constexpr int kPickers = 8;
    static constexpr unsigned kInvalidTimeText = 61602;

    explicit HqTimeCmpDlg(CWnd* parent = nullptr);

    std::array<CTime, kPickers> m_times{};
    DialogTeller m_tell;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    std::array<CDateTimeCtrl, kPickers> m_pickers;
};
