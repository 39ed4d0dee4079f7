// CommDeviceStores: how a common-device list reaches its two stores for one operation: a server
// handle opened for an add, one leased from the key pool for the other changes, and a handle on
// the local tree file. By default the logged-in server and the console's tree file (the data
// host's); tests put their own in.
#pragma once

#include <memory>

#include "console/configuration/comm_device_keys.h"

class CommDeviceStores {
public:
    virtual ~CommDeviceStores() = default;
    // Null when the handle cannot be had (logged).
    virtual std::unique_ptr<CommDeviceKeys> OpenServer();
    virtual std::unique_ptr<CommDeviceKeys> LeaseServer();
    virtual std::unique_ptr<CommDeviceKeys> OpenLocal();
};
