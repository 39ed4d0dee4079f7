// Writes arbitrary bytes as the HKEY_CURRENT_USER hive file of a registry folder of its own,
// then walks the whole tree through the registry calls: every key is opened and enumerated,
// every value is enumerated and queried by name, with short buffers as well. A hive that reads
// as sound must accept a change and then read back from the rewritten file as the same tree.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/last_error.h"
#include "platform/registry.h"
#include "testing/temp_folder.h"

namespace {

constexpr size_t kMaxInput = 64 * 1024;
constexpr int kMaxDepth = 16;
constexpr size_t kMaxKeys = 256;
constexpr DWORD kMaxValues = 64;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "registry_parse: %s\n", what);
    std::abort();
}

// One registry folder per process, removed when the process ends; in memory when /dev/shm is
// there, as every change syncs the hive to disk.
const std::filesystem::path& folder() {
    static tarvex_test::TempFolder f("pfuzz-registry", tarvex_test::TempPlace::kPreferMemory);
    static const std::filesystem::path root = f.Path();
    if (root.empty()) fail("no temporary folder");
    return root;
}

// Makes the registry read its hives from the folder again, whatever it held before.
void reread() { tarvex::set_registry_folder(folder().string()); }

void write_hive(const uint8_t* data, size_t size) {
    std::filesystem::path file = folder() / "HKEY_CURRENT_USER.reg";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) fail("cannot write the hive file");
}

// The tree as text: one line per key, one per value (name, type and data, the texts with their
// lengths), in enumeration order.
struct Walk {
    size_t input_size = 0;
    std::string text;
    size_t keys = 0;
};

void describe_values(HKEY key, Walk& walk) {
    for (DWORD index = 0; index < kMaxValues; ++index) {
        // Names read from a file are not held to the length a program may give a value name,
        // but no name is longer than the file.
        std::vector<char> name(std::max<size_t>(walk.input_size, 64) + 2, '\x7f');
        DWORD name_size = static_cast<DWORD>(name.size()), type = 0, data_size = 0;
        LONG rc =
            RegEnumValueA(key, index, name.data(), &name_size, nullptr, &type, nullptr, &data_size);
        if (rc == static_cast<LONG>(ERROR_NO_MORE_ITEMS)) return;
        if (rc != ERROR_SUCCESS) fail("value enumeration failed");
        if (name_size >= name.size() || name[name_size] != '\0')
            fail("value name not ended by NUL");
        std::string value_name(name.data(), name_size);

        // The data, through enumeration and through a query by name: both must agree.
        std::vector<BYTE> data(data_size + 8, 0xA5);
        DWORD size = data_size, type2 = 0;
        name_size = static_cast<DWORD>(name.size());
        if (RegEnumValueA(key, index, name.data(), &name_size, nullptr, &type2, data.data(),
                          &size) != ERROR_SUCCESS ||
            size != data_size || type2 != type)
            fail("value enumeration with data disagrees with its size");
        for (size_t i = data_size; i < data.size(); ++i)
            if (data[i] != 0xA5) fail("value data written past its buffer");
        if ((type == REG_SZ || type == REG_EXPAND_SZ) &&
            (data_size == 0 || data[data_size - 1] != 0 ||
             std::memchr(data.data(), 0, data_size - 1) != nullptr))
            fail("text value not ended by exactly one NUL");

        bool has_nul = value_name.find('\0') != std::string::npos;
        if (!has_nul) {
            std::vector<BYTE> queried(data_size + 1, 0xA5);
            DWORD qsize = data_size, qtype = 0;
            if (RegQueryValueExA(key, value_name.c_str(), nullptr, &qtype, queried.data(),
                                 &qsize) != ERROR_SUCCESS ||
                qsize != data_size || qtype != type ||
                std::memcmp(queried.data(), data.data(), data_size) != 0)
                fail("query by name disagrees with enumeration");
            if (data_size > 0) {
                DWORD short_size = data_size - 1;
                std::vector<BYTE> small(data_size, 0xA5);
                if (RegQueryValueExA(key, value_name.c_str(), nullptr, nullptr, small.data(),
                                     &short_size) != static_cast<LONG>(ERROR_MORE_DATA) ||
                    short_size != data_size || small[data_size - 1] != 0xA5)
                    fail("short buffer not refused with the size needed");
            }
        }
        walk.text += "  v " + std::to_string(value_name.size()) + ":" + value_name;
        walk.text += " " + std::to_string(type) + " " + std::to_string(data_size) + ":";
        walk.text.append(reinterpret_cast<const char*>(data.data()), data_size);
        walk.text += "\n";
    }
}

void describe_key(HKEY key, const std::string& path, int depth, Walk& walk) {
    if (++walk.keys > kMaxKeys) return;
    walk.text += "k " + path + "\n";
    describe_values(key, walk);
    if (depth >= kMaxDepth) return;
    for (DWORD index = 0;; ++index) {
        char name[256 + 1];
        DWORD name_size = sizeof name;
        LONG rc = RegEnumKeyExA(key, index, name, &name_size, nullptr, nullptr, nullptr, nullptr);
        if (rc == static_cast<LONG>(ERROR_NO_MORE_ITEMS)) return;
        if (rc != ERROR_SUCCESS) fail("key enumeration failed");
        if (name_size == 0 || name_size > 255 || name[name_size] != '\0')
            fail("key name out of bounds");
        if (std::strlen(name) != name_size || std::strchr(name, '\\') != nullptr)
            fail("key name holds a separator");
        // One byte short is refused.
        DWORD short_size = name_size;
        char short_name[256 + 1];
        if (RegEnumKeyExA(key, index, short_name, &short_size, nullptr, nullptr, nullptr,
                          nullptr) != static_cast<LONG>(ERROR_MORE_DATA))
            fail("short key name buffer not refused");
        HKEY sub = nullptr;
        if (RegOpenKeyExA(key, name, 0, KEY_READ, &sub) != ERROR_SUCCESS)
            fail("an enumerated key does not open");
        describe_key(sub, path + "\\" + name, depth + 1, walk);
        if (RegCloseKey(sub) != ERROR_SUCCESS) fail("closing a key failed");
        if (walk.keys > kMaxKeys) return;
    }
}

std::string describe_hive(size_t input_size) {
    Walk walk;
    walk.input_size = input_size;
    describe_key(HKEY_CURRENT_USER, "", 0, walk);
    return walk.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    write_hive(data, size);
    reread();
    std::string before = describe_hive(size);

    // A change either is refused because the file is damaged, or is written; a written hive
    // reads back from its file as the same tree.
    static const BYTE probe[] = {'p', 'r', 'o', 'b', 'e', 0};
    LONG rc = RegSetValueExA(HKEY_CURRENT_USER, "pfuzz probe", 0, REG_SZ, probe, sizeof probe);
    if (rc == static_cast<LONG>(ERROR_BADDB)) {
        if (describe_hive(size) != before) fail("a refused change altered the tree");
        return 0;
    }
    if (rc != ERROR_SUCCESS) fail("a change to a sound hive failed");
    std::string changed = describe_hive(size);
    reread();
    if (describe_hive(size) != changed) fail("the rewritten hive reads back as another tree");
    return 0;
}
