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
//
// ZqGetSimpleDyn reads a table's current state from its dynamic head over an open Datalane
// database handle (GetSimpleDYN): the state is the head's first number (the newest record's
// state), the text its name. 1 when the head was read, else 0 with the outputs unchanged.
#pragma once

#include <cstdint>
#include <string>

struct TableDYN;

extern "C" {

std::int32_t ZqSrcDataToShowStat(std::int32_t state, std::int32_t reserved);
std::int32_t ZqSaveDataToSrcStat(std::int32_t stored);
std::int32_t ZqSaveDataToShowStat(std::int32_t stored);
int ZqGetSimpleDyn(void*& handle, std::string table, TableDYN& dyn, std::string& text,
                   std::int32_t& state);

}  // extern "C"

// The display state ZqSrcDataToShowStat gives for a code it does not colour.
constexpr std::int32_t kRollupShowWhite = 0;
