#include "plugins/common/task_side_call.h"

#include <cstring>
#include <list>

#include "console/data/remote_plugin_call.h"
#include "console/data/value_conversion.h"
#include "datalane/datalane.h"
#include "plugins/common/hqu_server_entry.h"

namespace tarvex::plugins {

std::string StoredDeviceBlock(const std::string& server, const std::string& deviceId) {
    std::string block;
    void* key = reinterpret_cast<void*>(-1);
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    if (!deviceId.empty() && OpenKey(server, "ZQSE", deviceId, key, 40) == 1 &&
        SelectKeyPropertys(key, properties) == 1) {
        for (const auto& [name, value] : properties) {
            block += name + "=" + VariableDataToString(value);
            block += '\0';
        }
    }
    CloseCTHandle(key);
    block += "_DeviceId=" + deviceId;
    block += '\0';
    block += '\0';
    return block;
}

std::string AppendBlockEntries(const char* deviceBlock, int deviceSize,
                               std::initializer_list<std::string> entries) {
    std::string block;
    if (deviceBlock != nullptr && deviceSize > 0) {
        block.assign(deviceBlock, static_cast<std::size_t>(deviceSize));
        // The device block ends with an empty text: our entries go over it.
        while (block.size() >= 2 && block[block.size() - 1] == '\0' &&
               block[block.size() - 2] == '\0')
            block.pop_back();
        if (block == std::string(1, '\0')) block.clear();
    }
    for (const std::string& entry : entries) {
        block += entry;
        block += '\0';
    }
    block += '\0';
    return block;
}

TaskCallResult CopyTaskReply(const vorn::VariableData& reply, char* buffer, std::size_t capacity) {
    if (buffer == nullptr || capacity == 0) return TaskCallResult::kTooLarge;
    if (reply.GetType() == vorn::VariableData::kBinary) {
        const int length = reply.GetBinaryLength();
        if (length < 0 || static_cast<std::size_t>(length) + 1 > capacity)
            return TaskCallResult::kTooLarge;
        std::memset(buffer, 0, static_cast<std::size_t>(length) + 1);
        if (length > 0)
            std::memcpy(buffer, reply.GetBinaryData(), static_cast<std::size_t>(length));
        return TaskCallResult::kReply;
    }
    if (reply.GetType() == vorn::VariableData::kString) {
        const char* text = reply.GetString();
        const std::size_t length = text ? std::strlen(text) : 0;
        if (length + 1 > capacity) return TaskCallResult::kTooLarge;
        if (length > 0) std::memcpy(buffer, text, length);
        buffer[length] = '\0';
        return TaskCallResult::kReply;
    }
    return TaskCallResult::kBadReply;
}

TaskCallResult CallTaskSideFunction(const TaskCallRequest& request, char* buffer,
                                    std::size_t capacity) {
    std::string queueServer = request.taskServer;
    std::string label;
    const bool routed =
        request.route && TranslateServerName(request.cluster, queueServer, label) == 0;

    std::int32_t length = static_cast<std::int32_t>(request.parameters.size());
    vorn::VariableData reply;
    RemoteCallRecord call;
    call.entityId = request.entityId;
    call.dllName = request.module;
    call.length = &length;
    call.reply = &reply;
    call.cancel = request.cancel;
    if (routed) {
        call.altServer = request.server.c_str();
        call.suffix = label.c_str();
    }
    const auto* block = reinterpret_cast<const std::uint8_t*>(request.parameters.data());
    auto cancelled = [&request] { return request.cancel != nullptr && request.cancel->load(); };

    call.server = queueServer;
    bool got = CallRemotePluginFunction(call, request.function, block);
    if (!got && !cancelled()) {
        call.server = request.server;
        got = CallRemotePluginFunction(call, request.function, block);
    }
    if (cancelled()) return TaskCallResult::kCancelled;
    if (!got) return TaskCallResult::kNoReply;
    return CopyTaskReply(reply, buffer, capacity);
}

}  // namespace tarvex::plugins
