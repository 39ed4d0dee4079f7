#include "plugins/common/monitor_help_file.h"

#include "console/data/value_conversion.h"
#include "datalane/datalane.h"

namespace tarvex::plugins {

int ReadMonitorHelpFile(int helpId, std::string& out, const std::string& server) {
    if (server.empty()) return 0;
    void* key = reinterpret_cast<void*>(-1);
    const std::string path = "zqhelp\\" + std::to_string(helpId);
    if (OpenKey(server, "EntityTemplate", path, key, 8) != 1) {
        CloseCTHandle(key);
        return 0;
    }
    vorn::VariableData value;
    const bool found = GetKeyProperty(key, "zqhelpfile", value) == 1;
    CloseCTHandle(key);
    if (!found) return 0;
    out = VariableDataToString(value);
    return 1;
}

}  // namespace tarvex::plugins
