// FindCacheEntry: the hits the find dialog collected for one search text, under the mode and the
// match-case setting they were collected with, in the order found (no duplicates). Complete once
// the whole tree has been walked: further presses of Find then only step through the hits.
#pragma once

#include <string>
#include <vector>

struct TreeData;

struct FindCacheEntry {
    std::string text;
    int mode = 0;       // 0 by name, 1 by name or address
    int matchCase = 0;  // 0: letters compared without case
    int complete = 0;
    std::vector<TreeData*> hits;
};
