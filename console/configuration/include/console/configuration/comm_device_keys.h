// CommDeviceKeys: one open key handle on `EntityTemplate` in one of the two stores that hold the
// common-device lists, the data server's tree of keys or the console's local tree file. The
// calls of the two stores have one shape; a table picks the store's. Paths are from the root of
// `EntityTemplate`. Used by one operation on the user-interface thread and closed (or returned to
// the key pool) when it goes.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "console/data/key_handle_pool.h"

class CommDeviceKeys {
public:
    enum class Store { kServer, kLocal };

    // A server handle opened for this operation (closed at the end), leased from the key pool of
    // `server` (returned at the end), or a local handle on the tree file. Null when it cannot be
    // had; the failure is logged.
    static std::unique_ptr<CommDeviceKeys> OpenServer(const std::string& server);
    static std::unique_ptr<CommDeviceKeys> LeaseServer(const std::string& server);
    static std::unique_ptr<CommDeviceKeys> OpenLocal(void*& treeFile);
    ~CommDeviceKeys();
    CommDeviceKeys(const CommDeviceKeys&) = delete;
    CommDeviceKeys& operator=(const CommDeviceKeys&) = delete;

    Store GetStore() const { return m_store; }
    // Moves the handle to `path`; false (logged unless `quiet`) when it is missing.
    bool Move(const std::string& path, bool quiet = false);
    // Moves the handle to `path` and answers the store's status (1 moved, 14 no such key).
    int MoveStatus(const std::string& path);
    bool SubKeys(std::list<std::string>& names);
    // Adds the sub-key `name` under the key the handle is at.
    bool Append(const std::string& name);
    bool HasText(const std::string& name, std::string& value);
    std::string Text(const std::string& name);
    int Int(const std::string& name, int defaultValue);
    bool PutText(const std::string& name, const std::string& value);
    bool PutInt(const std::string& name, int value);
    // Deletes the key the handle is at, with everything below it.
    bool DeleteKey();
    // On the server, raises the integer `zq_version` of the root by one, by which every console
    // learns that its copy of the templates is out of date; the handle is left at the root. The
    // local file keeps the server's number: nothing is done there.
    bool RaiseVersion();

private:
    CommDeviceKeys(Store store, bool closeOnEnd);

    Store m_store;
    bool m_closeOnEnd;
    void* m_handle = reinterpret_cast<void*>(-1);
    CKeyHandleLease m_lease;
    void*& Handle();
};
