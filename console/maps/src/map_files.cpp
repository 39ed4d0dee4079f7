#include "console/maps/map_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <list>
#include <vector>

#include "console/core/base_app_helpers.h"
#include "console/maps/map_keys.h"
#include "foundation/files/zip_helper.h"
#include "platform/paths.h"

std::string MapFileComponent(const std::string& name) { return CacheFolderName(name); }

std::string MapFolderComponent(const std::string& name) {
    // An empty name would be no component at all: the path would end in the folder above. "%"
    // alone is never an encoded name (each "%" there starts three characters), so it stays apart.
    return name.empty() ? std::string("%") : MapFileComponent(name);
}

std::string MapTopoFolder() { return tarvex::join_path(tarvex::program_folder(), "topo"); }
std::string MapDevImgFolder() { return tarvex::join_path(tarvex::program_folder(), "devimg"); }

std::string MapTopoFilePath(const std::string& name, const std::string& extension) {
    return tarvex::join_path(MapTopoFolder(), MapFileComponent(name) + extension);
}

bool ReadMapFile(const std::string& path, std::string& bytes, std::uint64_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > limit) return false;
    in.seekg(0, std::ios::beg);
    std::string data(static_cast<std::size_t>(size), '\0');
    if (size > 0 && !in.read(data.data(), size)) return false;
    bytes.swap(data);
    return true;
}

bool WriteMapFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

bool MapFileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool MakeMapFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directory(path, ec);
    return std::filesystem::is_directory(path, ec);
}

int StoreChartArchive(CMapKeys& keys, const std::string& archivePath) {
    std::string bytes;
    if (!ReadMapFile(archivePath, bytes, GetMapBlobLimit())) return 0;
    if (bytes.size() > 0x7FFFFFFFu) return 0;
    const int result = PutMapBlob(keys, "fcs", bytes);
    if (result == kMapKeyOk) return 1;
    std::printf("error id is %d\n", result);
    std::fflush(stdout);
    return 0;
}

int StoreChartFile(CMapKeys& keys, const std::string& name, ChartFileKind kind) {
    const std::string archive = MapTopoFilePath(name, kind.archive);
    const std::string chart = MapTopoFilePath(name, kind.chart);
    std::error_code ec;
    std::filesystem::remove(archive, ec);
    const std::list<std::string> files{chart};
    CZipHelper::CompressFiles(archive, &files, "", false);
    return StoreChartArchive(keys, archive);
}

int ExtractChartEntry(const std::string& archivePath, const std::string& entryName,
                      const std::string& chartPath) {
    try {
        CZipArchive zip;
        zip.Open(archivePath.c_str(), CZipArchive::zipOpenReadOnly);
        for (int i = 0; i < zip.GetCount(); ++i) {
            if (zip.IsDirectory(i) || zip.GetEntryName(i) != entryName) continue;
            // The entry's declared size bounds what its read may unpack: one above the limit is
            // refused before anything is unpacked.
            if (zip.GetEntrySize(i) > GetMapBlobLimit()) return 0;
            CZipMemFile memory;
            if (!zip.ExtractFile(i, memory)) return 0;
            if (memory.GetLength() > GetMapBlobLimit()) return 0;
            std::vector<unsigned char> data = memory.Detach();
            // Written beside the chart file and renamed over it, so a failed write never leaves
            // half a chart where the control reads it.
            const std::string part = chartPath + ".part";
            if (!WriteMapFile(part, std::string(data.begin(), data.end()))) return 0;
            std::error_code ec;
            std::filesystem::rename(part, chartPath, ec);
            if (ec) {
                std::filesystem::remove(part, ec);
                return 0;
            }
            return 1;
        }
    } catch (const std::exception&) {
    }
    return 0;
}

int LoadChartFile(CMapKeys& keys, const std::string& name, ChartFileKind kind) {
    vorn::VariableData value;
    if (keys.GetKeyProperty("fcs", value) != kMapKeyOk) return 0;
    if (value.GetType() != vorn::VariableData::kBinary) return 0;
    if (static_cast<std::uint64_t>(value.GetBinaryLength()) > GetMapBlobLimit()) return 0;
    const std::string archive = MapTopoFilePath(name, kind.archive);
    if (!WriteMapFile(archive, MapBlobBytes(value))) return 0;
    return ExtractChartEntry(archive, MapFileComponent(name) + kind.chart,
                             MapTopoFilePath(name, kind.chart));
}
