// One cell of the monitor overview page: a label with its value text and where the page drew
// it. Made empty (no rectangle, index -1, values 0); the page fills it.
#pragma once

#include <cstdint>

#include "platform/cstring.h"
#include "platform/win_types.h"

struct RecordCell {
    CString label;
    CString valueText;
    std::int32_t state = 0;
    RECT rect{0, 0, 0, 0};
    std::int32_t index = -1;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
};
