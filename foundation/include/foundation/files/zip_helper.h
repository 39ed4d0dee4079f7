// Packing a list of files into a ZIP archive and unpacking a whole archive into a folder, over
// the ZIP archive kit; plus the console helpers around them: the disk prompt of a multi-disk
// archive, reading a list of paths from a text file and collecting a folder's files by pattern.
// Progress is reported on standard output.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "outside_zip/zip_archive.h"

namespace vorn {

class CZipHelper {
public:
    CZipHelper() = default;
    ~CZipHelper() = default;

    // Adds each file to the archive at archivePath (created when nothing is there, else added
    // to), printing "<name> added" or "<path> not added" per file. False when the archive
    // cannot be opened or created, or cannot be written at the end; files that cannot be added
    // do not make it fail. Nothing is thrown.
    static bool CompressFiles(std::string archivePath, const std::list<std::string>* files,
                              std::string rootPath, bool fullPath);
    // Extracts every entry below destinationFolder with its stored path (folders made as
    // needed, files overwritten). True for an archive without entries; false when the archive
    // cannot be opened or any entry failed, including entries refused for leaving the folder.
    static bool ExtractArchive(std::string destinationFolder, std::string archivePath);
};

// Asks on the console for the next disk of a multi-disk archive; false when the answer is n.
class SpanCallback : public CZipSpanCallback {
public:
    bool Callback(std::uint64_t code) override;
};

// One character from standard input, lowered, after the input has been flushed.
int ReadAnswerKey();
// Appends each non-empty line of listFile (blanks trimmed at both ends) to paths; with
// onlyExisting only lines naming something that exists.
void ReadPathListFile(std::list<std::string>* paths, const char* listFile, bool onlyExisting);
bool IsDotsEntry(const char* name);

struct FolderCollectContext {
    std::list<std::string>* paths;
    std::string pattern;
    bool recurse;
    bool addFolders;
};

// Appends the folder's files that match the context's pattern, each folder before its files.
void CollectFolderFiles(std::string folder, FolderCollectContext* context, bool folderAdded);
// The same for a "folder/pattern" text.
void CollectPathFiles(std::list<std::string>* paths, const char* pathPattern, bool recurse,
                      bool addFolders, bool addFolderItself);
// Appends the indexes of the archive's entries that match any of the patterns (full paths).
void FindMatchesOfPatterns(CZipArchive& archive, const std::list<std::string>* patterns,
                           CZipIndexesArray& indexes);

}  // namespace vorn

using vorn::CZipHelper;
