// RealMonitorRequest: the monitor and field chooser, which is also the dialog of a real-time
// statistic type (CRealMonitorDlg, owned by the reports area).
// - Pick-monitors mode (`multiMonitor` 1, with a caption): the operator chooses a monitor type,
//   one of its numeric return values and tree nodes; IDOK gives the ticked monitors' ids in tree
//   order and the field.
// - Type mode (`multiMonitor` 0): `edit` 0 makes a new type, handed over in `created` after
//   IDOK; `edit` 1 edits `type` in place (the opener stores it after IDOK).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/common/real_monitor_type_data.h"

struct RealMonitorRequest {
    // In: 1 for the pick-monitors mode, with the dialog's caption.
    int multiMonitor = 0;
    std::string caption;
    // In, type mode: 1 edits `type` (the opener's; the dialog changes it, never frees it), 0
    // makes a new one.
    int edit = 0;
    CRealMonitorTypeData* type = nullptr;
    // Out after IDOK, pick-monitors mode: the chosen monitors' ids in order and the field.
    std::vector<std::string> monitorIds;
    std::string field;
    // Out after IDOK, type mode with `edit` 0: the new type (not stored yet), the opener's.
    std::unique_ptr<CRealMonitorTypeData> created;
};
