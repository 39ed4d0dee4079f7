#include "console/configuration/comm_device_stores.h"

#include "console/data/data_host.h"

std::unique_ptr<CommDeviceKeys> CommDeviceStores::OpenServer() {
    return CommDeviceKeys::OpenServer(GetDataHost().GetServerAddress());
}

std::unique_ptr<CommDeviceKeys> CommDeviceStores::LeaseServer() {
    return CommDeviceKeys::LeaseServer(GetDataHost().GetServerAddress());
}

std::unique_ptr<CommDeviceKeys> CommDeviceStores::OpenLocal() {
    return CommDeviceKeys::OpenLocal(GetDataHost().GetLocalTreeFile());
}
