// PingRequest: the operator pings a host from the workstation (HqPingDlg, owned by the
// administration area): seven echo requests and their answers. Nothing comes back.
#pragma once

#include <string>

struct PingRequest {
    // In: the host (a name or a dotted address) and whether the ping starts at once.
    std::string host;
    bool startAtOnce = true;
};
