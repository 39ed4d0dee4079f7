// File mappings: a file on disk, or memory only under a name that other processes open too,
// mapped into views. The mapping reports failures by its results and an error code; the view's
// checked accessors throw vorn::exception when nothing is mapped.
//
// Named memory-only mappings live as shared-memory objects readable and writable by the owner
// only (mode 0600); every open FileMapping of a name holds it, and the name is removed when the
// last of them, in any process, closes. A name is meaningful only for memory-only mappings: a
// mapping of a file is shared through the file itself.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/win_types.h"

namespace vorn {

class FileMapping {
public:
    // Create flags.
    static constexpr int kMustExist = 0x001;        // the named mapping must exist already (else 8)
    static constexpr int kMustBeNew = 0x002;        // the named mapping must not exist yet (else 7)
    static constexpr int kReadOnly = 0x004;         // read access to the file and the mapping
    static constexpr int kCreateIfMissing = 0x020;  // create a missing file with the given size
    static constexpr int kCreateAlways = 0x040;     // create or truncate the file
    static constexpr int kOpenExisting = 0x080;     // the file must exist (the default)
    static constexpr int kOpenNamed = 0x100;        // open an existing named mapping, no file

    // View access flags.
    static constexpr int kMapRead = 0x01;
    static constexpr int kMapWrite = 0x02;
    static constexpr int kMapAllAccess = 0x04;

    // Error codes.
    static constexpr int kErrorFailed = 0;  // file still open, or the mapping was refused
    static constexpr int kErrorNone = 1;
    static constexpr int kErrorAlreadyCreated = 3;
    static constexpr int kErrorOpenFile = 4;
    static constexpr int kErrorCreateFile = 5;
    static constexpr int kErrorFileSize = 6;
    static constexpr int kErrorExists = 7;
    static constexpr int kErrorNotExists = 8;
    static constexpr int kErrorNoMapping = 9;
    static constexpr int kErrorNoName = 10;

    FileMapping();
    explicit FileMapping(std::string name);
    FileMapping(std::string path, std::string name);
    // Closes and unmaps every view still mapped through this object.
    ~FileMapping();
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    // Makes the mapping; size 0 (both halves) maps the whole file. False with the error code set
    // and the object closed on failure.
    bool Create(DWORD sizeLow, DWORD sizeHigh, int flags);
    bool AlreadyExisted() const { return m_alreadyExisted; }

    // A view of the whole mapping; null (error 9 when there is no mapping) on failure.
    void* MapView(int access);
    // A view that holds [offset, offset + length) (length 0: to the end of the mapping). The
    // view starts at the allocation boundary below offset; *delta gets the distance from there
    // to the asked byte, which lies at the returned start + *delta.
    void* MapViewAt(std::int64_t offset, DWORD length, std::int64_t* delta, int access);
    bool UnmapView(void* start);
    // Writes the view's changed pages to the file (count 0: the whole view).
    bool FlushView(void* start, std::size_t count);
    // Opens or creates the memory-only mapping name of the given size and maps it whole with
    // all access; null on failure.
    void* OpenNamed(std::string name, DWORD size);

    int GetErrorCode() const { return m_error; }
    // Closes the mapping and the file, forgets path and name, error code 1. Views stay mapped
    // until unmapped.
    void Close();

    std::uint64_t GetSize() const { return m_size; }
    // The boundary views start on.
    static std::int64_t GetAllocationGranularity();
    // The shared-memory object name under which a mapping name lives on this system.
    static std::string SharedObjectName(const std::string& name);

private:
    bool Fail(int error);
    bool OpenSharedObject(bool mayCreate, bool readOnly, std::uint64_t size, bool* created);
    void* MapRange(std::uint64_t start, std::uint64_t length, int access);

    int m_mapFd = -1;   // the mapping handle: memory object or file
    int m_fileFd = -1;  // the file handle
    std::string m_path;
    std::string m_name;
    std::string m_sharedName;  // the shared-memory object this mapping holds, when named
    bool m_alreadyExisted = false;
    bool m_readOnly = false;
    std::uint64_t m_size = 0;
    int m_error = kErrorNone;
    std::map<void*, std::size_t> m_views;  // start -> length of the views mapped here
};

class FileMappingView {
public:
    // Maps the whole mapping now when mapNow is set and the owner is not null.
    FileMappingView(FileMapping* owner, bool mapNow, int access);
    FileMappingView(FileMapping* owner, std::int64_t offset, DWORD length, int access);
    ~FileMappingView();
    FileMappingView(const FileMappingView&) = delete;
    FileMappingView& operator=(const FileMappingView&) = delete;

    void Unmap();
    bool MapRange(std::int64_t offset, DWORD length, int access);
    bool MapAll(int access);

    // The asked byte, or null while nothing is mapped.
    void* GetData() const;
    // The asked byte (plus offset); throws vorn::exception("Meomory error", "Execption") while
    // nothing is mapped.
    void* GetDataChecked() const;
    void* GetDataChecked(std::size_t offset) const;

private:
    void* m_start = nullptr;
    std::int64_t m_delta = 0;
    FileMapping* m_owner = nullptr;  // not owned; null after Unmap
};

}  // namespace vorn
