// A chart record's "fcs" is a zip archive of which the editor takes one member only: the chart
// file named after the record's key. It is read in memory, never unpacked into a folder, so no
// other member (a name with folders, "..", an absolute path, a second chart) ever reaches the
// disk, and the member's size is bounded before any of it is unpacked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class ChartMemberResult {
    kTaken,       // `member` holds the entry's bytes
    kNotArchive,  // the bytes are no zip archive
    kNoMember,    // no file entry of exactly that name
    kTooLarge,    // the entry declares, or gives, more than the limit
    kUnreadable,  // the entry's bytes could not be unpacked (damaged, or not what it declares)
};

// The bytes of the first file entry named exactly `entryName` (a plain file name: no folder of
// its own, case kept) of the archive `archive`, at most `limit` of them. `member` is changed
// only on kTaken.
ChartMemberResult ReadChartArchiveMember(std::string_view archive, const std::string& entryName,
                                         std::uint64_t limit, std::string& member);

// The member's name for a chart record's key: the key as one safe file-name component (as the
// chart files below "topo" are named) with the chart extension.
std::string ChartMemberName(const std::string& recordKey);
