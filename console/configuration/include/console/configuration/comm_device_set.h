// CCommDeviceSet: the common-device list of the logged-in user, as the add-device dialog holds
// it, and its changes in the two stores (the data server's `EntityTemplate` and the console's
// local tree file).
//
// A user's own list is `NewCommDevice\<user id>`. A user without one borrows user 1's list, else
// the shared list `CommDevice` (whose folders are flattened into their devices); the first change
// copies the whole borrowed list, with the change, to the user's own key, and closing the dialog
// copies a list still borrowed. A copy first empties the user's key, so repeated copies never
// leave a device twice.
//
// Every change goes to the server first and to the local file only when the server took it,
// under the key the server gave: the local file is the server's copy, and a change the server
// never saw would disappear at the next refresh. Every device written, rewritten or deleted on
// the server first raises the root's `zq_version`. Failures are logged, never shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/configuration/comm_device.h"

class CommDeviceKeys;
class CommDeviceStores;

class CCommDeviceSet {
public:
    static constexpr const char* kSharedList = "CommDevice";
    static constexpr const char* kUserLists = "NewCommDevice";

    explicit CCommDeviceSet(int userId);

    int UserId() const { return m_nUserId; }
    // "NewCommDevice\<user id>".
    std::string OwnKey() const;
    const std::string& CurrentKey() const { return m_strCurrentKey; }
    // "CommDevice" when the list came from the shared default list, else empty.
    const std::string& Source() const { return m_strSource; }
    const std::vector<std::unique_ptr<CDevice>>& Devices() const { return m_devices; }
    // The list is borrowed: the next change writes it to the user's own key first.
    bool IsCopyDue() const { return m_strCurrentKey != OwnKey(); }

    // Reads the list from a local handle: the user's own, else user 1's, else the shared one
    // (none of them: empty). Replaces what the set held.
    void Load(CommDeviceKeys& local);
    bool ContainsPath(const std::string& path) const;

    enum class AddResult { kAdded, kDuplicate, kFailed };
    // Adds `device` at the end: kDuplicate (nothing written) when a device has its Path;
    // kFailed (nothing kept, nothing local) when the server could not be opened or refused it.
    // On kAdded the set holds it (the last of Devices()).
    AddResult Add(std::unique_ptr<CDevice> device, CommDeviceStores& stores);
    // Gives `device` (one of the set) a new label and description and writes them. False when
    // the server could not be reached or refused: the new texts then stay in memory only.
    bool Edit(CDevice& device, const std::string& label, const std::string& description,
              CommDeviceStores& stores);
    // Deletes `device` (one of the set) and hands it back; null when no server handle could be
    // leased, and the device stays.
    std::unique_ptr<CDevice> Remove(const CDevice* device, CommDeviceStores& stores);
    // Closing the dialog: a list still borrowed is copied to the user's own key.
    void Close(CommDeviceStores& stores);

private:
    void LoadFrom(CommDeviceKeys& local, const std::string& listKey);
    // Copies the set (without `excluded`) to the user's own key of one store; false at the
    // first failing step.
    bool CopyTo(CommDeviceKeys& keys, const CDevice* excluded);
    // Writes one device under `listKey`, giving it the next "Device%d" when it has no key.
    bool WriteDevice(CommDeviceKeys& keys, const std::string& listKey, CDevice& device);
    bool UpdateDevice(CommDeviceKeys& keys, const CDevice& device);
    bool DeleteDevice(CommDeviceKeys& keys, const CDevice& device);
    bool WriteProperties(CommDeviceKeys& keys, const CDevice& device);
    void CopyDone();

    int m_nUserId;
    std::string m_strCurrentKey;
    std::string m_strSource;
    std::vector<std::unique_ptr<CDevice>> m_devices;
};
