#include "console/mapeditors/chart_archive_member.h"

#include <exception>
#include <vector>

#include "console/maps/map_files.h"
#include "outside_zip/zip_archive.h"

ChartMemberResult ReadChartArchiveMember(std::string_view archive, const std::string& entryName,
                                         std::uint64_t limit, std::string& member) {
    // A member's name is a plain file name; an empty one, or one with a folder, matches no
    // entry that a chart file could be.
    if (entryName.empty() || entryName.find_first_of("/\\") != std::string::npos)
        return ChartMemberResult::kNoMember;
    // No bytes are no archive (the zip library would read them as an empty one).
    if (archive.empty()) return ChartMemberResult::kNotArchive;
    CZipMemFile file(archive.data(), archive.size());
    CZipArchive zip;
    try {
        zip.Open(file, CZipArchive::zipOpenReadOnly);
    } catch (const std::exception&) {
        return ChartMemberResult::kNotArchive;
    }
    try {
        for (int i = 0; i < zip.GetCount(); ++i) {
            if (zip.IsDirectory(i) || zip.GetEntryName(i) != entryName) continue;
            if (!zip.IsRegularFile(i)) continue;
            // What the entry declares bounds what its read may unpack.
            if (zip.GetEntrySize(i) > limit) return ChartMemberResult::kTooLarge;
            CZipMemFile bytes;
            if (!zip.ExtractFile(i, bytes)) return ChartMemberResult::kUnreadable;
            if (bytes.GetLength() > limit) return ChartMemberResult::kTooLarge;
            const std::vector<unsigned char> data = bytes.Detach();
            member.assign(data.begin(), data.end());
            return ChartMemberResult::kTaken;
        }
    } catch (const std::exception&) {
        return ChartMemberResult::kUnreadable;
    }
    return ChartMemberResult::kNoMember;
}

std::string ChartMemberName(const std::string& recordKey) {
    return MapFileComponent(recordKey) + kMapChartFiles.chart;
}
