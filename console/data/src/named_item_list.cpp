#include "console/data/named_item_list.h"

#include <json/json.h>

#include "console/data/json_text.h"
#include "foundation/http/url_helpers.h"

namespace {

// Character class 8 is no character's class: every byte is encoded.
constexpr int kEncodeEveryByte = 8;

struct NamedTextMember {
    const char* name;
    std::string NamedItemList::*member;
};

constexpr NamedTextMember kTexts[] = {
    {"m_strLabel", &NamedItemList::m_strLabel},
    {"m_strName", &NamedItemList::m_strName},
    {"m_strDes", &NamedItemList::m_strDes},
    {"m_strParam", &NamedItemList::m_strParam},
    {"m_strDllName", &NamedItemList::m_strDllName},
    {"m_strServer", &NamedItemList::m_strServer},
    {"m_strType", &NamedItemList::m_strType},
    {"m_strBitsPerSec", &NamedItemList::m_strBitsPerSec},
    {"m_strDataBits", &NamedItemList::m_strDataBits},
    {"m_strParity", &NamedItemList::m_strParity},
    {"m_strStopBits", &NamedItemList::m_strStopBits},
    {"m_strCode", &NamedItemList::m_strCode},
};

}  // namespace

std::string NamedItemList::Json() {
    std::lock_guard<std::mutex> hold(m_lock);
    Json::Value root(Json::objectValue);
    for (const NamedTextMember& t : kTexts) root[t.name] = this->*t.member;
    root["m_nId"] = m_nId;
    std::string text = WriteJsonCompact(root);
    return vorn::UrlEncode(text.c_str(), kEncodeEveryByte, false);
}

void NamedItemList::Jsonin(const std::string& wire) {
    std::lock_guard<std::mutex> hold(m_lock);
    std::string text = vorn::UrlDecode(wire.c_str(), false);
    Json::Value root;
    if (!ReadJsonText(text, root) || !root.isObject()) return;
    for (const NamedTextMember& t : kTexts) {
        std::string value;
        CopyJsonString(root, t.name, value);
        this->*t.member = value;
    }
    std::int32_t id = 0;
    CopyJsonInt(root, "m_nId", id);
    m_nId = id;
}
