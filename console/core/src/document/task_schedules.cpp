/*
 * Copies the server's task schedules into task.ini, one section per schedule, through a single
 * leased key that is moved from the list to each schedule in turn. Returns the number written, or
 * -1 when the list cannot be read.
 */
#include "console/core/task_schedules.h"

#include <list>

#include "console/data/console_utilities.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "platform/profile.h"

int LoadTaskSchedules(const std::string& server) {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", server) != 1) return -1;
    std::list<std::string> names;
    if (ReopenSubKey(lease.Key(), "task", 8) != 1 || SelectSubKeys(lease.Key(), names) != 1)
        return -1;
    const std::string file = GetModuleFolder() + "task.ini";
    int written = 0;
    for (const std::string& name : names) {
        if (name.find("Schedule_") == std::string::npos) continue;
        PropertyList properties;
        // The path starts again at the main key, not at the previous schedule. An unreadable
        // schedule is skipped and not counted.
        if (ReopenSubKey(lease.Key(), "task\\" + name, 8) != 1 ||
            SelectKeyPropertys(lease.Key(), properties) != 1)
            continue;
        const std::string section = "task\\" + name;
        // Written before the properties, so a property named "id" would replace it.
        WritePrivateProfileStringA(section.c_str(), "id", name.c_str(), file.c_str());
        for (const auto& property : properties) {
            const std::string value = FindPropertyString(properties, property.first, "");
            WritePrivateProfileStringA(section.c_str(), property.first.c_str(), value.c_str(),
                                       file.c_str());
        }
        ++written;
    }
    return written;
}
