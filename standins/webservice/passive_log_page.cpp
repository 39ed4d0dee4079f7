/*
 * Answers a query for syslog or trap entries with one XML reply. ParsePassiveLogQuery turns the
 * query into a table, a time range, a sender and a count; PassiveLog then selects the records by
 * time, walks them with a cursor and keeps those of the sender. The count is applied last, to the
 * matching entries and not to the records read. The handles are closed by their owners'
 * destructors, in reverse order of declaration: cursor, record set, database.
 */
#include "passive_log_page.h"

#include <cerrno>
#include <cstdlib>
#include <list>
#include <utility>
#include <vector>

#include "datalane/datalane.h"
#include "object_tree.h"
#include "store_handles.h"

namespace standins::web {

namespace {

// Closes the record set on every way out of PassiveLog. The destructor also runs when the select
// failed or was never reached, and then passes on whatever the handle holds, at first -1.
struct RecordSet {
    void* handle = reinterpret_cast<void*>(-1);
    ~RecordSet() { CloseRSHandle(handle); }
};
struct Cursor {
    void* handle = reinterpret_cast<void*>(-1);
    ~Cursor() { CloseCRHandle(handle); }
};

// Accepts an optional minus sign and digits only, so the leading blanks and plus sign that strtoll
// would take are refused. The limit of 19 characters counts the sign. A 19-digit number can still
// be too large, such as 9999999999999999999; strtoll then sets errno, which is why it is cleared
// first.
bool WholeNumber(const std::string& text, std::int64_t& out) {
    if (text.empty() || text.size() > 19) return false;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    errno = 0;
    out = std::strtoll(text.c_str(), nullptr, 10);
    return errno == 0;
}

// An absent value and an empty one look the same to the caller: a missing logtype means syslog,
// while a missing tb, te or count fails in WholeNumber.
std::string Arg(const std::map<std::string, std::string>& query, const char* name) {
    auto it = query.find(name);
    return it == query.end() ? std::string() : it->second;
}

// Shown labels of the stored fields (UTF-8); a field without one is shown by its name.
const std::pair<const char*, const char*> kLabels[] = {
    {"zq_monitortime", "时间"}, {"HappendTime", "发生时间"}, {"HappendIP", "来源地址"},
    {"SourceIp", "来源地址"},   {"Facility", "设施"},        {"Level", "级别"},
    {"Content", "消息"},        {"TrapOid", "陷阱OID"},      {"Varbinds", "变量绑定"},
};

// The field naming an entry's sender: the syslog table keeps it where the console's syslog
// records page reads it.
const char* SenderField(const std::string& table) {
    return table == "SysLog" ? "HappendIP" : "SourceIp";
}

std::string Label(const std::string& name) {
    for (const auto& [field, label] : kLabels)
        if (name == field) return label;
    return name;
}

// Works from the tag in the table's field list, not from a record's value, so the declared type
// stays the same for all entries. Strings and binary values both fall to text.
const char* DataType(unsigned char tag) {
    switch (tag) {
        case vorn::VariableData::kShort:
        case vorn::VariableData::kInt:
        case vorn::VariableData::kByte:
            return "int32";
        case vorn::VariableData::kInt64:
            return "int64";
        case vorn::VariableData::kDouble:
        case vorn::VariableData::kFloat:
            return "double";
        case vorn::VariableData::kTimeFace:
            return "datetime";
        default:
            return "text";
    }
}

std::string ValueAttr(const vorn::VariableData& value) {
    switch (value.GetType()) {
        case vorn::VariableData::kTimeFace: {
            vorn::TimeFace time;
            value.GetTimeFace(time);
            return std::to_string(time.GetTime());
        }
        // Built from pointer and length, so a zero byte inside the data does not cut the text
        // short.
        case vorn::VariableData::kBinary:
            return std::string(reinterpret_cast<const char*>(value.GetBinaryData()),
                               static_cast<std::size_t>(value.GetBinaryLength()));
        default:
            return ValueText(value);
    }
}

}  // namespace

bool ParsePassiveLogQuery(const std::map<std::string, std::string>& query, PassiveLogQuery& out,
                          std::string* why) {
    // The reason is optional, as PassiveLog passes null for it. After a failure `out` may already
    // be partly filled and is not to be used.
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    const std::string type = Arg(query, "logtype");
    if (type.empty() || type == "syslog")
        out.table = "SysLog";
    else if (type == "snmptrap")
        out.table = "SnmpTrap";
    else
        return fail("unknown log type");
    out.host = Arg(query, "host");
    std::int64_t count = 0;
    if (!WholeNumber(Arg(query, "tb"), out.begin) || !WholeNumber(Arg(query, "te"), out.end))
        return fail("times are not whole numbers");
    // The upper bound makes the cast to int below lossless.
    if (!WholeNumber(Arg(query, "count"), count) || count < 0 || count > 0x7fffffff)
        return fail("count is not a whole number from 0");
    out.count = static_cast<int>(count);
    return true;
}

HttpReply PassiveLog(const std::map<std::string, std::string>& query, const PageContext& context) {
    PassiveLogQuery q;
    if (!ParsePassiveLogQuery(query, q, nullptr)) return XmlReply("<result ret=\"fail\"/>");
    std::list<std::pair<std::string, unsigned char>> fields;
    std::vector<std::string> entries;
    ScopedDb db;
    RecordSet set;
    // A table that was never made holds no entries: the outputs are then the time alone.
    if (OpenDB(context.dataHost, "zqdb", "", "", db.handle, 1) == 1 &&
        SelectRecordByTime(db.handle, set.handle, q.table, vorn::TimeFace(q.begin),
                           vorn::TimeFace(q.end)) == 1) {
        GetFields(set.handle, fields);
        Cursor cursor;
        if (GetCursor(set.handle, cursor.handle) == 1) {
            std::map<std::string, vorn::VariableData> row;
            std::int64_t id = 0;
            vorn::TimeFace time;
            // The select has already limited the records by time; only the sender is left to test
            // here.
            while (CursorNext(cursor.handle, row, id, time) == 1) {
                auto source = row.find(SenderField(q.table));
                // A record without the sender field matches only when no host was asked for.
                const bool match =
                    q.host.empty() || (source != row.end() && ValueText(source->second) == q.host);
                if (match) {
                    std::string entry =
                        "<data zq_monitortime=\"" + std::to_string(time.GetTime()) + "\"";
                    // Goes by the field list, not by the record, so each entry carries every
                    // declared attribute in the same order; a field the record lacks becomes an
                    // empty one.
                    for (const auto& [name, tag] : fields) {
                        auto value = row.find(name);
                        entry += " " + name + "=\"" +
                                 XmlAttributeText(value == row.end() ? std::string()
                                                                     : ValueAttr(value->second)) +
                                 "\"";
                    }
                    entries.push_back(entry + "/>");
                }
                // Emptied so that a field of this record cannot show up in the next entry.
                row.clear();
            }
        }
    }
    std::string body = "<result ret=\"suc\"><fields>";
    body += "<field zqname=\"zq_monitortime\" zqlabel=\"" +
            XmlAttributeText(Label("zq_monitortime")) + "\" zqdatatype=\"datetime\" zqunit=\"\"/>";
    for (const auto& [name, tag] : fields)
        body += "<field zqname=\"" + XmlAttributeText(name) + "\" zqlabel=\"" +
                XmlAttributeText(Label(name)) + "\" zqdatatype=\"" + DataType(tag) +
                "\" zqunit=\"\"/>";
    body += "</fields><datas>";
    // Drops from the front, where the oldest entries are: with 5 entries and a count of 2, first
    // is 3 and entries 3 and 4 are sent. A count of 0 leaves first at 0.
    std::size_t first = 0;
    if (q.count > 0 && entries.size() > static_cast<std::size_t>(q.count))
        first = entries.size() - static_cast<std::size_t>(q.count);
    for (std::size_t i = first; i < entries.size(); ++i) body += entries[i];
    body += "</datas></result>";
    return XmlReply(body);
}

}  // namespace standins::web
