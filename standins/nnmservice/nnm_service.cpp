/*
 * Pops commands from one queue and acts on them in a serving thread. Handle checks the record size
 * and branches: searches go to Begin, which starts a replay thread; device commands go to
 * HandleDevice, which loads the view afresh each time; a traffic command adds a stream thread.
 * Device answers pass through Reply, which applies the faults, and then Answer, which sends them.
 * The threads share the counters, the running kind and the faults under mutex_, and changed_ wakes
 * the Wait functions. Stop has to end the serving thread first, because that thread starts the
 * others.
 */
#include "standins/nnm_service.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <utility>

#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "standins/nnm_device_view.h"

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
// The two areas fill the record exactly to its end: 24 + 100 = 124 and 124 + 100 = 224.
constexpr std::size_t kNnmStatusServerAt = 24, kNnmStatusTextAt = 124, kNnmStatusArea = 100;

// Writes the low byte first whatever the host's byte order: 258 becomes 02 01 00 00. The string
// must already reach past the field, as nothing is appended.
void PutLE32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}
void PutLE64(std::string& bytes, std::size_t at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}
// Copies at most size - 1 bytes, so in a zero-filled record the area keeps a closing NUL: of a
// 150-byte text in a 100-byte area 99 bytes are kept.
void PutArea(std::string& bytes, std::size_t at, std::size_t size, const std::string& text) {
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(&bytes[at], text.data(), n);
}

// The limit of four digits keeps the code at 9999 or below, so the sum cannot overflow. `code` may
// be half read on false and must not be used then.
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

// The line "6 core switch" becomes the label "6" and the value "core switch"; a line without a
// space has an empty value. Steps gather in a local list, so one bad label refuses the whole text
// and leaves `out` as it was.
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

// Reads no further than the area or the record, whichever ends first, so a text without a NUL is
// cut there. For the reply queue at 2048 of a 3,272-byte record 1,224 bytes remain, and the area's
// 1,024 are the limit.
std::string NnmRecordText(const std::uint8_t* data, std::size_t size, std::size_t at,
                          std::size_t area) {
    if (data == nullptr || at >= size) return {};
    const std::size_t room = size - at < area ? size - at : area;
    const char* start = reinterpret_cast<const char*>(data) + at;
    return std::string(start, strnlen(start, room));
}

// With "3", "2" and "public" from byte 1024 on, the texts start at 1024, 1026 and 1028, and the
// NUL at 1035 ends the list. A last text that fills the area moves `at` one past `end`, which ends
// the loop too.
std::vector<std::string> NnmRecordList(const std::uint8_t* data, std::size_t size, std::size_t at,
                                       std::size_t area) {
    std::vector<std::string> items;
    if (data == nullptr || at >= size) return items;
    const std::size_t end = size - at < area ? size : at + area;
    while (at < end && data[at] != 0) {
        const char* start = reinterpret_cast<const char*>(data) + at;
        const std::size_t length = strnlen(start, end - at);
        items.emplace_back(start, length);
        at += length + 1;
    }
    return items;
}

NnmService::NnmService(NnmServiceOptions options) : options_(std::move(options)) {}

NnmService::~NnmService() { Stop(); }

// Must not be called again before Stop: assigning to a worker_ that is still joinable ends the
// process.
bool NnmService::Start(std::string* error) {
    script_ = {{"1", ""}};
    if (!options_.script_path.empty()) {
        std::ifstream in(options_.script_path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // An empty script file is accepted and gives no steps; Replay then sends label 15 alone.
        if (!in || !ReadNnmScript(text.str(), script_)) {
            if (error) *error = "cannot read the script " + options_.script_path;
            return false;
        }
    }
    SetServerPort(options_.data_port);
    // This open is only a trial, so that a failure reaches the caller and not just the worker
    // thread. Serve opens a handle of its own.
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

// The order matters: the serving thread starts replays and streams and changes replay_ and
// streams_ without a lock, so it is joined before they are touched here. A second call, such as
// the destructor's, finds nothing left to join.
void NnmService::Stop() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    EndReplay();
    EndStreams();
}

void NnmService::SetFault(int code, NnmFault fault) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (fault.kind == NnmFaultKind::kNone)
        faults_.erase(code);
    else
        faults_[code] = fault;
}

bool NnmService::WaitForStreamsEnded(int milliseconds) {
    std::unique_lock<std::mutex> hold(mutex_);
    return changed_.wait_for(hold, std::chrono::milliseconds(milliseconds),
                             [&] { return running_streams_ == 0; });
}

// Returns only after Replay has sent its last report and cleared running_kind_. Replay takes
// mutex_ for that, so calling this with mutex_ held would deadlock. The flag is reset after the
// join, or the next script would stop at its first step.
void NnmService::EndReplay() {
    replay_stop_ = true;
    if (replay_.joinable()) replay_.join();
    replay_stop_ = false;
}

// Like the other Wait functions it returns the condition's value, so false means that the time ran
// out first.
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
        // The wait is bounded by poll_ms so that stop_ is looked at again even when no command
        // comes.
        const int popped = PopMQMessage(queue, message, label, time, options_.poll_ms);
        if (popped == kNnmQueueWaitRanOut) continue;
        if (popped != 1) {
            // The data server went away or the handle broke: open again after a wait.
            CloseZQHandle(queue);
            std::this_thread::sleep_for(std::chrono::milliseconds(options_.poll_ms));
            // The result needs no check: if the open fails, the next pop fails as well and comes
            // back here after another wait.
            OpenMQ(options_.data_host, kNnmCommandQueueName, "", queue, 1, 4);
            continue;
        }
        int code = -1;
        // A label that is not a code never reaches Handle; it is still logged with status 0 and
        // counted as handled.
        const bool known = ParseNnmCode(label, code) &&
                           Handle(code, message.GetBinaryData(),
                                  static_cast<std::size_t>(message.GetBinaryLength()));
        RequestLogEntry entry;
        entry.peer = kNnmCommandQueueName;
        entry.request = label;
        entry.status = known ? 1 : 0;
        log_.Add(entry);
        // Counted after the log entry is added, so whoever WaitForHandled releases already finds
        // the command in requests().
        std::lock_guard<std::mutex> hold(mutex_);
        ++handled_;
        changed_.notify_all();
    }
    CloseZQHandle(queue);
}

// False means the command was not acted on: an unknown code or a record of the wrong size. No
// answer is sent then. True does not mean success; a device command that failed is answered "0"
// and still returns true.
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
            // Held while answering so that the figures belong together. Answer takes no lock, but
            // Reply takes mutex_ itself and would deadlock here.
            std::lock_guard<std::mutex> hold(mutex_);
            if (code == 9) {
                Answer(reply, 9, std::to_string(running_kind_), {});
                return true;
            }
            std::string status(kNnmStatusSize, '\0');
            // The zero-filled record leaves bytes 8 to 15 at 0 and closes both text areas.
            PutLE32(status, 0, static_cast<std::uint32_t>(reported_));
            PutLE32(status, 4, static_cast<std::uint32_t>(made_));
            PutLE64(status, 16, static_cast<std::uint64_t>(started_));
            PutArea(status, kNnmStatusServerAt, kNnmStatusArea, options_.data_host);
            PutArea(status, kNnmStatusTextAt, kNnmStatusArea, last_text_);
            Answer(reply, 12, {}, status);
            return true;
        }
        case 16:
        case 18:
        case 19:
        case 20:
        case 23:
        case 28:
        case 29:
            return HandleDevice(code, data, size);
        default:
            return false;
    }
}

// The view is loaded for each command, so a port set by code 18 shows in the next answer without
// any state kept in the service.
bool NnmService::HandleDevice(int code, const std::uint8_t* data, std::size_t size) {
    if (size != kNnmCommandSize) return false;
    const std::string id = NnmRecordText(data, size, 0, kNnmTextArea);
    const std::string reply = NnmRecordText(data, size, kNnmReplyQueueAt, kNnmTextArea);
    const std::string& host = options_.data_host;
    NnmDeviceView view;
    if (!LoadNnmDeviceView(host, id, view)) {
        // No such device to ask: what SNMP would give back is nothing.
        if (code == 16)
            Reply(reply, code, {}, MakeNnmPortStateList(view));  // an empty list
        else if (code != 29)
            Reply(reply, code, "0", {});
        return true;
    }
    switch (code) {
        case 16:
            Reply(reply, code, {}, MakeNnmPortStateList(view));
            return true;
        case 18: {
            const std::vector<std::string> params =
                NnmRecordList(data, size, kNnmObjectAt, kNnmTextArea);
            std::int64_t port = 0, state = 0;
            const NnmInterfaceRow* found = nullptr;
            // The checks run from left to right, and FindInterface comes last because it needs the
            // parsed port. The list "3", "2", "public" sets port 3 down if the view's community is
            // "public"; with an empty community the first two texts are enough.
            bool done =
                params.size() >= 2 && ReadNnmInt(params[0], port) && ReadNnmInt(params[1], state) &&
                (state == 1 || state == 2) &&
                (view.community.empty() || (params.size() >= 3 && params[2] == view.community)) &&
                (found = view.FindInterface(static_cast<int>(port))) != nullptr;
            if (done) {
                // Changed in a copy, as `found` points into the view; the copy also carries the
                // fields that StoreNnmInterfaceRow has to write back unchanged.
                NnmInterfaceRow changed = *found;
                changed.admin = static_cast<int>(state);
                done = StoreNnmInterfaceRow(host, id, changed);
            }
            Reply(reply, code, done ? "1" : "0", {});
            return true;
        }
        case 19:
        case 20:
        case 23: {
            bool written = false;
            if (code == 19)
                written = WriteNnmZqseTable(host, id, "AFT", MakeNnmForwardingTable(view));
            else if (code == 20)
                written = WriteNnmZqseTable(host, id, "Arp", MakeNnmArpTable(view));
            else
                written = WriteNnmZqseTable(host, id, "Interfaces", MakeNnmInterfaceTable(view));
            Reply(reply, code, written ? "1" : "0", {});
            return true;
        }
        case 28: {
            // The first table that fails stops the rest and makes the answer "0"; tables written
            // before it stay.
            bool written = WriteNnmZqseTable(host, id, "AFT", MakeNnmForwardingTable(view)) &&
                           WriteNnmZqseTable(host, id, "Arp", MakeNnmArpTable(view)) &&
                           WriteNnmZqseTable(host, id, "PortIf", MakeNnmPortInterfaceTable(view)) &&
                           WriteNnmZqseTable(host, id, "IPS", MakeNnmAddressTable(view));
            NnmDeviceView anchor;
            const std::string anchorId = NnmRecordText(data, size, kNnmObjectAt, kNnmTextArea);
            // An anchor without a view, or an empty anchor id, leaves `written` true: only a
            // failed write of its table counts against the answer.
            if (written && LoadNnmDeviceView(host, anchorId, anchor))
                written = WriteNnmZqseTable(host, anchorId, "Arp", MakeNnmArpTable(anchor));
            Reply(reply, code, written ? "1" : "0", {});
            return true;
        }
        default:  // 29
            // Stream divides by the number of samples, so an empty series must not get there. In
            // that case the command gets no answer but still counts as acted on.
            if (!reply.empty() && !view.traffic.empty()) StartStream(reply, view.traffic);
            return true;
    }
}

// Copies the fault and releases mutex_ before it waits or sends, so a late answer does not block
// the other threads. The caller must not hold mutex_.
void NnmService::Reply(const std::string& queue, int code, const std::string& text,
                       const std::string& block) {
    NnmFault fault;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        auto found = faults_.find(code);
        if (found != faults_.end()) fault = found->second;
    }
    switch (fault.kind) {
        case NnmFaultKind::kNoAnswer:
            return;
        case NnmFaultKind::kOtherLabel:
            Answer(queue, fault.label, text, block);
            return;
        case NnmFaultKind::kLate:
            // Sleeps in 10 ms slices so that Stop is not held up for the whole delay; 25 ms takes
            // three slices, about 30 ms. When Stop cuts the wait short, the answer is still sent.
            for (unsigned waited = 0; waited < fault.delay_ms && !stop_; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            [[fallthrough]];
        case NnmFaultKind::kNone:
            Answer(queue, code, text, block);
            return;
    }
}

void NnmService::StartStream(const std::string& queue, std::vector<std::string> samples) {
    {
        // Counted here and not in the new thread: otherwise WaitForStreamsEnded could see 0 before
        // the thread has run.
        std::lock_guard<std::mutex> hold(mutex_);
        ++running_streams_;
    }
    streams_.emplace_back([this, queue, samples = std::move(samples)]() mutable {
        Stream(std::move(queue), std::move(samples));
    });
}

// Sends the samples in turn and starts over after the last one. `samples` must not be empty. Each
// sample goes through Reply, so a fault set for code 29 takes effect in the middle of a stream.
void NnmService::Stream(std::string queue, std::vector<std::string> samples) {
    // The console deletes its reply queue when it stops listening: an open without flags finds
    // no queue then (231), and the stream ends.
    const auto listening = [&] {
        void* probe = reinterpret_cast<void*>(-1);
        const bool open = OpenMQ(options_.data_host, queue, "", probe, 0, 4) == 1;
        CloseZQHandle(probe);
        return open;
    };
    std::size_t next = 0;
    constexpr unsigned kSliceMs = 50;
    while (!stop_ && listening()) {
        Reply(queue, 29, samples[next], {});
        next = (next + 1) % samples.size();
        // With 5000 ms this makes 100 slices of 50 ms. The queue is probed after every fifth one,
        // so a deleted queue is noticed in about 250 ms instead of at the next sample. The break
        // only leaves the wait; the outer condition probes again and ends the stream.
        for (unsigned waited = 0; waited < options_.stream_ms && !stop_; waited += kSliceMs) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
            if (waited % 250 == 0 && !listening()) break;
        }
    }
    std::lock_guard<std::mutex> hold(mutex_);
    --running_streams_;
    changed_.notify_all();
}

// Relies on stop_ being set already; otherwise a join would last until the console deletes its
// queue.
void NnmService::EndStreams() {
    for (std::thread& stream : streams_)
        if (stream.joinable()) stream.join();
    streams_.clear();
}

// Takes no lock, which lets Handle call it with mutex_ held. An empty queue name means that nobody
// asked for an answer.
void NnmService::Answer(const std::string& queue, int code, const std::string& text,
                        const std::string& block) {
    if (queue.empty()) return;
    // Only to a reply queue that still exists: one its asker deleted (a late answer, a stream
    // the console stopped) is not made again.
    void* reply = reinterpret_cast<void*>(-1);
    if (OpenMQ(options_.data_host, queue, "", reply, 0, 4) == 1) {
        vorn::VariableData answer;
        // An empty block selects the text form, so an empty list has to arrive as at least one NUL
        // to go out as binary.
        if (block.empty())
            answer.SetString(text.c_str());
        else
            answer.SetBinary(block.data(), static_cast<int>(block.size()), true);
        PushMQMessage(reply, answer, std::to_string(code), 1);
    }
    CloseZQHandle(reply);
}

// EndReplay comes before the lock and before the new values: the old Replay needs mutex_ to finish
// and sets running_kind_ to 0, which would wipe out the new kind.
void NnmService::Begin(int kind, const std::string& queue, const std::string& object) {
    // One script at a time: a new search replaces a running one, which ends with 15.
    EndReplay();
    {
        // Set before the thread starts, so a state command that follows at once already gets the
        // new kind.
        std::lock_guard<std::mutex> hold(mutex_);
        running_kind_ = kind;
        reported_ = made_ = 0;
        started_ = static_cast<std::int64_t>(std::time(nullptr));
        last_text_.clear();
    }
    replay_ = std::thread([this, kind, queue, object] { Replay(kind, queue, object); });
}

// Returns the id of the new device, or an empty text when no key could be made; an empty `object`
// stands for the top group "1".
std::string NnmService::MakeDevice(const std::string& object, const std::string& name) {
    void* key = reinterpret_cast<void*>(-1);
    const std::string container = (object.empty() ? std::string("1") : object) + ".SD";
    std::string id;
    if (OpenKey(options_.data_host, "ZQSE", container, key, 40) != 1) {
        CloseCTHandle(key);
        // The container is missing on the first device of an object: it is made below the object
        // and then opened. If the object itself cannot be opened, nothing is made.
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
    // `id` goes in empty and comes back as the path of the new key. The reopen moves the handle
    // from the container to that key, so the properties land on the device.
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

// Runs in its own thread on copies of its arguments. A script that runs out without a label 1 or
// 15 is closed with 15, just like a stopped one. If the queue cannot be opened, the steps still
// run and count but nothing is sent.
void NnmService::Replay(int kind, std::string queue, std::string object) {
    void* listener = reinterpret_cast<void*>(-1);
    const bool open = OpenMQ(options_.data_host, queue, "", listener, 1, 4) == 1;
    const auto push = [&](const std::string& label, const std::string& value) {
        if (open) PushMQMessage(listener, vorn::VariableData(value.c_str()), label, 0);
    };
    bool ended = false;
    for (const NnmScriptStep& step : script_) {
        // Waits before each report, the first included, in slices of 10 ms so that EndReplay gets
        // through quickly; 50 ms makes five slices.
        for (unsigned waited = 0; waited < options_.step_ms && !replay_stop_; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (replay_stop_) break;
        std::string value = step.value;
        if (step.label == "6") {
            value = MakeDevice(object, step.value);
            // A device that could not be made is neither reported nor counted, and the script goes
            // on.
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
        // These two labels end the script, so any steps after them are not sent.
        if (step.label == "1" || step.label == "15") {
            ended = true;
            break;
        }
    }
    // Stopped (or replaced) before its end: the console hears that the service ended it.
    if (!ended) push("15", "");
    CloseZQHandle(listener);
    std::lock_guard<std::mutex> hold(mutex_);
    // Cleared last, so when WaitForIdle returns the final report has already been pushed.
    running_kind_ = 0;
    changed_.notify_all();
}

}  // namespace standins
