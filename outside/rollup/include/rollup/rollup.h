// Rollup: conversions of monitor state codes.
//
// ZqSrcDataToShowStat maps an object's state code to the display state that colours its icon:
// 1 green, 2 yellow, 3 red, 5 gray; every other code (0 and 4 included) gives 0, white. The
// second argument is reserved and ignored.
//
// ZqSaveDataToSrcStat maps the state stored in a record row to the state code the pages use;
// the servers already store state codes, so it is the identity.
//
// ZqSaveDataToShowStat maps a stored state straight to its display state: the two above, one
// after the other.
#pragma once

#include <cstdint>

extern "C" {

std::int32_t ZqSrcDataToShowStat(std::int32_t state, std::int32_t reserved);
std::int32_t ZqSaveDataToSrcStat(std::int32_t stored);
std::int32_t ZqSaveDataToShowStat(std::int32_t stored);

}  // extern "C"

// The display state ZqSrcDataToShowStat gives for a code it does not colour.
constexpr std::int32_t kRollupShowWhite = 0;
