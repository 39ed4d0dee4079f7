// RangeScheduleService: the range schedules (task plans of type 2) on the web service's
// `taskplan.json`, for the range-schedule page:
//
//   list    ?server=SERVER&record=         the plans, "TaskPlan_<n>" members holding JSON texts
//   save    ?server=SERVER&record=JSON     the plan's id as a decimal text
//   delete  ?server=SERVER&id=ID           "ok"
//
// JSON is the plan written as a task-plan object (type 2, the seven day texts from the cells),
// percent-encoded with character class 1 and no UTF-8 conversion. A save succeeds only when the
// reply is a positive decimal id (blanks around it allowed): "ok", "0" or "-3" are failures, so a
// record never takes an id the service did not give. A delete succeeds only on exactly "ok".
// Requests block the calling thread (the user-interface thread: the page waits for them).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/administration/range_sch.h"

class RangeScheduleService {
public:
    // One GET of "/taskplan.json?<query>": true with the body, false when it could not be sent
    // or answered (the failure code is logged by the transport).
    using Transport = std::function<bool(const std::string& query, std::string& body)>;

    enum class DeleteResult { kDeleted, kRefused, kUnreachable };

    RangeScheduleService(std::string server, Transport transport);
    // The login's web service (server address and web port of the data host) over CHttpRequest.
    static RangeScheduleService ForLogin();

    // The plans of type 2 in list order, each with its id, label, Des and cells; false (and
    // none) when the request fails or the reply is no task-plan list.
    bool List(std::vector<std::unique_ptr<CRangeSch>>& out) const;
    // Saves the record; on success its id becomes the service's. False leaves the id alone.
    bool Save(CRangeSch& record) const;
    DeleteResult Delete(int id) const;

    // The save request's plan object (styled JSON), before encoding.
    static std::string PlanJson(const CRangeSch& record);
    // A positive decimal id of a save reply.
    static bool ReadSavedId(const std::string& reply, int& id);

private:
    std::string m_server;
    Transport m_transport;
};
