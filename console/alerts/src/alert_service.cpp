#include "console/alerts/alert_service.h"

#include <charconv>

#include "console/alerts/alert.h"
#include "console/data/data_host.h"
#include "console/data/group_data.h"
#include "console/data/http_request.h"
#include "foundation/http/http_client.h"
#include "foundation/http/url_helpers.h"

namespace alerts {

bool AskAlertService(const std::string& server, const std::string& pathAndQuery, std::string& reply,
                     int readTimeout) {
    const std::string url =
        "http://" + server + ":" + std::to_string(GetDataHost().GetWebPort()) + pathAndQuery;
    CHttpRequest request;
    if (readTimeout > 0) request.Client().m_nTimeout = readTimeout;
    if (request.SendRequest(url) != 1) return false;
    if (request.RecvResponse() != 1) return false;
    int length = 0;
    reply = request.GetResponseText(length);
    return true;
}

std::string EncodedGroupJson(const std::string& name) {
    CGroupData group;
    group.GroupId = -1;
    group.IsGroup = 1;
    group.Label = name;
    return vorn::UrlEncode(group.Json().c_str(), vorn::kUrlKeepUnreserved, false);
}

int ReplyNumber(const std::string& reply) {
    int value = 0;
    const char* begin = reply.data();
    const char* end = begin + reply.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr != begin ? value : 0;
}

int AddAlertGroup(CAlert& carrier) {
    std::string reply;
    const std::string server = GetDataHost().GetServerAddress();
    if (!AskAlertService(server, "/addgroup.se?content=" + EncodedGroupJson(carrier.Label),
                         reply) ||
        reply == "error")
        return -1;
    const int id = ReplyNumber(reply);
    carrier.AlertId = id;
    carrier.GroupId = id;
    return id;
}

bool CAlert::DeleteGroup(const CAlert& rule) {
    std::string reply;
    return AskAlertService(GetDataHost().GetServerAddress(),
                           "/addgroup.se?groupid=" + std::to_string(rule.GroupId), reply) &&
           reply != "error";
}

bool CAlert::ChangeState(const CAlert& rule, int flag) {
    std::string reply;
    return AskAlertService(GetDataHost().GetServerAddress(),
                           "/changestate.all?groupid=" + std::to_string(rule.GroupId) +
                               "&alertid=" + std::to_string(rule.AlertId) +
                               "&state=" + (flag != 0 ? "1" : "0"),
                           reply) &&
           reply != "error";
}

}  // namespace alerts
