#include "console/data/nnm_commands.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>

#include "console/data/data_host.h"
#include "console/data/key_properties.h"
#include "console/data/request_serial.h"
#include "datalane/datalane.h"

const char* const kNnmCommandQueue = "nnm_cmd_mq";

namespace {

constexpr int kQueueMissing = 231;

void PushRecord(const std::string& server, int code, const std::uint8_t* bytes, std::size_t size) {
    void* queue = reinterpret_cast<void*>(-1);
    if (OpenMQ(server, kNnmCommandQueue, "", queue, 1, 4) != 1) {
        CloseZQHandle(queue);
        return;
    }
    vorn::VariableData message;
    message.SetBinary(bytes, static_cast<int>(size), true);
    PushMQMessage(queue, message, std::to_string(code), 1);
    CloseZQHandle(queue);
}

bool IsLocalName(const std::string& address) {
    return strcasecmp(address.c_str(), "localhost") == 0 || address == "127.0.0.1";
}

constexpr int kWaitRanOut = 236;
constexpr unsigned kStopSliceMs = 250;

// A label read as a decimal number; false when it does not start with one.
bool LabelNumber(const std::string& label, long& value) {
    char* end = nullptr;
    value = std::strtol(label.c_str(), &end, 10);
    return end != label.c_str();
}

}  // namespace

void PushNnmCommand(const std::string& server, int code, const NnmCommand& record) {
    PushRecord(server, code, record.data(), record.size());
}

void PushNnmCommand(const std::string& server, int code, const NnmLongCommand& record) {
    PushRecord(server, code, record.data(), record.size());
}

void PushNnmCommandEx(const std::string& server, int code, const NnmWideCommand& record) {
    PushRecord(server, code, record.data(), record.size());
}

NnmRoute ChooseNnmRoute(int code, const std::string& target) {
    CDataHost& host = GetDataHost();
    const std::string login = host.GetServerAddress();
    const bool single = host.IsSingleServer();
    const std::string server = IsLocalName(target) ? login : target;
    NnmRoute route;
    route.pushServer = single ? login : server;
    route.secondServer = single ? server : std::string();
    switch (code) {
        case 3:
        case 4:
            route.setFirst = true;
            route.firstServer = login;
            break;
        case 1:
        case 12:
        case 16:
        case 19:
        case 20:
        case 23:
        case 28:
            if (single) {
                route.setFirst = true;
                route.firstServer = login;
            }
            break;
        case 29:
            route.setFirst = true;
            route.firstServer = single ? server : login;
            break;
        default:
            break;
    }
    return route;
}

void ApplyNnmRoute(const NnmRoute& route, NnmCommand& record) {
    if (route.setFirst) record.SetFirstServer(route.firstServer);
    record.SetSecondServer(route.secondServer);
}

std::string MakeNnmReplyQueueName(const std::string& kind) {
    CDataHost& host = GetDataHost();
    std::string stamp = vorn::TimeFace(host.Now()).FormatPattern(host.LoadText(185));
    return host.GetUserId() + "-" + MakeUniqueStamp(stamp) + "-" + kind;
}

int RequestNnmAnswer(const std::string& target, int code, NnmCommand& record, unsigned int waitMs,
                     vorn::VariableData& answer, const std::string& kind) {
    return RequestNnmAnswer(target, code, record, waitMs, answer, NnmRequestWait{}, kind);
}

int RequestNnmAnswer(const std::string& target, int code, NnmCommand& record, unsigned int waitMs,
                     vorn::VariableData& answer, const NnmRequestWait& wait,
                     const std::string& kind) {
    NnmRoute route = ChooseNnmRoute(code, target);
    ApplyNnmRoute(route, record);
    const std::string replyQueue = MakeNnmReplyQueueName(kind);
    record.SetReplyQueue(replyQueue);

    void* queue = reinterpret_cast<void*>(-1);
    int opened = OpenMQ(route.pushServer, replyQueue, "", queue, 1, 4);
    if (opened == kQueueMissing) {
        CloseZQHandle(queue);
        opened = OpenMQ(route.pushServer, replyQueue, "", queue, 2, 4);
    } else if (opened == 1) {
        ClearMQ(queue);
    }
    if (opened != 1) {
        CloseZQHandle(queue);
        return opened;
    }

    PushNnmCommand(route.pushServer, code, record);
    vorn::VariableData message;
    std::string label;
    std::int64_t time = 0;
    int result = kWaitRanOut;
    if (!wait.stop.stop_possible()) {
        result = PopMQMessage(queue, message, label, time, waitMs);
    } else {
        // One wait cut into slices, so that a stop is seen: it still ends at the first message.
        for (unsigned waited = 0; result == kWaitRanOut;) {
            if (wait.stop.stop_requested()) {
                result = kNnmStopped;
                break;
            }
            if (waited >= waitMs) break;
            const unsigned slice = std::min(kStopSliceMs, waitMs - waited);
            result = PopMQMessage(queue, message, label, time, slice);
            waited += slice;
        }
    }
    if (result == 1) {
        long number = 0;
        const bool numbered = LabelNumber(label, number);
        if (numbered && wait.label != nullptr) *wait.label = static_cast<int>(number);
        const bool taken =
            numbered && (number == code || std::find(wait.accepted.begin(), wait.accepted.end(),
                                                     number) != wait.accepted.end());
        if (taken)
            answer = message;
        else
            result = kNnmOtherLabel;
    }
    DeleteMQ(queue);
    CloseZQHandle(queue);
    return result;
}

bool ReadNnmScanStatus(const vorn::VariableData& answer, NnmScanStatus& out) {
    const std::uint8_t* block = answer.GetBinaryData();
    const int length = answer.GetBinaryLength();
    if (!block || length <= 0) {
        out.Read(nullptr, 0);
        return false;
    }
    return out.Read(block, static_cast<std::size_t>(length)) &&
           static_cast<std::size_t>(length) == kNnmScanStatusSize;
}

std::string GetMainTopoText(const std::string& server, const std::string& name) {
    void* key = reinterpret_cast<void*>(-1);
    std::string text;
    if (OpenDatalaneKey(server, "NNM", "Topo\\maintopo", key, 8) == 1)
        ReadKeyPropertyString(name, key, text);
    CloseCTHandle(key);
    return text;
}

void SetMainTopoProperty(const std::string& server, const std::string& name,
                         const std::string& value) {
    void* key = reinterpret_cast<void*>(-1);
    if (OpenDatalaneKey(server, "NNM", "Topo\\maintopo", key, 8) == 1) {
        vorn::VariableData data(value.c_str());
        PutKeyProperty(key, name, data);
    }
    CloseCTHandle(key);
}
