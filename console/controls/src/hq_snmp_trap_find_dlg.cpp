/*
 * Pairs the dialog's edit boxes and check boxes with the members that hold the trap filter, for
 * CLogFilterDlg to work with; of the three text fields, content alone has a case check.
 */
#include "console/controls/hq_snmp_trap_find_dlg.h"

HqSnmpTrapFindDlg::HqSnmpTrapFindDlg(CWnd* parent) : CLogFilterDlg(kTemplate, parent) {}

std::vector<CLogFilterDlg::EditField> HqSnmpTrapFindDlg::Edits() {
    return {{kSourceEdit, &m_strSource}, {kOidEdit, &m_strOid}, {kContentEdit, &m_strContent}};
}

std::vector<CLogFilterDlg::CheckField> HqSnmpTrapFindDlg::Checks() {
    return {{kSourcePatternCheck, &m_bSourceRegex},
            {kOidPatternCheck, &m_bOidRegex},
            {kContentPatternCheck, &m_bContentRegex},
            {kContentCaseCheck, &m_bContentCase}};
}
