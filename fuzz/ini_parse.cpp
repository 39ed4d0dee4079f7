// Writes arbitrary bytes as a private-profile (.ini) file and reads it back through every
// reader: section names, the keys and lines of a section, values as text and as integers,
// with buffers of every small size as well as a roomy one. Every answer must stay inside its
// buffer and be ended the way the reader promises; a value set in the file must then read back.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/last_error.h"
#include "platform/profile.h"
#include "testing/temp_folder.h"

namespace {

constexpr size_t kMaxInput = 64 * 1024;
constexpr size_t kMaxSections = 6;
constexpr size_t kMaxKeys = 4;
// Larger than any list or value a file of kMaxInput bytes can give.
constexpr DWORD kRoomy = kMaxInput + 16;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "ini_parse: %s\n", what);
    std::abort();
}

// One folder per process, removed when the process ends; in memory when /dev/shm is there, as
// every change syncs its file to disk.
const std::string& ini_file() {
    static tarvex_test::TempFolder folder("pfuzz-ini", tarvex_test::TempPlace::kPreferMemory);
    static const std::string file = folder.File("fuzz.ini");
    if (folder.Path().empty()) fail("no temporary folder");
    return file;
}

void write_file(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) fail("cannot write the temp file");
}

// Splits a NUL-separated list the reader returned (n characters, then the final NUL).
std::vector<std::string> split_list(const std::vector<char>& buffer, DWORD n) {
    if (n + 1 > buffer.size()) fail("list longer than its buffer");
    if (buffer[n] != '\0') fail("list not ended by NUL");
    if (n > 0 && buffer[n - 1] != '\0') fail("list not ended by two NULs");
    std::vector<std::string> items;
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        if (buffer[i] == '\0') {
            items.emplace_back(buffer.data() + start, i - start);
            start = i + 1;
        }
    }
    return items;
}

// Reads a list with a roomy buffer and with every small size; the small ones must be cut
// prefixes of the whole list.
template <typename Reader>
std::vector<std::string> read_list(Reader reader) {
    static std::vector<char> roomy(kRoomy);
    std::memset(roomy.data(), 0x7f, roomy.size());
    DWORD n = reader(roomy.data(), kRoomy);
    if (n + 2 >= kRoomy) fail("list does not fit the roomy buffer");
    std::vector<std::string> items = split_list(roomy, n);
    for (DWORD size = 1; size <= 3; ++size) {
        std::vector<char> small(size + 8, '\x7f');
        DWORD m = reader(small.data(), size);
        for (size_t i = size; i < small.size(); ++i)
            if (small[i] != '\x7f') fail("list written past its buffer");
        if (n + 1 <= size) {
            if (m != n || std::memcmp(small.data(), roomy.data(), n + 1) != 0)
                fail("list that fits differs");
        } else if (size == 1) {
            if (m != 0 || small[0] != '\0') fail("one-character buffer not emptied");
        } else {
            if (m != size - 2 || small[m] != '\0' || small[m + 1] != '\0')
                fail("cut list not ended by two NULs");
            if (std::memcmp(small.data(), roomy.data(), m) != 0)
                fail("cut list is not a prefix of the whole");
        }
    }
    return items;
}

// The value of a key; `found` tells whether the key was there (else the default came back).
std::string read_value(const char* section, const char* key, const std::string& file,
                       bool* found = nullptr) {
    static std::vector<char> roomy(kRoomy);
    std::memset(roomy.data(), 0x7f, roomy.size());
    SetLastError(ERROR_SUCCESS);
    DWORD n = GetPrivateProfileStringA(section, key, "dflt  ", roomy.data(), kRoomy, file.c_str());
    if (found) *found = GetLastError() != ERROR_FILE_NOT_FOUND;
    if (n >= kRoomy || roomy[n] != '\0') fail("value not ended by NUL");
    std::string value(roomy.data(), n);
    for (DWORD size = 1; size <= 2; ++size) {
        std::vector<char> small(size + 8, '\x7f');
        DWORD m =
            GetPrivateProfileStringA(section, key, "dflt  ", small.data(), size, file.c_str());
        for (size_t i = size; i < small.size(); ++i)
            if (small[i] != '\x7f') fail("value written past its buffer");
        if (m >= size || small[m] != '\0') fail("short value not ended by NUL");
        if (m != std::min<size_t>(value.size(), size - 1) ||
            std::memcmp(small.data(), value.data(), m) != 0)
            fail("short value is not a prefix of the whole");
    }
    return value;
}

// The integer a value text stands for: an optional sign and the digits up to the first other
// character; `default_value` for an empty text. False when the digits overflow 32 bits, which the
// reader need not answer in any particular way.
bool integer_of(const std::string& text, int default_value, unsigned long long& out) {
    if (text.empty()) {
        out = static_cast<UINT>(default_value);
        return true;
    }
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') negative = text[i++] == '-';
    unsigned long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - '0');
        if (magnitude > 0xFFFFFFFFull) return false;
    }
    out = (negative ? 0 - magnitude : magnitude) & 0xFFFFFFFFull;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    const std::string& file = ini_file();
    write_file(file, data, size);

    std::vector<std::string> sections = read_list(
        [&](char* b, DWORD s) { return GetPrivateProfileSectionNamesA(b, s, file.c_str()); });
    std::vector<std::string> again = read_list([&](char* b, DWORD s) {
        return GetPrivateProfileStringA(nullptr, nullptr, nullptr, b, s, file.c_str());
    });
    if (again != sections) fail("the two ways of listing sections disagree");

    for (size_t si = 0; si < sections.size() && si < kMaxSections; ++si) {
        const char* section = sections[si].c_str();
        read_list([&](char* b, DWORD s) {
            return GetPrivateProfileSectionA(section, b, s, file.c_str());
        });
        std::vector<std::string> keys = read_list([&](char* b, DWORD s) {
            return GetPrivateProfileStringA(section, nullptr, nullptr, b, s, file.c_str());
        });
        for (size_t ki = 0; ki < keys.size() && ki < kMaxKeys; ++ki) {
            const char* key = keys[ki].c_str();
            bool found = false;
            std::string value = read_value(section, key, file, &found);
            if (!found) continue;  // a name with a NUL in it, listed as two names
            UINT number = GetPrivateProfileIntA(section, key, 7, file.c_str());
            unsigned long long expected = 0;
            if (!integer_of(value, 7, expected)) continue;
            if (number != expected) fail("integer differs from the text it was read from");
        }
    }
    // Missing names answer the default, without trailing blanks.
    const char* missing = "\x01no such section";
    if (std::find(sections.begin(), sections.end(), std::string(missing)) == sections.end() &&
        read_value(missing, "k", file) != "dflt")
        fail("missing section did not give the default");

    // A value set in this file reads back as it was set, and the sections stay as they were
    // (with the new one added last when it was missing).
    if (WritePrivateProfileStringA("pfuzz probe", "probe key", "probe value", file.c_str())) {
        if (read_value("pfuzz probe", "probe key", file) != "probe value")
            fail("value set did not read back");
        std::vector<std::string> after = read_list(
            [&](char* b, DWORD s) { return GetPrivateProfileSectionNamesA(b, s, file.c_str()); });
        std::vector<std::string> added = sections;
        added.push_back("pfuzz probe");
        if (after != sections && after != added) fail("setting a value changed the other sections");
    }
    return 0;
}
