/*
 * Hands CLogFilterDlg the control-to-member pairs for four text fields and their switches.
 * Facility, level and content have a pattern check and a case check each, while source has a
 * pattern check but no case check.
 */
#include "console/controls/hq_syslog_find_dlg.h"

HqSyslogFindDlg::HqSyslogFindDlg(CWnd* parent) : CLogFilterDlg(kTemplate, parent) {}

std::vector<CLogFilterDlg::EditField> HqSyslogFindDlg::Edits() {
    return {{kSourceEdit, &m_strSource},
            {kFacilityEdit, &m_strFacility},
            {kLevelEdit, &m_strLevel},
            {kContentEdit, &m_strContent}};
}

std::vector<CLogFilterDlg::CheckField> HqSyslogFindDlg::Checks() {
    return {{kSourcePatternCheck, &m_bSourceRegex}, {kFacilityPatternCheck, &m_bFacilityRegex},
            {kFacilityCaseCheck, &m_bFacilityCase}, {kLevelPatternCheck, &m_bLevelRegex},
            {kLevelCaseCheck, &m_bLevelCase},       {kContentPatternCheck, &m_bContentRegex},
            {kContentCaseCheck, &m_bContentCase}};
}
