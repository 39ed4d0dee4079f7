#include "label_pages.h"

#include <list>

#include "datalane/datalane.h"
#include "http_request.h"
#include "outside_zip/zip_archive.h"
#include "store_handles.h"
#include "verb_support.h"

namespace standins::web {
namespace {

constexpr std::size_t kMaxLabelBytes = 255;
constexpr std::size_t kMaxLabelsListed = 10000;
constexpr const char* kLabelLevel = ".Label";
constexpr const char* kMonitorSuffix = ".SubMonitor.NetDevConfMgr";
constexpr char kRecordIdEquals = 2;
// A stored configuration larger than this is not unpacked.
constexpr std::uint64_t kMaxConfigBytes = 16u << 20;

bool PlainLabelText(const std::string& text) {
    if (text.size() > kMaxLabelBytes) return false;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

bool LabelEndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string LabelAttribute(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + XmlAttributeText(PercentEncodeText(value)) + "\"";
}

// The newest record id of the monitor's configuration log, -1 for none.
std::int64_t NewestLogRecord(const PageContext& context, const std::string& monitorId) {
    ScopedDb db;
    if (OpenDB(context.dataHost, "zqdb", "", "", db.handle, 1) != 1) return -1;
    void* records = reinterpret_cast<void*>(-1);
    void* cursor = reinterpret_cast<void*>(-1);
    std::int64_t newest = -1;
    if (SelectAllRecord(db.handle, records, "NetDevConfMgrLog") == 1 &&
        GetCursor(records, cursor) == 1) {
        for (;;) {
            std::map<std::string, vorn::VariableData> row;
            std::int64_t id = 0;
            vorn::TimeFace time;
            if (CursorNext(cursor, row, id, time) != 1) break;
            auto monitor = row.find("MonitorId");
            if (monitor != row.end() && monitor->second.GetString() != nullptr &&
                monitorId == monitor->second.GetString())
                newest = id;
        }
    }
    CloseCRHandle(cursor);
    CloseRSHandle(records);
    return newest;
}

// The label keys below `id`, depth first, each with its properties.
void CollectLabels(const std::string& host, const std::string& id, std::string& out,
                   std::size_t& listed) {
    std::list<std::string> children;
    {
        ZqseKey key;
        if (!key.Open(host, id) || SelectSubKeys(key.handle, children) != 1) return;
    }
    for (const std::string& child : children) {
        if (listed >= kMaxLabelsListed) return;
        if (!LabelEndsWith(child, kLabelLevel)) {
            CollectLabels(host, child, out, listed);
            continue;
        }
        std::list<std::string> labels;
        {
            ZqseKey key;
            if (!key.Open(host, child) || SelectSubKeys(key.handle, labels) != 1) continue;
        }
        for (const std::string& label : labels) {
            ZqseKey key;
            Properties props;
            if (!key.Open(host, label) || SelectKeyPropertys(key.handle, props) != 1) continue;
            std::string line = "<label" + LabelAttribute("id", label);
            for (const auto& [name, value] : props) {
                if (name == "CreateTime") {
                    vorn::TimeFace time;
                    if (value.GetTimeFace(time))
                        line += LabelAttribute("CreateTime", std::to_string(time.GetTime()));
                } else if (name == "nIndex") {
                    line += LabelAttribute("nIndex", std::to_string(value.GetInt64()));
                } else if (name == "Label" || name == "Comment") {
                    line += LabelAttribute(name.c_str(), ValueText(value));
                }
            }
            out += line + "/>";
            ++listed;
        }
    }
}

std::string LabelQueryValue(const std::map<std::string, std::string>& query, const char* name) {
    auto found = query.find(name);
    return found != query.end() ? found->second : std::string();
}

// ".Label.<n>" with n decimal digits only: the key below the device's own label level.
bool IsLabelKeyPart(const std::string& key) {
    const std::string head = std::string(kLabelLevel) + ".";
    if (key.size() <= head.size() || key.compare(0, head.size(), head) != 0) return false;
    for (std::size_t at = head.size(); at < key.size(); ++at)
        if (key[at] < '0' || key[at] > '9') return false;
    return true;
}

// The configuration text of a Config value: a ZIP's first regular entry, or the text itself.
std::string ConfigText(const vorn::VariableData& config) {
    if (config.GetType() == vorn::VariableData::kString)
        return config.GetString() != nullptr ? config.GetString() : "";
    if (config.GetType() != vorn::VariableData::kBinary || config.GetBinaryLength() <= 0) return {};
    try {
        CZipMemFile file(config.GetBinaryData(),
                         static_cast<std::size_t>(config.GetBinaryLength()));
        CZipArchive archive;
        archive.Open(file, CZipArchive::zipOpenReadOnly);
        for (int index = 0; index < archive.GetCount(); ++index) {
            if (!archive.IsRegularFile(index)) continue;
            if (archive.GetEntrySize(index) > kMaxConfigBytes) return {};
            CZipMemFile entry;
            if (!archive.ExtractFile(index, entry)) return {};
            return std::string(reinterpret_cast<const char*>(entry.GetData()), entry.GetLength());
        }
    } catch (const CZipException&) {
    }
    return {};
}

// The Config of log record `recordId` when the record is the monitor's; empty otherwise.
std::string LoggedConfig(const PageContext& context, const std::string& monitorId,
                         std::int64_t recordId) {
    ScopedDb db;
    if (OpenDB(context.dataHost, "zqdb", "", "", db.handle, 1) != 1) return {};
    void* records = reinterpret_cast<void*>(-1);
    void* cursor = reinterpret_cast<void*>(-1);
    std::string text;
    if (SelectRecordByRID(db.handle, records, "NetDevConfMgrLog", recordId, kRecordIdEquals) == 1 &&
        GetCursor(records, cursor) == 1) {
        std::map<std::string, vorn::VariableData> row;
        std::int64_t id = 0;
        vorn::TimeFace time;
        if (CursorNext(cursor, row, id, time) == 1 && id == recordId) {
            auto monitor = row.find("MonitorId");
            auto config = row.find("Config");
            if (monitor != row.end() && monitor->second.GetString() != nullptr &&
                monitorId == monitor->second.GetString() && config != row.end())
                text = ConfigText(config->second);
        }
    }
    CloseCRHandle(cursor);
    CloseRSHandle(records);
    return text;
}

}  // namespace

HttpReply GetLabelPage(const std::map<std::string, std::string>& query,
                       const PageContext& context) {
    const std::string id = LabelQueryValue(query, "ID");
    std::string body = "<labels>";
    std::size_t listed = 0;
    if (!id.empty() && PlainLabelText(id) && ObjectExists(context.dataHost, id))
        CollectLabels(context.dataHost, id, body, listed);
    return XmlReply(body + "</labels>");
}

HttpReply DeviceLabelConfigPage(const std::map<std::string, std::string>& query,
                                const PageContext& context) {
    HttpReply reply;
    const std::string id = LabelQueryValue(query, "ID");
    const std::string key = LabelQueryValue(query, "LABEL");
    if (id.empty() || !PlainLabelText(id) || !IsLabelKeyPart(key) ||
        id.find(".SubMonitor.") != std::string::npos || !ObjectExists(context.dataHost, id + key))
        return reply;
    Properties props;
    {
        ZqseKey label;
        if (!label.Open(context.dataHost, id + key) || SelectKeyPropertys(label.handle, props) != 1)
            return reply;
    }
    for (const auto& [name, value] : props) {
        if (name != "nIndex") continue;
        reply.body = LoggedConfig(context, id + kMonitorSuffix, value.GetInt64());
        break;
    }
    return reply;
}

HttpReply SetLabelPage(const std::map<std::string, std::string>& query,
                       const PageContext& context) {
    HttpReply reply;
    reply.body = "error";
    const std::string id = LabelQueryValue(query, "ID");
    const std::string label = LabelQueryValue(query, "label");
    const std::string comment = LabelQueryValue(query, "comment");
    if (id.empty() || !PlainLabelText(id) || !PlainLabelText(label) || !PlainLabelText(comment))
        return reply;
    // Only a device carries configuration labels.
    if (id.find(".SD.") == std::string::npos || LabelEndsWith(id, ".") ||
        id.find(".SubMonitor.") != std::string::npos || !ObjectExists(context.dataHost, id))
        return reply;
    const std::string level = id + kLabelLevel;
    if (!MakeKeyBelow(context.dataHost, id, level)) return reply;
    const int number = NextNumber(context.dataHost, level, level + ".");
    const std::string key = level + "." + std::to_string(number);
    if (!MakeKeyBelow(context.dataHost, level, key)) return reply;
    Properties props;
    props.emplace_back("Label", vorn::VariableData(label.c_str()));
    props.emplace_back("Comment", vorn::VariableData(comment.c_str()));
    const std::int64_t now =
        context.clock ? context.clock() : vorn::TimeFace::GetNowTime().GetTime();
    vorn::VariableData created;
    created.SetTimeFace(vorn::TimeFace(now));
    props.emplace_back("CreateTime", created);
    const std::int64_t index = NewestLogRecord(context, id + kMonitorSuffix);
    if (index >= 0) {
        vorn::VariableData value;
        value.SetInt64(index);
        props.emplace_back("nIndex", value);
    }
    if (!WriteProperties(context.dataHost, key, props, false)) return reply;
    reply.body = "ok";
    return reply;
}

}  // namespace standins::web
