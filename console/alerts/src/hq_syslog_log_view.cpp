#include "console/alerts/hq_syslog_log_view.h"

#include "console/controls/hq_syslog_find_dlg.h"

namespace alerts {

IMPLEMENT_DYNCREATE(CHqSyslogLogView, CHqLogListView)

CHqSyslogLogView::CHqSyslogLogView() : CHqLogListView(kSyslogLogList) {
    m_runFind = [this](LogListFilter& filter) {
        HqSyslogFindDlg dialog(this);
        dialog.m_strSource = filter.At(0)->text.c_str();
        dialog.m_bSourceRegex = filter.At(0)->regex;
        dialog.m_strFacility = filter.At(1)->text.c_str();
        dialog.m_bFacilityRegex = filter.At(1)->regex;
        dialog.m_bFacilityCase = filter.At(1)->matchCase;
        dialog.m_strLevel = filter.At(2)->text.c_str();
        dialog.m_bLevelRegex = filter.At(2)->regex;
        dialog.m_bLevelCase = filter.At(2)->matchCase;
        dialog.m_strContent = filter.At(3)->text.c_str();
        dialog.m_bContentRegex = filter.At(3)->regex;
        dialog.m_bContentCase = filter.At(3)->matchCase;
        if (dialog.DoModal() != IDOK) return false;
        *filter.At(0) = {dialog.m_strSource.GetString(), dialog.m_bSourceRegex != 0, false};
        *filter.At(1) = {dialog.m_strFacility.GetString(), dialog.m_bFacilityRegex != 0,
                         dialog.m_bFacilityCase != 0};
        *filter.At(2) = {dialog.m_strLevel.GetString(), dialog.m_bLevelRegex != 0,
                         dialog.m_bLevelCase != 0};
        *filter.At(3) = {dialog.m_strContent.GetString(), dialog.m_bContentRegex != 0,
                         dialog.m_bContentCase != 0};
        return true;
    };
}

}  // namespace alerts
