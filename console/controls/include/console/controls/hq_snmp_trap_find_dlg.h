// HqSnmpTrapFindDlg: the filter of the SNMP-trap log (template 21055): source, OID and content,
// each optionally a pattern, the content optionally case-sensitive.
#pragma once

#include "console/controls/log_filter_dlg.h"

class HqSnmpTrapFindDlg : public CLogFilterDlg {
public:
    static constexpr UINT kTemplate = 21055;
    static constexpr int kOidEdit = 21110;
    static constexpr int kContentEdit = 4021;
    static constexpr int kOidPatternCheck = 21112;
    static constexpr int kContentPatternCheck = 21113;
    static constexpr int kContentCaseCheck = 21114;

    explicit HqSnmpTrapFindDlg(CWnd* parent = nullptr);

    CString m_strOid;
    CString m_strContent;
    BYTE m_bSourceRegex = 0;
    BYTE m_bOidRegex = 0;
    BYTE m_bContentRegex = 0;
    BYTE m_bContentCase = 0;

protected:
    std::vector<EditField> Edits() override;
    std::vector<CheckField> Checks() override;
};
