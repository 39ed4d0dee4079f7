// HqSyslogFindDlg: the filter of the syslog log (template 21056): source, facility, level and
// content, each but the source optionally case-sensitive, each optionally a pattern. The seven
// flags keep the order of the members, which is not that of the boxes' ids.
#pragma once

#include "console/controls/log_filter_dlg.h"

class HqSyslogFindDlg : public CLogFilterDlg {
public:
    static constexpr UINT kTemplate = 21056;
    static constexpr int kFacilityEdit = 21119;
    static constexpr int kLevelEdit = 4022;
    static constexpr int kContentEdit = 4021;
    static constexpr int kFacilityPatternCheck = 21120;
    static constexpr int kFacilityCaseCheck = 21115;
    static constexpr int kLevelPatternCheck = 21116;
    static constexpr int kLevelCaseCheck = 21117;
    static constexpr int kContentPatternCheck = 21113;
    static constexpr int kContentCaseCheck = 21121;

    explicit HqSyslogFindDlg(CWnd* parent = nullptr);

    CString m_strFacility;
    CString m_strLevel;
    CString m_strContent;
    BYTE m_bSourceRegex = 0;
    BYTE m_bFacilityRegex = 0;
    BYTE m_bFacilityCase = 0;
    BYTE m_bLevelRegex = 0;
    BYTE m_bLevelCase = 0;
    BYTE m_bContentRegex = 0;
    BYTE m_bContentCase = 0;

protected:
    std::vector<EditField> Edits() override;
    std::vector<CheckField> Checks() override;
};
