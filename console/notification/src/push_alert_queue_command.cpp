#include "console/notification/push_alert_queue_command.h"

#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/notification/alert_test_request.h"
#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"

namespace {

constexpr unsigned kAlertQueueOpenFlags = 1;
constexpr int kAlertQueueOpenNumber = 4;

int PushToAlertQueue(const std::string& server, const vorn::VariableData& body,
                     const std::string& label) {
    void* queue = reinterpret_cast<void*>(-1);
    const int opened =
        OpenMQ(server, "alertmq", "", queue, kAlertQueueOpenFlags, kAlertQueueOpenNumber);
    int pushed = 0;
    if (opened == 1) pushed = PushMQMessage(queue, body, label, 1);
    CloseZQHandle(queue);
    if (opened == 1 && pushed == 1) return 1;
    WriteClientLog("PushAlertQueueCommand() " + label + " to alertmq on " + server +
                       " failed error:" + std::to_string(opened == 1 ? pushed : opened),
                   true);
    return 0;
}

}  // namespace

int PushAlertQueueCommand(const std::string& body, const std::string& label,
                          const std::string& server) {
    vorn::VariableData value;
    value.SetString(body.c_str());
    return PushToAlertQueue(server.empty() ? GetDataHost().GetServerAddress() : server, value,
                            label);
}

int PushAlertTestRequest(const AlertTestRequest& request, const std::string& label,
                         const std::string& server) {
    vorn::VariableData value;
    value.SetBinary(request.data(), static_cast<int>(request.size()), true);
    return PushToAlertQueue(server, value, label);
}
