// A receiver of alert messages: kind "email" (addresses are e-mail addresses, kept through
// test.json command Receive) or kind "sms" (telephone numbers, kept through getCSmsReceiver.json).
// A new receiver has the id -1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class EmailSettingJson;
class SmsReceiverJson;

class CEmailAddr {
public:
    void ToJson(EmailSettingJson& json) const;  // form 2; the schedule text is sent empty
    void FromJson(const EmailSettingJson& json);
    void ToJson(SmsReceiverJson& json) const;
    void FromJson(const SmsReceiverJson& json);

    // Saves the receiver on the web service of `m_strServer`; nothing is sent without a kind or
    // a server. True only when the request went out, the answer was read and it is a positive
    // decimal id; a new receiver then takes that id, a stored one keeps its own.
    bool SaveData(int webPort);
    // Deletes the receiver on the web service; true only when it answered "ok".
    bool DeleteData(int webPort) const;

    std::string m_strName;
    std::string m_strAddresses;
    bool m_bDisabled = false;
    std::string m_strDes;
    std::string m_strTpl;
    std::int32_t m_nSchId = -1;
    std::int32_t m_nId = -1;
    std::string m_strSchedule;  // the schedule's text as the web service gives it (read only)
    std::string m_strKind;      // "email" or "sms"
    std::string m_strServer;
    std::vector<int> m_userIds;
    std::vector<std::string> m_texts1;
    std::vector<std::string> m_texts2;
};
