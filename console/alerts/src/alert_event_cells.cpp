#include "console/alerts/alert_event_cells.h"

#include <algorithm>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/frame/hq_main_frame.h"
#include "skin/controls/ds_list_ctrl.h"

namespace alerts {

const char* AlertEventStateImage(int level, bool important, bool history) {
    if (level == 2) return "DOT_S_YELLOW";
    if (level == 3) return important ? "SUN_S_RED" : "DOT_S_RED";
    return history ? "DOT_S_GREEN" : "DOT_S_RED";
}

AlertEventBar AlertEventElapsedBar(int level, vorn::TimeFace from, vorn::TimeFace to) {
    AlertEventBar bar;
    const std::int64_t seconds = to.GetTime() - from.GetTime();
    bar.minutes =
        seconds > 0 ? static_cast<int>(std::min<std::int64_t>(seconds / 60, INT32_MAX)) : 0;
    bar.percent = std::min(100.0f, static_cast<float>(bar.minutes) / 60.0f * 100.0f);
    bar.colour = level == 2 ? kWarningBarColour : kErrorBarColour;
    return bar;
}

namespace {

constexpr int kCellTimePattern = 185;

// A time of 0 (a value the record did not have) shows as nothing.
std::string CellTime(vorn::TimeFace time, const std::string& pattern) {
    return time.GetTime() == 0 ? std::string() : time.FormatPattern(pattern);
}

void SetTextCell(CDSListCtrl& list, int row, int column, const std::string& text) {
    list.SetItemText(row, column, text.c_str());
    list.SetCellSortValue(row, column, vorn::VariableData(text.c_str()));
}

}  // namespace

AlertEventFill FillAlertEventCells(CDSListCtrl& list, int row, const AlertEventRow& event,
                                   vorn::TimeFace end, const AlertUserNames& names) {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    if (app == nullptr) return AlertEventFill::kNoObject;
    CHqDataDocoment& document = app->GetDataDocument();
    CCommObj* object = nullptr;
    if (document.FindCommObj(event.m_strMonitorId, object) != 0 || object == nullptr)
        return AlertEventFill::kNoObject;
    const bool history = event.m_table == AlertEventTable::kHistory;
    const std::string pattern = GetDataHost().LoadText(kCellTimePattern);

    list.SetItemText(row, 0, "");
    list.SetCellString(row, 0,
                       AlertEventStateImage(event.m_nEventLevel, object->IsImportant(), history));
    list.MarkCell(row, 0, TRUE);
    list.SetCellSortValue(row, 0, vorn::VariableData(event.m_nEventLevel));
    SetTextCell(list, row, 1, CellTime(event.m_tmBegin, pattern));

    const AlertEventBar bar = AlertEventElapsedBar(event.m_nEventLevel, event.m_tmBegin, end);
    const std::string span =
        CHqMainFrame::FormatTimeSpan(static_cast<std::int64_t>(bar.minutes) * 60);
    list.SetItemText(row, 2, span.c_str());
    list.SetCellBar(row, 2, bar.colour, 1, span.c_str());
    if (DSListItemData* cell = list.GetCell(row, 2)) cell->m_fBarPercent = bar.percent;
    list.SetCellSortValue(row, 2, vorn::VariableData(bar.minutes));

    TreeData* node = nullptr;
    if (document.FindTreeData(event.m_strMonitorId, node) != 0 || node == nullptr)
        return AlertEventFill::kNoNode;
    SetTextCell(list, row, 3, static_cast<const char*>(node->GetName()));
    SetTextCell(list, row, 4,
                node->m_pParent ? std::string(static_cast<const char*>(node->m_pParent->GetName()))
                                : std::string());
    std::string confirmer;
    if (event.m_nConfirmMan > 0) {
        const auto found = names.find(event.m_nConfirmMan);
        if (found != names.end()) confirmer = found->second;
    }
    SetTextCell(list, row, 5, confirmer);
    SetTextCell(list, row, 6, CellTime(history ? event.m_tmClose : event.m_tmUpdate, pattern));
    return AlertEventFill::kFilled;
}

}  // namespace alerts
