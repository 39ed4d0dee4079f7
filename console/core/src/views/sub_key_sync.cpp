/*
 * Brings the sub-keys under one key into line with a wanted set of names, moving a single handle
 * down and back up. RewriteMemberKeys lists and appends, then passes its earlier listing to
 * DeleteSubKeysExcept, which steps down to an unwanted key, deletes it and returns with MoveKey.
 */
#include "sub_key_sync.h"

#include "console/data/data_host.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

int MoveKey(void*& key, const std::string& path, const std::string& server) {
    if (key != NoKeyHandle() && key != nullptr) {
        int status = ReopenSubKey(key, path, 8);
        if (status != kKeyMissing && status != kKeyConnectionFailed &&
            status != kKeyConnectionLost && status != 109)
            return status;
    }
    void* fresh = NoKeyHandle();
    int status = OpenKey(server.empty() ? GetDataHost().GetServerAddress() : server, "ZQ_INI", path,
                         fresh, 8);
    // The old handle is closed once its successor is open; on failure key still holds the old one,
    // which the caller still has to close.
    if (status == kKeyOk) {
        CloseCTHandle(key);
        key = fresh;
    } else {
        CloseCTHandle(fresh);
    }
    return status;
}

bool DeleteSubKeysExcept(void*& key, const std::string& path,
                         const std::list<std::string>& existing, const std::set<std::string>& keep,
                         const std::string& server) {
    for (const std::string& name : existing) {
        if (keep.count(name) != 0) continue;
        // One name below the current key: a member id never reads as a path.
        if (ReopenSubKey(key, name, 0x10) == kKeyOk) DeleteKey(key);
        // The next name is relative, so the handle must be back at path before the loop goes on.
        if (MoveKey(key, path, server) != kKeyOk) return false;
    }
    return true;
}

bool RewriteMemberKeys(void*& key, const std::string& path, const std::list<std::string>& members,
                       const std::string& server) {
    std::list<std::string> existing;
    if (SelectSubKeys(key, existing) != kKeyOk) return false;
    std::set<std::string> have(existing.begin(), existing.end());
    std::set<std::string> want;
    // With a and b existing and members b, c, c, one c is appended and want becomes {b, c}, so a
    // is deleted.
    for (const std::string& member : members) {
        // An empty name would ask the server to invent one.
        if (member.empty() || !want.insert(member).second || have.count(member) != 0) continue;
        std::string name = member;
        int status = AppendSubKey(key, name);
        if (status != kKeyOk && status != kKeyExistsStatus) return false;
    }
    return DeleteSubKeysExcept(key, path, existing, want, server);
}
