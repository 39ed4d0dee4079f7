// CArchive: the framework's binary serialisation, little-endian, over a byte stream (a memory
// block or a file here; the framework's file classes can provide their own).
//
// A CString is stored as its length followed by its bytes (no terminator). The length takes
// one byte below 255; else the byte 0xFF and a 16-bit length below 0xFFFE; else also 0xFFFF
// and a 32-bit length below 0xFFFFFFFF; else also 0xFFFFFFFF and a 64-bit length. When
// reading, the 16-bit value 0xFFFE after 0xFF marks a UTF-16 string (its length follows in the
// same form, counted in 16-bit units), which is converted to the process code page.
//
// Errors throw CArchiveException: reading past the end of the data (endOfFile), a length that
// cannot be held (badIndex), storing into a loading archive (readOnly) or the reverse
// (writeOnly), a failed write (genericException).
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

#include <cstdio>
#include <exception>
#include <type_traits>
#include <vector>

class CArchiveException : public std::exception {
public:
    enum {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
        bufferFull,
    };
    explicit CArchiveException(int cause) : m_cause(cause) {}
    const char* what() const noexcept override;

    int m_cause;
};

namespace tarvex {

// Where an archive's bytes come from or go to.
class ByteStream {
public:
    virtual ~ByteStream() = default;
    // Reads up to count bytes; fewer only at the end of the data.
    virtual UINT Read(void* buffer, UINT count) = 0;
    // Writes all count bytes; false on failure.
    virtual bool Write(const void* buffer, UINT count) = 0;
    virtual void Flush() {}
};

// A growable block in memory: writes append, reads consume from the start.
class MemoryStream : public ByteStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<BYTE> data) : m_data(std::move(data)) {}
    MemoryStream(const void* data, std::size_t size)
        : m_data(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size) {}

    UINT Read(void* buffer, UINT count) override;
    bool Write(const void* buffer, UINT count) override;

    const std::vector<BYTE>& data() const { return m_data; }
    std::size_t position() const { return m_read; }
    // Restarts reading from the first byte.
    void rewind() { m_read = 0; }

private:
    std::vector<BYTE> m_data;
    std::size_t m_read = 0;
};

// A file opened by path for reading ("rb") or writing ("wb").
class FileStream : public ByteStream {
public:
    FileStream(const char* path, bool forWriting);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    bool is_open() const { return m_file != nullptr; }
    UINT Read(void* buffer, UINT count) override;
    bool Write(const void* buffer, UINT count) override;
    void Flush() override;
    // Closes the file; false when buffered data could not be written.
    bool close();

private:
    std::FILE* m_file = nullptr;
};

}  // namespace tarvex

class CArchive {
    // The unsigned type of T's bytes (enums by their underlying type, bool as one byte).
    template <typename T, bool = std::is_enum_v<T>>
    struct RawOf {
        using type = std::make_unsigned_t<std::underlying_type_t<T>>;
    };
    template <typename T>
    struct RawOf<T, false> {
        using type =
            std::make_unsigned_t<std::conditional_t<std::is_same_v<T, bool>, unsigned char, T>>;
    };

public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    // The stream must outlive the archive.
    CArchive(tarvex::ByteStream* stream, UINT mode);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_loading; }
    BOOL IsStoring() const { return !m_loading; }
    tarvex::ByteStream* GetStream() const { return m_stream; }

    // Raw bytes. Read returns the count read (short at the end of the data); Write throws on
    // failure.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    void Flush();
    void Close();
    void Abort() { m_stream = nullptr; }

    // Lines of text: WriteString writes the text as it is; ReadString reads up to a line feed
    // (dropped, with a carriage return before it) and is FALSE at the end of the data.
    void WriteString(LPCSTR text);
    BOOL ReadString(CString& line);

    // Element counts: 16 bits below 0xFFFF, else 0xFFFF and 32 bits.
    void WriteCount(DWORD_PTR count);
    DWORD_PTR ReadCount();

    // Integers are written with their own width (LONG and int 4 bytes, LONGLONG 8), bool as one
    // byte, float and double in IEEE form.
    template <typename T, typename = std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>>
    CArchive& operator<<(T value) {
        BYTE bytes[sizeof(T)];
        using U = typename RawOf<T>::type;
        U v = static_cast<U>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = static_cast<BYTE>((v >> (8 * i)) & 0xFF);
        Write(bytes, sizeof(T));
        return *this;
    }
    template <typename T, typename = std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>>
    CArchive& operator>>(T& value) {
        BYTE bytes[sizeof(T)];
        ReadExact(bytes, sizeof(T));
        using U = typename RawOf<T>::type;
        U v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            v = static_cast<U>(v | (static_cast<U>(bytes[i]) << (8 * i)));
        if constexpr (std::is_same_v<T, bool>)
            value = v != 0;
        else
            value = static_cast<T>(v);
        return *this;
    }
    CArchive& operator<<(float value);
    CArchive& operator>>(float& value);
    CArchive& operator<<(double value);
    CArchive& operator>>(double& value);
    CArchive& operator<<(const CString& value);
    CArchive& operator>>(CString& value);

private:
    void ReadExact(void* buffer, UINT count);
    std::size_t ReadStringLength();

    tarvex::ByteStream* m_stream;
    bool m_loading;
    bool m_flushOnDelete;
};
