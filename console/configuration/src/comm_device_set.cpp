#include "console/configuration/comm_device_set.h"

#include <algorithm>
#include <charconv>
#include <list>
#include <utility>

#include "console/configuration/comm_device_keys.h"
#include "console/configuration/comm_device_stores.h"

namespace {

constexpr const char* kMax = "max";
constexpr const char* kDeviceKeyPrefix = "Device";
constexpr int kFirstBorrowedUser = 1;

// The number of a key made here ("Device12" -> 12), else 0.
int DeviceKeyNumber(const std::string& key) {
    const std::string prefix = kDeviceKeyPrefix;
    if (key.compare(0, prefix.size(), prefix) != 0) return 0;
    int number = 0;
    const char* first = key.data() + prefix.size();
    const char* last = key.data() + key.size();
    const auto [end, error] = std::from_chars(first, last, number);
    return error == std::errc() && end == last && first != last ? number : 0;
}

std::string UserKey(int userId) {
    return std::string(CCommDeviceSet::kUserLists) + "\\" + std::to_string(userId);
}

void ReadDevice(CommDeviceKeys& keys, CDevice& device) {
    device.Label = keys.Text("Label");
    device.ParentLabel = keys.Text("ParentLabel");
    device.Path = keys.Text("Path");
    device.ParentPath = keys.Text("ParentPath");
    device.Des = keys.Text("Des");
    device.Icon = keys.Text("Icon");
}

}  // namespace

CCommDeviceSet::CCommDeviceSet(int userId) : m_nUserId(userId), m_strCurrentKey(OwnKey()) {}

std::string CCommDeviceSet::OwnKey() const { return UserKey(m_nUserId); }

void CCommDeviceSet::Load(CommDeviceKeys& local) {
    m_devices.clear();
    m_strSource.clear();
    m_strCurrentKey = OwnKey();
    int moved = local.MoveStatus(m_strCurrentKey);
    if (moved == 14) {
        m_strCurrentKey = UserKey(kFirstBorrowedUser);
        if (local.MoveStatus(m_strCurrentKey) != 1) {
            m_strCurrentKey = m_strSource = kSharedList;
            if (local.MoveStatus(m_strCurrentKey) != 1) return;
        }
        moved = 1;
    }
    if (moved == 1) LoadFrom(local, m_strCurrentKey);
}

void CCommDeviceSet::LoadFrom(CommDeviceKeys& local, const std::string& listKey) {
    std::list<std::string> names;
    if (!local.SubKeys(names)) return;
    const bool shared = listKey == kSharedList;
    for (const std::string& name : names) {
        const std::string path = listKey + "\\" + name;
        if (!local.Move(path)) continue;
        std::string icon;
        if (local.HasText("Icon", icon)) {
            auto device = std::make_unique<CDevice>();
            ReadDevice(local, *device);
            device->key = shared ? "1" : name;
            m_devices.push_back(std::move(device));
            continue;
        }
        // A folder: its sub-keys are devices, addressed below the list by folder and name.
        std::list<std::string> inner;
        if (!local.SubKeys(inner)) continue;
        for (const std::string& innerName : inner) {
            if (!local.Move(path + "\\" + innerName)) continue;
            auto device = std::make_unique<CDevice>();
            ReadDevice(local, *device);
            device->key = shared ? "1" : name + "\\" + innerName;
            m_devices.push_back(std::move(device));
        }
    }
}

bool CCommDeviceSet::ContainsPath(const std::string& path) const {
    return std::any_of(m_devices.begin(), m_devices.end(),
                       [&](const auto& device) { return device->Path == path; });
}

bool CCommDeviceSet::WriteProperties(CommDeviceKeys& keys, const CDevice& device) {
    const std::pair<const char*, const std::string*> properties[] = {
        {"Label", &device.Label}, {"ParentLabel", &device.ParentLabel},
        {"Path", &device.Path},   {"ParentPath", &device.ParentPath},
        {"Des", &device.Des},     {"Icon", &device.Icon}};
    for (const auto& [name, value] : properties)
        if (!keys.PutText(name, *value)) return false;
    return true;
}

bool CCommDeviceSet::WriteDevice(CommDeviceKeys& keys, const std::string& listKey,
                                 CDevice& device) {
    if (!keys.RaiseVersion() || !keys.Move(listKey)) return false;
    std::string key = device.key;
    const int stored = keys.Int(kMax, 0);
    if (key.empty()) {
        // The next number; one a key of the list already holds (a list whose count was lost)
        // is passed over rather than written over.
        int number = stored + 1;
        while (keys.MoveStatus(listKey + "\\" + kDeviceKeyPrefix + std::to_string(number)) == 1)
            ++number;
        if (!keys.Move(listKey) || !keys.PutInt(kMax, number)) return false;
        key = kDeviceKeyPrefix + std::to_string(number);
    } else if (const int number = DeviceKeyNumber(key); number > stored) {
        // The key came from the other store: this one's count follows it.
        if (!keys.PutInt(kMax, number)) return false;
    }
    if (!keys.Append(key) || !keys.Move(listKey + "\\" + key) || !WriteProperties(keys, device))
        return false;
    device.key = key;
    return true;
}

bool CCommDeviceSet::UpdateDevice(CommDeviceKeys& keys, const CDevice& device) {
    return keys.RaiseVersion() && keys.Move(m_strCurrentKey + "\\" + device.key) &&
           WriteProperties(keys, device);
}

bool CCommDeviceSet::DeleteDevice(CommDeviceKeys& keys, const CDevice& device) {
    return keys.RaiseVersion() && keys.Move(m_strCurrentKey + "\\" + device.key) &&
           keys.DeleteKey();
}

bool CCommDeviceSet::CopyTo(CommDeviceKeys& keys, const CDevice* excluded) {
    const std::string own = OwnKey();
    if (keys.MoveStatus(kUserLists) != 1) {
        if (!keys.Move("") || !keys.Append(kUserLists) || !keys.Move(kUserLists) ||
            !keys.PutText("zqishide", "1"))
            return false;
    }
    if (keys.MoveStatus(own) != 1) {
        if (!keys.Move(kUserLists) || !keys.Append(std::to_string(m_nUserId)) || !keys.Move(own))
            return false;
    }
    // What the user's key held goes first: the copy is the whole list, never an addition to it.
    std::list<std::string> old;
    if (!keys.SubKeys(old)) return false;
    for (const std::string& name : old) {
        if (!keys.RaiseVersion() || !keys.Move(own + "\\" + name) || !keys.DeleteKey())
            return false;
    }
    if (!keys.Move(own) || !keys.PutInt(kMax, 1)) return false;
    for (auto& device : m_devices) {
        if (device.get() == excluded) continue;
        device->key.clear();
        if (!WriteDevice(keys, own, *device)) return false;
    }
    return true;
}

void CCommDeviceSet::CopyDone() {
    m_strCurrentKey = OwnKey();
    m_strSource.clear();
}

CCommDeviceSet::AddResult CCommDeviceSet::Add(std::unique_ptr<CDevice> device,
                                              CommDeviceStores& stores) {
    if (!device) return AddResult::kFailed;
    if (ContainsPath(device->Path)) return AddResult::kDuplicate;
    device->key.clear();
    const bool copy = IsCopyDue();
    {
        std::unique_ptr<CommDeviceKeys> server = stores.OpenServer();
        if (!server) return AddResult::kFailed;
        if (copy && !CopyTo(*server, nullptr)) return AddResult::kFailed;
        if (copy) CopyDone();
        if (!WriteDevice(*server, OwnKey(), *device)) return AddResult::kFailed;
    }
    if (std::unique_ptr<CommDeviceKeys> local = stores.OpenLocal()) {
        // The copy renumbers as the server's did, and the new device keeps the server's key.
        if (!copy || CopyTo(*local, nullptr)) WriteDevice(*local, OwnKey(), *device);
    }
    m_devices.push_back(std::move(device));
    return AddResult::kAdded;
}

bool CCommDeviceSet::Edit(CDevice& device, const std::string& label, const std::string& description,
                          CommDeviceStores& stores) {
    device.Label = label;
    device.Des = description;
    const bool copy = IsCopyDue();
    {
        std::unique_ptr<CommDeviceKeys> server = stores.LeaseServer();
        if (!server) return false;
        if (!(copy ? CopyTo(*server, nullptr) : UpdateDevice(*server, device))) return false;
    }
    if (std::unique_ptr<CommDeviceKeys> local = stores.OpenLocal()) {
        if (copy)
            CopyTo(*local, nullptr);
        else
            UpdateDevice(*local, device);
    }
    if (copy) CopyDone();
    return true;
}

std::unique_ptr<CDevice> CCommDeviceSet::Remove(const CDevice* device, CommDeviceStores& stores) {
    auto found = std::find_if(m_devices.begin(), m_devices.end(),
                              [&](const auto& held) { return held.get() == device; });
    if (found == m_devices.end()) return nullptr;
    const bool copy = IsCopyDue();
    std::unique_ptr<CommDeviceKeys> server = stores.LeaseServer();
    if (!server) return nullptr;
    const bool written = copy ? CopyTo(*server, device) : DeleteDevice(*server, *device);
    server.reset();
    // A deletion the server refused keeps the device, in both stores and in the list.
    if (!written) return nullptr;
    if (std::unique_ptr<CommDeviceKeys> local = stores.OpenLocal()) {
        if (copy)
            CopyTo(*local, device);
        else
            DeleteDevice(*local, *device);
    }
    std::unique_ptr<CDevice> removed = std::move(*found);
    m_devices.erase(found);
    if (copy) CopyDone();
    return removed;
}

void CCommDeviceSet::Close(CommDeviceStores& stores) {
    if (!IsCopyDue()) return;
    {
        std::unique_ptr<CommDeviceKeys> server = stores.LeaseServer();
        if (!server || !CopyTo(*server, nullptr)) return;
    }
    if (std::unique_ptr<CommDeviceKeys> local = stores.OpenLocal()) CopyTo(*local, nullptr);
    CopyDone();
}
