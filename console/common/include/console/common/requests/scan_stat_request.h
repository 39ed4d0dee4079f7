// ScanStatRequest: the statistics of a finished discovery (devices found, devices added). The
// dialog is CScanStatDialog, owned by the configuration area.
#pragma once

#include <optional>

#include "console/data/nnm_records.h"

struct ScanStatRequest {
    // In: the kind of discovery (2: a topology discovery; 1 or any other: a device discovery,
    // which picks the title) and, when the opener read one, the service's statistics record
    // (the answer of the statistics query).
    int kind = 1;
    std::optional<NnmScanStatus> statistics;
};
