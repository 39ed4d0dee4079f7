#include "file_data_verbs.h"

#include <cstdio>
#include <ctime>
#include <list>
#include <map>
#include <vector>

#include "object_tree.h"
#include "object_verbs.h"
#include "verb_support.h"

namespace standins::web {

namespace {

const std::string kRootMarker = ".NetProperty";
const std::string kStoreMarker = ".NetConfig";

struct FileRequest {
    std::string key, secondKey, server, aux, name, content, kind, time;
};

// A request key taken apart: the device, and the file's own part ("3", "3.1"; empty for the
// device's file root key or the device id itself).
struct FileKey {
    std::string device;
    std::string part;
    bool rootKey = false;  // written as <device>.NetProperty (not the bare device id)
};

int ReadRequest(const std::string& data, FileRequest& r) {
    ValueCursor in(data);
    int kind = 0;
    if (!in.Int(kind) || kind != 9) return kVerbBadImage;
    for (std::string* text :
         {&r.key, &r.secondKey, &r.server, &r.aux, &r.name, &r.content, &r.kind, &r.time})
        if (!in.Text(*text)) return kVerbBadImage;
    return in.AtEnd() ? 0 : kVerbBadImage;
}

bool IsNumberPart(const std::string& part) {
    if (part.empty()) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = part.find('.', start);
        const std::string number = part.substr(start, dot - start);
        if (number.empty() || number.size() > 9 ||
            number.find_first_not_of("0123456789") != std::string::npos)
            return false;
        if (dot == std::string::npos) return true;
        start = dot + 1;
    }
}

int ParseKey(const std::string& key, FileKey& out) {
    if (!IsAcceptableObjectId(key)) return kVerbBadId;
    const std::size_t marker = key.find(kRootMarker);
    if (marker == std::string::npos) {
        out.device = key;
    } else {
        const std::size_t after = marker + kRootMarker.size();
        if (after < key.size() && key[after] != '.') return kVerbBadId;
        out.device = key.substr(0, marker);
        out.rootKey = true;
        if (after < key.size()) {
            out.part = key.substr(after + 1);
            if (!IsNumberPart(out.part)) return kVerbBadId;
        }
    }
    return ObjectKindOf(out.device) == kDevice ? 0 : kVerbBadId;
}

std::string StoreKey(const FileKey& key) {
    return key.device + kStoreMarker + (key.part.empty() ? "" : "." + key.part);
}

std::string FileKeyText(const std::string& device, const std::string& part) {
    return device + kRootMarker + "." + part;
}

// Adds a record below `under` (the device's store level or a file's key): the next free number.
std::string AddRecord(const std::string& host, const FileKey& under, const FileRequest& r,
                      const std::string& kind) {
    const std::string level = StoreKey(under);
    if (!MakeLevels(host, under.device + kStoreMarker)) return VerbError(kVerbWriteFailed);
    const int n = NextNumber(host, level, level + ".");
    const std::string part = (under.part.empty() ? "" : under.part + ".") + std::to_string(n);
    const std::string fileKey = FileKeyText(under.device, part);
    const std::string store = level + "." + std::to_string(n);
    if (!IsAcceptableObjectId(fileKey) || !IsAcceptableObjectId(store))
        return VerbError(kVerbBadId);
    Properties props;
    for (const auto& [name, value] : {std::pair<const char*, const std::string*>{"zqname", &r.name},
                                      {"zqkind", &kind},
                                      {"zqtime", &r.time},
                                      {"zqcontent", &r.content}})
        props.emplace_back(name, vorn::VariableData(value->c_str()));
    if (!MakeKeyBelow(host, level, store) || !WriteProperties(host, store, props, false))
        return VerbError(kVerbWriteFailed);
    return "ok..=" + fileKey;
}

std::string AddName(const std::string& host, const FileRequest& r, bool childAllowed) {
    FileKey key;
    if (int bad = ParseKey(r.key, key)) return VerbError(bad);
    if (!key.part.empty() && !childAllowed) return VerbError(kVerbBadId);
    if (!ObjectExists(host, key.device)) return VerbError(kVerbUnknownId);
    if (!key.part.empty() && !ObjectExists(host, StoreKey(key))) return VerbError(kVerbUnknownId);
    return AddRecord(host, key, r, r.kind);
}

bool ReadRecordText(const std::string& host, const std::string& store, const char* name,
                    std::string& out) {
    ZqseKey key;
    vorn::VariableData value;
    if (!key.Open(host, store) || GetKeyProperty(key.handle, name, value) != 1) return false;
    out = ValueText(value);
    return true;
}

std::string GetFileData(const std::string& host, const FileRequest& r) {
    FileKey key;
    if (int bad = ParseKey(r.key, key)) return VerbError(bad);
    if (key.part.empty()) return VerbError(kVerbBadId);
    std::string content;
    if (!ObjectExists(host, StoreKey(key))) return VerbError(kVerbUnknownId);
    ReadRecordText(host, StoreKey(key), "zqcontent", content);
    return "ok..=" + PackedText(content);
}

std::string DeleteFileData(const std::string& host, const FileRequest& r) {
    FileKey key;
    if (int bad = ParseKey(r.key, key)) return VerbError(bad);
    if (key.part.empty()) return VerbError(kVerbBadId);
    ZqseKey handle;
    if (!handle.Open(host, StoreKey(key))) return VerbError(kVerbUnknownId);
    return DeleteKey(handle.handle) == 1 ? "ok..=" : VerbError(kVerbWriteFailed);
}

struct Record {
    std::string name, kind, time;
};

// Every record at or below `store`; names are longer than their key's, so the depth stays
// within the 256 bytes of a name.
void CollectRecords(const std::string& host, const std::string& device, const std::string& store,
                    std::map<std::string, Record>& out) {
    ZqseKey key;
    std::list<std::string> names;
    if (!key.Open(host, store) || SelectSubKeys(key.handle, names) != 1) return;
    const std::string level = device + kStoreMarker + ".";
    for (const std::string& name : names) {
        if (name.size() <= store.size() + 1 || name.compare(0, store.size(), store) != 0 ||
            name[store.size()] != '.')
            continue;
        Record record;
        ReadRecordText(host, name, "zqname", record.name);
        ReadRecordText(host, name, "zqkind", record.kind);
        ReadRecordText(host, name, "zqtime", record.time);
        out.emplace(FileKeyText(device, name.substr(level.size())), record);
        CollectRecords(host, device, name, out);
    }
}

std::string GetAllFileData(const std::string& host, const FileRequest& r) {
    FileKey key;
    if (int bad = ParseKey(r.key, key)) return VerbError(bad);
    if (!key.part.empty()) return VerbError(kVerbBadId);
    if (!ObjectExists(host, key.device)) return VerbError(kVerbUnknownId);
    std::map<std::string, Record> records;
    CollectRecords(host, key.device, key.device + kStoreMarker, records);
    std::string reply = "ok..=" + PackedInt(static_cast<std::int32_t>(records.size()));
    for (std::string Record::*field : {&Record::name, &Record::kind, &Record::time})
        for (const auto& [fileKey, record] : records)
            reply += PackedText(fileKey) + PackedText(record.*field);
    return reply;
}

// The stored output of the device's "show running-config".
bool StoredConfiguration(const std::string& host, const std::string& device, std::string& out) {
    ZqseKey key;
    std::list<std::string> names;
    if (!key.Open(host, device + ".CommandTable") || SelectSubKeys(key.handle, names) != 1)
        return false;
    for (const std::string& name : names) {
        std::string line;
        if (ReadRecordText(host, name, "zqcmd", line) && line == "show running-config")
            return ReadRecordText(host, name, "zqoutput", out);
    }
    return false;
}

std::string DownloadFile(const std::string& host, const FileRequest& r) {
    FileKey key;
    if (int bad = ParseKey(r.key, key)) return VerbError(bad);
    if (key.rootKey) return VerbError(kVerbBadId);
    FileRequest record;
    if (!ObjectExists(host, key.device) || !StoredConfiguration(host, key.device, record.content))
        return VerbError(kVerbUnknownId);
    vorn::TimeFace now;
    if (GetServerTime(host, now) != 1) return VerbError(kVerbWriteFailed);
    const std::time_t seconds = static_cast<std::time_t>(now.GetTime());
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32], time[40];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::snprintf(time, sizeof time, "%4d-%02d-%02d %02d-%02d-%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    record.name = stamp;
    record.time = time;
    const std::string reply = AddRecord(host, key, record, "download");
    if (reply.rfind("ok..=", 0) != 0) return reply;
    return "ok..=" + std::string(stamp) + "%" + reply.substr(5);
}

}  // namespace

int CheckFileDataBody(const std::string& data) {
    FileRequest request;
    if (int bad = ReadRequest(data, request)) return bad;
    FileKey key;
    return ParseKey(request.key, key);
}

bool AnswerFileDataVerb(const std::string& dataHost, const std::string& verb,
                        const std::string& data, std::string& reply) {
    const bool known = verb == "AddRootName" || verb == "AddChildName" || verb == "GetFileData" ||
                       verb == "DeleteFileData" || verb == "GetAllFileData" ||
                       verb == "DownloadFile";
    if (!known) return false;
    FileRequest request;
    if (int bad = ReadRequest(data, request)) {
        reply = VerbError(bad);
        return true;
    }
    if (verb == "AddRootName")
        reply = AddName(dataHost, request, false);
    else if (verb == "AddChildName")
        reply = AddName(dataHost, request, true);
    else if (verb == "GetFileData")
        reply = GetFileData(dataHost, request);
    else if (verb == "DeleteFileData")
        reply = DeleteFileData(dataHost, request);
    else if (verb == "GetAllFileData")
        reply = GetAllFileData(dataHost, request);
    else
        reply = DownloadFile(dataHost, request);
    return true;
}

}  // namespace standins::web
