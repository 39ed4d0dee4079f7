#include "console/notification/email_setting_json.h"

#include <json/json.h>

#include <cstdio>

#include "console/data/json_text.h"

namespace {

struct EmailTextMember {
    const char* name;
    std::string EmailSettingJson::*member;
};
struct EmailIntMember {
    const char* name;
    std::int32_t EmailSettingJson::*member;
};

constexpr EmailTextMember kSenderTexts[] = {
    {"adminnames", &EmailSettingJson::m_strAdminNames},
    {"serveraddr", &EmailSettingJson::m_strServerAddr},
    {"emailaddr", &EmailSettingJson::m_strEmailAddr},
    {"username", &EmailSettingJson::m_strUserName},
    {"password", &EmailSettingJson::m_strPassword},
    {"encrption", &EmailSettingJson::m_strEncrption},
};
constexpr EmailIntMember kSenderInts[] = {
    {"port", &EmailSettingJson::m_nPort},
    {"Id", &EmailSettingJson::m_nId},
    {"default", &EmailSettingJson::m_nDefault},
};
constexpr EmailTextMember kReceiverTexts[] = {
    {"Des", &EmailSettingJson::m_strDes},         {"Label", &EmailSettingJson::m_strLabel},
    {"Address", &EmailSettingJson::m_strAddress}, {"Tpl", &EmailSettingJson::m_strTpl},
    {"user", &EmailSettingJson::m_strUser},       {"schedule", &EmailSettingJson::m_strSchedule},
};
constexpr EmailIntMember kReceiverInts[] = {
    {"SchId", &EmailSettingJson::m_nSchId},
    {"receId", &EmailSettingJson::m_nReceId},
    {"Disabled", &EmailSettingJson::m_nDisabled},
};

template <std::size_t T, std::size_t I>
void WriteMembers(EmailSettingJson& self, const EmailTextMember (&texts)[T],
                  const EmailIntMember (&ints)[I], Json::Value& root) {
    for (const EmailTextMember& t : texts) root[t.name] = self.*t.member;
    for (const EmailIntMember& i : ints) root[i.name] = self.*i.member;
}

template <std::size_t T, std::size_t I>
void ReadMembers(EmailSettingJson& self, const EmailTextMember (&texts)[T],
                 const EmailIntMember (&ints)[I], const Json::Value& root) {
    for (const EmailTextMember& t : texts) CopyJsonString(root, t.name, self.*t.member);
    for (const EmailIntMember& i : ints) CopyJsonInt(root, i.name, self.*i.member);
}

}  // namespace

std::string EmailSettingJson::Json(int form) {
    std::lock_guard<std::mutex> hold(m_lock);
    Json::Value root(Json::objectValue);
    if (form == kSenderForm)
        WriteMembers(*this, kSenderTexts, kSenderInts, root);
    else if (form == kReceiverForm)
        WriteMembers(*this, kReceiverTexts, kReceiverInts, root);
    else
        return std::string();
    return WriteJsonStyled(root);
}

int EmailSettingJson::Jsonin(const std::string& text, int form) {
    std::lock_guard<std::mutex> hold(m_lock);
    Json::Value root;
    if (!ReadJsonText(text, root)) {
        std::printf("read() failed");
        std::fflush(stdout);
        return kNotJson;
    }
    if (form == kSenderForm)
        ReadMembers(*this, kSenderTexts, kSenderInts, root);
    else if (form == kReceiverForm)
        ReadMembers(*this, kReceiverTexts, kReceiverInts, root);
    return kParsed;
}
