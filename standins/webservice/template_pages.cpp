#include "template_pages.h"

#include <json/json.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <exception>
#include <list>
#include <mutex>
#include <vector>

#include "datalane/datalane.h"
#include "object_tree.h"
#include "store_handles.h"

namespace standins::web {

namespace {

const char* const kTemplateIni = "ZQ_INI";
const char* const kTemplateCounters = "_STANDIN";
const char* const kTemplateCounterKey = "templates";

// Saves and deletes read the stored ids and then write: one change at a time.
std::mutex g_templateLock;

struct TemplateKind {
    bool sms;
    const char* folder;   // below ZQ_INI
    const char* prefix;   // key names and list members: "<prefix>_<n>"
    const char* counter;  // the last id handed out, under _STANDIN templates
};

const TemplateKind kEmailKind = {false, "tongxun\\EmailTpl", "EmailTpl", "Email"};
const TemplateKind kSmsKind = {true, "tongxun\\SmsTpl", "SmsTpl", "Sms"};

struct StoredTemplate {
    std::string keyName;
    std::string name, title, content;
};

bool TemplateNumber(const std::string& text, int& out) {
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (errno != 0 || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

// The id of a template key's name, or false for a key that is not a template's.
bool TemplateKeyId(const TemplateKind& kind, const std::string& keyName, int& id) {
    const std::string head = std::string(kind.prefix) + "_";
    if (keyName.compare(0, head.size(), head) != 0) return false;
    const std::string digits = keyName.substr(head.size());
    if (digits.size() > 1 && digits[0] == '0') return false;
    return TemplateNumber(digits, id) && id > 0;
}

std::string TemplatePropertyText(const Properties& props, const char* name) {
    for (const auto& [n, v] : props)
        if (n == name) return ValueText(v);
    return std::string();
}

std::map<int, StoredTemplate> StoredTemplates(const std::string& host, const TemplateKind& kind) {
    std::map<int, StoredTemplate> stored;
    ScopedKey key;
    if (OpenKey(host, kTemplateIni, kind.folder, key.handle, kPathMode) != 1) return stored;
    std::list<std::string> names;
    if (SelectSubKeys(key.handle, names) != 1) return stored;
    for (const std::string& name : names) {
        int id = 0;
        if (!TemplateKeyId(kind, name, id)) continue;
        if (ReopenSubKey(key.handle, std::string(kind.folder) + "\\" + name, kPathMode) != 1)
            continue;
        Properties props;
        SelectKeyPropertys(key.handle, props);
        StoredTemplate t;
        t.keyName = name;
        t.name = TemplatePropertyText(props, "TplName");
        t.title = TemplatePropertyText(props, "TplTitle");
        t.content = TemplatePropertyText(props, "TplContent");
        stored.emplace(id, std::move(t));
    }
    return stored;
}

std::string TemplateCompact(const Json::Value& value) {
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    compact["emitUTF8"] = true;
    return Json::writeString(compact, value);
}

std::string ListTemplates(const std::string& host, const TemplateKind& kind) {
    Json::Value list(Json::objectValue);
    int n = 0;
    for (const auto& [id, t] : StoredTemplates(host, kind)) {
        Json::Value record(Json::objectValue);
        if (kind.sms) {
            record["mess_TplName"] = t.name;
            record["mess_Title"] = t.content;
            record["mess_Id"] = id;
        } else {
            record["email_TplName"] = t.name;
            record["email_Content"] = t.content;
            record["email_Title"] = t.title;
            record["email_Id"] = id;
        }
        list[std::string(kind.prefix) + "_" + std::to_string(++n)] = TemplateCompact(record);
    }
    return TemplateCompact(list);
}

bool PutTemplateProperty(void*& handle, const char* name, const std::string& text) {
    vorn::VariableData value;
    value.SetString(text.c_str());
    int status = AppendProperty(handle, name, value);
    if (status != 1) status = EditProperty(handle, name, value);
    return status == 1;
}

// Opens the key path of `mainKey`, making its missing levels.
bool OpenOrMakeTemplateKey(const std::string& host, const char* mainKey, const std::string& path,
                           ScopedKey& out) {
    if (OpenKey(host, mainKey, path, out.handle, kPathMode) == 1) return true;
    const std::size_t slash = path.rfind('\\');
    ScopedKey up;
    if (slash == std::string::npos) {
        if (OpenKey(host, mainKey, "", up.handle, kPathMode) != 1 &&
            OpenKey(host, mainKey, "", up.handle, 1) != 1)
            return false;
    } else if (!OpenOrMakeTemplateKey(host, mainKey, path.substr(0, slash), up)) {
        return false;
    }
    std::string child = slash == std::string::npos ? path : path.substr(slash + 1);
    if (AppendSubKey(up.handle, child) != 1) return false;
    return OpenKey(host, mainKey, path, out.handle, kPathMode) == 1;
}

// The last id handed out (or deleted) of the kind, kept so that no id is used twice: an alert
// action that names a deleted template must never come to name another one.
void KeepTemplateId(const std::string& host, const TemplateKind& kind, int id) {
    ScopedKey counters;
    if (!OpenOrMakeTemplateKey(host, kTemplateCounters, kTemplateCounterKey, counters)) return;
    vorn::VariableData last;
    if (GetKeyProperty(counters.handle, kind.counter, last) == 1 && last.GetType() == 3 &&
        last.GetInt() >= id)
        return;
    vorn::VariableData value;
    value.SetInt(id);
    if (AppendProperty(counters.handle, kind.counter, value) != 1)
        EditProperty(counters.handle, kind.counter, value);
}

int NextTemplateId(const std::string& host, const TemplateKind& kind,
                   const std::map<int, StoredTemplate>& stored) {
    int highest = stored.empty() ? 0 : stored.rbegin()->first;
    ScopedKey counters;
    vorn::VariableData last;
    if (OpenKey(host, kTemplateCounters, kTemplateCounterKey, counters.handle, kPathMode) == 1 &&
        GetKeyProperty(counters.handle, kind.counter, last) == 1 && last.GetType() == 3)
        highest = std::max(highest, last.GetInt());
    if (highest == INT_MAX) return -1;
    KeepTemplateId(host, kind, highest + 1);
    return highest + 1;
}

std::string SaveTemplate(const std::string& host, const TemplateKind& kind,
                         const std::string& json) {
    std::string name, title, content;
    int id = -1;
    if (!TemplateRecordFromJson(kind.sms, json, name, title, content, id)) return "error";
    std::lock_guard<std::mutex> hold(g_templateLock);
    const auto stored = StoredTemplates(host, kind);
    std::string keyName;
    if (id == -1) {
        const int made = NextTemplateId(host, kind, stored);
        if (made < 1) return "error";
        keyName = std::string(kind.prefix) + "_" + std::to_string(made);
    } else {
        auto found = stored.find(id);
        if (found == stored.end()) return "error";
        keyName = found->second.keyName;
    }
    ScopedKey key;
    if (!OpenOrMakeTemplateKey(host, kTemplateIni, std::string(kind.folder) + "\\" + keyName, key))
        return "error";
    if (!PutTemplateProperty(key.handle, "TplName", name) ||
        !PutTemplateProperty(key.handle, "TplContent", content) ||
        (!kind.sms && !PutTemplateProperty(key.handle, "TplTitle", title)))
        return "error";
    return "ok";
}

std::string DeleteTemplate(const std::string& host, const TemplateKind& kind,
                           const std::string& idText) {
    int id = 0;
    if (!TemplateNumber(idText, id)) return "error";
    std::lock_guard<std::mutex> hold(g_templateLock);
    const auto stored = StoredTemplates(host, kind);
    auto found = stored.find(id);
    if (found == stored.end()) return "error";
    ScopedKey key;
    if (OpenKey(host, kTemplateIni, std::string(kind.folder) + "\\" + found->second.keyName,
                key.handle, kPathMode) != 1 ||
        DeleteKey(key.handle) != 1)
        return "error";
    KeepTemplateId(host, kind, id);
    return "ok";
}

}  // namespace

bool TemplateRecordFromJson(bool sms, const std::string& json, std::string& name,
                            std::string& title, std::string& content, int& id) {
    Json::Value record;
    try {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(json.data(), json.data() + json.size(), &record, nullptr) ||
            !record.isObject())
            return false;
    } catch (const std::exception&) {
        return false;  // nesting beyond the reader's limit
    }
    auto text = [&record](const char* member) {
        const Json::Value& value = record[member];
        return value.isString() ? value.asString() : std::string();
    };
    const Json::Value& idValue = record[sms ? "mess_Id" : "email_Id"];
    id = idValue.isInt() ? idValue.asInt() : -1;
    if (sms) {
        name = text("mess_TplName");
        title.clear();
        content = text("mess_Title");
    } else {
        name = text("email_TplName");
        title = text("email_Title");
        content = text("email_Content");
    }
    return true;
}

bool AnswerTemplatePage(const std::string& path, const std::map<std::string, std::string>& query,
                        const PageContext& context, HttpReply& reply) {
    if (path != "alarmTmp.json") return false;
    auto command = query.find("command");
    const TemplateKind* kind = nullptr;
    if (command != query.end() && command->second == "EmailTmp")
        kind = &kEmailKind;
    else if (command != query.end() && command->second == "MessageTmp")
        kind = &kSmsKind;
    if (kind == nullptr) {
        reply.body = "error";
        return true;
    }
    auto id = query.find("id");
    if (id != query.end()) {
        reply.body = DeleteTemplate(context.dataHost, *kind, id->second);
        return true;
    }
    auto record = query.find("record");
    if (record != query.end() && !record->second.empty()) {
        reply.body = SaveTemplate(context.dataHost, *kind, record->second);
        return true;
    }
    reply.contentType = "application/json";
    reply.body = ListTemplates(context.dataHost, *kind);
    return true;
}

}  // namespace standins::web
