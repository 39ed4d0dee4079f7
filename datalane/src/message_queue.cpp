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
        : DatalaneConnection(kQueueHandleKind),
          queueName(q),
          secondName(s),
          openFlags(f),
          openNumber(n) {}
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

QueueHandle* Queue(void* handle) { return HandleAs<QueueHandle>(handle, kQueueHandleKind); }

// Shared by pop and peek: the record and its time, or a result code.
int TakeMessage(void*& handle, bool pop, unsigned wait, QueueRecord& record, std::int64_t& time) {
    QueueHandle* queue = Queue(handle);
    if (queue == nullptr) return kNoHandle;
    std::uint8_t operation;
    if (wait == kWaitForever)
        operation = pop ? kPopNoLimit : kPeekNoLimit;
    else
        operation = pop ? kPopWithLimit : kPeekWithLimit;
    Block block = OperationBlock(operation, 0, wait);
    // The server applies the wait limit; the reply head is awaited without one.
    std::int32_t status = 0;
    int rc = Exchange(*queue, kServiceQueue, 5, {block}, kNoLimit, &status);
    std::vector<std::uint8_t> data;
    rc = DataAfterHead(rc, status, *queue, TimeoutSetting(), data, 24, kBadReply);
    if (rc != kOk) return rc;
    try {
        return ParseQueueMessage(data.data(), static_cast<int>(data.size()), record, time);
    } catch (...) {
        return kCaught;
    }
}

// Pop or peek; `store` takes the message (1, or the code that refuses it) before the label and
// the time are given back.
template <typename Store>
int Take(void*& handle, bool pop, std::string& label, std::int64_t& time, unsigned wait,
         Store store) {
    try {
        QueueRecord record;
        std::int64_t at = 0;
        int rc = TakeMessage(handle, pop, wait, record, at);
        if (rc != kOk) return rc;
        rc = store(record.value);
        if (rc != kOk) return rc;
        label = record.GetLabel();
        time = at;
        return kOk;
    } catch (...) {
        return kCaught;
    }
}

auto IntoValue(vorn::VariableData& message) {
    return [&message](const vorn::VariableData& value) {
        message = value;
        return kOk;
    };
}

// The text forms take text messages only.
auto IntoText(std::string& message) {
    return [&message](const vorn::VariableData& value) {
        if (value.GetType() != 1) return 237;
        const char* text = value.GetString();
        message = text != nullptr ? text : "";
        return kOk;
    };
}

int SimpleOperation(void*& handle, std::uint8_t operation, std::int32_t* status) {
    QueueHandle* queue = Queue(handle);
    if (queue == nullptr) return kNoHandle;
    Block block = OperationBlock(operation, 0, 0);
    return Exchange(*queue, kServiceQueue, 5, {block}, kNoLimit, status);
}

// A queue operation whose answer is its status alone.
int StatusOfOperation(void*& handle, std::uint8_t operation) {
    try {
        std::int32_t status = 0;
        const int rc = SimpleOperation(handle, operation, &status);
        return StatusOf(rc, status);
    } catch (...) {
        return kCaught;
    }
}

}  // namespace

void QueueRecord::Set(const std::string& label, const vorn::VariableData& v) {
    label_ = label;
    value = v;
}

bool QueueRecord::Serialize(std::uint8_t* buffer, int& size) const {
    const int valueSize = value.GetSerializedSize();
    const std::int64_t total = 4 + static_cast<std::int64_t>(label_.size()) + 1 + valueSize;
    if (valueSize <= 0) return false;
    return WriteSized(total, buffer, size, [&] {
        PutI32(buffer, static_cast<std::int32_t>(total));
        std::memcpy(buffer + 4, label_.c_str(), label_.size() + 1);
        int room = valueSize;
        return value.Serialize(reinterpret_cast<char*>(buffer + 4 + label_.size() + 1), &room) !=
               nullptr;
    });
}

bool QueueRecord::Deserialize(const std::uint8_t* buffer, int length) {
    if (buffer == nullptr || length < 4 || GetI32(buffer) != length) return false;
    const std::ptrdiff_t n = BoundedTextLength(buffer + 4, static_cast<std::size_t>(length - 4));
    if (n < 0) return false;
    label_.assign(reinterpret_cast<const char*>(buffer + 4), static_cast<std::size_t>(n));
    const std::int64_t rest = std::int64_t{length} - 4 - n - 1;
    return DecodeValue(buffer + 4 + n + 1, rest, value);
}

int ParseQueueMessage(const std::uint8_t* data, int length, QueueRecord& record,
                      std::int64_t& time) {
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
        if (server.empty() || queueName.empty() || queueName.size() >= 100 ||
            secondName.size() >= 50)
            return kBadArgument;
        handle = NoHandle();
        std::unique_ptr<QueueHandle> queue(
            new (std::nothrow) QueueHandle(queueName, secondName, openFlags, openNumber));
        if (!queue) return kNoHandleMemory;
        Block body(164);
        body.I32(0, 164);
        body.Text(4, 100, queueName);
        body.Text(104, 50, secondName);
        body.I32(156, openNumber);
        body.U32(160, openFlags);
        return OpenHandle(std::move(queue), server, kServiceQueue, 2, body, true, handle);
    } catch (...) {
        return kCaught;
    }
}

int PushMQMessage(void*& handle, const vorn::VariableData& message, std::string label, int flag) {
    try {
        QueueRecord record;
        record.Set(label, message);
        QueueHandle* queue = Queue(handle);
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
        Block block = OperationBlock(kPush, static_cast<std::uint8_t>(flag & 0xFF), 0);
        std::uint8_t length[4];
        PutI32(length, size);
        std::int32_t status = 0;
        const int rc =
            Exchange(*queue, kServiceQueue, 5, {block, {length, 4}, {bytes.data(), size}},
                     TimeoutSetting(), &status);
        return StatusOf(rc, status);
    } catch (...) {
        return kCaught;
    }
}

int PopMQMessage(void*& handle, vorn::VariableData& message, std::string& label, std::int64_t& time,
                 unsigned int wait) {
    return Take(handle, true, label, time, wait, IntoValue(message));
}

int PopMQMessage(void*& handle, std::string& message, std::string& label, std::int64_t& time,
                 unsigned int wait) {
    return Take(handle, true, label, time, wait, IntoText(message));
}

int PeekMQMessage(void*& handle, vorn::VariableData& message, std::string& label,
                  std::int64_t& time, unsigned int wait) {
    return Take(handle, false, label, time, wait, IntoValue(message));
}

int PeekMQMessage(void*& handle, std::string& message, std::string& label, std::int64_t& time,
                  unsigned int wait) {
    return Take(handle, false, label, time, wait, IntoText(message));
}

extern "C" int ClearMQ(void*& handle) { return StatusOfOperation(handle, kClear); }

extern "C" int DeleteMQ(void*& handle) { return StatusOfOperation(handle, kDeleteQueue); }

extern "C" int GetMQMessageCount(void*& handle, int& count) {
    try {
        std::int32_t status = 0;
        int rc = SimpleOperation(handle, kCount, &status);
        if (rc != kOk) return rc;
        if (status != kOk) return status;
        std::int32_t value = 0;
        if (!ReceiveI32(*Queue(handle), TimeoutSetting(), &value)) return kTransport;
        count = value;
        return kOk;
    } catch (...) {
        return kCaught;
    }
}

int GetMQAllNames(std::string server, std::list<std::string>& names) {
    try {
        return ServerNameList(server, kServiceQueue, 7, names);
    } catch (...) {
        return kCaught;
    }
}
