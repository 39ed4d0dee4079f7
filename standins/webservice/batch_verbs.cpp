#include "batch_verbs.h"

#include <cctype>
#include <cstring>
#include <ctime>
#include <map>

#include "datalane/datalane.h"
#include "object_verbs.h"
#include "verb_support.h"
#include "web_pages.h"

namespace standins::web {

namespace {

constexpr int kBatchUnreadable = 5001;
constexpr int kBatchNotAcceptable = 400;
constexpr int kBatchMaxEntries = 64;
constexpr char kConsoleQueuePrefix[] = "QVXClient1_";
constexpr std::size_t kNoticeSize = 5188, kNoticeKeyOffset = 4, kNoticeKeyRoom = 1024,
                      kNoticeOperationOffset = 1032, kNoticeSenderOffset = 1036,
                      kNoticeBodyOffset = 1092, kNoticeBodyRoom = 4095;

// A NUL-ended text at `at`; false when the data ends before its NUL.
bool ReadCText(const std::string& data, std::size_t& at, std::string& out) {
    const std::size_t end = data.find('\0', at);
    if (end == std::string::npos) return false;
    out.assign(data, at, end - at);
    at = end + 1;
    return true;
}

// The ids after the values: NUL-ended texts up to an empty one or the end, then zeros only.
int ReadIds(const std::string& data, std::size_t at, std::list<std::string>& ids) {
    while (at < data.size() && data[at] != '\0') {
        std::string id;
        if (!ReadCText(data, at, id)) return kBatchUnreadable;
        ids.push_back(std::move(id));
    }
    for (; at < data.size(); ++at)
        if (data[at] != '\0') return kBatchUnreadable;
    for (const std::string& id : ids)
        if (!IsAcceptableObjectId(id) || ObjectKindOf(id) == kNotObject) return kBatchNotAcceptable;
    return 0;
}

bool IsAcceptableSection(const std::string& section) {
    if (section.empty() || section == "main") return true;
    if (section.rfind("page", 0) != 0 || section.size() < 5 || section.size() > 7) return false;
    for (std::size_t i = 4; i < section.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(section[i]))) return false;
    return true;
}

bool IsAcceptableName(const std::string& name) {
    if (name.empty() || name.size() >= 256) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    return true;
}

std::string StoredRelation(const std::string& relation) {
    if (relation.empty()) return relation;
    return relation == "and" || relation == "And" || relation == "并且" ? "and" : "or";
}

bool ReadSet(ValueCursor& in, Threshold& out) {
    int count = 0;
    if (!in.Text(out.text) || !in.Text(out.expression) || !in.Count(count, 8)) return false;
    for (int i = 0; i < count; ++i) {
        std::vector<std::string> c(4);
        for (std::string& text : c)
            if (!in.Text(text)) return false;
        c[3] = StoredRelation(c[3]);
        out.conditions.push_back(std::move(c));
    }
    return true;
}

std::string Stamp(std::int64_t now) {
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

void PutInt(std::string& block, std::size_t at, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        block[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// One notice per run of ids that fits the record's key area, to every console queue.
void PushNotices(const std::string& host, int kind, const std::list<std::string>& ids,
                 const std::string& body) {
    if (ids.empty()) return;
    std::list<std::string> names;
    if (GetMQAllNames(host, names) != 1) return;
    std::vector<std::string> keys(1);
    for (const std::string& id : ids) {
        if (keys.back().size() + id.size() + 1 > kNoticeKeyRoom) keys.emplace_back();
        keys.back() += id + ";";
    }
    for (const std::string& key : keys) {
        std::string block(kNoticeSize, '\0');
        PutInt(block, 0, kind);
        block.replace(kNoticeKeyOffset, key.size(), key);
        PutInt(block, kNoticeOperationOffset, 4);
        const std::string sender = "webservice";
        block.replace(kNoticeSenderOffset, sender.size(), sender);
        block.replace(kNoticeBodyOffset, std::min(body.size(), kNoticeBodyRoom), body, 0,
                      kNoticeBodyRoom);
        vorn::VariableData message;
        message.SetBinary(block.data(), static_cast<int>(block.size()), true);
        for (const std::string& name : names) {
            if (name.rfind(kConsoleQueuePrefix, 0) != 0) continue;
            void* queue = reinterpret_cast<void*>(-1);
            if (OpenMQ(host, name, "", queue, 1, 4) == 1) PushMQMessage(queue, message, "1204", 1);
            CloseZQHandle(queue);
        }
    }
}

std::string Answer(int changed, int unknown) {
    return "ok..=changed=" + std::to_string(changed) + ";unknown=" + std::to_string(unknown);
}

// The notice of a parameter batch: its type and body, or 0 for properties no console follows.
int ParamNotice(const std::vector<BatchEntry>& entries, const std::string& stamp,
                std::string& body) {
    std::map<std::string, std::string> values;
    for (const BatchEntry& e : entries) values[e.name] = e.value;
    if (values.count("_frequency_sec") || values.count("_distancetime")) {
        for (const char* name : {"_distancetime", "_distancetime_unit", "_frequency_sec"})
            if (values.count(name)) body += std::string(name) + ":" + values[name] + ";";
        body += "zq_updatedatatime:" + stamp + ";";
        return 5;
    }
    if (values.count("zq_fixtsserver")) {
        for (const char* name : {"zq_fixtsserver", "zq_canbeloadwhilenofixserver"})
            if (values.count(name)) body += std::string(name) + "=" + values[name] + ",";
        body += "zq_updatedatatime=" + stamp + ",";
        return 7;
    }
    if (values.count("zq_checkerr")) {
        body = "a=" + stamp + ",b=" + values["zq_checkerr"];
        return 8;
    }
    return 0;
}

std::string ThresholdNotice(const Threshold& warning, const Threshold& error,
                            const std::string& stamp) {
    std::string xml = "<threshold zq_updatedatatime=\"" + XmlAttributeText(stamp) + "\">";
    for (const auto& [element, set] :
         {std::pair<const char*, const Threshold*>{"alert", &warning}, {"fault", &error}}) {
        xml += std::string("<") + element + ">";
        for (const auto& c : set->conditions)
            xml += "<condition zq_paramname=\"" + XmlAttributeText(c[0]) + "\" zq_paramvalue=\"" +
                   XmlAttributeText(c[1]) + "\" zq_operate=\"" + XmlAttributeText(c[2]) +
                   "\" zq_relation=\"" + XmlAttributeText(c[3]) + "\"/>";
        xml += std::string("</") + element + ">";
    }
    return xml + "</threshold>";
}

std::string ModifyParams(const std::string& host, const std::string& data, std::int64_t now) {
    std::vector<BatchEntry> entries;
    std::list<std::string> ids;
    if (const int code = ReadBatchParamRecord(data, entries, ids); code != 0)
        return VerbError(code);
    const std::string stamp = Stamp(now);
    std::string body;
    const int notice = ParamNotice(entries, stamp, body);
    std::map<std::string, Properties> bySection;
    for (const BatchEntry& e : entries) {
        const std::string section = e.section == "main" ? std::string() : e.section;
        bySection[section].emplace_back(e.name, vorn::VariableData(e.value.c_str()));
    }
    if (notice != 0)
        bySection[""].emplace_back("zq_updatedatatime", vorn::VariableData(stamp.c_str()));
    int unknown = 0;
    std::list<std::string> changed;
    for (const std::string& id : ids) {
        // Each key is opened once; an input page's levels are made only when it is missing.
        ZqseKey object;
        if (!object.Open(host, id)) {
            ++unknown;
            continue;
        }
        for (const auto& [section, props] : bySection) {
            bool written = false;
            if (section.empty()) {
                written = WritePropertiesAt(object.handle, props, false);
            } else {
                const std::string key = id + ".Input." + section;
                ZqseKey page;
                written =
                    (page.Open(host, key) || (MakeLevels(host, key) && page.Open(host, key))) &&
                    WritePropertiesAt(page.handle, props, false);
            }
            if (!written) return VerbError(kVerbWriteFailed);
        }
        changed.push_back(id);
    }
    if (notice != 0) PushNotices(host, notice, changed, body);
    return Answer(static_cast<int>(changed.size()), unknown);
}

std::string ModifyThresholds(const std::string& host, const std::string& data, std::int64_t now) {
    Threshold warning, error;
    std::list<std::string> ids;
    if (const int code = ReadBatchThresholdRecord(data, warning, error, ids); code != 0)
        return VerbError(code);
    const std::string stamp = Stamp(now);
    Properties stamped;
    stamped.emplace_back("zq_updatedatatime", vorn::VariableData(stamp.c_str()));
    int unknown = 0;
    std::list<std::string> changed;
    for (const std::string& id : ids) {
        ZqseKey object;
        if (!object.Open(host, id)) {
            ++unknown;
            continue;
        }
        for (const auto& [suffix, set] :
             {std::pair<const char*, const Threshold*>{".Threshold.Warning", &warning},
              {".Threshold.Error", &error}}) {
            const std::string key = id + suffix;
            ZqseKey level;
            if (!(level.Open(host, key) || (MakeLevels(host, key) && level.Open(host, key))) ||
                !WritePropertiesAt(level.handle, ThresholdKeyProperties(*set), true))
                return VerbError(kVerbWriteFailed);
        }
        if (!WritePropertiesAt(object.handle, stamped, false)) return VerbError(kVerbWriteFailed);
        changed.push_back(id);
    }
    PushNotices(host, 6, changed, ThresholdNotice(warning, error, stamp));
    return Answer(static_cast<int>(changed.size()), unknown);
}

}  // namespace

int ReadBatchParamRecord(const std::string& data, std::vector<BatchEntry>& entries,
                         std::list<std::string>& ids) {
    entries.clear();
    ids.clear();
    std::size_t at = 0;
    std::string count;
    if (!ReadCText(data, at, count) || count.empty() || count.size() > 2) return kBatchUnreadable;
    for (char c : count)
        if (!std::isdigit(static_cast<unsigned char>(c))) return kBatchUnreadable;
    const int n = std::stoi(count);
    if (n < 1 || n > kBatchMaxEntries) return kBatchUnreadable;
    for (int i = 0; i < n; ++i) {
        BatchEntry e;
        if (!ReadCText(data, at, e.section) || !ReadCText(data, at, e.name))
            return kBatchUnreadable;
        // The value: a packed text value, its tag 1 and the text up to its NUL.
        if (at >= data.size() || data[at] != '\x01') return kBatchUnreadable;
        ++at;
        if (!ReadCText(data, at, e.value)) return kBatchUnreadable;
        entries.push_back(std::move(e));
    }
    if (const int code = ReadIds(data, at, ids); code != 0) return code;
    for (const BatchEntry& e : entries)
        if (!IsAcceptableSection(e.section) || !IsAcceptableName(e.name))
            return kBatchNotAcceptable;
    return 0;
}

int ReadBatchThresholdRecord(const std::string& data, Threshold& warning, Threshold& error,
                             std::list<std::string>& ids) {
    warning = Threshold();
    error = Threshold();
    ids.clear();
    ValueCursor in(data);
    if (!ReadSet(in, warning) || !ReadSet(in, error)) return kBatchUnreadable;
    for (const Threshold* set : {&warning, &error})
        for (const auto& c : set->conditions)
            if (!IsAcceptableName(c[0])) return kBatchNotAcceptable;
    return ReadIds(data, data.size() - static_cast<std::size_t>(in.Left()), ids);
}

bool AnswerBatchVerb(const std::string& dataHost, const std::string& verb, const std::string& data,
                     std::int64_t now, std::string& reply) {
    if (verb == "BatchModifyFrequnce")
        reply = ModifyParams(dataHost, data, now);
    else if (verb == "BatchModifyThreshold")
        reply = ModifyThresholds(dataHost, data, now);
    else
        return false;
    return true;
}

}  // namespace standins::web
