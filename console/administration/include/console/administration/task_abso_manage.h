// CTaskAbsoManage: the editor of one absolute-time schedule (template 4006): its name (4013),
// description (4011) and the times of each day (4014-4016, 4007-4010 for Day1 to Day7), typed
// as "9:05,18:00" (commas or semicolons). The opener sets the title and, for an edit, the values
// before DoModal and reads them back after IDOK; the times are taken as typed.
//
// The OK button says "Add" (34430) when the title is the add title (145), else "Edit" (33158).
// An empty Day1 shows the sample "9:05,18:00" until the field first takes the focus; confirmed
// without entering it, the sample is Day1. OK trims the name in place; an empty name is refused
// (141) and the dialog stays open.
#pragma once

#include <functional>
#include <string>

#include "skin/controls/ds_dialog.h"

class CTaskAbsoManage : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4006;
    static constexpr int kName = 4013;
    static constexpr int kDescription = 4011;
    static constexpr int kDayFields[7] = {4014, 4015, 4016, 4007, 4008, 4009, 4010};
    static constexpr int kAddTitleText = 145;
    static constexpr int kEditTitleText = 34332;
    static constexpr int kAddButtonText = 34430;
    static constexpr int kEditButtonText = 33158;
    static constexpr int kNoNameText = 141;
    static constexpr const char* kSampleTimes = "9:05,18:00";

    explicit CTaskAbsoManage(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    std::string m_strTitle;
    CString m_strName;
    CString m_strDes;
    CString m_strDay[7];
    // The refusal's box (ShowNoticeBox unless a test sets it).
    std::function<int(const std::string& text)> m_notice;

    bool IsSampleShown() const { return m_bSampleShown; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnDay1SetFocus();
    DECLARE_MESSAGE_MAP()

private:
    bool m_bSampleShown = false;
};
