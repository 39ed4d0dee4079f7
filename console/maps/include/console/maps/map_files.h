// Files of the maps below the program folder: charts and their archives in "topo", picture
// sets and static devices in "devimg". Every name that comes from the server (a map id, a set
// id, a static device's key, a picture format) becomes one file-name component through the
// core's CacheFolderName, so no server name leaves its folder.
//
// Chart storage: the flow-chart control's chart file "<name><chart ext>" is zipped alone into
// "<name><archive ext>" and the archive's bytes are the binary property "fcs" of the key at
// which the caller's handle stands. Loading writes the archive back and takes from it only the
// entry of the chart file's own name.
#pragma once

#include <cstdint>
#include <string>

class CMapKeys;

// One safe file-name component for a server-given name: never "." or "..", no separator;
// distinct names give distinct components. Empty for the empty name (a part of a file name,
// "<key>." for a picture without extension).
std::string MapFileComponent(const std::string& name);
// The same for a name that stands alone as a folder or file name: "%" for the empty name, so
// the path never ends in the folder above.
std::string MapFolderComponent(const std::string& name);
// <program folder>/topo and <program folder>/devimg.
std::string MapTopoFolder();
std::string MapDevImgFolder();
// <topo>/<component(name)><extension> (extension with its dot, e.g. ".fcs").
std::string MapTopoFilePath(const std::string& name, const std::string& extension);

// Reads a whole file into `bytes`: false when it cannot be opened or read whole, or is larger
// than `limit`.
bool ReadMapFile(const std::string& path, std::string& bytes, std::uint64_t limit);
// Creates or truncates the file and writes the bytes; false on any failure.
bool WriteMapFile(const std::string& path, const std::string& bytes);
bool MapFileExists(const std::string& path);
bool MakeMapFolder(const std::string& path);

// Chart files of maps (".fcs" / ".zk") and front panels (".ps" / ".pz").
struct ChartFileKind {
    const char* chart;
    const char* archive;
};
constexpr ChartFileKind kMapChartFiles{".fcs", ".zk"};
constexpr ChartFileKind kPanelChartFiles{".ps", ".pz"};

// Zips the chart file of `name` into its archive (an old archive deleted first) and writes the
// archive's bytes as "fcs" of the key at which `keys` stands. 1 on success; 0 when the archive
// cannot be read whole or is above the blob limit (nothing written), or the write fails ("error
// id is %d\n" with the answer on standard output).
int StoreChartFile(CMapKeys& keys, const std::string& name, ChartFileKind kind);
// Writes the archive's bytes as "fcs" (steps after the compression): the same results.
int StoreChartArchive(CMapKeys& keys, const std::string& archivePath);
// Reads "fcs" of the key at which `keys` stands, writes the archive and takes the chart file
// from it. 1 when the chart file was written; 0 when "fcs" is missing, not a blob, above the
// blob limit, the archive cannot be written or opened, or holds no entry of the chart file's
// name (then no chart file is written and an existing one is left as it was).
int LoadChartFile(CMapKeys& keys, const std::string& name, ChartFileKind kind);
// The extraction step alone, from an archive file to the chart file.
int ExtractChartEntry(const std::string& archivePath, const std::string& entryName,
                      const std::string& chartPath);
