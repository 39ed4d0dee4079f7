#include "update/update_offer.h"

#include <tinyxml.h>

#include <cctype>

#include "foundation/containers/md5.h"

namespace {

bool Lowered32Hex(const char* text, std::string& out) {
    if (text == nullptr) return false;
    std::string value(text);
    if (value.size() != 32) return false;
    for (char& c : value) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    out = value;
    return true;
}

bool AttributeIs(const TiXmlElement* item, const char* name, const std::string& expected) {
    const char* value = item->Attribute(name);
    return value != nullptr && expected == value;
}

}  // namespace

bool FindOfferDigest(const char* body, std::size_t length, const std::string& version,
                     const std::string& name, const std::string& size, std::string& md5) {
    md5.clear();
    if (body == nullptr || length == 0) return false;
    const std::string text(body, length);
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (document.Error()) return false;
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr || std::string(root->Value()) != "root") return false;
    const TiXmlElement* items = root->FirstChildElement("ver_item");
    if (items == nullptr) return false;
    for (const TiXmlElement* item = items->FirstChildElement(); item != nullptr;
         item = item->NextSiblingElement()) {
        if (AttributeIs(item, "version", version) && AttributeIs(item, "name", name) &&
            AttributeIs(item, "size", size))
            return Lowered32Hex(item->Attribute("md5"), md5);
    }
    return false;
}

std::string PackageDigest(const std::string& bytes) {
    vorn::MD5Context context;
    vorn::MD5Init(&context);
    vorn::MD5Update(bytes.size(), &context, bytes.data());
    return vorn::MD5GetHexDigest(&context);
}
