// The serial number of a dotted object id and the number order of the group pages' lists (the
// icon list's and the detail list's "sort by number").
#pragma once

#include <string_view>

struct TreeData;

// -1 for an id without a dot; with one dot the decimal value behind it ("1.5" gives 5), with two
// the value behind the second ("1.SD.7" gives 7), with three or more 0 (a monitor's id). A text
// that is not a number gives 0.
int GetIdSerialNumber(std::string_view id);

// Below 0 when `a` goes before `b`: the higher kind first; among equal kinds `a` first only when
// both serial numbers are valid and a's is smaller (otherwise 1: the sort keeps the order).
int CompareByKindAndSerial(const TreeData* a, const TreeData* b);
