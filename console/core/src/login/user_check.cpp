#include "console/core/user_check.h"

#include <tinyxml.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "console/core/user.h"
#include "console/data/text_helpers.h"
#include "foundation/containers/md5.h"
#include "foundation/http/http_client.h"
#include "foundation/http/url_helpers.h"

namespace {

std::atomic<int> g_timeoutSeconds{20};

std::string Decoded(const char* value) { return PercentDecode(std::string(value ? value : "")); }

// A ";"-separated list: only the parts followed by ";" count ("a;b" gives a).
void AppendCutList(const std::string& text, std::vector<std::string>& out) {
    std::size_t start = 0;
    for (;;) {
        std::size_t semi = text.find(';', start);
        if (semi == std::string::npos) return;
        out.push_back(text.substr(start, semi - start));
        start = semi + 1;
    }
}

// Each grandchild's _name and _value: a right list by name.
void ReadRightMap(const TiXmlElement* child, RightMap& map) {
    for (const TiXmlElement* item = child->FirstChildElement(); item != nullptr;
         item = item->NextSiblingElement()) {
        const char* name = item->Attribute("_name");
        const char* value = item->Attribute("_value");
        RightList list;
        AppendCutList(Decoded(value), list);
        map[Decoded(name)] = std::move(list);
    }
}

// The value of every attribute of the child itself.
void ReadAttributeValues(const TiXmlElement* child, std::vector<std::string>& out) {
    for (const TiXmlAttribute* a = child->FirstAttribute(); a != nullptr; a = a->Next())
        out.push_back(Decoded(a->Value()));
}

void ReadUserAttributes(const TiXmlElement* element, CUser& user) {
    for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
        const std::string name = a->Name();
        const std::string value = Decoded(a->Value());
        if (name == "name")
            user.m_strName = value;
        else if (name == "id")
            user.m_nId = std::atoi(value.c_str());
        else if (name == "disable")
            user.m_bDisabled = value == "1" ? 1 : 0;
        else if (name == "email")
            user.m_strEmail = value;
        else if (name == "sms")
            user.m_strSms = value;
        else if (name == "ldap")
            user.m_bLdap = value == "1" ? 1 : 0;
        else if (name == "loginname")
            user.m_strLoginName = value;
    }
}

void ReadRights(const TiXmlElement* rights, CUser& user) {
    int position = 0;
    for (const TiXmlElement* child = rights->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement(), ++position) {
        switch (position) {
            case 0:
                ReadRightMap(child, user.m_objectRights);
                break;
            case 1:
                ReadRightMap(child, user.m_alertRights);
                break;
            case 2:
                ReadAttributeValues(child, user.m_rootIds);
                break;
            case 3:
                ReadAttributeValues(child, user.m_logicMaps);
                break;
            case 4:
                ReadRightMap(child, user.m_rightListsA);
                break;
            case 5:
                ReadAttributeValues(child, user.m_topoMaps);
                break;
            case 6:
                ReadRightMap(child, user.m_rightListsB);
                break;
            case 7:
                for (const TiXmlElement* item = child->FirstChildElement(); item != nullptr;
                     item = item->NextSiblingElement())
                    user.m_texts[Decoded(item->Attribute("_name"))] =
                        Decoded(item->Attribute("_value"));
                break;
            default:
                return;
        }
    }
}

void ReadGroups(const TiXmlElement* groups, CUser& user, const std::string& server) {
    for (const TiXmlElement* element = groups->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        const std::string key = Decoded(element->Attribute("id"));
        CUserGroup* group = nullptr;
        if (user.FindGroup(key, group)) {
            group->m_funcRights.clear();
        } else {
            auto made = std::make_unique<CUserGroup>(key);
            group = made.get();
            user.AddGroup(std::move(made));
        }
        group->m_strServerAddress = server;
        group->m_strName = Decoded(element->Attribute("name"));
        group->m_strDescription = Decoded(element->Attribute("des"));
        std::vector<std::string> rights;
        AppendCutList(Decoded(element->Attribute("funcRight")), rights);
        for (const std::string& right : rights) {
            group->m_funcRights.push_back(right);
            user.m_funcRights.push_back(right);
        }
    }
}

}  // namespace

void SetUserCheckTimeout(int seconds) { g_timeoutSeconds = seconds; }

std::string PasswordDigest(const std::string& password) {
    vorn::MD5Context context;
    vorn::MD5HashString(password, &context);
    return vorn::MD5GetHexDigest(&context);
}

std::string MakeUserCheckUrl(const std::string& userName, const std::string& digest,
                             const std::string& server, int webPort, int idc) {
    const int keep = vorn::kUrlKeepUnreserved;
    std::string url = "http://" + server + ":" + std::to_string(webPort) + "/usercheck.dyn?";
    url += "username=" + vorn::UrlEncode(userName.c_str(), keep, true);
    url += "&password=" + vorn::UrlEncode(digest.c_str(), keep, true);
    url += "&newverion=1&idc=" + std::to_string(idc);
    return url;
}

int ReadUserCheckReply(CUser& user, const char* body, std::size_t length,
                       const std::string& server) {
    // The body may hold NULs or lack a terminator: parse a terminated copy of exactly its length.
    std::string text(body ? body : "", body ? length : 0);
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (document.Error()) return kUserCheckRejected;
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr) return kUserCheckRejected;

    const TiXmlElement* status = root->FirstChildElement();
    if (status == nullptr) return kUserCheckRejected;
    const TiXmlAttribute* first = status->FirstAttribute();
    if (first == nullptr) return kUserCheckRejected;
    if (std::string(first->Name()) == "id" && Decoded(first->Value()) != "suc")
        return kUserCheckRejected;

    user.ClearRights();
    const TiXmlElement* userElement = status->NextSiblingElement();
    if (userElement == nullptr) return kUserCheckRejected;
    ReadUserAttributes(userElement, user);

    const TiXmlElement* rights = userElement->NextSiblingElement();
    if (rights == nullptr || rights->FirstChildElement() == nullptr) return kUserCheckRejected;
    ReadRights(rights, user);

    const TiXmlElement* groups = rights->NextSiblingElement();
    if (groups == nullptr || groups->FirstChildElement() == nullptr) return kUserCheckRejected;
    ReadGroups(groups, user, server);
    user.m_strServerAddress = server;
    return kUserCheckPassed;
}

int CheckUserOnServer(CUser& user, const std::string& userName, const std::string& password,
                      const std::string& server, int webPort, int idc) {
    const std::string digest = PasswordDigest(password);
    const std::string url = MakeUserCheckUrl(userName, digest, server, webPort, idc);
    vorn::HttpClient client;
    client.m_nTimeout = g_timeoutSeconds.load();
    client.SetMaxBodySize(16 * 1024 * 1024);
    if (client.Get(url.c_str()) != 1) return kUserCheckNoConnection;
    if (client.ReadResponse() != 1) return kUserCheckRejected;
    if (client.GetStatusCode() != 200) return kUserCheckNoWebService;
    if (client.ReadBody() != 1) return kUserCheckRejected;
    int length = 0;
    const char* body = client.GetBody(&length);
    if (body == nullptr || length < 0) return kUserCheckRejected;
    const int result = ReadUserCheckReply(user, body, static_cast<std::size_t>(length), server);
    if (result == kUserCheckPassed) user.m_strPassword = digest;
    return result;
}
