// FillScanRecord: the discovery record a range, subnet or seed discovery sends, from what the
// operator entered and the stored settings. The opener sets the record's server areas.
#pragma once

#include <cstdint>
#include <string>

#include "console/configuration/scan_settings.h"
#include "console/data/nnm_records.h"

struct ScanTarget {
    enum Kind : std::int32_t { kRange = 0, kSubnet = 1, kSeed = 2 };
    Kind kind = kRange;
    std::uint32_t first = 0, last = 0;  // the range, host order
    std::string address;                // subnet or seed, dotted decimal
    std::string mask;                   // subnet only
};

constexpr int kTextNoCommunity = 32904;
constexpr int kTextCommunitiesTooLong = 61401;

// Fills `record` (reply queue "<user>_SearchDeviceMq_<time>", the group or "1", the target,
// the communities: the main one when given, then the further ones, the flags and
// "devthread=<n>"). 0 when filled; kTextNoCommunity without any community, and
// kTextCommunitiesTooLong when they do not all fit; the record is then left as it was.
int FillScanRecord(NnmWideCommand& record, const ScanTarget& target,
                   const std::string& mainCommunity, const ScanSettings& settings,
                   const std::string& groupId);
