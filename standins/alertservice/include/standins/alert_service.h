// The stand-in alert service: what the console puts on the queue "alertmq" of the data server
// is recorded, and the e-mail and SMS tests are answered. It sends no mail and no SMS.
//
//   every message        one record of the zqdb table AlertQueueLog (made when missing): Label,
//                        Body (a text body as it came; a test request as its slots
//                        "id=<id>;kind=<kind>;to=<recipient>;reply=<queue>") and Time (the
//                        message's time, seconds since 1970)
//   "EmailTest"          answered on the request's reply queue with a text naming the stored
//                        sender (tongxun\email\send\*, by its Id) and the recipient; an unknown
//                        sender gets an error text
//   "SmsSend"            the same for the modem (kind 0) or library (kind 1) of the id
//                        (tongxun\SMSCommConfig\comsend|dllsend\sms_<id>)
//   "Add", "Edit",       an alert rule changed: a client-update record of kind 9 (operation 1
//   "Delete"             add, 2 edit, 3 delete, the message's body as its key, no sender) goes
//                        to every console queue ("QVXClient1_*") under the label "1204", so the
//                        consoles reload their alert rules
//
// One thread pops with a short wait so that Stop ends it within that wait; Stop joins it. Every
// handled message adds a line to `requests()` (peer "alertmq", request the label, status 1 when
// answered or recorded).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "standins/request_log.h"

namespace standins {

struct AlertServiceOptions {
    std::string data_host = "127.0.0.1";
    uint16_t data_port = 8123;  // the Datalane port is process-wide: Start sets it
    unsigned poll_ms = 100;     // how long one pop waits before it looks at Stop
};

// The slots of a test request (7,168 bytes); false when the block is not one.
struct AlertTestSlots {
    std::string id, kind, recipient, replyQueue;
};
bool ReadAlertTestSlots(const std::uint8_t* data, std::size_t size, AlertTestSlots& out);

// The 5,188 bytes of a client-update record as the consoles read it: kind (int32 at 0, little
// endian), key (1,025 bytes at 4), operation (int32 at 1,032), sender (50 bytes at 1,036), a
// spare int32 at 1,088 and the body (4,096 bytes at 1,092); texts cut to their areas, NUL-ended.
std::string ClientUpdateBlock(std::int32_t kind, std::int32_t operation, const std::string& key);

class AlertService {
public:
    explicit AlertService(AlertServiceOptions options);
    ~AlertService();
    AlertService(const AlertService&) = delete;
    AlertService& operator=(const AlertService&) = delete;

    // False (with the reason) when alertmq could not be opened.
    bool Start(std::string* error);
    void Stop();
    // Blocks until `n` messages were handled since Start, at most `milliseconds`.
    bool WaitForHandled(std::size_t n, int milliseconds);
    RequestLog& requests() { return log_; }

    // The answer to a test (e-mail or SMS) from the stored settings.
    std::string AnswerTest(const std::string& label, const AlertTestSlots& slots) const;

private:
    void Serve();
    void Record(const std::string& label, const std::string& body, std::int64_t time);
    // Tells every console queue of a rule change; 1 when each push succeeded.
    int AnnounceRuleChange(int operation, const std::string& key);

    AlertServiceOptions options_;
    RequestLog log_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable handled_changed_;
    std::size_t handled_ = 0;
};

}  // namespace standins
