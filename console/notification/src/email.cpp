/*
 * Moves one e-mail sender between its fields, the JSON form and the server. SaveData fills an
 * EmailSettingJson through ToJson and sends it as the record parameter, while DeleteData sends
 * just the id; both use the same path and need m_strServer, which FromJson does not set. The
 * server's reply decides the result: a positive id for a save, "ok" for a delete.
 */
#include "console/notification/email.h"

#include "console/notification/email_setting_json.h"
#include "notification_web.h"

namespace {

constexpr notification_web::LogNames kSenderSaveLog = {"CEmail::SaveData()", false,
                                                       "HttpGetData() "};
constexpr notification_web::LogNames kSenderDeleteLog = {"CEmail::DeleteData()", false,
                                                         "HttpGetData() "};

// The server name is sent twice, once in the base address and once here as a parameter, where
// QueryValue prepares it for the query.
std::string SenderPath(const std::string& server) {
    return "/test.json?command=Send&server=" + notification_web::QueryValue(server);
}

}  // namespace

void CEmail::ToJson(EmailSettingJson& json) const {
    json.m_strAdminNames = m_strAdminNames;
    json.m_strServerAddr = m_strServerAddr;
    json.m_strEmailAddr = m_strEmailAddr;
    json.m_strUserName = m_strUserName;
    json.m_strPassword = m_strPassword;
    json.m_strEncrption = m_strEncrption;
    json.m_nPort = m_nPort;
    json.m_nId = m_nId;
    json.m_nDefault = m_bDefault ? 1 : 0;
}

void CEmail::FromJson(const EmailSettingJson& json) {
    m_strUserName = json.m_strUserName;
    m_strPassword = json.m_strPassword;
    m_strAdminNames = json.m_strAdminNames;
    m_strEmailAddr = json.m_strEmailAddr;
    m_strServerAddr = json.m_strServerAddr;
    m_nPort = json.m_nPort;
    m_nId = json.m_nId;
    // Only 1 counts as default. A 2 from the server would read as false and go back as 0 on the
    // next save.
    m_bDefault = json.m_nDefault == 1;
    m_strEncrption = json.m_strEncrption;
}

// Returns false without a request when kind or server is missing. A reply without a positive id
// counts as a failed save and leaves the object unchanged.
bool CEmail::SaveData(int webPort) {
    if (m_strKind.empty() || m_strServer.empty()) return false;
    EmailSettingJson json;
    ToJson(json);
    const std::string url =
        notification_web::WebBase(m_strServer, webPort) + SenderPath(m_strServer) +
        "&record=" + notification_web::QueryValue(json.Json(EmailSettingJson::kSenderForm));
    const notification_web::Reply reply = notification_web::ExchangeLogged(url, kSenderSaveLog);
    int id = 0;
    if (!reply.received || !notification_web::ReadPositiveId(reply.text, id)) return false;
    // A new record takes the id the server assigned: m_nId 0 and reply "12" give 12. A record that
    // already has id 5 keeps it whatever positive id comes back.
    if (m_nId < 1) m_nId = id;
    return true;
}

// The object itself does not change, so it keeps its old id after the delete.
bool CEmail::DeleteData(int webPort) const {
    if (m_strServer.empty()) return false;
    const std::string url = notification_web::WebBase(m_strServer, webPort) +
                            SenderPath(m_strServer) + "&id=" + std::to_string(m_nId);
    const notification_web::Reply reply = notification_web::ExchangeLogged(url, kSenderDeleteLog);
    return reply.received && reply.text == "ok";
}
