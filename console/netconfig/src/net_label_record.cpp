#include "console/netconfig/net_label_record.h"

#include <tinyxml.h>

#include <charconv>
#include <cstring>

#include "console/data/http_request.h"
#include "foundation/http/http_client.h"
#include "foundation/http/url_helpers.h"

namespace {

std::string DecodedAttribute(const TiXmlElement& element, const char* name, bool& present) {
    const char* value = element.Attribute(name);
    present = value != nullptr;
    return value != nullptr ? vorn::UrlDecode(value, false) : std::string();
}

bool ReadInt64(const std::string& text, std::int64_t& out) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty()) return false;
    out = value;
    return true;
}

std::string EncodedQueryValue(const std::string& text) {
    return vorn::UrlEncode(text.c_str(), vorn::kUrlKeepUnreserved, false);
}

bool GetWebText(const std::string& server, int webPort, const std::string& pathAndQuery,
                std::string& body) {
    CHttpRequest request;
    const std::string url = "http://" + server + ":" + std::to_string(webPort) + "/" + pathAndQuery;
    if (request.SendRequest(url) != 1 || request.RecvResponse() != 1) return false;
    if (request.Client().GetStatusCode() != 200) return false;
    int length = 0;
    body = request.GetResponseText(length);
    return true;
}

}  // namespace

bool ParseLabelList(const std::string& text, std::vector<std::unique_ptr<NetLabelRecord>>& list) {
    TiXmlDocument document;
    document.Parse(text.c_str());
    if (document.Error()) return false;
    std::vector<std::unique_ptr<NetLabelRecord>> found;
    // Every `label` element, wherever it stands, in document order.
    std::vector<const TiXmlElement*> pending;
    for (const TiXmlElement* top = document.FirstChildElement(); top != nullptr;
         top = top->NextSiblingElement())
        pending.push_back(top);
    std::vector<const TiXmlElement*> order;
    while (!pending.empty()) {
        const TiXmlElement* element = pending.front();
        pending.erase(pending.begin());
        order.push_back(element);
        std::vector<const TiXmlElement*> children;
        for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement())
            children.push_back(child);
        pending.insert(pending.begin(), children.begin(), children.end());
    }
    for (const TiXmlElement* element : order) {
        if (std::strcmp(element->Value(), "label") != 0) continue;
        auto record = std::make_unique<NetLabelRecord>();
        bool present = false;
        record->label = DecodedAttribute(*element, "Label", present);
        record->comment = DecodedAttribute(*element, "Comment", present);
        const std::string index = DecodedAttribute(*element, "nIndex", present);
        if (present) ReadInt64(index, record->index);
        std::int64_t seconds = 0;
        if (ReadInt64(DecodedAttribute(*element, "CreateTime", present), seconds))
            record->createTime = vorn::TimeFace(seconds);
        const std::string id = DecodedAttribute(*element, "id", present);
        const std::size_t at = id.find(".Label");
        if (at != std::string::npos) record->keyPart = id.substr(at);
        found.push_back(std::move(record));
    }
    for (auto& record : found) list.push_back(std::move(record));
    return true;
}

bool FetchLabelList(const std::string& server, int webPort, const std::string& id,
                    std::vector<std::unique_ptr<NetLabelRecord>>& list) {
    std::string body;
    if (!GetWebText(server, webPort, "GetLabel.cfg?ID=" + EncodedQueryValue(id), body))
        return false;
    return ParseLabelList(body, list);
}

bool StoreLabel(const std::string& server, int webPort, const std::string& id,
                const std::string& label, const std::string& comment) {
    std::string body;
    const std::string query = "SetLabel.cfg?ID=" + EncodedQueryValue(id) +
                              "&label=" + EncodedQueryValue(label) +
                              "&comment=" + EncodedQueryValue(comment);
    return GetWebText(server, webPort, query, body) && body == "ok";
}
