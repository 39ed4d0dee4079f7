// Feeds arbitrary bytes to the console's readers of task-server replies. The first byte picks the
// reader; the rest is its input:
//   0  a GETERRORTSDEV reply (failed task servers and their devices)
//   1  a TalkWithQueue reply body (run state, then the function's bytes)
//   2  a property document merged into a device's data
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "console/core/error_task_servers.h"
#include "console/core/self_get_property.h"
#include "console/data/comm_obj.h"
#include "console/data/entity_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
        case 0: {
            std::map<std::string, std::set<std::string>> sets;
            int result =
                ReadErrorTaskServerDevices(reinterpret_cast<const unsigned char*>(input.data()),
                                           static_cast<int>(input.size()), sets);
            if (result != kErrorDevicesFetched && result != kErrorDevicesUnreadable) std::abort();
            std::size_t names = 0;
            for (const auto& [server, devices] : sets) names += devices.size();
            // Every device name took at least two bytes of the input.
            if (names * 2 > input.size()) std::abort();
            break;
        }
        case 1: {
            int ran = -1;
            std::string result;
            bool carried =
                ParseTalkWithQueueReply(input.data(), static_cast<int>(input.size()), ran, result);
            if (ran != 0 && ran != 1 && !input.empty()) std::abort();
            if (carried && (result.empty() || result.size() >= input.size())) std::abort();
            break;
        }
        default: {
            CCommObj device("127.0.0.1", 8121, "{fuzz}");
            LoadXmlDocument(*device.Parts().m_deviceData,
                            "<Auto-BaseInfo Model=\"M\"/><Interfaces zqproptype=\"1\">"
                            "<Row Name=\"1\"/></Interfaces>");
            const std::size_t before = device.Parts().m_deviceData->m_children.size();
            if (!MergePropertyDocumentInto(nullptr, input, device, 1) &&
                device.Parts().m_deviceData->m_children.size() != before)
                std::abort();
            break;
        }
    }
    return 0;
}
