/*
 * Keeps one set of OIDs per device model in the settings tree and turns result codes into message
 * text. A device key leads to a model id through ReadModelId, and that id then names the subkey
 * that ReadModelOids and WriteModelOids open under OID. Both check the id again with IsModelId
 * before it becomes part of a path. WriteModelOids needs OID to exist already, so EnsureOidKey or
 * ReadModelOids has to run first. No state is kept between calls: each opens its own handles and
 * closes them on return.
 */
#include "objidprompt/model_oids.h"

#include <cctype>

#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "platform/threads.h"

namespace {

// ZQ_INI paths are split by backslashes and opened with kPathMode; the ZQSE device path is split
// by dots and opened with kDottedMode.
constexpr unsigned kPathMode = 8;
constexpr unsigned kDottedMode = 40;

// A tree handle closed on every path.
struct OidKey {
    // Copying is deleted because two copies would close the same handle twice.
    OidKey() = default;
    ~OidKey() { CloseCTHandle(handle); }
    OidKey(const OidKey&) = delete;
    OidKey& operator=(const OidKey&) = delete;
    // Opens a settings key, closing the one held before.
    bool Open(const std::string& server, const std::string& path) {
        CloseCTHandle(handle);
        // Reset before opening, so a failed OpenKey cannot leave the closed handle behind for the
        // destructor to close again.
        handle = reinterpret_cast<void*>(-1);
        return OpenKey(server, "ZQ_INI", path, handle, kPathMode) == 1;
    }
    void* handle = reinterpret_cast<void*>(-1);
};

// Strips spaces and tabs only. "  1.3 " gives begin 2 and end 5, so substr(2, 3) is "1.3"; a text
// of blanks only ends with begin equal to end and gives "".
std::string Trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

// The id is appended to "OID\", so a backslash in it would name a deeper key. In "1..3" the second
// dot finds previous == '.' and fails.
bool IsModelId(const std::string& id) {
    if (id.empty() || id.size() > 255 || id.front() == '.' || id.back() == '.') return false;
    char previous = '.';
    for (char c : id) {
        if (c == '.' && previous == '.') return false;
        // The cast matters: isdigit is undefined for negative char values, which bytes above 127
        // can be.
        if (c != '.' && !std::isdigit(static_cast<unsigned char>(c))) return false;
        previous = c;
    }
    return true;
}

int ReadModelId(const std::string& server, const std::string& deviceKey, std::string& modelId) {
    // Cleared first, so the caller has an empty id after any failure.
    modelId.clear();
    OidKey key;
    if (deviceKey.empty() ||
        OpenKey(server, "ZQSE", deviceKey + ".Property.Auto.BaseInfo.sysObjectID", key.handle,
                kDottedMode) != 1)
        return kObjIdOpenDeviceFailed;
    std::string id;
    if (!ReadKeyPropertyString("sysObjectID", key.handle, id) || !IsModelId(id))
        return kObjIdModelUnknown;
    modelId = id;
    return kObjIdOk;
}

int EnsureOidKey(const std::string& server) {
    OidKey key;
    if (!key.Open(server, "")) return kObjIdOpenDatabaseFailed;
    if (ReopenSubKey(key.handle, "OID", kPathMode) == 1) return kObjIdOk;
    std::string name = "OID";
    // Starts from the root again, since the append needs the parent of OID and not what the failed
    // ReopenSubKey left.
    if (!key.Open(server, "") || AppendSubKey(key.handle, name) != 1) return kObjIdWriteFailed;
    return kObjIdOk;
}

int ReadModelOids(const std::string& server, const std::string& modelId, ModelOids& oids) {
    oids = ModelOids();
    if (!IsModelId(modelId)) return kObjIdModelUnknown;
    // Reading can therefore write: it makes OID when that is missing.
    const int ensured = EnsureOidKey(server);
    if (ensured != kObjIdOk) return ensured;
    OidKey key;
    if (!key.Open(server, "OID\\" + modelId)) return kObjIdOk;  // no model key yet: empty fields
    oids.cpuUsage = GetKeyPropertyString("CpuUsage", "", key.handle);
    oids.memoryUsage = GetKeyPropertyString("MemryUsage", "", key.handle);
    oids.memoryUsed = GetKeyPropertyString("MemryUsed", "", key.handle);
    oids.memoryFree = GetKeyPropertyString("MemryFree", "", key.handle);
    oids.memoryTotal = GetKeyPropertyString("MaxMemry", "", key.handle);
    return kObjIdOk;
}

int WriteModelOids(const std::string& server, const std::string& modelId, const ModelOids& oids) {
    if (!IsModelId(modelId)) return kObjIdModelUnknown;
    OidKey key;
    if (!key.Open(server, "OID")) return kObjIdOpenDatabaseFailed;
    if (!key.Open(server, "OID\\" + modelId)) {
        std::string name = modelId;
        // The failed open replaced the handle, so OID is opened again as the parent of the new
        // key.
        if (!key.Open(server, "OID") || AppendSubKey(key.handle, name) != 1)
            return kObjIdWriteFailed;
        if (!key.Open(server, "OID\\" + modelId)) return kObjIdOpenDatabaseFailed;
    }
    // Every value is written even after a failure, as far as the tree takes them.
    bool written = PutKeyPropertyString("CpuUsage", Trimmed(oids.cpuUsage), key.handle);
    // &= evaluates its right side even when written is already false; && would skip the remaining
    // values.
    written &= PutKeyPropertyString("MemryUsage", Trimmed(oids.memoryUsage), key.handle);
    written &= PutKeyPropertyString("MemryFree", Trimmed(oids.memoryFree), key.handle);
    written &= PutKeyPropertyString("MaxMemry", Trimmed(oids.memoryTotal), key.handle);
    written &= PutKeyPropertyString("MemryUsed", Trimmed(oids.memoryUsed), key.handle);
    return written ? kObjIdSaved : kObjIdWriteFailed;
}

std::string ObjIdMessage(int index) {
    // Both tables follow the order of the kObjId constants. A new message needs an entry in each
    // and a higher bound in the check below, which also turns kObjIdOk (-1) into an empty text.
    static const char* const kEnglish[] = {"Open DataBase failed!", "Wirte DataBase failed!",
                                           "Open Device failed!", "Get Device Type failed!",
                                           "OID saved"};
    static const char* const kChinese[] = {"打开数据库失败", "写入数据库失败", "打开设备失败",
                                           "设备型号获取失败", "OID写入成功"};
    if (index < 0 || index > 4) return std::string();
    return GetThreadLocale() == 1033 ? kEnglish[index] : kChinese[index];
}
