#include "console/alerts/hq_snmp_trap_log_view.h"

#include "console/controls/hq_snmp_trap_find_dlg.h"

namespace alerts {

IMPLEMENT_DYNCREATE(CHqSnmpTrapLogView, CHqLogListView)

CHqSnmpTrapLogView::CHqSnmpTrapLogView() : CHqLogListView(kSnmpTrapLogList) {
    m_runFind = [this](LogListFilter& filter) {
        HqSnmpTrapFindDlg dialog(this);
        dialog.m_strSource = filter.At(0)->text.c_str();
        dialog.m_bSourceRegex = filter.At(0)->regex;
        dialog.m_strOid = filter.At(1)->text.c_str();
        dialog.m_bOidRegex = filter.At(1)->regex;
        dialog.m_strContent = filter.At(2)->text.c_str();
        dialog.m_bContentRegex = filter.At(2)->regex;
        dialog.m_bContentCase = filter.At(2)->matchCase;
        if (dialog.DoModal() != IDOK) return false;
        *filter.At(0) = {dialog.m_strSource.GetString(), dialog.m_bSourceRegex != 0, false};
        *filter.At(1) = {dialog.m_strOid.GetString(), dialog.m_bOidRegex != 0, false};
        *filter.At(2) = {dialog.m_strContent.GetString(), dialog.m_bContentRegex != 0,
                         dialog.m_bContentCase != 0};
        return true;
    };
}

}  // namespace alerts
