#include "console/notification/alert_test_request.h"

#include "platform/codepage.h"

AlertTestRequest AlertTestRequest::ForEmail(int senderId, const std::string& recipient,
                                            const std::string& replyQueue) {
    AlertTestRequest request;
    request.SetSlot(kSenderId, std::to_string(senderId));
    request.SetSlot(kRecipient, recipient);
    request.SetSlot(kReplyQueue, replyQueue);
    return request;
}

AlertTestRequest AlertTestRequest::ForSms(int deviceId, const std::string& kind,
                                          const std::string& phone, const std::string& replyQueue) {
    AlertTestRequest request;
    request.SetSlot(kSenderId, std::to_string(deviceId));
    request.SetSlot(kKind, kind == "com" ? "0" : "1");
    request.SetSlot(kRecipient, phone);
    request.SetSlot(kReplyQueue, replyQueue);
    return request;
}

bool AlertTestRequest::SetSlot(int slot, const std::string& text) {
    if (slot < 0 || slot > 5) return false;
    const std::string fitting = CutToFit(text, AlertTestRecord::kAreaSizes[slot] - 1);
    return m_record.SetArea(slot, fitting) && fitting.size() == text.size();
}

std::string AlertTestRequest::CutToFit(const std::string& text, std::size_t limit) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next =
            end + static_cast<std::size_t>(tarvex::ansi_char_length(text, end));
        if (next > limit) break;
        end = next;
    }
    return text.substr(0, end);
}
