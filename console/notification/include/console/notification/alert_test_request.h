// The request of an e-mail or SMS test: a 7,168-byte record of six NUL-terminated text slots
// (the console data's AlertTestRecord), sent on "alertmq" as one binary block. A text too long
// for its slot is cut at the last whole character (in the process code page) that fits with its
// NUL, never inside one.
#pragma once

#include <string>

#include "console/data/nnm_records.h"

class AlertTestRequest {
public:
    enum Slot { kSenderId = 1, kKind = 3, kRecipient = 4, kReplyQueue = 5 };

    // An e-mail test of the stored sender `senderId`.
    static AlertTestRequest ForEmail(int senderId, const std::string& recipient,
                                     const std::string& replyQueue);
    // An SMS test of the modem (`kind` "com": slot 3 holds 0) or library (1) `deviceId`.
    static AlertTestRequest ForSms(int deviceId, const std::string& kind, const std::string& phone,
                                   const std::string& replyQueue);

    // False when the text had to be cut (or the slot does not exist).
    bool SetSlot(int slot, const std::string& text);

    const std::uint8_t* data() const { return m_record.data(); }
    static constexpr std::size_t size() { return AlertTestRecord::size(); }

    // The longest prefix of `text` of at most `limit` bytes that ends on a character boundary.
    static std::string CutToFit(const std::string& text, std::size_t limit);

private:
    AlertTestRecord m_record;
};
