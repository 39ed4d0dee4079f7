#include "journalfetch/monitor_switch.h"

#include <cstdlib>

#include "console/data/console_helpers.h"
#include "console/data/middle_queue.h"
#include "datalane/datalane.h"

namespace {

struct SwitchKey {
    ~SwitchKey() { CloseCTHandle(handle); }
    void* handle = reinterpret_cast<void*>(-1);
};

std::string ValueText(const vorn::VariableData& value) {
    if (value.GetType() == vorn::VariableData::kString)
        return value.GetString() ? value.GetString() : "";
    if (value.GetType() == vorn::VariableData::kInt) return std::to_string(value.GetInt());
    return std::string();
}

}  // namespace

std::string FlippedReset(const std::string& current) { return current == "0" ? "1" : "0"; }

std::string FlippedTaskStyle(const std::string& current) {
    const long value = std::strtol(current.c_str(), nullptr, 10);
    return value % 2 == 0 ? "1" : "0";
}

SwitchOutcome FlipMonitorSwitch(const std::string& server, const std::string& monitorKey,
                                const std::string& property, int& status) {
    SwitchKey key;
    status = OpenKey(server, "ZQSE", monitorKey + ".Input.page1", key.handle, 40);
    if (status != 1) return SwitchOutcome::kNoPage;
    vorn::VariableData current;
    status = GetKeyProperty(key.handle, property, current);
    if (status != 1) return SwitchOutcome::kNoProperty;
    const std::string text = ValueText(current);
    vorn::VariableData next(
        (property == "_taskstyle" ? FlippedTaskStyle(text) : FlippedReset(text)).c_str());
    status = EditProperty(key.handle, property, next);
    if (status != 1) return SwitchOutcome::kNotWritten;
    PushMiddleQueueText(MakeConfigTrackName(monitorKey).c_str(), "MONITOR:UPDATE",
                        monitorKey.c_str(), server.c_str());
    return SwitchOutcome::kWritten;
}

std::string SwitchFailureText(SwitchOutcome outcome, int status) {
    const char* prefix = outcome == SwitchOutcome::kNoPage       ? "Open key error ID: "
                         : outcome == SwitchOutcome::kNoProperty ? "GetKeyProperty failed ID: "
                                                                 : "EditProperty failed ID: ";
    return prefix + std::to_string(status);
}
