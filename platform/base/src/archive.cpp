/*
 * Moves typed values through a byte stream in one direction, chosen when the archive is
 * constructed. The streams report trouble by a short count or false, and the archive turns that
 * into a CArchiveException where a value can't be completed. Text and counts carry a length prefix
 * that starts small and widens through reserved marker values, so each writer and its reader must
 * agree on those markers exactly. The archive uses the stream by pointer and doesn't delete it, so
 * the stream must outlive it or be detached with Close.
 */
#include "platform/archive.h"

#include "platform/codepage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

const char* CArchiveException::what() const noexcept {
    switch (m_cause) {
        case none:
            return "no archive error";
        case readOnly:
            return "archive: storing into an archive opened for loading";
        case endOfFile:
            return "archive: unexpected end of data";
        case writeOnly:
            return "archive: loading from an archive opened for storing";
        case badIndex:
            return "archive: invalid length or count";
        case badClass:
            return "archive: unexpected class";
        case badSchema:
            return "archive: unexpected schema";
        case bufferFull:
            return "archive: buffer full";
        default:
            // Also reached for genericException, which Write throws when there is no stream or the
            // stream refuses the bytes.
            return "archive: write failed";
    }
}

namespace tarvex {

// Running out of data gives a short count, down to 0, rather than an error; m_read advances only
// by what was copied.
UINT MemoryStream::Read(void* buffer, UINT count) {
    std::size_t n = std::min<std::size_t>(count, m_data.size() - m_read);
    if (n) std::memcpy(buffer, m_data.data() + m_read, n);
    m_read += n;
    return static_cast<UINT>(n);
}

// Appends at the end whatever the read position is, so unread bytes stay readable.
bool MemoryStream::Write(const void* buffer, UINT count) {
    const BYTE* p = static_cast<const BYTE*>(buffer);
    m_data.insert(m_data.end(), p, p + count);
    return true;
}

// A failed open isn't reported here: m_file is then null, so Read returns 0 and Write returns
// false.
FileStream::FileStream(const char* path, bool forWriting) {
    if (path) m_file = std::fopen(path, forWriting ? "wb" : "rb");
}

FileStream::~FileStream() { close(); }

UINT FileStream::Read(void* buffer, UINT count) {
    if (!m_file) return 0;
    return static_cast<UINT>(std::fread(buffer, 1, count, m_file));
}

bool FileStream::Write(const void* buffer, UINT count) {
    if (!m_file) return false;
    return std::fwrite(buffer, 1, count, m_file) == count;
}

void FileStream::Flush() {
    if (m_file) std::fflush(m_file);
}

bool FileStream::close() {
    if (!m_file) return true;
    // fclose writes out buffered data, so a late write error can first show up here; the
    // destructor discards this result.
    bool ok = std::fclose(m_file) == 0;
    // Clearing the pointer makes a second close, including the destructor's, a harmless success.
    m_file = nullptr;
    return ok;
}

}  // namespace tarvex

CArchive::CArchive(tarvex::ByteStream* stream, UINT mode)
    : m_stream(stream),
      m_loading((mode & load) != 0),
      m_flushOnDelete((mode & bNoFlushOnDelete) == 0) {}

CArchive::~CArchive() {
    if (m_stream && !m_loading && m_flushOnDelete) m_stream->Flush();
}

UINT CArchive::Read(void* buffer, UINT count) {
    // The direction is checked first, so even a zero-length call in the wrong direction throws.
    if (!m_loading) throw CArchiveException(CArchiveException::writeOnly);
    if (!m_stream || count == 0) return 0;
    return m_stream->Read(buffer, count);
}

void CArchive::Write(const void* buffer, UINT count) {
    if (m_loading) throw CArchiveException(CArchiveException::readOnly);
    if (count == 0) return;
    if (!m_stream || !m_stream->Write(buffer, count))
        throw CArchiveException(CArchiveException::genericException);
}

// Turns a short read into endOfFile; the buffer may already be partly filled by then.
void CArchive::ReadExact(void* buffer, UINT count) {
    if (Read(buffer, count) != count) throw CArchiveException(CArchiveException::endOfFile);
}

void CArchive::Flush() {
    if (m_stream && !m_loading) m_stream->Flush();
}

void CArchive::Close() {
    // Must precede the detach, since Flush does nothing without a stream.
    Flush();
    m_stream = nullptr;
}

// Writes neither terminator nor length, so the text needs its own newline for ReadString to find
// its end.
void CArchive::WriteString(LPCSTR text) {
    if (text) Write(text, static_cast<UINT>(std::strlen(text)));
}

BOOL CArchive::ReadString(CString& line) {
    std::string text;
    char ch;
    // Tells an empty line ("\n" gives TRUE and empty text) from the end of data (FALSE, with line
    // untouched). A last line without a newline still counts.
    bool any = false;
    while (Read(&ch, 1) == 1) {
        any = true;
        if (ch == '\n') break;
        text.push_back(ch);
    }
    if (!any) return FALSE;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    line = std::move(text);
    return TRUE;
}

void CArchive::WriteCount(DWORD_PTR count) {
    // 0xFFFF is the marker for the long form, so a count of exactly 0xFFFF goes long too: 70000 is
    // stored as 0xFFFF, then 0x00011170.
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
    } else {
        *this << static_cast<WORD>(0xFFFF);
        if (count > 0xFFFFFFFFu) throw CArchiveException(CArchiveException::badIndex);
        *this << static_cast<DWORD>(count);
    }
}

DWORD_PTR CArchive::ReadCount() {
    WORD w = 0;
    *this >> w;
    if (w != 0xFFFF) return w;
    DWORD d = 0;
    *this >> d;
    return d;
}

CArchive& CArchive::operator<<(float value) {
    DWORD bits;
    static_assert(sizeof bits == sizeof value);
    // Copies the bit pattern, so the value travels unchanged through the DWORD operator.
    std::memcpy(&bits, &value, sizeof bits);
    return *this << bits;
}

CArchive& CArchive::operator>>(float& value) {
    DWORD bits = 0;
    *this >> bits;
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

CArchive& CArchive::operator<<(double value) {
    ULONGLONG bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return *this << bits;
}

CArchive& CArchive::operator>>(double& value) {
    ULONGLONG bits = 0;
    *this >> bits;
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

CArchive& CArchive::operator<<(const CString& value) {
    const std::size_t n = static_cast<std::size_t>(value.GetLength());
    if (n < 0xFF) {
        *this << static_cast<BYTE>(n);
    } else {
        *this << static_cast<BYTE>(0xFF);
        // Stops below 0xFFFE because read_length takes that word as the UTF-16 marker; a text of
        // 0xFFFE bytes uses the DWORD form. A length of 300 is stored as the byte 0xFF, then the
        // word 300.
        if (n < 0xFFFE) {
            *this << static_cast<WORD>(n);
        } else {
            *this << static_cast<WORD>(0xFFFF);
            if (n < 0xFFFFFFFFu) {
                *this << static_cast<DWORD>(n);
            } else {
                *this << static_cast<DWORD>(0xFFFFFFFFu);
                *this << static_cast<ULONGLONG>(n);
            }
        }
    }
    Write(value.GetString(), static_cast<UINT>(n));
    return *this;
}

// Reads a length prefix; wide is set when the prefix was the UTF-16 marker (the real length
// then follows in the same form).
static std::size_t read_length(CArchive& ar, bool& wide) {
    wide = false;
    BYTE b = 0;
    ar >> b;
    if (b < 0xFF) return b;
    WORD w = 0;
    ar >> w;
    if (w == 0xFFFE) {
        wide = true;
        return 0;
    }
    if (w < 0xFFFF) return w;
    DWORD d = 0;
    ar >> d;
    if (d < 0xFFFFFFFFu) return d;
    ULONGLONG q = 0;
    ar >> q;
    // Clamped rather than truncated, so an oversized length can't wrap to a small one and pass the
    // caller's limit.
    return static_cast<std::size_t>(q > static_cast<ULONGLONG>(SIZE_MAX) ? SIZE_MAX : q);
}

CArchive& CArchive::operator>>(CString& value) {
    bool wide = false;
    std::size_t n = read_length(*this, wide);
    if (wide) {
        bool again = false;
        n = read_length(*this, again);
        // Only one UTF-16 marker may precede a length.
        if (again) throw CArchiveException(CArchiveException::badIndex);
    }
    const std::size_t unit = wide ? 2 : 1;
    // Lengths must fit the int of GetLength; dividing the limit by the unit also keeps n * unit
    // from overflowing.
    if (n > static_cast<std::size_t>(INT_MAX) / unit)
        throw CArchiveException(CArchiveException::badIndex);
    // Read in pieces so a corrupt length costs no more memory than the data really holds.
    std::string bytes;
    std::size_t remaining = n * unit;
    while (remaining > 0) {
        std::size_t chunk = std::min<std::size_t>(remaining, 1 << 16);
        std::size_t old = bytes.size();
        bytes.resize(old + chunk);
        ReadExact(&bytes[old], static_cast<UINT>(chunk));
        remaining -= chunk;
    }
    if (wide) {
        std::u16string text(n, u'\0');
        for (std::size_t i = 0; i < n; ++i) {
            // Units are stored low byte first: 0x41 0x00 becomes 0x0041. The BYTE casts prevent
            // sign extension of bytes from 0x80 up.
            text[i] = static_cast<char16_t>(static_cast<BYTE>(bytes[2 * i]) |
                                            (static_cast<BYTE>(bytes[2 * i + 1]) << 8));
        }
        value = tarvex::from_utf16(text);
    } else {
        // value is assigned only after all bytes have arrived, so a failed read leaves it as it
        // was.
        value = std::move(bytes);
    }
    return *this;
}
