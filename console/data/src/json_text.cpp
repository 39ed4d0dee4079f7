#include "console/data/json_text.h"

#include <cstring>
#include <exception>
#include <memory>
#include <sstream>

#include <json/json.h>

namespace {

std::string Write(const Json::Value& value, const char* indentation) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = indentation;
    // Without this the writer reads every byte of 0x80 and above as UTF-8 and escapes a guessed
    // code point; the console's texts are code-page bytes and must travel as they are.
    builder["emitUTF8"] = true;
    builder["commentStyle"] = "None";
    std::unique_ptr<Json::StreamWriter> writer(builder.newStreamWriter());
    std::ostringstream out;
    writer->write(value, &out);
    out << '\n';
    return out.str();
}

}  // namespace

std::string WriteJsonCompact(const Json::Value& value) { return Write(value, ""); }

std::string WriteJsonStyled(const Json::Value& value) { return Write(value, "   "); }

bool ReadJsonText(const std::string& text, Json::Value& out) {
    // The reader throws instead of answering false for some texts (nesting deeper than its stack
    // limit): a reply of the service must never end the console.
    try {
        Json::Reader reader;
        return reader.parse(text, out, false);
    } catch (const std::exception&) {
        out = Json::Value();
        return false;
    }
}

bool CopyJsonInt(const Json::Value& object, const char* name, std::int32_t& out) {
    if (!object.isObject()) return false;
    const Json::Value* member = object.find(name, name + std::strlen(name));
    if (!member) return false;
    const Json::ValueType type = member->type();
    if ((type != Json::intValue && type != Json::uintValue) || !member->isInt()) return false;
    out = member->asInt();
    return true;
}

bool CopyJsonString(const Json::Value& object, const char* name, std::string& out) {
    if (!object.isObject()) return false;
    const Json::Value* member = object.find(name, name + std::strlen(name));
    if (!member || !member->isString()) return false;
    out = member->asString();
    return true;
}
