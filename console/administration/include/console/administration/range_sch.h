// CRangeSch: one weekly range schedule (a task plan of type 2) as the range-schedule page holds
// it: the plan id (-1 until the web service gave one), its name and description, and the marked
// half hours of each day (m_byCells[d][c] non-zero: half hour c of day d + 1). The page owns every
// record its list shows.
#pragma once

#include <string>

#include "console/administration/schedule_day_texts.h"
#include "platform/object.h"

class CRangeSch : public CObject {
public:
    static constexpr int kDays = 7;

    int m_nId = -1;
    std::string m_strLabel;
    unsigned char m_byCells[kDays][kRangeCellsPerDay] = {};
    std::string m_strDes;
};
