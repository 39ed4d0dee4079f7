#include "standins/nnm_service.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <utility>

#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"

namespace standins {

namespace {

constexpr const char* kNnmCommandQueueName = "nnm_cmd_mq";
constexpr int kNnmQueueWaitRanOut = 236;
constexpr std::size_t kNnmTextArea = 1024;
constexpr std::size_t kNnmReplyQueueAt = 2048;
constexpr std::size_t kNnmObjectAt = 1024;
constexpr std::size_t kNnmWideSize = 8416;
constexpr std::size_t kNnmCommandSize = 3272;
constexpr std::size_t kNnmStatusSize = 224;
constexpr std::size_t kNnmStatusServerAt = 24, kNnmStatusTextAt = 124, kNnmStatusArea = 100;

void PutLE32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}
void PutLE64(std::string& bytes, std::size_t at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}
void PutArea(std::string& bytes, std::size_t at, std::size_t size, const std::string& text) {
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(&bytes[at], text.data(), n);
}

bool ParseNnmCode(const std::string& text, int& code) {
    if (text.empty() || text.size() > 4) return false;
    code = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        code = code * 10 + (c - '0');
    }
    return true;
}

}  // namespace

bool ReadNnmScript(const std::string& text, std::vector<NnmScriptStep>& out) {
    std::vector<NnmScriptStep> steps;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t space = line.find(' ');
        NnmScriptStep step;
        step.label = line.substr(0, space);
        if (space != std::string::npos) step.value = line.substr(space + 1);
        int code = 0;
        if (!ParseNnmCode(step.label, code)) return false;
        steps.push_back(std::move(step));
    }
    out = std::move(steps);
    return true;
}

std::string NnmRecordText(const std::uint8_t* data, std::size_t size, std::size_t at,
                          std::size_t area) {
    if (data == nullptr || at >= size) return {};
    const std::size_t room = size - at < area ? size - at : area;
    const char* start = reinterpret_cast<const char*>(data) + at;
    return std::string(start, strnlen(start, room));
}

NnmService::NnmService(NnmServiceOptions options) : options_(std::move(options)) {}

NnmService::~NnmService() { Stop(); }

bool NnmService::Start(std::string* error) {
    script_ = {{"1", ""}};
    if (!options_.script_path.empty()) {
        std::ifstream in(options_.script_path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in || !ReadNnmScript(text.str(), script_)) {
            if (error) *error = "cannot read the script " + options_.script_path;
            return false;
        }
    }
    SetServerPort(options_.data_port);
    void* queue = reinterpret_cast<void*>(-1);
    const int opened = OpenMQ(options_.data_host, kNnmCommandQueueName, "", queue, 1, 4);
    CloseZQHandle(queue);
    if (opened != 1) {
        if (error) *error = std::string(kNnmCommandQueueName) + " cannot be opened";
        return false;
    }
    stop_ = false;
    worker_ = std::thread([this] { Serve(); });
    return true;
}

void NnmService::Stop() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    EndReplay();
}

void NnmService::EndReplay() {
    replay_stop_ = true;
    if (replay_.joinable()) replay_.join();
    replay_stop_ = false;
}

bool NnmService::WaitForHandled(std::size_t n, int milliseconds) {
    std::unique_lock<std::mutex> hold(mutex_);
    return changed_.wait_for(hold, std::chrono::milliseconds(milliseconds),
                             [&] { return handled_ >= n; });
}

bool NnmService::WaitForIdle(int milliseconds) {
    std::unique_lock<std::mutex> hold(mutex_);
    return changed_.wait_for(hold, std::chrono::milliseconds(milliseconds),
                             [&] { return running_kind_ == 0; });
}

void NnmService::Serve() {
    void* queue = reinterpret_cast<void*>(-1);
    OpenMQ(options_.data_host, kNnmCommandQueueName, "", queue, 1, 4);
    while (!stop_) {
        vorn::VariableData message;
        std::string label;
        std::int64_t time = 0;
        const int popped = PopMQMessage(queue, message, label, time, options_.poll_ms);
        if (popped == kNnmQueueWaitRanOut) continue;
        if (popped != 1) {
            // The data server went away or the handle broke: open again after a wait.
            CloseZQHandle(queue);
            std::this_thread::sleep_for(std::chrono::milliseconds(options_.poll_ms));
            OpenMQ(options_.data_host, kNnmCommandQueueName, "", queue, 1, 4);
            continue;
        }
        int code = -1;
        const bool known = ParseNnmCode(label, code) &&
                           Handle(code, message.GetBinaryData(),
                                  static_cast<std::size_t>(message.GetBinaryLength()));
        RequestLogEntry entry;
        entry.peer = kNnmCommandQueueName;
        entry.request = label;
        entry.status = known ? 1 : 0;
        log_.Add(entry);
        std::lock_guard<std::mutex> hold(mutex_);
        ++handled_;
        changed_.notify_all();
    }
    CloseZQHandle(queue);
}

bool NnmService::Handle(int code, const std::uint8_t* data, std::size_t size) {
    switch (code) {
        case 3:
            if (size != kNnmWideSize) return false;
            Begin(1, NnmRecordText(data, size, 0, kNnmTextArea),
                  NnmRecordText(data, size, kNnmObjectAt, kNnmTextArea));
            return true;
        case 2:
        case 4:
            if (size != kNnmCommandSize) return false;
            Begin(2, NnmRecordText(data, size, 0, kNnmTextArea), "1");
            return true;
        case 1:
            EndReplay();
            return true;
        case 9:
        case 12: {
            if (size != kNnmCommandSize) return false;
            const std::string reply = NnmRecordText(data, size, kNnmReplyQueueAt, kNnmTextArea);
            std::lock_guard<std::mutex> hold(mutex_);
            if (code == 9) {
                Answer(reply, 9, std::to_string(running_kind_), {});
                return true;
            }
            std::string status(kNnmStatusSize, '\0');
            PutLE32(status, 0, static_cast<std::uint32_t>(reported_));
            PutLE32(status, 4, static_cast<std::uint32_t>(made_));
            PutLE64(status, 16, static_cast<std::uint64_t>(started_));
            PutArea(status, kNnmStatusServerAt, kNnmStatusArea, options_.data_host);
            PutArea(status, kNnmStatusTextAt, kNnmStatusArea, last_text_);
            Answer(reply, 12, {}, status);
            return true;
        }
        default:
            return false;
    }
}

void NnmService::Answer(const std::string& queue, int code, const std::string& text,
                        const std::string& block) {
    if (queue.empty()) return;
    void* reply = reinterpret_cast<void*>(-1);
    if (OpenMQ(options_.data_host, queue, "", reply, 1, 4) == 1) {
        vorn::VariableData answer;
        if (block.empty())
            answer.SetString(text.c_str());
        else
            answer.SetBinary(block.data(), static_cast<int>(block.size()), true);
        PushMQMessage(reply, answer, std::to_string(code), 1);
    }
    CloseZQHandle(reply);
}

void NnmService::Begin(int kind, const std::string& queue, const std::string& object) {
    // One script at a time: a new search replaces a running one, which ends with 15.
    EndReplay();
    {
        std::lock_guard<std::mutex> hold(mutex_);
        running_kind_ = kind;
        reported_ = made_ = 0;
        started_ = static_cast<std::int64_t>(std::time(nullptr));
        last_text_.clear();
    }
    replay_ = std::thread([this, kind, queue, object] { Replay(kind, queue, object); });
}

std::string NnmService::MakeDevice(const std::string& object, const std::string& name) {
    void* key = reinterpret_cast<void*>(-1);
    const std::string container = (object.empty() ? std::string("1") : object) + ".SD";
    std::string id;
    if (OpenKey(options_.data_host, "ZQSE", container, key, 40) != 1) {
        CloseCTHandle(key);
        if (OpenKey(options_.data_host, "ZQSE", object.empty() ? "1" : object, key, 40) != 1) {
            CloseCTHandle(key);
            return {};
        }
        std::string made = container;
        AppendSubKey(key, made);
        CloseCTHandle(key);
        if (OpenKey(options_.data_host, "ZQSE", container, key, 40) != 1) {
            CloseCTHandle(key);
            return {};
        }
    }
    if (AppendSubKey(key, id) == 1 && !id.empty() && ReopenSubKey(key, id, 40) == 1) {
        for (const auto& [property, value] : {std::pair<const char*, std::string>{"zqname", name},
                                              {"zqtype", "2"},
                                              {"zqdisable", "0"}}) {
            vorn::VariableData text(value.c_str());
            AppendProperty(key, property, text);
        }
    } else {
        id.clear();
    }
    CloseCTHandle(key);
    return id;
}

void NnmService::Replay(int kind, std::string queue, std::string object) {
    void* listener = reinterpret_cast<void*>(-1);
    const bool open = OpenMQ(options_.data_host, queue, "", listener, 1, 4) == 1;
    const auto push = [&](const std::string& label, const std::string& value) {
        if (open) PushMQMessage(listener, vorn::VariableData(value.c_str()), label, 0);
    };
    bool ended = false;
    for (const NnmScriptStep& step : script_) {
        for (unsigned waited = 0; waited < options_.step_ms && !replay_stop_; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (replay_stop_) break;
        std::string value = step.value;
        if (step.label == "6") {
            value = MakeDevice(object, step.value);
            if (value.empty()) continue;
            std::lock_guard<std::mutex> hold(mutex_);
            ++made_;
            ++reported_;
        } else if (step.label == "8") {
            std::lock_guard<std::mutex> hold(mutex_);
            ++reported_;
        } else if (step.label == "9") {
            value = std::to_string(kind);
        } else if (step.label == "14") {
            std::lock_guard<std::mutex> hold(mutex_);
            last_text_ = step.value;
        }
        push(step.label, value);
        if (step.label == "1" || step.label == "15") {
            ended = true;
            break;
        }
    }
    // Stopped (or replaced) before its end: the console hears that the service ended it.
    if (!ended) push("15", "");
    CloseZQHandle(listener);
    std::lock_guard<std::mutex> hold(mutex_);
    running_kind_ = 0;
    changed_.notify_all();
}

}  // namespace standins
