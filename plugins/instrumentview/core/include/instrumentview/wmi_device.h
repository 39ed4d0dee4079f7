// The device InstrumentView runs commands against: a ZQSE device whose `zqdevicetype` contains
// "WMI" (case-sensitive), with its `_target_ip`, `_login_name` and deciphered `_password`.
#pragma once

#include <string>

#include "instrumentview/wmic_runner.h"

enum class WmiDeviceRead {
    kReady,
    kNoDevice,    // the key or its type cannot be read: nothing is shown
    kNotWmi,      // another type: nothing is shown
    kNoPassword,  // the stored password does not decipher into its buffer: logged, no dialog
};

// The account and target of the device into `request` (its command untouched).
WmiDeviceRead ReadWmiDevice(const std::string& server, const std::string& deviceKey,
                            WmicRequest& request);
