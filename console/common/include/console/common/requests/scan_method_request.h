// ScanMethodRequest: before a discovery of the network topology, the operator chooses its
// methods (neighbour protocols and techniques) and the task server whose network-management
// service runs it. The dialog is CScanSelectDlg, owned by the configuration area; it checks that
// the service answers (and warns when it is busy) and keeps the choices for the next time. The
// opener builds and sends the discovery request (NnmLongCommand::SetMethods).
#pragma once

#include <string>

#include "console/data/nnm_records.h"

struct ScanMethodRequest {
    // Out, after IDOK: the methods chosen (mgline 0 or 1, never -1), the task server's address
    // ("127.0.0.1" and "localhost" already replaced by the console's server address) and the
    // number of discoveries the service reported running (a warning was shown when above 0).
    // Any other result leaves them as they were.
    NnmLongCommand::Methods methods;
    std::string taskServer;
    int running = 0;
};
