// One state change of a monitor in a fault report: when it happened, the state it entered and
// the one it left. Monitor states 3 and 4 are the fault states.
#pragma once

#include <cstdint>

#include "foundation/values/time_face.h"

namespace alerts {

class CStatEvent {
public:
    static bool IsFaultState(std::int32_t state) { return state == 3 || state == 4; }

    vorn::TimeFace m_time;
    std::int32_t m_nState = 0;
    std::int32_t m_nPreviousState = 0;
};

}  // namespace alerts
