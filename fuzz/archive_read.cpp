// Feeds arbitrary bytes to CArchive loading. The input is read as a sequence of steps: one byte
// picks what is read next (a CString, a count, a number of some width, a line of text, raw
// bytes) and the following bytes are its data. Reading may only end in CArchiveException
// (endOfFile or badIndex), never read past the data, and whatever was read must store and load
// back to the same thing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/archive.h"
#include "platform/codepage.h"

namespace {

constexpr size_t kMaxInput = 64 * 1024;
constexpr int kMaxSteps = 512;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "archive_read: %s\n", what);
    std::abort();
}

// A CString stored and loaded again must come back byte for byte.
void check_string_round_trip(const CString& value) {
    tarvex::MemoryStream out;
    {
        CArchive store(&out, CArchive::store);
        store << value;
    }
    tarvex::MemoryStream in(out.data());
    CArchive load(&in, CArchive::load);
    CString again;
    load >> again;
    if (again.str() != value.str()) fail("CString did not survive a store and load");
    if (in.position() != out.data().size()) fail("CString load left stored bytes unread");
}

void check_count_round_trip(DWORD_PTR count) {
    tarvex::MemoryStream out;
    {
        CArchive store(&out, CArchive::store);
        store.WriteCount(count);
    }
    tarvex::MemoryStream in(out.data());
    CArchive load(&in, CArchive::load);
    if (load.ReadCount() != count) fail("count did not survive a store and load");
}

template <typename T>
void read_number(CArchive& ar) {
    T value{};
    ar >> value;
    tarvex::MemoryStream out;
    {
        CArchive store(&out, CArchive::store);
        store << value;
    }
    if (out.data().size() != sizeof(T)) fail("number stored with the wrong width");
    tarvex::MemoryStream in(out.data());
    CArchive load(&in, CArchive::load);
    T again{};
    load >> again;
    if (std::memcmp(&again, &value, sizeof(T)) != 0) fail("number did not survive");
}

void read_line(CArchive& ar) {
    CString line;
    if (!ar.ReadString(line)) return;
    const std::string& text = line.str();
    if (text.find('\n') != std::string::npos) fail("ReadString kept a line feed");
    // A line without NUL and without a carriage return of its own reads back the same.
    if (text.find('\0') != std::string::npos || (!text.empty() && text.back() == '\r')) return;
    tarvex::MemoryStream out;
    {
        CArchive store(&out, CArchive::store);
        store.WriteString(line.GetString());
        store.WriteString("\r\n");
    }
    tarvex::MemoryStream in(out.data());
    CArchive load(&in, CArchive::load);
    CString again;
    if (!load.ReadString(again) || again.str() != text) fail("line did not survive");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > kMaxInput) return 0;
    // The first byte picks the process code page, which is what UTF-16 strings turn into.
    if (!tarvex::set_ansi_code_page((data[0] & 1) ? 936u : static_cast<UINT>(CP_UTF8)))
        fail("code page refused");
    tarvex::MemoryStream stream(data + 1, size - 1);
    CArchive ar(&stream, CArchive::load);
    try {
        for (int step = 0; step < kMaxSteps; ++step) {
            BYTE op = 0;
            ar >> op;
            switch (op % 13) {
                case 0:
                case 1: {
                    CString value;
                    ar >> value;
                    check_string_round_trip(value);
                    break;
                }
                case 2:
                    check_count_round_trip(ar.ReadCount());
                    break;
                case 3:
                    read_number<BYTE>(ar);
                    break;
                case 4:
                    read_number<WORD>(ar);
                    break;
                case 5:
                    read_number<LONG>(ar);
                    break;
                case 6:
                    read_number<LONGLONG>(ar);
                    break;
                case 7:
                    read_number<double>(ar);
                    break;
                case 8:
                    read_number<float>(ar);
                    break;
                case 9:
                    read_number<bool>(ar);
                    break;
                case 10:
                    read_line(ar);
                    break;
                case 11: {
                    // Raw bytes: a short read only at the end of the data.
                    BYTE buffer[64];
                    UINT want = op / 13 % 64;
                    size_t left = (size - 1) - stream.position();
                    UINT got = ar.Read(buffer, want);
                    if (got != (want < left ? want : left))
                        fail("raw read returned the wrong count");
                    break;
                }
                default: {
                    // A count followed by that many strings, as collections are stored.
                    DWORD_PTR n = ar.ReadCount();
                    for (DWORD_PTR i = 0; i < n; ++i) {
                        CString value;
                        ar >> value;
                    }
                    break;
                }
            }
            if (stream.position() > size - 1) fail("read past the end of the data");
        }
    } catch (const CArchiveException& e) {
        if (e.m_cause != CArchiveException::endOfFile && e.m_cause != CArchiveException::badIndex)
            fail("unexpected archive exception");
    }
    if (stream.position() > size - 1) fail("read past the end of the data");
    return 0;
}
