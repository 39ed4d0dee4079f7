// The numbered files of one store ("<base>001" .. "<base>300"), opened or created together and
// addressed by file id, with positioned reads and writes.
//
// Every file is held with an exclusive advisory lock for as long as it is open, so a second
// opener of the same store, in this process or another, fails: other readers may still read the
// bytes, but no second store engine ever writes them.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

namespace arb {

class PageFiles {
public:
    static constexpr int kMaxFiles = 300;

    PageFiles();
    ~PageFiles();
    PageFiles(const PageFiles&) = delete;
    PageFiles& operator=(const PageFiles&) = delete;

    // Opens files 1..count; with createNew each must not exist yet, otherwise each must exist.
    bool Open(const std::string& basePath, int count, bool createNew, int64_t maxSize);
    // Opens the first file of a store being made under its staging name, StagingName(basePath),
    // emptied: a staging file left by a creation that was stopped holds nothing of any store and
    // is taken over; one another creator holds locked is not (false). Publish gives the file its
    // real name, or DeleteAll removes it.
    bool OpenStaging(const std::string& basePath, int64_t maxSize);
    // Renames the staging file to the store's first file in one step; fails, changing nothing,
    // when that name exists.
    bool Publish();
    // A read that cannot fill the whole length (end of file) is a failure.
    bool Read(void* buffer, int length, int fileId, int64_t position);
    bool Write(const void* buffer, int length, int fileId, int64_t position);
    bool SetSize(int64_t size, int fileId);
    bool GetSize(int fileId, int64_t& size);
    bool Flush(int fileId);
    // Id of a newly created file; 0 when creating it failed, -1 when all 300 exist.
    int AddFile();
    void Close(int fileId);
    void CloseAll();
    bool DeleteAll();
    void Reset();

    int Count() const { return count_; }
    bool IsOpen() const { return opened_; }
    std::string FileName(int fileId) const;
    static std::string FileName(const std::string& basePath, int fileId);
    // "<first file>.part": store files end in their number, so no store has a file of this name.
    static std::string StagingName(const std::string& basePath);

private:
    bool ValidId(int fileId) const { return fileId >= 1 && fileId <= count_ && fds_[fileId] >= 0; }
    int OpenOne(const std::string& name, bool createNew);
    // Opens `name`, created when missing, locked and emptied; -1 on failure (errno set).
    int OpenEmptied(const std::string& name);

    std::string basePath_;
    int count_ = 0;
    int64_t maxSize_ = 0;
    bool opened_ = false;
    bool staging_ = false;
    int fds_[kMaxFiles + 1];
    std::mutex locks_[kMaxFiles + 1];
};

}  // namespace arb
