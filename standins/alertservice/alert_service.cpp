#include "standins/alert_service.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <list>
#include <utility>

#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"

namespace standins {

namespace {

constexpr std::size_t kTestRequestSize = 7168;
constexpr std::size_t kSlotOffsets[6] = {0, 1024, 2048, 3072, 4096, 6144};
constexpr std::size_t kSlotSizes[6] = {1024, 1024, 1024, 1024, 2048, 1024};
constexpr int kQueueWaitRanOut = 236;

std::string Slot(const std::uint8_t* data, int index) {
    const char* at = reinterpret_cast<const char*>(data) + kSlotOffsets[index];
    return std::string(at, strnlen(at, kSlotSizes[index]));
}

// A property of a key of ZQ_INI as text; empty when missing.
std::string IniText(const std::string& host, const std::string& path, const char* name) {
    void* key = reinterpret_cast<void*>(-1);
    std::string text;
    if (OpenKey(host, "ZQ_INI", path, key, 8) == 1) {
        vorn::VariableData value;
        if (GetKeyProperty(key, name, value) == 1 && value.GetString()) text = value.GetString();
    }
    CloseCTHandle(key);
    return text;
}

// The key name of the sender whose Id is `id`; empty when there is none.
std::string SenderKey(const std::string& host, const std::string& id) {
    void* key = reinterpret_cast<void*>(-1);
    std::string found;
    std::list<std::string> names;
    if (OpenKey(host, "ZQ_INI", "tongxun\\email\\send", key, 8) == 1 &&
        SelectSubKeys(key, names) == 1) {
        for (const std::string& name : names) {
            vorn::VariableData value;
            if (ReopenSubKey(key, "tongxun\\email\\send\\" + name, 8) != 1) continue;
            if (GetKeyProperty(key, "Id", value) == 1 && value.GetType() == 3 &&
                std::to_string(value.GetInt()) == id) {
                found = name;
                break;
            }
        }
    }
    CloseCTHandle(key);
    return found;
}

bool DigitsOnly(const std::string& text) {
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

bool ReadAlertTestSlots(const std::uint8_t* data, std::size_t size, AlertTestSlots& out) {
    if (!data || size != kTestRequestSize) return false;
    out.id = Slot(data, 1);
    out.kind = Slot(data, 3);
    out.recipient = Slot(data, 4);
    out.replyQueue = Slot(data, 5);
    return true;
}

AlertService::AlertService(AlertServiceOptions options) : options_(std::move(options)) {}

AlertService::~AlertService() { Stop(); }

bool AlertService::Start(std::string* error) {
    SetServerPort(options_.data_port);
    void* queue = reinterpret_cast<void*>(-1);
    const int opened = OpenMQ(options_.data_host, "alertmq", "", queue, 1, 4);
    CloseZQHandle(queue);
    if (opened != 1) {
        if (error) *error = "alertmq cannot be opened (" + std::to_string(opened) + ")";
        return false;
    }
    stop_ = false;
    worker_ = std::thread(&AlertService::Serve, this);
    return true;
}

void AlertService::Stop() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

bool AlertService::WaitForHandled(std::size_t n, int milliseconds) {
    std::unique_lock<std::mutex> hold(mutex_);
    return handled_changed_.wait_for(hold, std::chrono::milliseconds(milliseconds),
                                     [&] { return handled_ >= n; });
}

std::string AlertService::AnswerTest(const std::string& label, const AlertTestSlots& slots) const {
    const std::string& host = options_.data_host;
    if (!DigitsOnly(slots.id)) return "error: the test names no stored record";
    if (label == "EmailTest") {
        const std::string key = SenderKey(host, slots.id);
        if (key.empty()) return "error: no e-mail sender with the id " + slots.id;
        const std::string path = "tongxun\\email\\send\\" + key;
        std::string address = IniText(host, path, "emailaddr");
        if (address.empty()) address = IniText(host, path, "adminemail");
        return "Test e-mail from " + address + " (" + key + ")\r\nto " + slots.recipient;
    }
    const char* folder = slots.kind == "0" ? "comsend" : "dllsend";
    const std::string path = std::string("tongxun\\SMSCommConfig\\") + folder + "\\sms_" + slots.id;
    const std::string device = IniText(host, path, "m_strLabel");
    if (device.empty())
        return std::string("error: no SMS ") + (slots.kind == "0" ? "modem" : "library") +
               " with the id " + slots.id;
    return "Test SMS through " + device + "\r\nto " + slots.recipient;
}

std::string ClientUpdateBlock(std::int32_t kind, std::int32_t operation, const std::string& key) {
    constexpr std::size_t kSize = 5188, kKeyOffset = 4, kKeySize = 1025, kOperationOffset = 1032;
    std::string block(kSize, '\0');
    const auto put = [&block](std::size_t at, std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) block[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    };
    put(0, kind);
    put(kOperationOffset, operation);
    block.replace(kKeyOffset, std::min(key.size(), kKeySize - 1), key, 0, kKeySize - 1);
    return block;
}

int AlertService::AnnounceRuleChange(int operation, const std::string& key) {
    constexpr int kAlertRuleKind = 9;
    std::list<std::string> names;
    if (GetMQAllNames(options_.data_host, names) != 1) return 0;
    const std::string block = ClientUpdateBlock(kAlertRuleKind, operation, key);
    vorn::VariableData record;
    record.SetBinary(block.data(), static_cast<int>(block.size()), true);
    int status = 1;
    for (const std::string& name : names) {
        if (name.rfind("QVXClient1_", 0) != 0) continue;
        void* queue = reinterpret_cast<void*>(-1);
        if (OpenMQ(options_.data_host, name, "", queue, 1, 4) != 1 ||
            PushMQMessage(queue, record, "1204", 1) != 1)
            status = 0;
        CloseZQHandle(queue);
    }
    return status;
}

void AlertService::Record(const std::string& label, const std::string& body, std::int64_t time) {
    void* db = reinterpret_cast<void*>(-1);
    if (OpenDB(options_.data_host, "zqdb", "", "", db, 1) == 1) {
        std::list<std::string> tables;
        GetAllTables(db, tables);
        bool present = false;
        for (const std::string& t : tables) present = present || t == "AlertQueueLog";
        if (!present) {
            std::list<std::pair<std::string, unsigned char>> fields = {
                {"Label", 1}, {"Body", 1}, {"Time", 4}};
            CreateTable(db, "AlertQueueLog", fields, 2, 0);
        }
        std::list<vorn::VariableData> values(3);
        auto at = values.begin();
        (at++)->SetString(label.c_str());
        (at++)->SetString(body.c_str());
        at->SetInt64(time);
        AppendRecord(db, "AlertQueueLog", values);
    }
    CloseDBHandle(db);
}

void AlertService::Serve() {
    void* queue = reinterpret_cast<void*>(-1);
    OpenMQ(options_.data_host, "alertmq", "", queue, 1, 4);
    while (!stop_) {
        vorn::VariableData message;
        std::string label;
        std::int64_t time = 0;
        const int popped = PopMQMessage(queue, message, label, time, options_.poll_ms);
        if (popped == kQueueWaitRanOut) continue;
        if (popped != 1) {
            // The data server went away or the handle broke: open again after a wait.
            CloseZQHandle(queue);
            std::this_thread::sleep_for(std::chrono::milliseconds(options_.poll_ms));
            OpenMQ(options_.data_host, "alertmq", "", queue, 1, 4);
            continue;
        }
        AlertTestSlots slots;
        const bool test =
            (label == "EmailTest" || label == "SmsSend") &&
            ReadAlertTestSlots(message.GetBinaryData(),
                               static_cast<std::size_t>(message.GetBinaryLength()), slots);
        std::string body;
        if (test)
            body = "id=" + slots.id + ";kind=" + slots.kind + ";to=" + slots.recipient +
                   ";reply=" + slots.replyQueue;
        else if (message.GetString())
            body = message.GetString();
        Record(label, body, time);
        int status = 1;
        const int operation = label == "Add" ? 1 : label == "Edit" ? 2 : label == "Delete" ? 3 : 0;
        if (operation != 0) status = AnnounceRuleChange(operation, body);
        if (test) {
            void* reply = reinterpret_cast<void*>(-1);
            vorn::VariableData answer;
            answer.SetString(AnswerTest(label, slots).c_str());
            status = !slots.replyQueue.empty() &&
                             OpenMQ(options_.data_host, slots.replyQueue, "", reply, 1, 4) == 1 &&
                             PushMQMessage(reply, answer, label, 1) == 1
                         ? 1
                         : 0;
            CloseZQHandle(reply);
        }
        RequestLogEntry entry;
        entry.peer = "alertmq";
        entry.request = label;
        entry.status = status;
        log_.Add(entry);
        std::lock_guard<std::mutex> hold(mutex_);
        ++handled_;
        handled_changed_.notify_all();
    }
    CloseZQHandle(queue);
}

}  // namespace standins
