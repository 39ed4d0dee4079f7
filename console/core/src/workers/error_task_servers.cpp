#include "console/core/error_task_servers.h"

#include <cstdlib>

#include "console/data/data_host.h"
#include "console/data/hqu_cluster.h"
#include "console/data/packed_values.h"
#include "console/data/web_handle.h"
#include "console/data/web_handle_pool.h"

std::map<std::string, std::set<std::string>>& GetErrorDeviceSets() {
    static std::map<std::string, std::set<std::string>> sets;
    return sets;
}

int ReadErrorTaskServerDevices(const unsigned char* payload, int length,
                               std::map<std::string, std::set<std::string>>& sets) {
    const std::uint8_t* cursor = payload;
    auto left = [&] { return length - static_cast<int>(cursor - payload); };
    vorn::VariableData value;
    if (ReadBufferValue(left(), value, cursor) != kPackOk) return kErrorDevicesUnreadable;
    const int servers = VariableValueToInt(value);
    for (int s = 0; s < servers; ++s) {
        // A name that cannot be read ends the reply: reading on from the same place would give
        // the same failure for every count a hostile reply announces.
        if (ReadBufferValue(left(), value, cursor) != kPackOk) return kErrorDevicesUnreadable;
        const std::string server = FormatVariableValue(value);
        if (ReadBufferValue(left(), value, cursor) != kPackOk) return kErrorDevicesUnreadable;
        const int devices = VariableValueToInt(value);
        for (int d = 0; d < devices; ++d) {
            if (ReadBufferValue(left(), value, cursor) != kPackOk) return kErrorDevicesUnreadable;
            sets[server].insert(FormatVariableValue(value));
        }
    }
    return kErrorDevicesFetched;
}

int FetchErrorTaskServerDevices(const std::string& taskServer) {
    CDataHost& host = GetDataHost();
    CWebHandleGuard handle(host.GetServerAddress(), host.GetWebPort());
    if (!handle) return 0;
    std::uint8_t* payload = nullptr;
    int length = 0;
    const int size = static_cast<int>(taskServer.size()) + 1;
    int result =
        handle.get()->SendCommandData("GETERRORTSDEV", taskServer.c_str(), size, payload, length);
    if (result != kChannelOk) {
        std::free(payload);
        payload = nullptr;
        result = handle.get()->SendCommandData("GETERRORTSDEV", taskServer.c_str(), size, payload,
                                               length);
        if (result != kChannelOk) {
            std::free(payload);
            return result;
        }
    }
    result = ReadErrorTaskServerDevices(payload, length, GetErrorDeviceSets());
    std::free(payload);
    return result;
}

bool IsNameInServerSets(const std::string& name) {
    for (const auto& [server, devices] : GetErrorDeviceSets())
        if (devices.count(name) != 0) return true;
    return false;
}

TSInfo* DescribeTaskServer(CHqUObject* hqu, const std::string& taskServer, std::string& text) {
    if (hqu == nullptr || !hqu->m_data) return nullptr;
    CNimbusData::LoadOverall(hqu->m_control.get(), hqu->m_data.get());
    CNimbusData& data = *hqu->m_data;
    auto named = data.m_taskServerIndex.find(taskServer);
    if (named == data.m_taskServerIndex.end() || named->second == nullptr) return nullptr;
    auto record = data.m_taskServers.find(named->second->name);
    if (record == data.m_taskServers.end() || !record->second) return nullptr;
    text += "(Label:" + record->second->label + ",IP:" + record->second->address + ")";
    return record->second.get();
}
