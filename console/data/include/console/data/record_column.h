// One column of the monitor overview page: a label, its value text and two condition texts,
// with three values the page sets. Made empty (texts empty, values 0).
#pragma once

#include <cstdint>

#include "platform/cstring.h"

struct RecordColumn {
    CString label;
    CString valueText;
    CString condition1;
    CString condition2;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::int32_t value3 = 0;
};
