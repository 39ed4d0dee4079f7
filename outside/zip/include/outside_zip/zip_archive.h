// A small ZIP archive kit over libzip: archives on disk and in memory, adding files, extracting
// entries to folders or memory, and wildcard search over entry names. The names follow the
// archive kit the product was written against (CZipArchive, CZipMemFile, CZipSpanCallback).
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

struct zip;
struct zip_source;

// Thrown when an archive cannot be opened or created.
class CZipException : public std::exception {
public:
    explicit CZipException(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// Progress and disk-change callbacks. libzip writes single-file archives only, so the span
// callback is kept for callers that install one but is never asked for another disk.
class CZipCallback {
public:
    virtual ~CZipCallback() = default;
    // Returns false to abort the operation.
    virtual bool Callback(std::uint64_t progress) = 0;
};

class CZipSpanCallback : public CZipCallback {
public:
    // The disk number the archive needs next (1-based).
    int m_uDiskNeeded = 0;
};

using CZipIndexesArray = std::vector<int>;

// A growable in-memory file: the bytes of an archive or of an extracted entry.
class CZipMemFile {
public:
    CZipMemFile() = default;
    CZipMemFile(const void* data, std::size_t size) { Write(data, size); }

    void Write(const void* data, std::size_t size);
    // Reads from the current position; returns the bytes read.
    std::size_t Read(void* data, std::size_t size);
    void SeekToBegin() { m_position = 0; }
    std::size_t GetLength() const { return m_bytes.size(); }
    const unsigned char* GetData() const { return m_bytes.data(); }
    void SetLength(std::size_t size);
    // Hands the bytes over and leaves the file empty.
    std::vector<unsigned char> Detach();

private:
    std::vector<unsigned char> m_bytes;
    std::size_t m_position = 0;
};

class CZipArchive {
public:
    enum OpenMode { zipOpen = 0, zipOpenReadOnly = 1, zipCreate = 2 };
    // Compression levels: 0 stores, 1..9 deflate, -1 the default.
    static constexpr int defaultLevel = -1;

    CZipArchive();
    ~CZipArchive();
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;

    // Opens (zipOpen, zipOpenReadOnly) or creates (zipCreate, replacing any file) an archive.
    // The volume size is accepted for compatibility; split archives are not written.
    // Throws CZipException on failure.
    void Open(const char* path, int mode = zipOpen, int volumeSize = 0);
    // The same over a memory file. With zipCreate the archive is written back into `file`
    // when it is closed.
    void Open(CZipMemFile& file, int mode = zipOpen);
    bool IsClosed() const { return m_archive == nullptr; }
    // Writes pending changes and closes; false when writing the archive failed.
    bool Close(int afterException = 0, bool updateTimeStamp = false);

    void SetSpanCallback(CZipSpanCallback* callback) { m_spanCallback = callback; }
    CZipSpanCallback* GetSpanCallback() const { return m_spanCallback; }
    // Names of files added with fullPath false are taken relative to this folder when the file
    // lies below it.
    void SetRootPath(const char* path);

    // The entry name a file would get: with fullPath its path without leading slashes, else
    // its path relative to the root path (or its own name). Folders end with '/'. Empty when
    // the path gives no name. `kind` and `exactly` are accepted for compatibility.
    std::string PredictFileNameInZip(const char* path, bool fullPath, int kind = 2,
                                     bool exactly = false) const;
    // Adds a file or folder from disk under its predicted name, replacing an entry of the same
    // name. The smart level and buffer size are accepted for compatibility.
    bool AddNewFile(const char* path, int level = defaultLevel, bool fullPath = true,
                    int smartLevel = 0, unsigned long bufferSize = 65536);
    // Adds bytes from memory under the given entry name.
    bool AddNewFile(CZipMemFile& file, const char* nameInZip, int level = defaultLevel);

    int GetCount() const;
    std::string GetEntryName(int index) const;
    bool IsDirectory(int index) const;
    // The size the entry declares for its unpacked bytes (0 when it declares none). Reading an
    // entry fails once more bytes than that come out.
    std::uint64_t GetEntrySize(int index) const;
    // True for a file entry that is not a folder and, when its attributes come from a Unix
    // system, is marked a regular file (not a link, device or pipe).
    bool IsRegularFile(int index) const;
    // The permission bits (0777) an entry made on a Unix system carries; 0 when it has none.
    unsigned GetUnixPermissions(int index) const;
    // Extracts entry `index` below `folder` (with its stored path when fullPath, else by its
    // own name, or as `newName`). An entry whose name is absolute or climbs out with ".." is
    // refused. Folders are made as needed; existing files are overwritten.
    bool ExtractFile(int index, const char* folder, bool fullPath = true,
                     const char* newName = nullptr, unsigned long bufferSize = 65536);
    bool ExtractFile(int index, CZipMemFile& file, bool rewind = true,
                     unsigned long bufferSize = 65536);
    // Appends the indexes of entries whose names match the wildcard pattern (* ? [set],
    // case-blind), against the full name or, with fullPath false, the name after the last '/'.
    void FindMatches(const char* pattern, CZipIndexesArray& indexes, bool fullPath = true) const;

    // Whether an entry name stays below the folder it is extracted into.
    static bool IsSafeEntryName(const std::string& name);

private:
    bool ReadEntry(int index, std::vector<unsigned char>& bytes, unsigned long bufferSize);

    zip* m_archive = nullptr;
    zip_source* m_memorySource = nullptr;
    CZipMemFile* m_memoryFile = nullptr;
    bool m_readOnly = false;
    std::string m_rootPath;
    CZipSpanCallback* m_spanCallback = nullptr;
};
