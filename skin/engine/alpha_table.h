// The over-weight table of straight-alpha composition: entry [s * 256 + d] is the weight of the
// source colour (Q15, 0..32767) for source alpha s over destination alpha d, so that composing
// needs no division per pixel. Built once at start-up, read by every thread afterwards, freed at
// unload. BuildAlphaTable and BuildOverWeightTable are the same table under the names of its two
// kinds of callers.
#pragma once

#include <cstdint>

namespace skin {

// Fills the table: [0][0] = 0; otherwise c x (1/q) truncated, c = 8355585 x s (255 x 32767),
// q = 255 x s + d x (255 - s), the reciprocal and the product in double precision (which puts
// 53 cells, (3, 0) among them, one below the exact quotient). A second call rebuilds it in place.
// 1 when the table is there, 0 when its memory could not be had (the table stays absent).
int BuildOverWeightTable();
void BuildAlphaTable();
// Releases the table; safe to call again or before it was built.
void FreeAlphaTable();
// The table, 256 x 256 entries; null before it is built and after it is freed.
const std::int32_t* AlphaTable();
const std::int32_t* OverWeightTable();

}  // namespace skin

namespace skin::engine {
using skin::BuildOverWeightTable;
using skin::OverWeightTable;
}  // namespace skin::engine
