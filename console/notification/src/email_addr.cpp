/*
 * Holds one receiver, e-mail or SMS, and exchanges it with the server in the JSON form that fits
 * its kind. The FromJson overload that is used sets m_strKind, and SaveData and DeleteData later
 * choose address, JSON form and time-out by it. m_strServer has to be filled in by the caller
 * before either of them can work.
 */
#include "console/notification/email_addr.h"

#include "console/notification/email_setting_json.h"
#include "console/notification/sms_receiver_json.h"
#include "console/notification/user_id_list.h"
#include "notification_web.h"

namespace {

constexpr notification_web::LogNames kReceiverSaveLog = {"CEmailAddr::SaveData()", false,
                                                         "HttpGetData() "};
constexpr notification_web::LogNames kReceiverDeleteLog = {"CEmailAddr::DeleteData()", false,
                                                           "HttpGetData() "};
constexpr int kSmsReceiverTimeoutSeconds = 60;

std::string ReceiverPath(const std::string& server) {
    return "/test.json?command=Receive&server=" + notification_web::QueryValue(server);
}

}  // namespace

// The e-mail form has its own names for some fields: m_nId travels as m_nReceId, m_strName as
// m_strLabel and m_strAddresses as m_strAddress. FromJson must mirror each pair.
void CEmailAddr::ToJson(EmailSettingJson& json) const {
    json.m_nSchId = m_nSchId;
    json.m_nReceId = m_nId;
    json.m_strDes = m_strDes;
    json.m_strLabel = m_strName;
    json.m_strAddress = m_strAddresses;
    json.m_strTpl = m_strTpl;
    json.m_nDisabled = m_bDisabled ? 1 : 0;
    json.m_strUser = FormatUserIds(m_userIds);
    // Only the schedule's id is sent; its text is for display and is left out.
    json.m_strSchedule.clear();
}

void CEmailAddr::FromJson(const EmailSettingJson& json) {
    m_nSchId = json.m_nSchId;
    m_nId = json.m_nReceId;
    m_strDes = json.m_strDes;
    m_strName = json.m_strLabel;
    m_strAddresses = json.m_strAddress;
    m_strTpl = json.m_strTpl;
    // The ids travel as one text. FormatUserIds and ParseUserIds must agree on its layout, or a
    // load followed by a save would change the users.
    m_userIds = ParseUserIds(json.m_strUser);
    m_bDisabled = json.m_nDisabled == 1;
    m_strSchedule = json.m_strSchedule;
    m_strKind = "email";
}

// Here the addresses go into m_strEmails although the receiver is an SMS one, and the disabled
// flag stays a bool instead of becoming 1 or 0.
void CEmailAddr::ToJson(SmsReceiverJson& json) const {
    json.m_nSchId = m_nSchId;
    json.m_nId = m_nId;
    json.m_strDes = m_strDes;
    json.m_strName = m_strName;
    json.m_strEmails = m_strAddresses;
    json.m_strTpl = m_strTpl;
    json.m_bDisabled = m_bDisabled;
    json.m_strUser = FormatUserIds(m_userIds);
    json.m_strServer.clear();
    json.m_strSchedule.clear();
    json.m_strSection.clear();
}

// The schedule text is not taken from this form. CCommunicate::ReadSmsReceivers asks for it
// separately by m_nSchId.
void CEmailAddr::FromJson(const SmsReceiverJson& json) {
    m_strName = json.m_strName;
    m_strAddresses = json.m_strEmails;
    m_strDes = json.m_strDes;
    m_strTpl = json.m_strTpl;
    m_nSchId = json.m_nSchId;
    m_nId = json.m_nId;
    m_userIds = ParseUserIds(json.m_strUser);
    m_bDisabled = json.m_bDisabled;
    m_strKind = "sms";
}

// Needs kind and server. Both branches end in the same check, so a save counts only when the reply
// holds a positive id.
bool CEmailAddr::SaveData(int webPort) {
    if (m_strKind.empty() || m_strServer.empty()) return false;
    const std::string base = notification_web::WebBase(m_strServer, webPort);
    notification_web::Reply reply;
    if (m_strKind == "sms") {
        SmsReceiverJson json;
        ToJson(json);
        // An id below 1 means the server does not know the record yet. With m_nId 0 the query has
        // opt=1 and ID=-1, with m_nId 9 it has opt=4 and ID=9.
        const bool isNew = m_nId < 1;
        const std::string url = base + "/getCSmsReceiver.json?opt=" + (isNew ? "1" : "4") +
                                "&ID=" + (isNew ? std::string("-1") : std::to_string(m_nId)) +
                                "&json=" + json.Json();
        reply = notification_web::ExchangeQuiet(url, kSmsReceiverTimeoutSeconds);
    } else {
        EmailSettingJson json;
        ToJson(json);
        const std::string url =
            base + ReceiverPath(m_strServer) +
            "&record=" + notification_web::QueryValue(json.Json(EmailSettingJson::kReceiverForm));
        reply = notification_web::ExchangeLogged(url, kReceiverSaveLog);
    }
    int id = 0;
    if (!reply.received || !notification_web::ReadPositiveId(reply.text, id)) return false;
    // From here on the receiver counts as existing, so the next SaveData updates it instead of
    // adding a second one.
    if (m_nId < 1) m_nId = id;
    return true;
}

// Only the exact reply "ok" is success. Freeing the object is left to the caller, as
// CCommunicate::RemoveReceiver does.
bool CEmailAddr::DeleteData(int webPort) const {
    if (m_strKind.empty() || m_strServer.empty()) return false;
    const std::string base = notification_web::WebBase(m_strServer, webPort);
    notification_web::Reply reply;
    if (m_strKind == "sms")
        reply = notification_web::ExchangeQuiet(
            base + "/getCSmsReceiver.json?opt=2&ID=" + std::to_string(m_nId),
            kSmsReceiverTimeoutSeconds);
    else
        reply = notification_web::ExchangeLogged(
            base + ReceiverPath(m_strServer) + "&id=" + std::to_string(m_nId), kReceiverDeleteLog);
    return reply.received && reply.text == "ok";
}
