// Message queues: service 2. A queue handle is opened by name; push, pop, peek, count, clear
// and delete travel in a 12-byte queue operation block. Pops and peeks wait on the server for
// at most the limit they send, and the client waits for that answer without a limit of its own.
#include <new>

#include "datalane/datalane.h"
#include "parsers.h"
#include "wire.h"

namespace datalane {
namespace {

struct QueueHandle : DatalaneConnection {
    QueueHandle(const std::string& q, const std::string& s, unsigned f, int n)
        : DatalaneConnection(kQueueHandleKind), queueName(q), secondName(s), openFlags(f), openNumber(n) {}
    std::string queueName;   // at most 99 characters
    std::string secondName;  // at most 49 characters
    unsigned openFlags;
    int openNumber;
};

enum QueueOperation : std::uint8_t {
    kPush = 1,
    kPopWithLimit = 2,
    kPeekWithLimit = 3,
    kPopNoLimit = 4,
    kPeekNoLimit = 5,
    kDeleteQueue = 6,
    kCount = 7,
    kClear = 8,
};

constexpr unsigned kWaitForever = 0xFFFFFFFFu;

Block OperationBlock(std::uint8_t operation, std::uint8_t flag, std::uint32_t argument) {
    Block block(12);
    block.I32(0, 12);
    block.U8(4, operation);
    block.U8(5, flag);
    block.U32(8, argument);
    return block;
}

// Shared by pop and peek: the record and its time, or a result code.
int TakeMessage(void*& handle, bool pop, unsigned wait, QueueRecord& record, std::int64_t& time) {
    auto* queue = HandleAs<QueueHandle>(handle, kQueueHandleKind);
    if (queue == nullptr) return kNoHandle;
    std::uint8_t operation;
    if (wait == kWaitForever) operation = pop ? kPopNoLimit : kPeekNoLimit;
    else operation = pop ? kPopWithLimit : kPeekWithLimit;
    Block head = RequestHead(kServiceQueue, 5);
    Block block = OperationBlock(operation, 0, wait);
    int rc = SendRequest(*queue, {{head.data(), head.size()}, {block.data(), block.size()}});
    if (rc != kOk) return rc;
    // The server applies the wait limit; the reply head is awaited without one.
    std::int32_t status = 0;
    rc = ReceiveReplyHead(*queue, kServiceQueue, kNoLimit, &status);
    if (rc != kOk) return rc;
    if (status != kOk) return status;
    std::vector<std::uint8_t> data;
    rc = ReceiveReplyData(*queue, TimeoutSetting(), data, 24, kBadReply);
    if (rc != kOk) return rc;
    try {
        return ParseQueueMessage(data.data(), static_cast<int>(data.size()), record, time);
    } catch (...) {
        return kCaught;
    }
}

int SimpleOperation(void*& handle, std::uint8_t operation, std::int32_t* status) {
    auto* queue = HandleAs<QueueHandle>(handle, kQueueHandleKind);
    if (queue == nullptr) return kNoHandle;
    Block head = RequestHead(kServiceQueue, 5);
    Block block = OperationBlock(operation, 0, 0);
    int rc = SendRequest(*queue, {{head.data(), head.size()}, {block.data(), block.size()}});
    if (rc != kOk) return rc;
    return ReceiveReplyHead(*queue, kServiceQueue, kNoLimit, status);
}

}  // namespace

void QueueRecord::Set(const std::string& label, const vorn::VariableData& v) {
    label_ = label;
    value = v;
}

bool QueueRecord::Serialize(std::uint8_t* buffer, int& size) const {
    const int valueSize = value.GetSerializedSize();
    const std::int64_t total = 4 + static_cast<std::int64_t>(label_.size()) + 1 + valueSize;
    if (valueSize <= 0 || total > INT32_MAX) return false;
    if (buffer == nullptr) {
        size = static_cast<int>(total);
        return true;
    }
    if (size < total) return false;
    PutI32(buffer, static_cast<std::int32_t>(total));
    std::memcpy(buffer + 4, label_.c_str(), label_.size() + 1);
    int room = valueSize;
    return value.Serialize(reinterpret_cast<char*>(buffer + 4 + label_.size() + 1), &room) != nullptr;
}

bool QueueRecord::Deserialize(const std::uint8_t* buffer, int length) {
    if (buffer == nullptr || length < 4 || GetI32(buffer) != length) return false;
    const std::ptrdiff_t n = BoundedTextLength(buffer + 4, static_cast<std::size_t>(length - 4));
    if (n < 0) return false;
    label_.assign(reinterpret_cast<const char*>(buffer + 4), static_cast<std::size_t>(n));
    const std::int64_t rest = std::int64_t{length} - 4 - n - 1;
    return DecodeValue(buffer + 4 + n + 1, rest, value);
}

int ParseQueueMessage(const std::uint8_t* data, int length, QueueRecord& record, std::int64_t& time) {
    if (data == nullptr || length < 24 || GetI32(data) != 24) return kBadReply;
    const std::int32_t n = GetI32(data + 16);
    if (n < 0 || n > length - 24) return kBadReply;
    if (!record.Deserialize(data + 24, n)) return kBadReply;
    time = GetI64(data + 8);
    return kOk;
}

}  // namespace datalane

using namespace datalane;

int OpenMQ(std::string server, std::string queueName, std::string secondName, void*& handle,
           unsigned int openFlags, int openNumber) {
    try {
        if (server.empty() || queueName.empty() || queueName.size() >= 100 || secondName.size() >= 50)
            return kBadArgument;
        handle = NoHandle();
        std::unique_ptr<QueueHandle> queue(new (std::nothrow)
                                               QueueHandle(queueName, secondName, openFlags, openNumber));
        if (!queue) return kNoHandleMemory;
        Block body(164);
        body.I32(0, 164);
        body.Text(4, 100, queueName);
        body.Text(104, 50, secondName);
        body.I32(156, openNumber);
        body.U32(160, openFlags);
        std::int32_t status = 0;
        int rc = OpenExchange(*queue, server, kServiceQueue, 2, body.data(), body.size(), &status);
        if (rc != kOk) return rc;
        if (status != kOk) return status;
        handle = ToHandle(queue.release());
        return kOk;
    } catch (...) {
        return kCaught;
    }
}

int PushMQMessage(void*& handle, const vorn::VariableData& message, std::string label, int flag) {
    try {
        QueueRecord record;
        record.Set(label, message);
        auto* queue = HandleAs<QueueHandle>(handle, kQueueHandleKind);
        if (queue == nullptr) return kNoHandle;
        int size = 0;
        if (!record.Serialize(nullptr, size)) return kCaught;
        std::vector<std::uint8_t> bytes;
        try {
            bytes.assign(static_cast<std::size_t>(size), 0);
        } catch (...) {
            return kNoBuffer;
        }
        if (!record.Serialize(bytes.data(), size)) return kCaught;
        Block head = RequestHead(kServiceQueue, 5);
        Block block = OperationBlock(kPush, static_cast<std::uint8_t>(flag & 0xFF), 0);
        std::uint8_t length[4];
        PutI32(length, size);
        int rc = SendRequest(*queue, {{head.data(), head.size()},
                                      {block.data(), block.size()},
                                      {length, 4},
                                      {bytes.data(), size}});
        if (rc != kOk) return rc;
        std::int32_t status = 0;
        rc = ReceiveReplyHead(*queue, kServiceQueue, TimeoutSetting(), &status);
        return rc != kOk ? rc : status;
    } catch (...) {
        return kCaught;
    }
}

static int TakeValue(void*& handle, bool pop, vorn::VariableData& message, std::string& label,
                     std::int64_t& time, unsigned wait) {
    try {
        QueueRecord record;
        std::int64_t at = 0;
        int rc = TakeMessage(handle, pop, wait, record, at);
        if (rc != kOk) return rc;
        message = record.value;
        label = record.GetLabel();
        time = at;
        return kOk;
    } catch (...) {
        return kCaught;
    }
}

static int TakeText(void*& handle, bool pop, std::string& message, std::string& label,
                    std::int64_t& time, unsigned wait) {
    try {
        QueueRecord record;
        std::int64_t at = 0;
        int rc = TakeMessage(handle, pop, wait, record, at);
        if (rc != kOk) return rc;
        if (record.value.GetType() != 1) return 237;
        const char* text = record.value.GetString();
        message = text != nullptr ? text : "";
        label = record.GetLabel();
        time = at;
        return kOk;
    } catch (...) {
        return kCaught;
    }
}

int PopMQMessage(void*& handle, vorn::VariableData& message, std::string& label, std::int64_t& time,
                 unsigned int wait) {
    return TakeValue(handle, true, message, label, time, wait);
}

int PopMQMessage(void*& handle, std::string& message, std::string& label, std::int64_t& time,
                 unsigned int wait) {
    return TakeText(handle, true, message, label, time, wait);
}

int PeekMQMessage(void*& handle, vorn::VariableData& message, std::string& label, std::int64_t& time,
                  unsigned int wait) {
    return TakeValue(handle, false, message, label, time, wait);
}

int PeekMQMessage(void*& handle, std::string& message, std::string& label, std::int64_t& time,
                  unsigned int wait) {
    return TakeText(handle, false, message, label, time, wait);
}

extern "C" int ClearMQ(void*& handle) {
    try {
        std::int32_t status = 0;
        int rc = SimpleOperation(handle, kClear, &status);
        return rc != kOk ? rc : status;
    } catch (...) {
        return kCaught;
    }
}

extern "C" int DeleteMQ(void*& handle) {
    try {
        std::int32_t status = 0;
        int rc = SimpleOperation(handle, kDeleteQueue, &status);
        return rc != kOk ? rc : status;
    } catch (...) {
        return kCaught;
    }
}

extern "C" int GetMQMessageCount(void*& handle, int& count) {
    try {
        std::int32_t status = 0;
        int rc = SimpleOperation(handle, kCount, &status);
        if (rc != kOk) return rc;
        if (status != kOk) return status;
        auto* queue = HandleAs<QueueHandle>(handle, kQueueHandleKind);
        std::int32_t value = 0;
        if (!ReceiveI32(*queue, TimeoutSetting(), &value)) return kTransport;
        count = value;
        return kOk;
    } catch (...) {
        return kCaught;
    }
}

int GetMQAllNames(std::string server, std::list<std::string>& names) {
    try {
        auto stream = ConnectToServer(server);
        if (!stream) return kNoConnection;
        OneShot link(std::move(stream));
        Block head = RequestHead(kServiceQueue, 7);
        int rc = SendRequest(link, {{head.data(), head.size()}});
        if (rc != kOk) return rc;
        std::int32_t status = 0;
        rc = ReceiveReplyHead(link, kServiceQueue, kNoLimit, &status);
        if (rc != kOk) return rc;
        if (status != kOk) return status;
        std::vector<std::uint8_t> data;
        rc = ReceiveReplyData(link, TimeoutSetting(), data, 8, kCaught);
        if (rc != kOk) return rc;
        if (!ReadNameList(data.data(), static_cast<int>(data.size()), names)) return kCaught;
        return kOk;
    } catch (...) {
        return kCaught;
    }
}
