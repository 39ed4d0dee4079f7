#include "notification_pages.h"

#include <json/json.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "datalane/datalane.h"
#include "object_tree.h"
#include "store_handles.h"

namespace standins::web {

namespace {

const char* const kIni = "ZQ_INI";
const char* const kCounters = "_STANDIN";
constexpr std::size_t kMaxKeyName = 255;

enum class MemberType { kText, kInt, kFlag };

struct NotificationMember {
    const char* name;
    MemberType type;
    int initial;  // numbers and flags
};

struct KindTable {
    const char* folder;   // the key below which the records live
    const char* counter;  // the counter's property under _STANDIN
    const char* idMember;
    std::vector<NotificationMember> members;
    bool compactList;  // false: the e-mail pages' plain JSON texts; true: SMS wire form
};

const KindTable& Table(NotificationKind kind) {
    static const KindTable sender = {"tongxun\\email\\send",
                                     "EmailSend",
                                     "Id",
                                     {{"username", MemberType::kText, 0},
                                      {"password", MemberType::kText, 0},
                                      {"adminnames", MemberType::kText, 0},
                                      {"emailaddr", MemberType::kText, 0},
                                      {"serveraddr", MemberType::kText, 0},
                                      {"encrption", MemberType::kText, 0},
                                      {"port", MemberType::kInt, 25},
                                      {"Id", MemberType::kInt, -1},
                                      {"default", MemberType::kInt, 0}},
                                     false};
    static const KindTable receiver = {"tongxun\\email\\receive",
                                       "EmailReceive",
                                       "receId",
                                       {{"Label", MemberType::kText, 0},
                                        {"Address", MemberType::kText, 0},
                                        {"Des", MemberType::kText, 0},
                                        {"Tpl", MemberType::kText, 0},
                                        {"user", MemberType::kText, 0},
                                        {"SchId", MemberType::kInt, -1},
                                        {"receId", MemberType::kInt, -1},
                                        {"Disabled", MemberType::kInt, 0}},
                                       false};
    static const std::vector<NotificationMember> deviceMembers = {
        {"m_strLabel", MemberType::kText, 0},    {"m_strName", MemberType::kText, 0},
        {"m_strDes", MemberType::kText, 0},      {"m_strParam", MemberType::kText, 0},
        {"m_strDllName", MemberType::kText, 0},  {"m_strServer", MemberType::kText, 0},
        {"m_strType", MemberType::kText, 0},     {"m_strBitsPerSec", MemberType::kText, 0},
        {"m_strDataBits", MemberType::kText, 0}, {"m_strParity", MemberType::kText, 0},
        {"m_strStopBits", MemberType::kText, 0}, {"m_strCode", MemberType::kText, 0},
        {"m_nId", MemberType::kInt, -1}};
    static const KindTable modem = {"tongxun\\SMSCommConfig\\comsend", "SmsCom", "m_nId",
                                    deviceMembers, true};
    static const KindTable library = {"tongxun\\SMSCommConfig\\dllsend", "SmsDll", "m_nId",
                                      deviceMembers, true};
    static const KindTable smsReceiver = {"tongxun\\SMSCommConfig\\receive",
                                          "SmsReceive",
                                          "m_nId",
                                          {{"m_strName", MemberType::kText, 0},
                                           {"m_strEmails", MemberType::kText, 0},
                                           {"m_strDes", MemberType::kText, 0},
                                           {"m_strTpl", MemberType::kText, 0},
                                           {"m_strServer", MemberType::kText, 0},
                                           {"m_strSchedule", MemberType::kText, 0},
                                           {"m_strSection", MemberType::kText, 0},
                                           {"m_strUser", MemberType::kText, 0},
                                           {"m_nId", MemberType::kInt, -1},
                                           {"m_nSchId", MemberType::kInt, -1},
                                           {"m_bDisabled", MemberType::kFlag, 0}},
                                          true};
    switch (kind) {
        case NotificationKind::kSender:
            return sender;
        case NotificationKind::kReceiver:
            return receiver;
        case NotificationKind::kSmsModem:
            return modem;
        case NotificationKind::kSmsLibrary:
            return library;
        case NotificationKind::kSmsReceiver:
            break;
    }
    return smsReceiver;
}

// Key names that come from stored data are checked before they become part of a path.
bool SoundKeyName(const std::string& name) {
    if (name.empty() || name.size() > kMaxKeyName) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '\\') return false;
    return true;
}

std::string FullPercentEncode(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        out += '%';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

bool NotificationNumber(const std::string& text, int& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool ParseObject(const std::string& text, Json::Value& root) {
    try {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        return reader->parse(text.data(), text.data() + text.size(), &root, nullptr) &&
               root.isObject();
    } catch (const std::exception&) {
        return false;  // nesting beyond the reader's limit
    }
}

std::string NotificationCompact(const Json::Value& value) {
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    compact["emitUTF8"] = true;
    return Json::writeString(compact, value);
}

int IntProperty(const Properties& props, const std::string& name, int fallback) {
    for (const auto& [n, v] : props)
        if (n == name) {
            if (v.GetType() == 3) return v.GetInt();
            int number = 0;
            return NotificationNumber(ValueText(v), number) ? number : fallback;
        }
    return fallback;
}

bool TextProperty(const Properties& props, const std::string& name, std::string& out) {
    for (const auto& [n, v] : props)
        if (n == name) {
            out = ValueText(v);
            return true;
        }
    return false;
}

Json::Value RecordJson(const KindTable& table, const Properties& props) {
    Json::Value record(Json::objectValue);
    for (const NotificationMember& m : table.members) {
        if (m.type == MemberType::kText) {
            std::string text;
            TextProperty(props, m.name, text);
            record[m.name] = text;
        } else if (m.type == MemberType::kInt) {
            record[m.name] = IntProperty(props, m.name, m.initial);
        } else {
            record[m.name] = IntProperty(props, m.name, m.initial) != 0;
        }
    }
    return record;
}

struct StoredRecord {
    std::string keyName;
    Properties props;
    int id = -1;
};

std::vector<StoredRecord> ReadStoredRecords(const std::string& host, const KindTable& table) {
    std::vector<StoredRecord> records;
    ScopedKey key;
    if (OpenKey(host, kIni, table.folder, key.handle, kPathMode) != 1) return records;
    std::list<std::string> names;
    if (SelectSubKeys(key.handle, names) != 1) return records;
    for (const std::string& name : names) {
        StoredRecord record;
        record.keyName = name;
        if (ReopenSubKey(key.handle, std::string(table.folder) + "\\" + name, kPathMode) != 1)
            continue;
        SelectKeyPropertys(key.handle, record.props);
        record.id = IntProperty(record.props, table.idMember, -1);
        records.push_back(std::move(record));
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const StoredRecord& a, const StoredRecord& b) { return a.id < b.id; });
    return records;
}

// Opens (making the missing levels of) a plain key path of ZQ_INI.
bool OpenOrMake(const std::string& host, const std::string& path, ScopedKey& key) {
    if (OpenKey(host, kIni, path, key.handle, kPathMode) == 1) return true;
    const std::size_t slash = path.rfind('\\');
    if (slash == std::string::npos) return false;
    ScopedKey parent;
    if (!OpenOrMake(host, path.substr(0, slash), parent)) return false;
    std::string child = path.substr(slash + 1);
    if (AppendSubKey(parent.handle, child) != 1) return false;
    return OpenKey(host, kIni, path, key.handle, kPathMode) == 1;
}

bool PutProperty(void*& handle, const std::string& name, vorn::VariableData value) {
    int status = AppendProperty(handle, name, value);
    if (status != 1) status = EditProperty(handle, name, value);
    return status == 1;
}

// The next id of the kind: above the last one handed out and above every stored one.
int NextId(const std::string& host, const KindTable& table,
           const std::vector<StoredRecord>& stored) {
    int highest = 0;
    for (const StoredRecord& r : stored) highest = std::max(highest, r.id);
    ScopedKey counters;
    const bool haveCounters =
        OpenKey(host, kCounters, "notification", counters.handle, kPathMode) == 1;
    if (haveCounters) {
        vorn::VariableData last;
        if (GetKeyProperty(counters.handle, table.counter, last) == 1 && last.GetType() == 3)
            highest = std::max(highest, last.GetInt());
    }
    const int next = highest + 1;
    if (haveCounters) {
        vorn::VariableData value;
        value.SetInt(next);
        PutProperty(counters.handle, table.counter, value);
    }
    return next;
}

bool WriteRecord(const std::string& host, const std::string& path, const Properties& props) {
    ScopedKey key;
    if (!OpenOrMake(host, path, key)) return false;
    for (const auto& [name, value] : props)
        if (!PutProperty(key.handle, name, value)) return false;
    return true;
}

const StoredRecord* FindById(const std::vector<StoredRecord>& records, int id) {
    for (const StoredRecord& r : records)
        if (r.id == id) return &r;
    return nullptr;
}

void SetId(Properties& props, const char* member, int id) {
    for (auto& [name, value] : props)
        if (name == member) {
            value.SetInt(id);
            return;
        }
    vorn::VariableData value;
    value.SetInt(id);
    props.emplace_back(member, value);
}

// The text of the schedule's label (empty when there is no such schedule): the "label" of the
// task plan whose "id" is the schedule id, as the console lists the plans a receiver may follow,
// else the "zqlabel" of the plan key named after the id (plans stored without an id).
std::string ScheduleLabel(const std::string& host, int id) {
    if (id < 0) return std::string();
    std::string label;
    {
        ScopedKey task;
        std::list<std::string> names;
        if (OpenKey(host, kIni, "task", task.handle, kPathMode) == 1 &&
            SelectSubKeys(task.handle, names) == 1)
            for (const std::string& name : names) {
                if (name.find("Schedule_") == std::string::npos ||
                    ReopenSubKey(task.handle, "task\\" + name, kPathMode) != 1)
                    continue;
                Properties props;
                SelectKeyPropertys(task.handle, props);
                if (IntProperty(props, "id", -1) != id) continue;
                if (TextProperty(props, "label", label) || TextProperty(props, "zqlabel", label))
                    return label;
            }
    }
    ScopedKey key;
    if (OpenKey(host, kIni, "task\\Schedule_" + std::to_string(id), key.handle, kPathMode) != 1)
        return std::string();
    Properties props;
    SelectKeyPropertys(key.handle, props);
    TextProperty(props, "zqlabel", label);
    return label;
}

// The sender's mirror properties, which the mail paths of the console read from the tree.
void AddSenderMirrors(Properties& props) {
    const std::pair<const char*, const char*> mirrors[] = {{"mailserver", "serveraddr"},
                                                           {"sendmail", "emailaddr"},
                                                           {"mailuser", "username"},
                                                           {"mailpwd", "password"},
                                                           {"adminemail", "emailaddr"}};
    for (const auto& [mirror, member] : mirrors) {
        std::string text;
        TextProperty(props, member, text);
        // The console's mail paths read the server alone: a sender on another port than SMTP's
        // own names it there, so their mails reach it.
        if (std::string_view(mirror) == "mailserver" && !text.empty()) {
            const int port = IntProperty(props, "port", 25);
            if (port > 0 && port != 25 && text.find(':') == std::string::npos)
                text += ":" + std::to_string(port);
        }
        vorn::VariableData value;
        value.SetString(text.c_str());
        props.emplace_back(mirror, value);
    }
}

void SetDefaultSender(const std::string& host, const std::string& keyName) {
    ScopedKey key;
    if (!OpenOrMake(host, "tongxun\\email", key)) return;
    vorn::VariableData value;
    value.SetString(keyName.c_str());
    PutProperty(key.handle, "defaultemail", value);
}

std::string KeyNameFor(NotificationKind kind, int id) {
    return (kind == NotificationKind::kSender || kind == NotificationKind::kReceiver ? "email_"
                                                                                     : "sms_") +
           std::to_string(id);
}

// Adds (id below 1) or replaces a record; its id, or -1 when refused.
int SaveRecord(const std::string& host, NotificationKind kind, const std::string& json,
               int idOverride) {
    const KindTable& table = Table(kind);
    Properties props;
    int id = -1;
    if (!NotificationRecordFromJson(kind, json, props, id)) return -1;
    if (idOverride != 0) id = idOverride;
    const std::vector<StoredRecord> stored = ReadStoredRecords(host, table);
    std::string keyName;
    if (id < 1) {
        id = NextId(host, table, stored);
        keyName = KeyNameFor(kind, id);
    } else {
        const StoredRecord* found = FindById(stored, id);
        if (!found) return -1;
        keyName = found->keyName;
    }
    SetId(props, table.idMember, id);
    if (kind == NotificationKind::kSender) AddSenderMirrors(props);
    if (!WriteRecord(host, std::string(table.folder) + "\\" + keyName, props)) return -1;
    if (kind == NotificationKind::kSender && IntProperty(props, "default", 0) == 1) {
        SetDefaultSender(host, keyName);
        for (const StoredRecord& other : stored) {
            if (other.keyName == keyName) continue;
            ScopedKey key;
            if (OpenKey(host, kIni, std::string(table.folder) + "\\" + other.keyName, key.handle,
                        kPathMode) != 1)
                continue;
            vorn::VariableData zero;
            zero.SetInt(0);
            PutProperty(key.handle, "default", zero);
        }
    }
    return id;
}

bool DeleteStoredRecord(const std::string& host, NotificationKind kind, int id) {
    const KindTable& table = Table(kind);
    const std::vector<StoredRecord> stored = ReadStoredRecords(host, table);
    const StoredRecord* found = FindById(stored, id);
    if (!found) return false;
    ScopedKey key;
    if (OpenKey(host, kIni, std::string(table.folder) + "\\" + found->keyName, key.handle,
                kPathMode) != 1 ||
        DeleteKey(key.handle) != 1)
        return false;
    return true;
}

std::string ListRecords(const std::string& host, NotificationKind kind, const char* prefix) {
    const KindTable& table = Table(kind);
    const std::vector<StoredRecord> stored = ReadStoredRecords(host, table);
    if (stored.empty()) return "empty";
    Json::Value list(Json::objectValue);
    int n = 0;
    for (const StoredRecord& r : stored) {
        Json::Value record = RecordJson(table, r.props);
        if (kind == NotificationKind::kSender) {
            // A sender written by another path may carry only the mirror names.
            std::string text;
            if (record["emailaddr"].asString().empty() && TextProperty(r.props, "adminemail", text))
                record["emailaddr"] = text;
            if (record["adminnames"].asString().empty()) record["adminnames"] = r.keyName;
        }
        if (kind == NotificationKind::kReceiver)
            record["schedule"] = ScheduleLabel(host, record["SchId"].asInt());
        const std::string text = NotificationCompact(record);
        list[std::string(prefix) + std::to_string(++n)] =
            table.compactList ? FullPercentEncode(text) : text;
    }
    return NotificationCompact(list);
}

std::string Query(const std::map<std::string, std::string>& query, const char* name,
                  bool* present = nullptr) {
    auto at = query.find(name);
    if (present) *present = at != query.end();
    return at == query.end() ? std::string() : at->second;
}

std::string EmailPage(const std::map<std::string, std::string>& query, const PageContext& context) {
    const std::string command = Query(query, "command");
    NotificationKind kind;
    const char* prefix;
    if (command == "Send") {
        kind = NotificationKind::kSender;
        prefix = "SendEmail_";
    } else if (command == "Receive") {
        kind = NotificationKind::kReceiver;
        prefix = "ReceiveEmail_";
    } else {
        return "error";
    }
    bool hasId = false;
    const std::string idText = Query(query, "id", &hasId);
    if (hasId) {
        int id = 0;
        return NotificationNumber(idText, id) && DeleteStoredRecord(context.dataHost, kind, id)
                   ? "ok"
                   : "error";
    }
    const std::string record = Query(query, "record");
    if (record.empty()) return ListRecords(context.dataHost, kind, prefix);
    const int id = SaveRecord(context.dataHost, kind, record, 0);
    return id > 0 ? std::to_string(id) : "error";
}

std::string SmsPage(NotificationKind kind, const std::map<std::string, std::string>& query,
                    const PageContext& context) {
    int operation = 0, id = 0;
    if (!NotificationNumber(Query(query, "opt"), operation)) return "error";
    const bool haveId = NotificationNumber(Query(query, "ID"), id);
    const std::string json = Query(query, "json");
    switch (operation) {
        case 1: {
            const int made = SaveRecord(context.dataHost, kind, json, -1);
            return made > 0 ? std::to_string(made) : "error";
        }
        case 2:
            return haveId && DeleteStoredRecord(context.dataHost, kind, id) ? "ok" : "error";
        case 3: {
            if (!haveId) return "error";
            const KindTable& table = Table(kind);
            const std::vector<StoredRecord> stored = ReadStoredRecords(context.dataHost, table);
            const StoredRecord* found = FindById(stored, id);
            return found ? FullPercentEncode(NotificationCompact(RecordJson(table, found->props)))
                         : "error";
        }
        case 4: {
            if (!haveId || id < 1) return "error";
            const int saved = SaveRecord(context.dataHost, kind, json, id);
            return saved > 0 ? std::to_string(saved) : "error";
        }
        case 5:
            return ListRecords(context.dataHost, kind, "SendSms");
        case 6:
            if (kind != NotificationKind::kSmsReceiver || !haveId) return "error";
            return ScheduleLabel(context.dataHost, id);
        default:
            return "error";
    }
}

std::string DefaultEmail(const PageContext& context) {
    ScopedKey key;
    if (OpenKey(context.dataHost, kIni, "tongxun\\email", key.handle, kPathMode) != 1)
        return "error";
    vorn::VariableData name;
    if (GetKeyProperty(key.handle, "defaultemail", name) != 1) return "error";
    const std::string keyName = ValueText(name);
    if (!SoundKeyName(keyName)) return "error";
    if (ReopenSubKey(key.handle, "tongxun\\email\\send\\" + keyName, kPathMode) != 1)
        return "error";
    Properties props;
    SelectKeyPropertys(key.handle, props);
    const std::pair<const char*, const char*> members[] = {{"emailserver", "mailserver"},
                                                           {"sendemail", "sendmail"},
                                                           {"emailuser", "mailuser"},
                                                           {"emailpwd", "mailpwd"}};
    Json::Value out(Json::objectValue);
    for (const auto& [member, property] : members) {
        std::string text;
        TextProperty(props, property, text);
        out[member] = text;
    }
    return NotificationCompact(out);
}

}  // namespace

bool NotificationRecordFromJson(NotificationKind kind, const std::string& json, Properties& props,
                                int& id) {
    props.clear();
    id = -1;
    Json::Value root;
    if (!ParseObject(json, root)) return false;
    const KindTable& table = Table(kind);
    for (const NotificationMember& m : table.members) {
        const Json::Value* member =
            root.find(m.name, m.name + std::char_traits<char>::length(m.name));
        vorn::VariableData value;
        if (m.type == MemberType::kText) {
            value.SetString(member && member->isString() ? member->asString().c_str() : "");
        } else {
            int number = m.initial;
            if (member && member->isInt()) number = member->asInt();
            if (m.type == MemberType::kFlag && member && member->isBool())
                number = member->asBool() ? 1 : 0;
            value.SetInt(number);
        }
        props.emplace_back(m.name, value);
    }
    id = IntProperty(props, table.idMember, -1);
    return true;
}

bool AnswerNotificationPage(const std::string& path,
                            const std::map<std::string, std::string>& query,
                            const PageContext& context, HttpReply& reply) {
    if (path == "test.json")
        reply.body = EmailPage(query, context);
    else if (path == "getCSmsCom.json")
        reply.body = SmsPage(NotificationKind::kSmsModem, query, context);
    else if (path == "getCSmsDll.json")
        reply.body = SmsPage(NotificationKind::kSmsLibrary, query, context);
    else if (path == "getCSmsReceiver.json")
        reply.body = SmsPage(NotificationKind::kSmsReceiver, query, context);
    else if (path == "defaultemail.web")
        reply.body = DefaultEmail(context);
    else
        return false;
    return true;
}

}  // namespace standins::web
