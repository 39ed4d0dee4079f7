/*
 * Maps a request path to the page that answers it and holds several of those pages: the login
 * check, the list of client updates, and the reading, deleting and state listing of monitor
 * records. Each page reads its arguments from the parsed query, fetches what it needs from the
 * data server named in the context, and builds the reply as text. Failure looks different by page:
 * the login answers a fail status, the record and state reads an empty body, the deletion the word
 * fail. Paths that no page takes end in a 404.
 */
#include "web_pages.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <list>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "alert_pages.h"
#include "check_server_page.h"
#include "cipherpad.h"
#include "client_update_page.h"
#include "datalane/datalane.h"
#include "db_wei_page.h"
#include "dev_report_pages.h"
#include "dynamic_pages.h"
#include "foundation/containers/md5.h"
#include "ipmi_page.h"
#include "label_pages.h"
#include "line_update_page.h"
#include "log_view_pages.h"
#include "notification_pages.h"
#include "object_tree.h"
#include "passive_log_page.h"
#include "rule_pages.h"
#include "store_handles.h"
#include "task_plan_page.h"
#include "task_server_verbs.h"
#include "template_pages.h"

namespace standins::web {

namespace {

const char* const kSettings = "ZQ_INI";

// True needs both the open and the listing to succeed. `mode` tells how `path` is written:
// backslash paths or dotted ids.
bool ReadKey(const std::string& host, const std::string& path, unsigned mode, Properties& props) {
    ScopedKey key;
    return OpenKey(host, kSettings, path, key.handle, mode) == 1 &&
           SelectKeyPropertys(key.handle, props) == 1;
}

// A missing property and an empty one both give empty text, so callers cannot tell them apart.
std::string PropText(const Properties& props, const std::string& name) {
    for (const auto& [n, v] : props)
        if (n == name) return ValueText(v);
    return std::string();
}

// The leading space lets attributes be joined directly after a tag name or after each other.
std::string PercentAttr(const std::string& name, const std::string& value) {
    return " " + name + "=\"" + PercentEncodeText(value) + "\"";
}

std::string Md5Hex(const std::string& text) {
    vorn::MD5Context context;
    vorn::MD5HashString(text, &context);
    return vorn::MD5GetHexDigest(&context);
}

// An MD5 digest as the console sends and saves it: 32 hexadecimal digits.
bool IsDigestForm(const std::string& text) {
    // The unsigned char parameter matters: isxdigit is undefined for the negative values that
    // bytes above 0x7F may have as plain char.
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// The login sends the digest of the password, never the password. It matches the digest of the
// deciphered stored password, or a stored digest (deciphered, as the console's password save
// writes it, or as it stands); a stored text that is not a digest is compared only through its
// digest, so the plain password sent in the digest's place never passes.
bool PasswordMatches(const std::string& stored, const std::string& digest) {
    // Comes before the comparison below, where an empty argument would otherwise equal an empty
    // stored password.
    if (!IsDigestForm(digest)) return false;
    if (stored == digest) return true;
    std::string plain;
    // An empty stored password is not deciphered; `plain` stays empty and is compared through the
    // digest of empty text.
    if (!stored.empty()) {
        char out[2048] = {};
        if (!Cipherpad2(stored.c_str(), out)) return false;
        // Ends the text within the buffer whatever was written there, since it is next read up to
        // a zero byte.
        out[sizeof out - 1] = '\0';
        plain = out;
    }
    // The deciphered text may be the password, which is hashed here, or already a digest, which is
    // compared directly.
    return Md5Hex(plain) == digest || (IsDigestForm(plain) && plain == digest);
}

// "a,b," (a group's stored right list) as "a;b;".
std::string RightList(const std::string& stored) {
    // Each item counts only when a comma ends it, so "a,b" gives "a;" and text without a comma
    // gives nothing.
    std::string out;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = stored.find(',', start);
        if (comma == std::string::npos) break;
        out += stored.substr(start, comma - start) + ";";
        start = comma + 1;
    }
    return out;
}

// Joins the rights several groups grant on one id, without repeats and in the order first met. The
// entry is made even when `rights` is empty, so the id still shows up in the reply.
void Merge(std::map<std::string, std::string>& into, const std::string& id,
           const std::string& rights) {
    std::string& list = into[id];
    std::size_t start = 0;
    for (;;) {
        std::size_t semi = rights.find(';', start);
        if (semi == std::string::npos) break;
        std::string right = rights.substr(start, semi - start) + ";";
        // Matches whole items: at the start of the list or right after a semicolon. With "ab;" in
        // the list, "b;" is found only inside "ab;" and is therefore added.
        if (list.find(right) != 0 && list.find(";" + right) == std::string::npos) list += right;
        start = semi + 1;
    }
}

// One element per entry, in the map's name order.
std::string Children(const std::map<std::string, std::string>& map) {
    std::string out;
    for (const auto& [name, value] : map)
        out += "<i" + PercentAttr("_name", name) + PercentAttr("_value", value) + "/>";
    return out;
}

// Numbers the attributes from zero, so two values become v0 and v1; an empty list gives no
// attributes.
std::string Attributes(const std::vector<std::string>& values) {
    std::string out;
    int n = 0;
    for (const auto& v : values) out += PercentAttr("v" + std::to_string(n++), v);
    return out;
}

// The one answer to every failed login, which does not tell the caller which check failed.
HttpReply Failed() {
    return XmlReply("<result><status" + PercentAttr("id", "fail") + "/></result>");
}

}  // namespace

// Finds the account by login name, checks its password, collects its groups, merges their rights
// and writes them out as one XML result. The password is checked before a group is read.
HttpReply UserCheck(const std::map<std::string, std::string>& query, const PageContext& context) {
    auto arg = [&](const char* name) {
        auto it = query.find(name);
        return it == query.end() ? std::string() : it->second;
    };
    const std::string login = arg("username"), digest = arg("password");
    const std::string& host = context.dataHost;
    std::list<std::string> accounts;
    {
        ScopedKey key;
        if (OpenKey(host, kSettings, "USER", key.handle, kPathMode) != 1 ||
            SelectSubKeys(key.handle, accounts) != 1)
            return Failed();
    }
    Properties user;
    bool found = false;
    for (const std::string& account : accounts) {
        Properties props;
        // An account that cannot be read is passed over. The first match ends the search, and an
        // empty login name matches no account, not even one stored without a name.
        if (ReadKey(host, "USER\\" + account, kPathMode, props) &&
            PropText(props, "LoginName") == login && !login.empty()) {
            user = std::move(props);
            found = true;
            break;
        }
    }
    if (!found || PropText(user, "Disabled") == "1" ||
        !PasswordMatches(PropText(user, "Pwd"), digest))
        return Failed();
    const std::string id = PropText(user, "Id");
    Properties relation;
    // This key has one property per user, named by the user's id, with the group ids as its text.
    // When it cannot be read the group list stays empty and the login fails further down.
    ReadKey(host, "UAUGRelation", kPathMode, relation);
    std::vector<std::string> groups;
    {
        // Group ids each end in a semicolon: "UG.1;UG.2;" gives two, an empty piece between two
        // semicolons is skipped, and text after the last one is ignored.
        std::string text = PropText(relation, id);
        std::size_t start = 0;
        for (;;) {
            std::size_t semi = text.find(';', start);
            if (semi == std::string::npos) break;
            if (semi > start) groups.push_back(text.substr(start, semi - start));
            start = semi + 1;
        }
    }
    std::map<std::string, std::string> scope, named, virsual, viso;
    std::set<std::string> logic, topo;
    bool administrator = false;
    std::string groupXml;
    for (const std::string& group : groups) {
        Properties props;
        // A group that is listed but cannot be read grants nothing and is left out of the reply.
        if (!ReadKey(host, group, kDottedMode, props)) continue;
        // Membership in the top group itself makes an administrator; a group below it, such as
        // "UG.1", does not.
        if (group == "UG") administrator = true;
        for (const auto& [name, value] : props) {
            std::string text = ValueText(value);
            // Searching backwards from position 0 can match at the start alone, which makes this a
            // prefix test. The capture is written with an initializer because C++17 does not let a
            // lambda capture a structured binding by its plain name.
            auto starts = [&name = name](const char* prefix) { return name.rfind(prefix, 0) == 0; };
            std::string rights = RightList(text);
            // The prefix picks the table and the remainder is the key: "Scope_1.2" puts its rights
            // under "1.2". The Alert_, Sms_ and Email_ properties share a table, so they keep
            // their full names to stay apart.
            if (starts("Scope_"))
                Merge(scope, name.substr(6), rights);
            else if (starts("Alert_") || starts("Sms_") || starts("Email_"))
                Merge(named, name, rights);
            else if (starts("Virsual_"))
                Merge(virsual, name.substr(8), rights);
            else if (starts("Viso_"))
                Merge(viso, name.substr(5), rights);
            else if (starts("Logic_"))
                logic.insert(name.substr(6));
            else if (starts("Topo_"))
                topo.insert(name.substr(5));
        }
        groupXml += "<group" + PercentAttr("id", group) +
                    PercentAttr("name", PropText(props, "Name")) +
                    PercentAttr("des", PropText(props, "Des")) +
                    PercentAttr("funcRight", PropText(props, "FuncRight")) + "/>";
    }
    if (groupXml.empty()) return Failed();  // the console needs at least one group
    std::vector<std::string> roots;
    // An administrator gets the children of the top level as roots; others get the objects their
    // groups have a scope on.
    if (administrator) {
        ListChildObjects(host, "", roots);
    } else {
        for (const auto& [object, rights] : scope) roots.push_back(object);
    }
    std::string body = "<result><status" + PercentAttr("id", "suc") + "/>";
    body += "<user" + PercentAttr("name", PropText(user, "Name")) + PercentAttr("id", id) +
            PercentAttr("disable", PropText(user, "Disabled")) +
            PercentAttr("email", PropText(user, "Email")) +
            PercentAttr("sms", PropText(user, "Sms")) +
            PercentAttr("ldap", PropText(user, "Ldap")) +
            PercentAttr("loginname", PropText(user, "LoginName")) + "/>";
    body += "<rights>";
    body += "<scope>" + Children(scope) + "</scope>";
    body += "<named>" + Children(named) + "</named>";
    body += "<roots" + Attributes(roots) + "/>";
    body += "<logic" + Attributes(std::vector<std::string>(logic.begin(), logic.end())) + "/>";
    body += "<virsual>" + Children(virsual) + "</virsual>";
    body += "<topo" + Attributes(std::vector<std::string>(topo.begin(), topo.end())) + "/>";
    body += "<viso>" + Children(viso) + "</viso>";
    body += "<texts/>";
    body += "</rights><groups>" + groupXml + "</groups></result>";
    return XmlReply(body);
}

namespace {

// An attribute with its value escaped (the offers' texts travel as they are).
std::string XmlAttr(const std::string& name, const std::string& value) {
    return " " + name + "=\"" + XmlAttributeText(value) + "\"";
}

}  // namespace

// Gives one item per update offer, with the offer's properties as attributes. When the key is
// missing the list is empty but the document is still complete.
HttpReply ClientUpdateInfo(const PageContext& context) {
    std::string items;
    std::list<std::string> offers;
    ScopedKey key;
    if (OpenKey(context.dataHost, kSettings, "ClientUpdate", key.handle, kPathMode) == 1 &&
        SelectSubKeys(key.handle, offers) == 1) {
        for (const std::string& offer : offers) {
            Properties props;
            // An offer that cannot be read is left out, and the others still go out.
            if (!ReadKey(context.dataHost, "ClientUpdate\\" + offer, kPathMode, props)) continue;
            items += "<item";
            for (const auto& [name, value] : props) items += XmlAttr(name, ValueText(value));
            items += "/>";
        }
    }
    return XmlReply("<root><ver_item>" + items + "</ver_item></root>");
}

namespace {

// Writes one field as name,value?type; with name and value encoded. State carries the number of
// its value's type, while Error is marked as type 1 whatever its value holds.
std::string RecordItem(const std::string& name, const vorn::VariableData& value) {
    if (name == "State")
        return "State," + PercentEncodeText(ValueText(value)) + "?" +
               std::to_string(value.GetType()) + ";";
    if (name == "Error") return "Error," + PercentEncodeText(ValueText(value)) + "?1;";
    // Binary data is copied by its length, so zero bytes within it do not cut it short.
    std::string text = value.GetType() == vorn::VariableData::kBinary
                           ? std::string(reinterpret_cast<const char*>(value.GetBinaryData()),
                                         static_cast<std::size_t>(value.GetBinaryLength()))
                           : ValueText(value);
    return PercentEncodeText(name) + "," + PercentEncodeText(text) + "?" +
           std::to_string(value.GetType()) + ";";
}

}  // namespace

// The reply joins the records, each closed by an ampersand, with the last one the cursor gave at
// the front.
HttpReply GetRecords(const std::map<std::string, std::string>& query, const PageContext& context) {
    auto arg = [&](const char* name) {
        auto it = query.find(name);
        return it == query.end() ? std::string() : it->second;
    };
    HttpReply reply;
    ScopedDb db;
    if (OpenDB(context.dataHost, "zqdb", "", "", db.handle, 1) != 1) return reply;
    void* set = reinterpret_cast<void*>(-1);
    // A missing time reads as 0, so a request with neither time has equal ends and, given a count,
    // takes the newest-records path below.
    vorn::TimeFace begin(std::strtoll(arg("tB").c_str(), nullptr, 10));
    vorn::TimeFace end(std::strtoll(arg("tE").c_str(), nullptr, 10));
    const int count = std::atoi(arg("count").c_str());
    // A count with one point in time (the console's "newest records" read) asks for the newest
    // records whatever their time.
    const int selected = count > 0 && begin == end
                             ? SelectRecordByRecentCount(db.handle, set, arg("table"), count)
                             : SelectRecordByTime(db.handle, set, arg("table"), begin, end);
    // The set handle is closed on this path too, as it is a plain pointer that nothing closes by
    // itself.
    if (selected != 1) {
        CloseRSHandle(set);
        return reply;
    }
    void* cursor = reinterpret_cast<void*>(-1);
    std::vector<std::string> records;
    if (GetCursor(set, cursor) == 1) {
        std::map<std::string, vorn::VariableData> row;
        std::int64_t rid = 0;
        vorn::TimeFace time;
        while (CursorNext(cursor, row, rid, time) == 1) {
            // Time and record id come first in every record, ahead of the table's own columns.
            std::string record = "zq_monitortime," + std::to_string(time.GetTime()) + ";zqrid," +
                                 std::to_string(rid) + ";";
            for (const auto& [name, value] : row) record += RecordItem(name, value);
            records.push_back(record + "&");
            // Emptied so that a column of this record cannot linger in the next one.
            row.clear();
        }
        CloseCRHandle(cursor);
    }
    CloseRSHandle(set);
    int taken = 0;
    // Walks backwards and stops at the count, which thus also limits a read by time: with a count
    // of 2, records r1, r2, r3 give r3 and r2. A count of 0 or less sets no limit.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (count > 0 && taken == count) break;
        reply.body += *it;
        ++taken;
    }
    return reply;
}

// Needs both the id and the index; without either one the answer is fail and the database is not
// opened.
HttpReply DeleteRecord(const std::map<std::string, std::string>& query,
                       const PageContext& context) {
    HttpReply reply;
    auto id = query.find("id");
    auto index = query.find("index");
    ScopedDb db;
    if (id == query.end() || index == query.end() ||
        OpenDB(context.dataHost, "zqdb", "", "", db.handle, 1) != 1) {
        reply.body = "fail";
        return reply;
    }
    // The leading colons reach the client library's function; the bare name would find this page
    // function of the same name first.
    int status =
        ::DeleteRecord(db.handle, id->second, std::strtoll(index->second.c_str(), nullptr, 10), 2);
    reply.body = status == 1 ? "ok" : "fail";
    return reply;
}

// Lists table states in two parts split by an ampersand, by name and then by number, each entry as
// key,state; so a successful but empty result is a lone ampersand, while a failure gives an empty
// body.
HttpReply GetAllDyn(const std::map<std::string, std::string>& query, const PageContext& context) {
    HttpReply reply;
    auto group = query.find("group");
    ScopedDb db;
    if (OpenDB(context.dataHost, "zqdb", "", "", db.handle, 1) != 1) return reply;
    std::unordered_map<unsigned int, unsigned char> byNumber;
    std::unordered_map<std::string, unsigned char> byName;
    if (GetAllDYNTableState(db.handle, group == query.end() ? std::string() : group->second,
                            byNumber, byName, true) != 1)
        return reply;
    // Copied into ordered maps because the hash maps have no fixed order; the reply then comes out
    // sorted.
    std::map<std::string, int> names(byName.begin(), byName.end());
    std::map<unsigned int, int> numbers(byNumber.begin(), byNumber.end());
    for (const auto& [name, state] : names)
        reply.body += PercentEncodeText(name) + "," + std::to_string(state) + ";";
    reply.body += "&";
    for (const auto& [number, state] : numbers)
        reply.body += std::to_string(number) + "," + std::to_string(state) + ";";
    return reply;
}

// Tests run from top to bottom and the first match answers. Exact paths come first, then the pages
// that judge the path themselves.
HttpReply ServePage(const HttpRequest& request, const PageContext& context) {
    auto query = ParseQuery(request.query);
    if (request.path == "usercheck.dyn") return UserCheck(query, context);
    if (request.path == "get_client_update_info.cud") return ClientUpdateInfo(context);
    if (request.path == "download_client_update_file.cud") return ClientUpdateFile(query, context);
    if (request.path == "GetRecorde.dyn") return GetRecords(query, context);
    if (request.path == "DelRecord.dyn") return DeleteRecord(query, context);
    if (request.path == "GetAllDyn.dyn") return GetAllDyn(query, context);
    if (request.path == "updateLine.dyn") return UpdateLine(query, context);
    if (request.path == "CheckServer.dyn") return CheckServer(context);
    if (request.path == "GetPassiveLog.log") return PassiveLog(query, context);
    if (request.path == "getDBWei.json") return DBWei(query, context);
    if (request.path == "GetLabel.cfg") return GetLabelPage(query, context);
    if (request.path == "IpmiCtrl.mng") return IpmiControl(request.body, context);
    if (request.path == "SetLabel.cfg") return SetLabelPage(query, context);
    if (request.path == "GetDeviceVir.cfg") return DeviceLabelConfigPage(query, context);
    if (request.path == "TalkWithQueue.dyn") {
        HttpReply reply;
        reply.body = TalkWithQueueBody(context.dataHost, query);
        return reply;
    }
    if (request.path == "buildreport.null") return DevReportBuildPage(query, context);
    // The prefix is 14 characters long, slash included, and the number must change with the text.
    // The rest of the path is left for the page to read.
    if (request.path.compare(0, 14, "DevReportData/") == 0)
        return DevReportDataPage(request.path, context);
    // Device and monitor states share one function; the last argument selects the monitors.
    if (request.path == "getDevicedyn.out") return DynamicData(query, context, false);
    if (request.path == "getMonitordyn.out") return DynamicData(query, context, true);
    // A path with no log table behind it gives an empty name here and falls through to the groups
    // below.
    if (!LogViewTable(request.path).empty()) return LogView(request.path, query, context);
    HttpReply reply;
    // Each of these returns true when it has taken the path and filled `reply`; a new group of
    // pages belongs before the 404.
    if (AnswerRulePage(request.path, query, context, reply)) return reply;
    if (AnswerTemplatePage(request.path, query, context, reply)) return reply;
    if (AnswerAlertPage(request.path, query, context, reply)) return reply;
    if (AnswerNotificationPage(request.path, query, context, reply)) return reply;
    if (AnswerTaskPlanPage(request.path, query, context, reply)) return reply;
    reply.status = 404;
    reply.body = "no such page";
    return reply;
}

// Adds the XML declaration, so `body` must hold the root element alone.
HttpReply XmlReply(const std::string& body) {
    HttpReply reply;
    reply.contentType = "text/xml";
    reply.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body;
    return reply;
}

// Escapes text for use inside a quoted attribute: a&b becomes a&amp;b. Each character is handled
// once, so the ampersands this adds are not escaped again.
std::string XmlAttributeText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            // Line breaks and tabs go out as character references, because an XML parser turns raw
            // ones in an attribute into spaces.
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '\t':
                out += "&#9;";
                break;
            // The cast keeps bytes from 0x80 up, which make up multi-byte UTF-8 characters, from
            // counting as negative and being dropped.
            default:
                // Other control bytes cannot stand in XML.
                if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
    }
    return out;
}

}  // namespace standins::web
