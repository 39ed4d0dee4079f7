#include "console/configuration/comm_device_keys.h"

#include "arborstore/arborstore.h"
#include "console/data/console_helpers.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace {

constexpr const char* kEntityTable = "EntityTemplate";
constexpr const char* kVersion = "zq_version";

bool Logged(int status) {
    if (status != kKeyOk) LogDatalaneError(static_cast<unsigned>(status));
    return status == kKeyOk;
}

}  // namespace

CommDeviceKeys::CommDeviceKeys(Store store, bool closeOnEnd)
    : m_store(store), m_closeOnEnd(closeOnEnd) {}

CommDeviceKeys::~CommDeviceKeys() {
    if (!m_closeOnEnd) return;
    if (m_store == Store::kServer)
        CloseCTHandle(m_handle);
    else
        ARB_CloseARBHandle(m_handle);
}

void*& CommDeviceKeys::Handle() { return m_lease.m_pHandle ? m_lease.Key() : m_handle; }

std::unique_ptr<CommDeviceKeys> CommDeviceKeys::OpenServer(const std::string& server) {
    std::unique_ptr<CommDeviceKeys> keys(new CommDeviceKeys(Store::kServer, true));
    if (!Logged(OpenDatalaneKey(server, kEntityTable, "", keys->m_handle, 8))) return nullptr;
    return keys;
}

std::unique_ptr<CommDeviceKeys> CommDeviceKeys::LeaseServer(const std::string& server) {
    std::unique_ptr<CommDeviceKeys> keys(new CommDeviceKeys(Store::kServer, false));
    if (AcquireKeyHandle(&keys->m_lease, kEntityTable, server) != 1) {
        LogDatalaneError(kKeyConnectionFailed);
        return nullptr;
    }
    return keys;
}

std::unique_ptr<CommDeviceKeys> CommDeviceKeys::OpenLocal(void*& treeFile) {
    std::unique_ptr<CommDeviceKeys> keys(new CommDeviceKeys(Store::kLocal, true));
    if (!Logged(ARB_OpenKey(treeFile, keys->m_handle, kEntityTable, "", 8))) return nullptr;
    return keys;
}

int CommDeviceKeys::MoveStatus(const std::string& path) {
    return m_store == Store::kServer ? ReopenSubKey(Handle(), path, 8)
                                     : ARB_ReopenSubKey(Handle(), path, 8);
}

bool CommDeviceKeys::Move(const std::string& path, bool quiet) {
    const int status = MoveStatus(path);
    return quiet ? status == kKeyOk : Logged(status);
}

bool CommDeviceKeys::SubKeys(std::list<std::string>& names) {
    return Logged(m_store == Store::kServer ? SelectSubKeys(Handle(), names)
                                            : ARB_SelectSubKeys(Handle(), names));
}

bool CommDeviceKeys::Append(const std::string& name) {
    std::string made = name;
    return Logged(m_store == Store::kServer ? AppendSubKey(Handle(), made)
                                            : ARB_AppendSubKey(Handle(), made));
}

bool CommDeviceKeys::HasText(const std::string& name, std::string& value) {
    return m_store == Store::kServer ? ReadKeyPropertyString(name, Handle(), value)
                                     : ReadTreePropertyString(name, value, Handle());
}

std::string CommDeviceKeys::Text(const std::string& name) {
    std::string value;
    HasText(name, value);
    return value;
}

int CommDeviceKeys::Int(const std::string& name, int defaultValue) {
    return m_store == Store::kServer ? GetKeyPropertyInt(name, defaultValue, Handle())
                                     : GetTreePropertyInt(name, defaultValue, Handle());
}

bool CommDeviceKeys::PutText(const std::string& name, const std::string& value) {
    return m_store == Store::kServer ? PutKeyPropertyText(name, value, Handle(), "", "")
                                     : PutTreePropertyString(name, value, Handle(), "", "");
}

bool CommDeviceKeys::PutInt(const std::string& name, int value) {
    return m_store == Store::kServer ? PutKeyPropertyInt(name, value, Handle())
                                     : PutTreePropertyInt(name, value, Handle(), "", "");
}

bool CommDeviceKeys::DeleteKey() {
    return Logged(m_store == Store::kServer ? ::DeleteKey(Handle()) : ARB_DeleteKey(Handle()));
}

bool CommDeviceKeys::RaiseVersion() {
    if (m_store == Store::kLocal) return true;
    if (!Move("")) return false;
    return PutInt(kVersion, Int(kVersion, 0) + 1);
}
