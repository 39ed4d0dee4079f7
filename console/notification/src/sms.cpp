#include "console/notification/sms.h"

#include "console/data/named_item_list.h"
#include "notification_web.h"

namespace {

constexpr int kSmsDeviceTimeoutSeconds = 60;

// The web service's path of the kind; null for another kind.
const char* DevicePath(const std::string& kind) {
    if (kind == "com") return "/getCSmsCom.json";
    if (kind == "dll") return "/getCSmsDll.json";
    return nullptr;
}

}  // namespace

void CSms::ToJson(NamedItemList& json) const {
    const bool modem = m_strKind == "com";
    json.m_strLabel = m_strLabel;
    json.m_strName = m_strName;
    json.m_strDes = m_strDes;
    json.m_nId = m_nId;
    json.m_strParam = modem ? std::string() : m_strParam;
    json.m_strDllName = modem ? std::string() : m_strDllName;
    json.m_strServer = modem ? std::string() : m_strServer;
    json.m_strType = modem ? std::string() : m_strKind;
    json.m_strBitsPerSec = modem ? m_strBitsPerSec : std::string();
    json.m_strDataBits = modem ? m_strDataBits : std::string();
    json.m_strParity = modem ? m_strParity : std::string();
    json.m_strStopBits = modem ? m_strStopBits : std::string();
    json.m_strCode = modem ? m_strCode : std::string();
}

void CSms::FromJson(const NamedItemList& json) {
    const bool modem = m_strKind == "com";
    m_strLabel = json.m_strLabel;
    m_strName = json.m_strName;
    m_strDes = json.m_strDes;
    m_strParam = json.m_strParam;
    m_strDllName = json.m_strDllName;
    m_nId = json.m_nId;
    m_strBitsPerSec = modem ? json.m_strBitsPerSec : std::string();
    m_strDataBits = modem ? json.m_strDataBits : std::string();
    m_strParity = modem ? json.m_strParity : std::string();
    m_strStopBits = modem ? json.m_strStopBits : std::string();
    m_strCode = modem ? json.m_strCode : std::string();
}

bool SaveSmsDevice(CSms& sms, int webPort) {
    const char* path = DevicePath(sms.m_strKind);
    if (!path || sms.m_strServer.empty()) return false;
    NamedItemList json;
    sms.ToJson(json);
    const bool isNew = sms.m_nId < 1;
    const std::string url =
        notification_web::WebBase(sms.m_strServer, webPort) + path + "?opt=" + (isNew ? "1" : "4") +
        "&ID=" + (isNew ? std::string("-1") : std::to_string(sms.m_nId)) + "&json=" + json.Json();
    const notification_web::Reply reply =
        notification_web::ExchangeQuiet(url, kSmsDeviceTimeoutSeconds);
    int id = 0;
    if (!reply.received || !notification_web::ReadPositiveId(reply.text, id)) return false;
    if (isNew) sms.m_nId = id;
    return true;
}

bool DeleteSmsDevice(const CSms& sms, int webPort) {
    const char* path = DevicePath(sms.m_strKind);
    if (!path || sms.m_strServer.empty()) return false;
    const notification_web::Reply reply =
        notification_web::ExchangeQuiet(notification_web::WebBase(sms.m_strServer, webPort) + path +
                                            "?opt=2&ID=" + std::to_string(sms.m_nId),
                                        kSmsDeviceTimeoutSeconds);
    return reply.received && reply.text == "ok";
}
