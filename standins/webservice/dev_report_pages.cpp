/*
 * Builds, deletes and serves health reports counted from monitor records. A build runs under one
 * process-wide lock: it reads the definition from the key tree, counts records per device, claims
 * an item number, writes a folder with a page and a bar image, stores the item, raises the counter
 * and tells a queue. Deleting works on the folders alone, under the same lock. Serving maps a
 * checked path to a file and first rebuilds a missing folder that an item in the tree still names.
 * The folder name carries period and item number, so its fixed layout ties these paths together.
 */
#include "dev_report_pages.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "datalane/datalane.h"
#include "foundation/values/time_face.h"
#include "store_handles.h"
#include "verb_support.h"

namespace standins::web {
namespace {

constexpr const char* kDevReportIni = "ZQ_INI";
constexpr const char* kDevReportMain = "DeviceReport";
constexpr const char* kDevReportPrefix = "S_DEVR";
constexpr const char* kDevReportItemPrefix = "datalist";
constexpr const char* kDevReportDataPrefix = "DevReportData/";
// Bounds both the queue name of a request and each component of a served path.
constexpr std::size_t kDevReportMaxName = 128;
constexpr std::size_t kDevReportMaxServed = 16u << 20;
// A build gives up after this many taken numbers in a row, so a counter far behind its items ends
// in "error" and not in a long search.
constexpr int kDevReportClaimTries = 16;
// The AppendSubKey status that ClaimItem reads as "this name is taken, try the next"; other
// failures end the search.
constexpr int kDevReportKeyExists = 16;

// One build or delete at a time: a build reads the counter, writes its item and raises it.
std::mutex& DevReportLock() {
    // The mutex is not recursive. The two page handlers take it and the helpers below them do not,
    // so a helper that locked it again would hang.
    static std::mutex lock;
    return lock;
}

// An absent argument and an empty one look the same to the callers, which is how a delete without
// listId and one with "listId=" come to mean the same.
std::string DevReportArg(const std::map<std::string, std::string>& query, const char* name) {
    const auto found = query.find(name);
    return found != query.end() ? found->second : std::string();
}

// A whole decimal number within 0..2^31-1.
bool DevReportNumber(const std::string& text, int& out) {
    // Nine digits at most keep std::stoi within int, so it cannot throw: 999999999 passes and
    // 1000000000 is refused.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::stoi(text);
    return true;
}

// The unsigned char matters: std::isalnum is undefined for the negative values a plain char may
// hold.
bool PlainQueueName(const std::string& text) {
    if (text.empty() || text.size() > kDevReportMaxName) return false;
    for (unsigned char c : text)
        if (!std::isalnum(c) && c != '_') return false;
    return true;
}

// Takes a property as a number whatever type it was stored with. Text counts when it is wholly
// decimal with an optional leading minus: "-5" gives -5, while "", "-" and "5a" give `otherwise`.
std::int64_t DevReportInteger(const vorn::VariableData& value, std::int64_t otherwise) {
    switch (value.GetType()) {
        case vorn::VariableData::kInt:
            return value.GetInt();
        case vorn::VariableData::kShort:
            return value.GetShort();
        case vorn::VariableData::kInt64:
            return value.GetInt64();
        case vorn::VariableData::kByte:
            return value.GetByte();
        case vorn::VariableData::kString: {
            int number = 0;
            std::string text = value.GetString();
            bool negative = !text.empty() && text[0] == '-';
            if (negative) text.erase(0, 1);
            return DevReportNumber(text, number) ? (negative ? -number : number) : otherwise;
        }
        default:
            return otherwise;
    }
}

struct DevReportDefinitionRecord {
    std::string title;
    std::string description;
    int type = 0;
    // With no stored counter this stays -1, so the first item claimed is number 0.
    int maxId = -1;
    std::vector<std::string> devices;
};

std::string DevReportDefinitionPath(int definition) {
    return std::string(kDevReportMain) + "\\" + kDevReportPrefix + std::to_string(definition);
}

// False means that the key did not open or its properties could not be listed. A property that is
// absent is no failure; its field keeps the default of the record.
bool ReadDefinitionRecord(const std::string& host, int definition, DevReportDefinitionRecord& out) {
    ScopedKey key;
    Properties props;
    if (OpenKey(host, kDevReportIni, DevReportDefinitionPath(definition), key.handle, kPathMode) !=
            1 ||
        SelectKeyPropertys(key.handle, props) != 1)
        return false;
    for (const auto& [name, value] : props) {
        if (name == "title") out.title = ValueText(value);
        if (name == "description") out.description = ValueText(value);
        if (name == "type") out.type = static_cast<int>(DevReportInteger(value, 0));
        if (name == "maxId") out.maxId = static_cast<int>(DevReportInteger(value, -1));
        // The spelling is the property name as it is matched in the tree; changing it here would
        // leave the device list empty for definitions stored under it.
        if (name == "deivce") {
            std::stringstream list(ValueText(value));
            std::string id;
            // Empty pieces are dropped, so "a;;b;" gives the two devices a and b.
            while (std::getline(list, id, ';'))
                if (!id.empty()) out.devices.push_back(id);
        }
    }
    return true;
}

// `good` counts a subset of `records`, so the share of the two lies between 0 and 100.
struct DeviceHealth {
    std::string id;
    std::string name;
    int monitors = 0;
    std::int64_t records = 0;
    std::int64_t good = 0;
};

// Tries "zqname", then "zqlabel", and falls back to the id, so a report row has a label even for a
// device whose key does not open.
std::string DeviceName(const std::string& host, const std::string& id) {
    ZqseKey key;
    vorn::VariableData value;
    if (key.Open(host, id)) {
        for (const char* name : {"zqname", "zqlabel"})
            if (GetKeyProperty(key.handle, name, value) == 1 && !ValueText(value).empty())
                return ValueText(value);
    }
    return id;
}

// The device's monitors are the record tables below its id; their records in [start, end).
DeviceHealth MeasureDevice(const std::string& host, void*& db, const std::string& id,
                           std::int64_t start, std::int64_t end) {
    DeviceHealth health;
    health.id = id;
    health.name = DeviceName(host, id);
    std::unordered_map<unsigned int, unsigned char> byNumber;
    std::unordered_map<std::string, unsigned char> byName;
    // A device whose tables cannot be listed stays in the report with zero counts, and its share
    // then reads "-".
    if (GetAllDYNTableState(db, id, byNumber, byName, false) != 1) return health;
    const std::map<std::string, unsigned char> tables(byName.begin(), byName.end());
    for (const auto& entry : tables) {
        const std::string& table = entry.first;
        // The dot belongs to the compared prefix: for id "1.2" the table "1.2.7" counts, while
        // "1.23.7" does not. The device's own table is left out.
        if (table == id || table.compare(0, id.size() + 1, id + ".") != 0) continue;
        // Counted before the records are selected, so a monitor without a record in the period
        // still shows in the Monitors column.
        ++health.monitors;
        void* set = reinterpret_cast<void*>(-1);
        if (SelectRecordByTime(db, set, table, vorn::TimeFace(start), vorn::TimeFace(end)) == 1) {
            void* cursor = reinterpret_cast<void*>(-1);
            if (GetCursor(set, cursor) == 1) {
                std::map<std::string, vorn::VariableData> row;
                std::int64_t rid = 0;
                vorn::TimeFace time;
                while (CursorNext(cursor, row, rid, time) == 1) {
                    // The period is checked again on each record and is half open. A record
                    // exactly at `end` belongs to the next period, so two adjoining reports do not
                    // both count it.
                    if (time.GetTime() >= start && time.GetTime() < end) {
                        ++health.records;
                        const auto state = row.find("State");
                        // A record without a State, or with one that is no number, has already
                        // raised `records` and so lowers the share.
                        if (state != row.end() && DevReportInteger(state->second, 0) == 1)
                            ++health.good;
                    }
                    // Emptied so that a State from this record cannot be taken for one of the next
                    // record, however CursorNext fills the map.
                    row.clear();
                }
                CloseCRHandle(cursor);
            }
        }
        CloseRSHandle(set);
    }
    return health;
}

// Two decimals as text: 2 of 3 gives "66.67". No records gives "-", which ReportPage and
// BuildReport test for, so the three must agree on that mark.
std::string Share(std::int64_t good, std::int64_t all) {
    if (all <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", 100.0 * static_cast<double>(good) / all);
    return text;
}

// Eight digits for a four-digit year, such as "20240305". ReadFolderPeriod finds the parts of a
// folder name by these widths.
std::string Dated(std::int64_t seconds) {
    const vorn::TimeFace t(seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", t.GetYear(), t.GetMonth(), t.GetDay());
    return text;
}

// Texts from the tree go through HtmlText. The counts and shares are made here from numbers and
// need no escaping. The image is linked by its bare name, so it resolves to the same report folder
// as the page.
std::string ReportPage(const DevReportDefinitionRecord& definition, const std::string& period,
                       const std::vector<DeviceHealth>& devices, const std::string& overall) {
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" +
        HtmlText(definition.title) +
        "</title>\n<style>body{font-family:sans-serif;margin:16px}table{border-collapse:collapse}"
        "th,td{border:1px solid #889;padding:3px 8px}th{background:#dde4ee}td.n{text-align:right}"
        "</style></head>\n<body><h1>" +
        HtmlText(definition.title) + "</h1>\n<p>" + HtmlText(definition.description) +
        "</p>\n<p>Period: " + HtmlText(period) + "</p>\n<p>Health: " + HtmlText(overall) +
        (overall == "-" ? "" : " %") +
        "</p>\n<p><img src=\"health.png\" alt=\"Health by device\"></p>\n<table>\n"
        "<tr><th>Device</th><th>Monitors</th><th>Records</th><th>State OK</th>"
        "<th>Health (%)</th></tr>\n";
    for (const DeviceHealth& d : devices)
        html += "<tr><td>" + HtmlText(d.name) + "</td><td class=\"n\">" +
                std::to_string(d.monitors) + "</td><td class=\"n\">" + std::to_string(d.records) +
                "</td><td class=\"n\">" + std::to_string(d.good) + "</td><td class=\"n\">" +
                Share(d.good, d.records) + "</td></tr>\n";
    return html + "</table>\n</body></html>\n";
}

bool WriteReportFile(const std::filesystem::path& path, const std::string& bytes) {
    // If the file does not open, the stream is already in a failed state, the write does nothing
    // and the result is false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Appends first and edits when that fails, so the same call serves a new item and a counter that
// already exists.
bool PutItemProperty(void*& handle, const std::string& name, vorn::VariableData value) {
    int status = AppendProperty(handle, name, value);
    if (status != 1) status = EditProperty(handle, name, value);
    return status == 1;
}

// Claims "datalist<m>" below the definition from `first` on; m, or -1.
int ClaimItem(void*& key, int first) {
    // With `first` 5 the numbers 5 to 20 are tried. A number can be taken although "maxId" is
    // lower, for instance when an earlier build made its item but failed before raising the
    // counter; that number is then passed over.
    for (int m = first; m < first + kDevReportClaimTries; ++m) {
        std::string name = kDevReportItemPrefix + std::to_string(m);
        const int made = AppendSubKey(key, name);
        if (made == 1) return m;
        if (made != kDevReportKeyExists) return -1;
    }
    return -1;
}

// Best effort: the outcome is not returned, so a queue that cannot be opened does not change the
// answer of the request.
void TellQueue(const std::string& host, const std::string& queue, const std::string& label,
               const std::string& text) {
    void* handle = reinterpret_cast<void*>(-1);
    if (OpenMQ(host, queue, "", handle, 1, 4) == 1)
        PushMQMessage(handle, vorn::VariableData(text.c_str()), label, 0);
    CloseZQHandle(handle);
}

std::string AnswerTitle(std::string title) {
    for (char& c : title)
        if (c == '~' || c == '*') c = '-';
    return title;
}

HttpReply DevReportText(const char* text) {
    HttpReply reply;
    reply.body = text;
    return reply;
}

// The report's figures over [start, end): each device's, then the whole report's share.
struct MeasuredReport {
    std::vector<DeviceHealth> devices;
    std::string overall;
};

// The overall share weighs by records and is no mean of the device shares: 1 good of 1 and 0 good
// of 99 give "1.00", not "50.00". If the database does not open, the device list stays empty and
// the share is "-".
MeasuredReport Measure(const PageContext& context, const DevReportDefinitionRecord& definition,
                       std::int64_t start, std::int64_t end) {
    MeasuredReport report;
    std::int64_t records = 0;
    std::int64_t good = 0;
    ScopedDb db;
    if (OpenDB(context.dataHost, "zqdb", "", "", db.handle, 1) == 1)
        for (const std::string& id : definition.devices) {
            report.devices.push_back(MeasureDevice(context.dataHost, db.handle, id, start, end));
            records += report.devices.back().records;
            good += report.devices.back().good;
        }
    report.overall = Share(good, records);
    return report;
}

// Used for the page and for the item's "time_des", so both show the period in the same form.
std::string PeriodText(std::int64_t start, std::int64_t end) {
    return vorn::TimeFace(start).Format() + " - " + vorn::TimeFace(end).Format();
}

// Writes "<reports>/<n>/<file>" with index.html and health.png; false when nothing was written.
bool WriteReportFolder(const PageContext& context, int number,
                       const DevReportDefinitionRecord& definition, const std::string& file,
                       std::int64_t start, std::int64_t end, const MeasuredReport& report) {
    // Without a report folder a build still stores its item and raises the counter, as BuildReport
    // does not look at this result.
    if (context.reportFolder.empty()) return false;
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::path(context.reportFolder) / std::to_string(number) / file;
    // The error is not looked at here, because a folder that could not be made shows up as a
    // failed write below.
    std::filesystem::create_directories(folder, error);
    std::vector<double> shares;
    for (const DeviceHealth& d : report.devices)
        shares.push_back(d.records > 0 ? 100.0 * static_cast<double>(d.good) / d.records : 0);
    return WriteReportFile(folder / "health.png", HealthBarsPng(shares)) &&
           WriteReportFile(folder / "index.html", ReportPage(definition, PeriodText(start, end),
                                                             report.devices, report.overall));
}

// "<YYYYMMDD>_<YYYYMMDD>_<m>": the period of a folder this service named.
bool ReadFolderPeriod(const std::string& file, std::int64_t& start, std::int64_t& end) {
    int item = 0;
    // Nineteen is 8 + 1 + 8 + 1 and at least one digit, as in "20240301_20240401_7". The length is
    // tested first, so the index and substr calls after it stay in range.
    if (file.size() < 19 || file[8] != '_' || file[17] != '_' ||
        !DevReportNumber(file.substr(18), item))
        return false;
    // The name holds dates without a time of day, so a rebuilt report runs from midnight to
    // midnight. Characters other than digits are caught by ReadDevReportTime.
    const auto date = [](const std::string& d, std::int64_t& out) {
        return ReadDevReportTime(
            d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2) + " 00:00:00", out);
    };
    // Both dates must differ: a name with the same day twice gives an empty period and is refused.
    return date(file.substr(0, 8), start) && date(file.substr(9, 8), end) && start < end;
}

// An item of definition `number` names `file` in the tree.
bool StoredItemNames(const std::string& host, int number, const std::string& file) {
    ScopedKey key;
    std::list<std::string> items;
    const std::string path = DevReportDefinitionPath(number);
    if (OpenKey(host, kDevReportIni, path, key.handle, kPathMode) != 1 ||
        SelectSubKeys(key.handle, items) != 1)
        return false;
    // The item names are listed before the loop, because each step moves the one handle on to an
    // item and it no longer stands on the definition.
    for (const std::string& item : items) {
        vorn::VariableData value;
        if (ReopenSubKey(key.handle, path + "\\" + item, kPathMode) == 1 &&
            GetKeyProperty(key.handle, "file", value) == 1 && ValueText(value) == file)
            return true;
    }
    return false;
}

HttpReply BuildReport(const DevReportRequest& request, const PageContext& context) {
    DevReportDefinitionRecord definition;
    // The definition is read before anything is claimed or written, so an unknown number leaves no
    // trace but the "Exit" message.
    if (!ReadDefinitionRecord(context.dataHost, request.definition, definition)) {
        TellQueue(context.dataHost, request.queue, "Exit", std::to_string(request.definition));
        return DevReportText("error");
    }
    const MeasuredReport report = Measure(context, definition, request.start, request.end);
    ScopedKey key;
    const std::string definitionPath = DevReportDefinitionPath(request.definition);
    const int item =
        OpenKey(context.dataHost, kDevReportIni, definitionPath, key.handle, kPathMode) == 1
            ? ClaimItem(key.handle, definition.maxId + 1)
            : -1;
    if (item < 0) {
        TellQueue(context.dataHost, request.queue, "Exit", std::to_string(request.definition));
        return DevReportText("error");
    }
    const std::string file =
        Dated(request.start) + "_" + Dated(request.end) + "_" + std::to_string(item);
    // The result is not used: a folder that was not written can be made later by DevReportDataPage
    // from the stored item and the records.
    WriteReportFolder(context, request.definition, definition, file, request.start, request.end,
                      report);
    const std::string itemPath =
        definitionPath + "\\" + kDevReportItemPrefix + std::to_string(item);
    // The item stores a plain number, so "-" becomes "0.00" here while the page keeps "-".
    const std::string health = report.overall == "-" ? "0.00" : report.overall;
    const std::string period = PeriodText(request.start, request.end);
    // The item first, then the counter: a console reads the items again once "maxId" moved.
    const bool written =
        ReopenSubKey(key.handle, itemPath, kPathMode) == 1 &&
        PutItemProperty(key.handle, "file", vorn::VariableData(file.c_str())) &&
        PutItemProperty(key.handle, "nId", vorn::VariableData(item)) &&
        PutItemProperty(key.handle, "healthPercentage", vorn::VariableData(health.c_str())) &&
        PutItemProperty(key.handle, "time_des", vorn::VariableData(period.c_str())) &&
        PutItemProperty(key.handle, "type", vorn::VariableData(definition.type)) &&
        ReopenSubKey(key.handle, definitionPath, kPathMode) == 1 &&
        PutItemProperty(key.handle, "maxId", vorn::VariableData(item));
    if (!written) {
        TellQueue(context.dataHost, request.queue, "Exit", std::to_string(request.definition));
        return DevReportText("error");
    }
    TellQueue(
        context.dataHost, request.queue, "build",
        AnswerTitle(definition.title) + "~" + file + "*" + std::to_string(request.definition));
    return DevReportText("ok");
}

// Removes folders and leaves the items in the tree as they are. While an item still names a
// removed folder, a request for one of its files writes the folder again.
HttpReply DeleteReports(const DevReportRequest& request, const PageContext& context) {
    if (context.reportFolder.empty()) return DevReportText("ok");
    const std::filesystem::path folder =
        std::filesystem::path(context.reportFolder) / std::to_string(request.definition);
    std::error_code error;
    if (request.item < 0) {
        // A folder that does not exist is no error to remove_all, so deleting a whole definition
        // twice answers "ok" both times.
        std::filesystem::remove_all(folder, error);
        return DevReportText(error ? "error" : "ok");
    }
    // The underscore keeps numbers apart: item 7 looks for "_7", which matches
    // "20240301_20240401_7" but not a name ending in "_17".
    const std::string tail = "_" + std::to_string(request.item);
    // Unlike the branch above, a missing definition folder sets the error here and the answer is
    // "error".
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > tail.size() &&
            name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
            std::filesystem::remove_all(entry.path(), error);
    }
    return DevReportText(error ? "error" : "ok");
}

// PNG chunks: length, type, data, CRC of type and data.
void PngChunk(std::string& out, const char* type, const std::string& data) {
    // PNG stores its integers with the highest byte first, whatever the byte order of the machine.
    const auto be32 = [&out](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
    };
    // The length covers the data alone, without the four type bytes, while the checksum below
    // covers both. An empty chunk such as IEND thus has length 0.
    be32(static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    be32(static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

}  // namespace

bool ReadDevReportTime(const std::string& text, std::int64_t& seconds) {
    if (text.size() != 19) return false;
    static constexpr char kForm[] = "dddd-dd-dd dd:dd:dd";
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char want = kForm[at];
        const char c = text[at];
        // Each position is matched against the form before any conversion, so the std::stoi calls
        // below see digits only and cannot throw.
        if (want == 'd' ? (c < '0' || c > '9') : want == ' ' ? (c != ' ' && c != '$') : c != want)
            return false;
    }
    const int year = std::stoi(text.substr(0, 4));
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    const int hour = std::stoi(text.substr(11, 2));
    const int minute = std::stoi(text.substr(14, 2));
    const int second = std::stoi(text.substr(17, 2));
    // Starting at 1971 keeps the result above 0 in every time zone; early hours of 1970 could fall
    // below it in local time.
    if (year < 1971 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 59)
        return false;
    seconds = vorn::TimeFace(year, month, day, hour, minute, second).GetTime();
    return seconds > 0;
}

bool ReadDevReportRequest(const std::map<std::string, std::string>& query, DevReportRequest& out) {
    // Reset first, so a field the query does not set holds its default and not a value from an
    // earlier use.
    out = DevReportRequest();
    out.command = DevReportArg(query, "cmd");
    if (!DevReportNumber(DevReportArg(query, "subId"), out.definition)) return false;
    if (out.command == "delete") {
        const std::string item = DevReportArg(query, "listId");
        // An absent item number leaves -1, which deletes the whole definition. A malformed one
        // such as "x" makes the request fail, so a typing error does not widen the delete.
        return item.empty() || DevReportNumber(item, out.item);
    }
    if (out.command != "build") return false;
    out.queue = DevReportArg(query, "mq");
    return PlainQueueName(out.queue) &&
           ReadDevReportTime(DevReportArg(query, "tmStart"), out.start) &&
           ReadDevReportTime(DevReportArg(query, "tmEnd"), out.end) && out.start < out.end;
}

bool PlainReportComponent(const std::string& text) {
    // Refusing a leading dot rules out "." and "..", and the character list below has no slash,
    // backslash or colon, so a component stays one name below its folder.
    if (text.empty() || text.size() > kDevReportMaxName || text[0] == '.') return false;
    for (unsigned char c : text)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
    return true;
}

bool ReadDevReportDataPath(const std::string& path, int& definition, std::string& file,
                           std::string& name) {
    const std::string prefix = kDevReportDataPrefix;
    if (path.compare(0, prefix.size(), prefix) != 0) return false;
    std::vector<std::string> parts;
    std::string part;
    // Runs one step past the last character so that the final component is pushed too.
    for (std::size_t at = prefix.size(); at <= path.size(); ++at) {
        if (at == path.size() || path[at] == '/') {
            // Split first, decode after: an encoded slash (%2F) ends up inside a component, where
            // PlainReportComponent refuses it, and does not make a further one.
            parts.push_back(PercentDecodeText(part));
            part.clear();
        } else {
            part += path[at];
        }
    }
    if (parts.size() != 3 || !DevReportNumber(parts[0], definition)) return false;
    file = parts[1];
    name = parts[2];
    return PlainReportComponent(file) && PlainReportComponent(name);
}

std::string HtmlText(const std::string& text) {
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
                out += "&#39;";
                break;
            default:
                // Other control characters are dropped. The cast keeps bytes from 0x80 up, so
                // UTF-8 text passes through whole.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\n' || c == '\t') out += c;
        }
    }
    return out;
}

std::string HealthBarsPng(const std::vector<double>& shares) {
    constexpr int kBar = 28;
    constexpr int kGap = 12;
    constexpr int kHeight = 120;  // 100 % and a margin
    // At least one slot, so a report without devices still gives a valid image, 52 pixels wide
    // with just the base line. Three devices give 12 + 3 * 40 = 132.
    const int count = static_cast<int>(std::max<std::size_t>(shares.size(), 1));
    const int width = kGap + count * (kBar + kGap);
    // RGB rows, each led by its filter byte (0: none).
    std::string raw;
    raw.reserve(static_cast<std::size_t>(kHeight) * (1 + width * 3));
    for (int y = 0; y < kHeight; ++y) {
        raw += '\0';
        for (int x = 0; x < width; ++x) {
            std::uint32_t rgb = 0xFFFFFF;
            const int slot = (x - kGap) / (kBar + kGap);
            const int within = (x - kGap) % (kBar + kGap);
            if (y == kHeight - 10) rgb = 0x404040;  // the base line
            // The test for the left gap is needed: there x - kGap is negative, so `slot` comes out
            // as 0 and `within` as a value below kBar, which would paint the gap as part of the
            // first bar.
            if (x >= kGap && within < kBar && slot < static_cast<int>(shares.size())) {
                double share = shares[static_cast<std::size_t>(slot)];
                share = share < 0 ? 0 : share > 100 ? 100 : share;
                // One pixel row per percent, rounded: a share of 75 fills rows 35 to 109, and 0
                // fills none. Row 110 is the base line and is not painted over.
                const int top = kHeight - 10 - static_cast<int>(share + 0.5);
                if (y >= top && y < kHeight - 10)
                    rgb = share >= 90 ? 0x2E9E4F : share >= 60 ? 0xE0A020 : 0xD03030;
            }
            raw += static_cast<char>(rgb >> 16);
            raw += static_cast<char>((rgb >> 8) & 0xFF);
            raw += static_cast<char>(rgb & 0xFF);
        }
    }
    // compressBound gives the largest size the packed data can take. compress2 then sets
    // packedSize to the real length, to which the buffer is cut below.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return std::string();
    packed.resize(packedSize);
    std::string header;
    for (int v : {width, kHeight})
        for (int shift = 24; shift >= 0; shift -= 8)
            header += static_cast<char>((v >> shift) & 0xFF);
    // The length is given because the text holds zero bytes, at which the plain constructor would
    // stop. With width and height this makes the 13 bytes IHDR must have.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PngChunk(png, "IHDR", header);
    PngChunk(png, "IDAT", packed);
    PngChunk(png, "IEND", std::string());
    return png;
}

HttpReply DevReportBuildPage(const std::map<std::string, std::string>& query,
                             const PageContext& context) {
    DevReportRequest request;
    // Parsed before the lock is taken, so a malformed request is answered without waiting for a
    // running build.
    if (!ReadDevReportRequest(query, request)) return DevReportText("error");
    std::lock_guard<std::mutex> hold(DevReportLock());
    return request.command == "build" ? BuildReport(request, context)
                                      : DeleteReports(request, context);
}

HttpReply DevReportDataPage(const std::string& path, const PageContext& context) {
    HttpReply reply;
    // The reply starts out as the 404, and each early return below hands it back unchanged; the
    // status is set to 200 once the file has been read.
    reply.status = 404;
    reply.body = "no such report";
    int definition = -1;
    std::string file;
    std::string name;
    if (context.reportFolder.empty() || !ReadDevReportDataPath(path, definition, file, name))
        return reply;
    const std::filesystem::path at =
        std::filesystem::path(context.reportFolder) / std::to_string(definition) / file / name;
    std::error_code error;
    // A report the tree names whose folder is not here (the sample's, or one from before the
    // folder was cleared) is written again from the records.
    std::int64_t start = 0;
    std::int64_t end = 0;
    // The folder is tested, not the file: a wrong file name in an existing folder gives 404
    // without a rebuild.
    if (!std::filesystem::exists(at.parent_path(), error) && ReadFolderPeriod(file, start, end)) {
        std::lock_guard<std::mutex> hold(DevReportLock());
        DevReportDefinitionRecord record;
        // The tree must name this folder for this definition, so a well-formed but invented name
        // in a request creates nothing on disk and costs no measuring.
        if (StoredItemNames(context.dataHost, definition, file) &&
            ReadDefinitionRecord(context.dataHost, definition, record))
            WriteReportFolder(context, definition, record, file, start, end,
                              Measure(context, record, start, end));
    }
    // Checked after the possible rebuild, so a file just written is served by the same request. If
    // the size cannot be read, file_size returns the largest value of its type and the limit
    // refuses it.
    if (!std::filesystem::is_regular_file(at, error) ||
        std::filesystem::file_size(at, error) > kDevReportMaxServed)
        return reply;
    std::ifstream in(at, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that did not open has its fail bit set without the end bit, which ends in the 404.
    if (!in.good() && !in.eof()) return reply;
    const auto ends = [&name](const char* tail) {
        const std::size_t n = std::strlen(tail);
        return name.size() >= n && name.compare(name.size() - n, n, tail) == 0;
    };
    reply.status = 200;
    // The type follows from the ending of the name alone, and the comparison is case-sensitive:
    // "a.PNG" is sent as application/octet-stream.
    reply.contentType = ends(".html") || ends(".htm") ? "text/html; charset=utf-8"
                        : ends(".png")                ? "image/png"
                        : ends(".css")                ? "text/css"
                                                      : "application/octet-stream";
    reply.body = std::move(bytes);
    return reply;
}

}  // namespace standins::web
