#include "console/notification/sms_receiver_json.h"

#include <json/json.h>

#include "console/data/json_text.h"
#include "foundation/http/url_helpers.h"

namespace {

// No byte belongs to class 8: every byte is encoded.
constexpr int kEncodeEveryReceiverByte = 8;

struct ReceiverTextMember {
    const char* name;
    std::string SmsReceiverJson::*member;
};

constexpr ReceiverTextMember kReceiverTextMembers[] = {
    {"m_strName", &SmsReceiverJson::m_strName},
    {"m_strEmails", &SmsReceiverJson::m_strEmails},
    {"m_strDes", &SmsReceiverJson::m_strDes},
    {"m_strTpl", &SmsReceiverJson::m_strTpl},
    {"m_strServer", &SmsReceiverJson::m_strServer},
    {"m_strSchedule", &SmsReceiverJson::m_strSchedule},
    {"m_strSection", &SmsReceiverJson::m_strSection},
    {"m_strUser", &SmsReceiverJson::m_strUser},
};

}  // namespace

std::string SmsReceiverJson::Json() {
    std::lock_guard<std::mutex> hold(m_lock);
    Json::Value root(Json::objectValue);
    for (const ReceiverTextMember& t : kReceiverTextMembers) root[t.name] = this->*t.member;
    root["m_nId"] = m_nId;
    root["m_nSchId"] = m_nSchId;
    root["m_bDisabled"] = m_bDisabled;
    const std::string text = WriteJsonCompact(root);
    return vorn::UrlEncode(text.c_str(), kEncodeEveryReceiverByte, false);
}

void SmsReceiverJson::Jsonin(const std::string& wire) {
    std::lock_guard<std::mutex> hold(m_lock);
    const std::string text = vorn::UrlDecode(wire.c_str(), false);
    Json::Value root;
    if (!ReadJsonText(text, root) || !root.isObject()) return;
    for (const ReceiverTextMember& t : kReceiverTextMembers) {
        std::string value;
        CopyJsonString(root, t.name, value);
        this->*t.member = value;
    }
    std::int32_t id = 0, schedule = 0;
    CopyJsonInt(root, "m_nId", id);
    CopyJsonInt(root, "m_nSchId", schedule);
    m_nId = id;
    m_nSchId = schedule;
    const Json::Value* disabled = root.find("m_bDisabled", "m_bDisabled" + 11);
    m_bDisabled = disabled && disabled->isBool() && disabled->asBool();
}
