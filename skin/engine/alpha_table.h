// The blending table of source-over composition: T[s][d] is the weight of the source colour
// (in units of 1/32767) for source alpha s over destination alpha d, so that composing needs no
// division per pixel. Built once at start-up, read by every thread afterwards, freed at exit.
#pragma once

#include <cstdint>

namespace skin {

// Fills the table (T[0][0] = 0; otherwise c x (1/q) truncated, c = 8355585 x s,
// q = 255 x s + d x (255 - s), in double precision). A second call rebuilds it in place.
void BuildAlphaTable();
void FreeAlphaTable();
// The table, 256 x 256 entries indexed [s * 256 + d]; null before BuildAlphaTable.
const std::int32_t* AlphaTable();

}  // namespace skin
