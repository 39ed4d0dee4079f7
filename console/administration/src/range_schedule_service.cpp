#include "console/administration/range_schedule_service.h"

#include <cctype>
#include <climits>
#include <utility>

#include "console/data/console_helpers.h"
#include "console/data/data_host.h"
#include "console/data/http_request.h"
#include "console/data/task_plans.h"
#include "foundation/http/url_helpers.h"

namespace {

constexpr int kRangePlanType = 2;
constexpr int kRangeEncodeClass = 1;

bool RangeHttpGet(const std::string& server, int port, const std::string& query,
                  std::string& body) {
    CHttpRequest request;
    const std::string url =
        "http://" + server + ":" + std::to_string(port) + "/taskplan.json?" + query;
    const int sent = request.SendRequest(url);
    if (sent != 1) {
        LogDatalaneError(static_cast<unsigned>(sent));
        return false;
    }
    const int received = request.RecvResponse();
    if (received != 1) {
        LogDatalaneError(static_cast<unsigned>(received));
        return false;
    }
    int length = 0;
    body = request.GetResponseText(length);
    return true;
}

}  // namespace

RangeScheduleService::RangeScheduleService(std::string server, Transport transport)
    : m_server(std::move(server)), m_transport(std::move(transport)) {}

RangeScheduleService RangeScheduleService::ForLogin() {
    CDataHost& host = GetDataHost();
    const std::string server = host.GetServerAddress();
    const int port = host.GetWebPort();
    return RangeScheduleService(server,
                                [server, port](const std::string& query, std::string& body) {
                                    return RangeHttpGet(server, port, query, body);
                                });
}

bool RangeScheduleService::List(std::vector<std::unique_ptr<CRangeSch>>& out) const {
    out.clear();
    std::string body;
    if (!m_transport || !m_transport("server=" + m_server + "&record=", body)) return false;
    TaskPlanList list;
    if (list.Jsonin(body) != 1) return false;
    for (const auto& plan : list.m_plans) {
        if (plan->type != kRangePlanType) continue;
        auto record = std::make_unique<CRangeSch>();
        record->m_nId = plan->id;
        record->m_strLabel = plan->label;
        record->m_strDes = plan->Des;
        for (int d = 0; d < CRangeSch::kDays; ++d)
            DayTextToCellList(plan->Day[d], record->m_byCells[d]);
        out.push_back(std::move(record));
    }
    return true;
}

std::string RangeScheduleService::PlanJson(const CRangeSch& record) {
    TaskPlanData plan;
    plan.id = record.m_nId;
    plan.type = kRangePlanType;
    plan.label = record.m_strLabel;
    plan.Des = record.m_strDes;
    for (int d = 0; d < CRangeSch::kDays; ++d) plan.Day[d] = CellsToDayText(record.m_byCells[d]);
    return TaskPlanData::Json(plan);
}

bool RangeScheduleService::ReadSavedId(const std::string& reply, int& id) {
    std::size_t begin = 0, end = reply.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(reply[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(reply[end - 1]))) --end;
    if (begin == end || end - begin > 10) return false;
    long long value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(reply[i]))) return false;
        value = value * 10 + (reply[i] - '0');
    }
    if (value <= 0 || value > INT_MAX) return false;
    id = static_cast<int>(value);
    return true;
}

bool RangeScheduleService::Save(CRangeSch& record) const {
    const std::string json = vorn::UrlEncode(PlanJson(record).c_str(), kRangeEncodeClass, false);
    std::string body;
    if (!m_transport || !m_transport("server=" + m_server + "&record=" + json, body)) return false;
    int id = 0;
    if (!ReadSavedId(body, id)) return false;
    record.m_nId = id;
    return true;
}

RangeScheduleService::DeleteResult RangeScheduleService::Delete(int id) const {
    std::string body;
    if (!m_transport || !m_transport("server=" + m_server + "&id=" + std::to_string(id), body))
        return DeleteResult::kUnreachable;
    return body == "ok" ? DeleteResult::kDeleted : DeleteResult::kRefused;
}
