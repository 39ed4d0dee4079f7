#include "command_channel.h"

#include <cstring>
#include <iterator>

#include "datalane/datalane.h"
#include "exported_states.h"
#include "object_tree.h"

namespace standins::web {

std::string Frame(const std::string& body) {
    return PackedInt(static_cast<std::int32_t>(body.size())) + body;
}

void SplitCommand(const std::string& body, std::string& verb, std::string& data) {
    auto zero = body.find('\0');
    verb = body.substr(0, zero);
    data = zero == std::string::npos ? std::string() : body.substr(zero + 1);
}

std::vector<std::string> ParseStreamIds(const std::string& body) {
    std::vector<std::string> ids;
    std::size_t at = body.find('\0');
    if (at == std::string::npos) return ids;
    ++at;
    while (at < body.size()) {
        std::size_t end = body.find('\0', at);
        if (end == std::string::npos) end = body.size();
        if (end > at) ids.push_back(body.substr(at, end - at));
        at = end + 1;
    }
    return ids;
}

std::vector<std::string> Chunk(const std::vector<std::string>& records, std::size_t limit) {
    std::vector<std::string> chunks;
    std::string current;
    for (const std::string& record : records) {
        if (!current.empty() && current.size() + record.size() > limit) {
            chunks.push_back(std::move(current));
            current.clear();
        }
        current += record;
    }
    if (!current.empty()) chunks.push_back(std::move(current));
    return chunks;
}

std::string StreamHead(const std::string& version, std::size_t records) {
    return "Start\n\nVersion=" + version + "\nRecords=" + std::to_string(records) + "\n";
}

const std::string& EndMarker() {
    static const std::string end = "End..\n\n";
    return end;
}

bool AnswerCommand(const std::string& dataHost, const std::string& verb, std::string& reply) {
    if (verb == "helo") return false;
    if (verb == "GetInitStat.op") {
        void* key = reinterpret_cast<void*>(-1);
        bool objects = OpenKey(dataHost, "ZQSE", "", key, 40) == 1;
        CloseCTHandle(key);
        bool config = OpenKey(dataHost, "ZQ_INI", "Config", key, 8) == 1;
        CloseCTHandle(key);
        reply = objects && config ? "ok..=" : "error=2";
        return true;
    }
    if (verb == "GetMiddleVersion") {
        reply = std::string(
            "ok..=1.5\0"
            "1.1\0",
            13);
        return true;
    }
    reply = "error=" + std::to_string(501);
    return true;
}

std::vector<std::string> StreamRecordsByObject(const std::string& dataHost, bool full,
                                               const std::vector<std::string>& ids) {
    std::vector<std::string> records;
    std::vector<std::string> objects;
    // One reader for the whole stream: its connections serve every object.
    ObjectTreeReader reader(dataHost);
    if (full)
        objects = ids;
    else
        CollectSubtree(reader, ids, objects);
    for (const std::string& id : objects) {
        WebObject object;
        if (!ReadObject(reader, id, full, object)) continue;
        records.push_back(full ? PackFullRecord(object) : PackStateRecord(object));
    }
    return records;
}

std::vector<std::string> StreamRecords(const std::string& dataHost, bool full,
                                       const std::vector<std::string>& ids) {
    if (full) return StreamRecordsByObject(dataHost, full, ids);
    std::vector<std::string> records;
    ObjectTreeReader reader(dataHost);
    for (const std::string& id : ids) {
        if (ExportedStateRecords(reader, id, records)) continue;
        std::vector<std::string> one = StreamRecordsByObject(dataHost, false, {id});
        records.insert(records.end(), std::make_move_iterator(one.begin()),
                       std::make_move_iterator(one.end()));
    }
    return records;
}

}  // namespace standins::web
