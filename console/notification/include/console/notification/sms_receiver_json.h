// One SMS receiver as the notification web service takes it: compact JSON, every byte
// percent-encoded. Reading decodes, then takes each member by its JSON type: a member that is
// missing or of another type reads as 0, false or the empty text. A text that is not JSON
// changes nothing. The object locks itself while it is written or read.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

class SmsReceiverJson {
public:
    std::string Json();
    void Jsonin(const std::string& wire);

    std::int32_t m_nId = -1;
    std::int32_t m_nSchId = -1;
    bool m_bDisabled = false;
    std::string m_strName;
    std::string m_strEmails;
    std::string m_strDes;
    std::string m_strTpl;
    std::string m_strServer;
    std::string m_strSchedule;
    std::string m_strSection;
    std::string m_strUser;

private:
    std::mutex m_lock;
};
