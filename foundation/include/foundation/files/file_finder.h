// Walks the entries of a folder that match a pattern such as "C:\data\*.log" or "dir/*.*"
// ('*' any run of characters, '?' one character; "*.*" matches every name, with or without a
// dot). The "." and ".." entries of a folder are returned like any other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/values/time_face.h"
#include "platform/win_types.h"

namespace vorn {

class FileFinder {
public:
    FileFinder() = default;
    ~FileFinder() = default;
    FileFinder(const FileFinder&) = delete;
    FileFinder& operator=(const FileFinder&) = delete;

    // Starts a new search (closing an open one). False when nothing matches; the stored
    // pattern then stays as it was.
    bool FindFirst(std::string pattern);
    // The next entry; false when no search is open or no entry is left.
    bool FindNext();
    void Close();

    std::string GetFileName() const;
    // Folders and dots entries: the whole name; files: the name up to the last dot, unless that
    // dot is the first character.
    std::string GetFileTitle() const;
    // The part after the last dot when that dot is not the first character; else "".
    std::string GetFileExt() const;
    // The pattern's folder part (up to and including its last '\' or '/') plus the name.
    std::string GetFilePath() const;

    bool IsDots() const;
    bool IsDirectory() const { return (GetAttributes() & 0x10) != 0; }
    bool IsReadOnly() const { return (GetAttributes() & 0x1) != 0; }
    bool IsHidden() const { return (GetAttributes() & 0x2) != 0; }
    bool IsSystem() const { return (GetAttributes() & 0x4) != 0; }
    bool IsTemporary() const { return (GetAttributes() & 0x100) != 0; }
    bool IsEncrypted() const { return (GetAttributes() & 0x4000) != 0; }
    bool IsCompressed() const { return (GetAttributes() & 0x800) != 0; }
    DWORD GetAttributes() const;
    // Low 32 bits of the size; the high 32 bits through high (when not null).
    DWORD GetFileSize(DWORD* high) const;

    // The entry's times as the points in time they are.
    TimeFace GetCreationTime() const;
    TimeFace GetLastAccessTime() const;
    TimeFace GetLastWriteTime() const;

private:
    struct Entry {
        std::string name;
        DWORD attributes = 0;
        std::uint64_t size = 0;
        std::int64_t creation = 0;
        std::int64_t lastAccess = 0;
        std::int64_t lastWrite = 0;
    };
    const Entry* Current() const;

    std::string m_pattern;
    std::vector<Entry> m_entries;  // the open search's matches
    std::size_t m_index = 0;
    bool m_open = false;
};

}  // namespace vorn
