/*
 * Checks the byte format that CArchive writes and reads, mostly against an in-memory stream and
 * once against a temporary file. Store turns a string into bytes, Load turns bytes back and
 * insists that they are used up, and CauseOf reduces a failed load to its cause code. The tests
 * compare exact bytes as well as round trips, so a change made to both directions at once still
 * shows up.
 */
#include "platform/archive.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The bytes are copied out while the archive is still open, so this relies on operator<< reaching
// the stream without waiting for Close or the destructor.
std::vector<BYTE> Store(const CString& s) {
    tarvex::MemoryStream stream;
    CArchive ar(&stream, CArchive::store);
    ar << s;
    return stream.data();
}

CString Load(const std::vector<BYTE>& bytes) {
    tarvex::MemoryStream stream(bytes);
    CArchive ar(&stream, CArchive::load);
    CString s;
    ar >> s;
    // Leftover bytes are a failure too: a reader that took too short a length would otherwise go
    // unnoticed.
    EXPECT_EQ(stream.position(), bytes.size());
    return s;
}

int CauseOf(const std::vector<BYTE>& bytes) {
    try {
        Load(bytes);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    // Reached when the load succeeds, so a case that expects a cause fails instead of passing
    // silently.
    return CArchiveException::none;
}

}  // namespace

TEST(CArchiveTest, StringLengthPrefixAtEachBoundary) {
    struct Case {
        int length;
        std::vector<BYTE> prefix;
    };
    // Lengths up to 254 take one byte. From 255 on, 0xFF announces a 16-bit length, and a further
    // 0xFFFF announces a 32-bit one. 65534 already needs the 32-bit form because 0xFFFE in the
    // 16-bit place marks a UTF-16 string. 70000 is 0x00011170, stored low byte first as 70 11 01
    // 00.
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {256, {0xFF, 0x00, 0x01}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        CString s(std::string(static_cast<std::size_t>(c.length), 'q'));
        std::vector<BYTE> bytes = Store(s);
        // Must stop the test on a mismatch, because the next check builds a range from the first
        // prefix.size() bytes.
        ASSERT_EQ(bytes.size(), c.prefix.size() + static_cast<std::size_t>(c.length)) << c.length;
        EXPECT_EQ(
            std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())),
            c.prefix)
            << c.length;
        EXPECT_EQ(Load(bytes), s) << c.length;
    }
}

TEST(CArchiveTest, KeepsTheBytesAsTheyAre) {
    // The explicit count of 5 keeps the zero byte inside the string; without it the std::string
    // would end after the a.
    const CString s(std::string("a\0\xff\xc4\xe3", 5));
    std::vector<BYTE> bytes = Store(s);
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x05, 'a', 0x00, 0xFF, 0xC4, 0xE3}));
    EXPECT_EQ(Load(bytes).str(), s.str());
}

// The count byte 0x02 counts UTF-16 units, not bytes, so four bytes follow: 60 4F is U+4F60 and 7D
// 59 is U+597D. The same input gives six bytes under UTF-8 and four under page 936.
TEST(CArchiveTest, ReadsUtf16StringsIntoTheProcessCodePage) {
    UINT saved = tarvex::ansi_code_page();
    ASSERT_TRUE(tarvex::set_ansi_code_page(CP_UTF8));
    // 0xFF, marker 0xFFFE, then two UTF-16 units.
    EXPECT_EQ(Load({0xFF, 0xFE, 0xFF, 0x02, 0x60, 0x4F, 0x7D, 0x59}).str(),
              "\xe4\xbd\xa0\xe5\xa5\xbd");
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    EXPECT_EQ(Load({0xFF, 0xFE, 0xFF, 0x02, 0x60, 0x4F, 0x7D, 0x59}).str(), "\xc4\xe3\xba\xc3");
    tarvex::set_ansi_code_page(saved);
}

TEST(CArchiveTest, BadDataThrowsWithACause) {
    struct Case {
        std::vector<BYTE> bytes;
        int cause;
    };
    // The second case promises three bytes and has two; the third breaks off inside the 16-bit
    // length. The run of fifteen 0xFF bytes passes through the 1-, 2- and 4-byte lengths into
    // eight more bytes, and must be refused as a bad index rather than as a short read.
    const Case cases[] = {
        {{}, CArchiveException::endOfFile},
        {{0x03, 'a', 'b'}, CArchiveException::endOfFile},
        {{0xFF, 0x00}, CArchiveException::endOfFile},
        {{0xFF, 0x00, 0x01}, CArchiveException::endOfFile},
        // A length of about 4 GB with nothing behind it: refused without reserving it.
        {{0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F}, CArchiveException::endOfFile},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         CArchiveException::badIndex},
        {{0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF}, CArchiveException::badIndex},  // marker twice
    };
    for (const auto& c : cases) EXPECT_EQ(CauseOf(c.bytes), c.cause) << c.bytes.size();
}

TEST(CArchiveTest, NumbersAreLittleEndianWithTheirOwnWidth) {
    tarvex::MemoryStream stream;
    {
        CArchive ar(&stream, CArchive::store);
        ar << static_cast<BYTE>(0x01) << static_cast<WORD>(0x0203)
           << static_cast<DWORD>(0x04050607u) << static_cast<LONG>(-2)
           << static_cast<LONGLONG>(0x0102030405060708LL) << true << 1.5f << -2.0;
        ar << 100LL;  // long long is a 64-bit value like LONGLONG
    }
    // The widths are 1, 2, 4, 4, 8, 1, 4, 8 and 8, which makes 40 bytes with no padding. 1.5f is
    // 0x3FC00000 and so appears as 00 00 C0 3F.
    const std::vector<BYTE> expected = {0x01, 0x03, 0x02, 0x07, 0x06, 0x05, 0x04, 0xFE, 0xFF, 0xFF,
                                        0xFF, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x01,
                                        0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                        0x00, 0xC0, 100,  0,    0,    0,    0,    0,    0,    0};
    EXPECT_EQ(stream.data(), expected);

    // Reads the same stream from its first byte, so storing must not have moved the read position.
    CArchive ar(&stream, CArchive::load);
    BYTE b = 0;
    WORD w = 0;
    DWORD d = 0;
    LONG l = 0;
    LONGLONG q = 0;
    bool flag = false;
    float f = 0;
    double x = 0;
    long long ll = 0;
    ar >> b >> w >> d >> l >> q >> flag >> f >> x >> ll;
    EXPECT_EQ(b, 0x01);
    EXPECT_EQ(w, 0x0203);
    EXPECT_EQ(d, 0x04050607u);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(q, 0x0102030405060708LL);
    EXPECT_TRUE(flag);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(x, -2.0);
    EXPECT_EQ(ll, 100);
    // The 40 bytes are used up here, so four more must throw rather than leave a made-up value.
    DWORD past = 0;
    EXPECT_THROW(ar >> past, CArchiveException);
}

TEST(CArchiveTest, DirectionIsEnforced) {
    tarvex::MemoryStream stream;
    CArchive loading(&stream, CArchive::load);
    // Written as try and catch because EXPECT_THROW would check the type but not the cause.
    try {
        loading << static_cast<DWORD>(1);
        ADD_FAILURE() << "stored into a loading archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    CArchive storing(&stream, CArchive::store);
    DWORD d = 0;
    try {
        storing >> d;
        ADD_FAILURE() << "loaded from a storing archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    // The refused store must not have left bytes behind.
    EXPECT_TRUE(stream.data().empty());
}

TEST(CArchiveTest, CountsAndTextLines) {
    tarvex::MemoryStream stream;
    {
        CArchive ar(&stream, CArchive::store);
        ar.WriteCount(3);
        ar.WriteCount(0xFFFF);
        ar.WriteString("first\r\nsecond\nlast");
    }
    // 3 fits in a WORD. 0xFFFF is the escape value itself, so it is written as FF FF followed by
    // the DWORD FF FF 00 00, eight bytes in total.
    EXPECT_EQ(std::vector<BYTE>(stream.data().begin(), stream.data().begin() + 8),
              (std::vector<BYTE>{0x03, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    CArchive ar(&stream, CArchive::load);
    EXPECT_EQ(ar.ReadCount(), 3u);
    EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
    CString line;
    std::vector<std::string> lines;
    while (ar.ReadString(line)) lines.push_back(line.str());
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "last"}));
}

TEST(CArchiveTest, FileStreamRoundTrip) {
    char path[] = "/tmp/tarvex-archive-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // mkstemp is used just to reserve a unique name; FileStream opens the path itself.
    close(fd);
    {
        tarvex::FileStream out(path, true);
        ASSERT_TRUE(out.is_open());
        CArchive ar(&out, CArchive::store);
        ar << CString(std::string(300, 'z')) << static_cast<DWORD>(42);
        // The archive is closed before its stream, while the stream can still take what the
        // archive may have to write.
        ar.Close();
        EXPECT_TRUE(out.close());
    }
    {
        tarvex::FileStream in(path, false);
        ASSERT_TRUE(in.is_open());
        CArchive ar(&in, CArchive::load);
        CString s;
        DWORD d = 0;
        ar >> s >> d;
        EXPECT_EQ(s.GetLength(), 300);
        EXPECT_EQ(d, 42u);
    }
    std::remove(path);
    tarvex::FileStream missing("/nonexistent-folder/x", false);
    EXPECT_FALSE(missing.is_open());
    // A failed open shows in is_open and not as an exception; the error surfaces at the first
    // read.
    CArchive ar(&missing, CArchive::load);
    DWORD d = 0;
    EXPECT_THROW(ar >> d, CArchiveException);
}
