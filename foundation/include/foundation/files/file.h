// Files at 64-bit positions and the free file and folder functions. Paths may be written with
// '\' or '/'. Results: 1 success, 0 a failure the system reported, 10 or 11 an operation on a
// File that is not open (11 also for opening one that is already open).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/values/time_face.h"
#include "platform/win_types.h"

namespace vorn {

// File attribute bits as the product stores and compares them.
constexpr DWORD kFileAttributeReadOnly = 0x1;
constexpr DWORD kFileAttributeHidden = 0x2;
constexpr DWORD kFileAttributeSystem = 0x4;
constexpr DWORD kFileAttributeDirectory = 0x10;
constexpr DWORD kFileAttributeArchive = 0x20;
constexpr DWORD kFileAttributeNormal = 0x80;
constexpr DWORD kFileAttributeTemporary = 0x100;
constexpr DWORD kFileAttributeCompressed = 0x800;
constexpr DWORD kFileAttributeEncrypted = 0x4000;

class File {
public:
    // Open flags, combinable.
    static constexpr int kCreateNew = 0x02;     // fail when the file exists
    static constexpr int kReadOnly = 0x04;      // read access only
    static constexpr int kOpenAlways = 0x08;    // open or create
    static constexpr int kCreateAlways = 0x10;  // create or truncate
    static constexpr int kShareWrite = 0x20;
    static constexpr int kShareRead = 0x40;
    static constexpr int kShareDelete = 0x80;
    // Without a creation flag the file must exist; kCreateAlways wins over kOpenAlways, which
    // wins over kCreateNew. Share flags are accepted for the callers' sake; the system does not
    // enforce share modes.

    static constexpr int kOk = 1;
    static constexpr int kFailed = 0;
    static constexpr int kNotOpenForWrite = 10;
    static constexpr int kNotOpen = 11;

    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // 11 when already open; 1 when opened, 0 otherwise. kFileAttributeReadOnly in attributes
    // makes a newly created file read-only for later opens.
    int Open(std::string path, int flags, DWORD attributes);
    int Close();
    bool IsOpen() const { return m_fd >= 0; }

    // The length, the current position left where it was.
    int GetLength(std::uint64_t* length);
    // origin: 0 begin, 1 current, 2 end.
    int Seek(std::int64_t distance, std::uint8_t origin);
    int GetPosition(std::uint64_t* position);
    int SeekToBegin();
    int SeekToEnd();
    // Reads exactly count bytes at position; 0 when the file ends first.
    int ReadAt(std::uint64_t position, void* buffer, std::uint32_t count);
    int WriteAt(std::uint64_t position, const void* data, std::uint32_t count);
    int Append(const void* data, std::uint32_t count);
    int AppendText(std::string text);
    // After a growth the position is the old end; after a shrink the new end.
    int SetLength(std::uint64_t length);
    // Byte-range locks, exclusive across every open of the file, in this process or another.
    int Lock(std::uint64_t offset, std::uint64_t count);
    int Unlock(std::uint64_t offset, std::uint64_t count);
    // 1 also when not open.
    int Flush();

private:
    int m_fd = -1;
};

int RemoveFile(std::string path);
int RenameFile(std::string oldPath, std::string newPath);
// Each time may be null to leave it alone. The system keeps no settable creation time, so a
// given creation time is checked but not stored.
int SetFileTimes(std::string path, const TimeFace* creation, const TimeFace* lastWrite,
                 const TimeFace* lastAccess);
// kFileAttributeReadOnly clears the write permission bits; other bits have no place on disk.
int SetAttributes(std::string path, DWORD attributes);
// The parent folder must exist.
int CreateFolder(std::string path);
// The folder must be empty.
int DeleteFolder(std::string path);
// Removes a folder with everything in it; stops with 0 at the first entry that cannot be
// removed (a read-only file among them), keeping what was removed before.
int DeleteFolderTree(std::string path);

// The attribute bits of a path as the product sees them (0 with a failed look-up).
DWORD GetPathAttributes(const std::string& nativePath, bool* exists);

}  // namespace vorn
