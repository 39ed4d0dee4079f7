#include "console/pages/view/hq_maintain_view.h"

#include <cctype>
#include <charconv>

#include "console/common/requests/monitor_stat_request.h"
#include "console/pages/node/node_page_context.h"
#include "foundation/values/time_face.h"

namespace {

constexpr const char* kMaintenanceGroup = "MaintenanceInfo";

struct DateParts {
    int year = 0, month = 0, day = 0;
};

// As "%d-%d-%d" reads: blanks before each number, then a signed number; the parts after the
// first that does not read stay 0. A number past the int range ends the reading too (where the
// C library's reading is undefined).
DateParts ReadDate(const std::string& text) {
    DateParts parts;
    int* fields[] = {&parts.year, &parts.month, &parts.day};
    const char* at = text.c_str();
    const char* end = at + text.size();
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (at == end || *at != '-') break;
            ++at;
        }
        while (at != end && std::isspace(static_cast<unsigned char>(*at))) ++at;
        if (at != end && *at == '+') ++at;
        int value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc()) break;
        *fields[i] = value;
        at = next;
    }
    return parts;
}

std::int64_t EndOfDay(const DateParts& date) {
    return vorn::TimeFace(date.year, date.month, date.day, 23, 59, 59).GetTime();
}

}  // namespace

std::string NormalizeDateText(const std::string& text) {
    if (text.empty()) return text;
    const DateParts date = ReadDate(text);
    return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
           std::to_string(date.day);
}

CHqMaintainView::CHqMaintainView()
    : CDeviceInfoListPage(Shape{kListId, 33694, 90, kMaintenanceGroup, "TOOL_MAINTAIN", 33442,
                                kDoneMessage, 2, false}) {}

void CHqMaintainView::AddExtraColumns() {
    const int column = List().GetColumnCount();
    List().InsertColumn(column, NodeText(static_cast<int>(kStatusTitle)).c_str(), LVCFMT_LEFT, 100);
    List().EnableColumnSort(column);
}

bool CHqMaintainView::TakeChoice(const MonitorStatRequest& request) {
    m_bDateOption = request.useStartTime;
    const DateParts date = ReadDate(request.startTime);
    m_nYear = date.year;
    m_nMonth = date.month;
    m_nDay = date.day;
    return true;
}

bool CHqMaintainView::Visit(const DeviceInfoTarget& target, DeviceInfoRow& row,
                            std::stop_token stop) {
    if (m_hooks.load) m_hooks.load(*target.object, target.id);
    if (stop.stop_requested()) return false;
    row.endDate = TemplateValue(*target.object, kMaintenanceGroup, "end_date");
    const DateParts end = ReadDate(row.endDate);
    const std::int64_t endMoment = end.year != 0 ? EndOfDay(end) : 0;
    if (m_bDateOption) {
        const std::int64_t chosen = EndOfDay(DateParts{m_nYear, m_nMonth, m_nDay});
        if (end.year == 0 || chosen <= endMoment) return false;
        row.status = NodeText(static_cast<int>(kExpiredText));
        return true;
    }
    const std::int64_t now = m_hooks.serverTime ? m_hooks.serverTime() : 0;
    if (now <= 0) return false;
    const unsigned status = end.year == 0     ? kNoEndDateText
                            : now > endMoment ? kExpiredText
                                              : kValidText;
    row.status = NodeText(static_cast<int>(status));
    return true;
}

std::vector<std::string> CHqMaintainView::RowCells(const DeviceInfoRow& row) {
    std::vector<std::string> cells;
    for (const std::string& field : m_fields) {
        std::string value = TemplateValue(*row.object, kMaintenanceGroup, field);
        if (field == "begin_date" || field == "end_date") value = NormalizeDateText(value);
        cells.push_back(std::move(value));
    }
    if (ColumnsAdded()) cells.push_back(row.status);
    return cells;
}
