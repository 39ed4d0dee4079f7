// CFile: a file opened by path, read and written as bytes (no text translation), with the
// framework's error reporting: the throwing forms (the constructor with a path, Read, Write,
// Seek, SetLength, Flush, Close, Remove, Rename) throw CFileException; Open fills one instead.
//
// Paths may be written with '\' (they pass through tarvex::native_path). The share modes are
// advisory locks among the program's own files: shareExclusive and shareDenyRead take an
// exclusive lock, shareDenyWrite a shared one, and an open that meets a conflicting lock fails
// with sharingViolation; shareDenyNone and shareCompat take none.
#pragma once

#include <exception>

#include "platform/calendar.h"
#include "platform/cstring.h"
#include "platform/object.h"
#include "platform/win_types.h"

class CFileException : public std::exception {
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };
    CFileException() = default;
    CFileException(int cause, LONG lOsError = -1, LPCSTR lpszFileName = nullptr)
        : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName) {}
    const char* what() const noexcept override;

    // The cause of a system error number (errno).
    static int OsErrorToException(LONG lOsError);
    [[noreturn]] static void ThrowOsError(LONG lOsError, LPCSTR lpszFileName = nullptr);
    [[noreturn]] static void Throw(int cause, LONG lOsError = -1, LPCSTR lpszFileName = nullptr);

    int m_cause = none;
    LONG m_lOsError = -1;
    CString m_strFileName;
};

struct CFileStatus {
    CTime m_ctime;          // the last status change (Linux keeps no creation time)
    CTime m_mtime;          // the last write
    CTime m_atime;          // the last read
    ULONGLONG m_size = 0;   // bytes
    BYTE m_attribute = 0;   // CFile::Attribute bits
    CString m_strFullName;  // the absolute path
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum Attribute : BYTE {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        directory = 0x10,
        archive = 0x20
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens or throws CFileException.
    CFile(LPCSTR lpszFileName, UINT nOpenFlags);
    // An open file is closed (errors ignored).
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE with *pError filled (when given) when the file cannot be opened; FALSE with
    // invalidFile when this object already has a file open.
    virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    BOOL IsOpen() const { return m_fd >= 0; }

    // Up to nCount bytes; fewer only at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    // All nCount bytes (diskFull when the disk takes fewer).
    virtual void Write(const void* lpBuf, UINT nCount);
    // The new position from the beginning; a position before the start is badSeek.
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    // Cuts or extends (with zero bytes) the file; the position stays.
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetPosition() const;
    // Writes the file's data to the disk.
    virtual void Flush();
    virtual void Close();
    // Closes without reporting errors.
    virtual void Abort();

    BOOL GetStatus(CFileStatus& rStatus) const;
    static BOOL GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus);
    static void Remove(LPCSTR lpszFileName);
    static void Rename(LPCSTR lpszOldName, LPCSTR lpszNewName);

    // The path as given to Open, its last component, and that without its extension.
    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;
    CString GetFileTitle() const;
    void SetFilePath(LPCSTR lpszNewName) { m_strFileName = lpszNewName; }

private:
    // Throws for the failed call's errno on this file.
    [[noreturn]] void fail(int error) const;
    void require_open() const;

    int m_fd = -1;
    CString m_strFileName;
};
