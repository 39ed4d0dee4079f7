// One e-mail sender (form 1) or e-mail receiver (form 2) as the notification web service takes
// it: a styled JSON object. Reading takes a member only when it has the expected JSON type (a
// string, or an integer that fits 32 bits); anything else leaves the member as it was. The object
// locks itself while it is written or read.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

class EmailSettingJson {
public:
    static constexpr int kSenderForm = 1;
    static constexpr int kReceiverForm = 2;
    static constexpr int kParsed = 1;
    static constexpr int kNotJson = 20;

    // The styled text of the form; empty for any other form.
    std::string Json(int form);
    // kParsed, or kNotJson (the members unchanged, "read() failed" on standard output).
    int Jsonin(const std::string& text, int form);

    std::int32_t m_nId = 0;        // "Id"
    std::int32_t m_nDefault = 0;   // "default"
    std::int32_t m_nPort = 0;      // "port"
    std::int32_t m_nSchId = 0;     // "SchId"
    std::int32_t m_nReceId = 0;    // "receId"
    std::int32_t m_nDisabled = 0;  // "Disabled"
    std::string m_strAdminNames;   // "adminnames"
    std::string m_strServerAddr;   // "serveraddr"
    std::string m_strEmailAddr;    // "emailaddr"
    std::string m_strUserName;     // "username"
    std::string m_strPassword;     // "password"
    std::string m_strEncrption;    // "encrption"
    std::string m_strDes;          // "Des"
    std::string m_strLabel;        // "Label"
    std::string m_strAddress;      // "Address"
    std::string m_strTpl;          // "Tpl"
    std::string m_strUser;         // "user"
    std::string m_strSchedule;     // "schedule"

private:
    std::mutex m_lock;
};
