#include "instrumentview/wmi_device.h"

#include <cstdio>

#include "console/data/console_utilities.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace {

// The buffer the deciphered password is read into (the tool's own limit).
constexpr std::size_t kPasswordBytes = 1000;

struct DeviceKey {
    ~DeviceKey() { CloseCTHandle(handle); }
    void* handle = reinterpret_cast<void*>(-1);
};

}  // namespace

WmiDeviceRead ReadWmiDevice(const std::string& server, const std::string& deviceKey,
                            WmicRequest& request) {
    DeviceKey key;
    std::string type;
    if (deviceKey.empty() || OpenKey(server, "ZQSE", deviceKey, key.handle, 40) != 1 ||
        !ReadKeyPropertyString("zqdevicetype", key.handle, type))
        return WmiDeviceRead::kNoDevice;
    if (type.find("WMI") == std::string::npos) return WmiDeviceRead::kNotWmi;
    request.target = GetKeyPropertyString("_target_ip", "", key.handle);
    request.user = GetKeyPropertyString("_login_name", "", key.handle);
    const std::string stored = GetKeyPropertyString("_password", "", key.handle);
    request.password.clear();
    if (stored.empty()) return WmiDeviceRead::kReady;
    char plain[kPasswordBytes] = {};
    if (!DecryptText(plain, sizeof plain, stored.c_str())) {
        // The device is named, the password never.
        std::fprintf(stderr, "InstrumentView: the password of %s cannot be deciphered\n",
                     deviceKey.c_str());
        return WmiDeviceRead::kNoPassword;
    }
    request.password = plain;
    return WmiDeviceRead::kReady;
}
