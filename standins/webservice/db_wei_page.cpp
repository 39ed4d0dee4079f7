#include "db_wei_page.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <exception>
#include <list>

#include <json/json.h>

#include "datalane/datalane.h"
#include "object_tree.h"
#include "store_handles.h"

namespace standins::web {

namespace {

constexpr std::size_t kMaxPathBytes = 255;
const char* const kMainKey = "ZQ_INI";

bool HasControl(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

bool PathIsSound(const std::string& path) {
    if (path.empty() || path.size() > kMaxPathBytes || HasControl(path)) return false;
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = path.find('\\', start);
        std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end == start) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

// A member's text when it is a JSON string, else empty.
std::string Text(const Json::Value& root, const char* name) {
    const Json::Value* member = root.find(name, name + std::char_traits<char>::length(name));
    return member && member->isString() ? member->asString() : std::string();
}

bool Fail(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

// A whole decimal number within 32 bits.
bool ParseInt32(const std::string& text, int& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

bool ParseDBWeiQuery(const std::string& operation, const std::string& json, DBWeiQuery& out,
                     std::string* why) {
    if (operation == "2")
        out.operation = 2;
    else if (operation == "4")
        out.operation = 4;
    else if (operation == "7")
        out.operation = 7;
    else
        return Fail(why, "unknown operation");
    Json::Value root;
    bool parsed = false;
    try {
        Json::Reader reader;
        parsed = reader.parse(json, root, false);
    } catch (const std::exception&) {
        parsed = false;  // nesting beyond the reader's stack limit
    }
    if (!parsed || !root.isObject()) return Fail(why, "not a JSON object");
    out.mainKey = Text(root, "MainKey");
    if (out.mainKey != kMainKey) return Fail(why, "main key refused");
    out.path = Text(root, "SubKey");
    const std::string keyName = Text(root, "KeyName");
    if (!keyName.empty() && out.operation != 2) out.path += "\\" + keyName;
    if (!PathIsSound(out.path)) return Fail(why, "key path refused");
    if (out.operation == 2) return true;
    out.dataName = Text(root, "Data_Name");
    if (out.dataName.empty() || out.dataName.size() > kMaxPathBytes || HasControl(out.dataName))
        return Fail(why, "property name refused");
    const Json::Value* type = root.find("Data_Type", "Data_Type" + 9);
    if (!type || !type->isInt() || (type->asInt() != 1 && type->asInt() != 2))
        return Fail(why, "type refused");
    out.dataType = type->asInt();
    out.dataValue = Text(root, "Data_Value");
    return true;
}

std::string DBWeiBody(bool ok, const std::string& payload) {
    return std::string(ok ? "1   " : "0   ") + (ok ? payload : std::string());
}

HttpReply DBWei(const std::map<std::string, std::string>& query, const PageContext& context) {
    HttpReply reply;
    reply.body = DBWeiBody(false, "");
    auto op = query.find("opt");
    auto json = query.find("json");
    DBWeiQuery request;
    if (op == query.end() || json == query.end() ||
        !ParseDBWeiQuery(op->second, json->second, request, nullptr))
        return reply;
    ScopedKey key;
    if (OpenKey(context.dataHost, kMainKey, request.path, key.handle, kPathMode) != 1) return reply;
    if (request.operation == 2) {
        std::list<std::string> names;
        if (SelectSubKeys(key.handle, names) != 1) return reply;
        std::string list;
        for (const std::string& name : names) list += name + ";";
        reply.body = DBWeiBody(true, list);
    } else if (request.operation == 7) {
        vorn::VariableData value;
        if (GetKeyProperty(key.handle, request.dataName, value) != 1) return reply;
        reply.body = DBWeiBody(true, ValueText(value));
    } else {
        vorn::VariableData value;
        if (request.dataType == 1) {
            int number = 0;
            if (!ParseInt32(request.dataValue, number)) return reply;
            value.SetInt(number);
        } else {
            value.SetString(request.dataValue.c_str());
        }
        int status = AppendProperty(key.handle, request.dataName, value);
        if (status == 19) status = EditProperty(key.handle, request.dataName, value);
        if (status == 1) reply.body = DBWeiBody(true, "");
    }
    return reply;
}

}  // namespace standins::web
