// Time buckets of the statistical page and the one pass that averages a parameter's slots over
// them.
//
// Boundaries run from the aligned start to the aligned end inclusive: N boundaries make N - 1
// buckets, bucket b from boundary b to boundary b + 1. With fewer than two boundaries there is
// no bucket at all. A slot exactly at a boundary belongs to the bucket ending there; slots at or
// before boundary 1 fall into bucket 0, slots after the last boundary into the last bucket.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/pages/report/history_range.h"

class COneParam;

// More boundaries than this (five-minute buckets over ten years) are refused: BuildBuckets then
// gives none, as for an empty range.
inline constexpr std::size_t kMaxBucketBoundaries = 1u << 20;

// The boundaries of an aligned range: fixed steps of the interval for the minute and hour modes,
// calendar midnights for days and weeks, the 1st of every month for months.
std::vector<std::int64_t> BuildBuckets(AverageMode mode, const AlignedRange& aligned);

// The labels of the boundaries: each formatted with `pattern` (vorn::TimeFace::FormatPattern).
std::vector<std::string> BucketLabels(const std::vector<std::int64_t>& boundaries,
                                      const std::string& pattern);

// Replaces the parameter's bucket buffers with N zero-filled entries each (the last one past the
// last bucket, always 0) and fills average, maximum and minimum per bucket from its slots
// (newest first, as LoadHistorySlots leaves them), walking once from the oldest slot to the
// newest. Slots holding the no-value mark or no time are left out; a bucket without a value
// keeps 0 in all three. Values are as the slots hold them (scaled).
void AverageParameter(const std::vector<std::int64_t>& boundaries, COneParam* param);
