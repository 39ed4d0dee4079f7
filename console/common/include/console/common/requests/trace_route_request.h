// TraceRouteRequest: the operator traces the route to a host from the workstation
// (HqTraceRroutDlg, owned by the administration area). Nothing comes back.
#pragma once

#include <string>

struct TraceRouteRequest {
    // In: the host (a name or a dotted address) and whether the trace starts at once.
    std::string host;
    bool startAtOnce = true;
};
