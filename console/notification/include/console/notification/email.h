// An e-mail sender account of the alert service, kept by the notification web service
// (test.json, command Send). A new sender has the id -1; the service gives it its id when it is
// first saved.
#pragma once

#include <cstdint>
#include <string>

class EmailSettingJson;

class CEmail {
public:
    // Copies the sender into the transfer object (form 1) and back from one read from a list.
    void ToJson(EmailSettingJson& json) const;
    void FromJson(const EmailSettingJson& json);

    // Saves the sender on the web service of `m_strServer` at `webPort`. Nothing is sent unless
    // the kind and the server are set. True only when the request went out, the answer was read
    // and it is a positive decimal id; a new sender then takes that id, a stored one keeps its
    // own. Any other answer leaves the sender as it was.
    bool SaveData(int webPort);
    // Deletes the sender on the web service; true only when it answered "ok".
    bool DeleteData(int webPort) const;

    std::string m_strUserName;
    std::string m_strPassword;
    std::string m_strAdminNames;
    std::string m_strEmailAddr;
    std::string m_strServerAddr;
    std::string m_strKind = "email";
    std::string m_strServer;
    std::int32_t m_nPort = 25;
    std::int32_t m_nId = -1;
    bool m_bDefault = false;
    std::string m_strEncrption = "No";
};
