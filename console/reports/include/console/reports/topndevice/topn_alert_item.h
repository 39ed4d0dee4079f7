// TopNAlertItem: one TopN alert report definition: its title, the chosen objects of the
// monitored-object tree (deivce), how many are shown (count, 20 at first), its calculation and
// order (0 at first). Stored as "TopNA\S_TopNA<nId>" (CTopNAlertReprotData); nId is -1 while it
// is not stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TopNAlertItem {
    std::int32_t nId = -1;
    std::string title;
    std::int32_t calc = 0;
    std::int32_t sort = 0;
    std::int32_t count = 20;
    std::vector<std::string> deivce;
};
