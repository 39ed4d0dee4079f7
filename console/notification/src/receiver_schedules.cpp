#include "console/notification/receiver_schedules.h"

#include <list>
#include <utility>

#include "console/data/console_helpers.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace {

constexpr int kWeeklySchedule = 2;

}  // namespace

bool ReadReceiverSchedules(const std::string& server, std::vector<ReceiverSchedule>& out) {
    out.clear();
    std::list<std::string> names;
    void* key = reinterpret_cast<void*>(-1);
    if (!ListIniSubKeysAt(names, "task", server, key)) {
        CloseCTHandle(key);
        return false;
    }
    for (const std::string& name : names) {
        if (name.find("Schedule_") == std::string::npos) continue;
        const int status = ReopenSubKey(key, "task\\" + name, 8);
        if (status != kKeyOk) {
            LogDatalaneError(static_cast<unsigned>(status));
            continue;
        }
        if (GetKeyPropertyInt("type", 0, key) != kWeeklySchedule) continue;
        ReceiverSchedule schedule;
        schedule.id = GetKeyPropertyInt("id", -1, key);
        schedule.label = GetKeyPropertyString("label", "", key);
        out.push_back(std::move(schedule));
    }
    CloseCTHandle(key);
    return true;
}
