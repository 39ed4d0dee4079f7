#include "platform/registry.h"

#include <gtest/gtest.h>
#include <filesystem>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "testing/env_guard.h"
#include "testing/temp_folder.h"

using tarvex_test::TempFolder;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { tarvex::set_registry_folder(tmp.Path() + "/registry"); }
    void TearDown() override {
        for (HKEY k : open_keys) RegCloseKey(k);
        tarvex::set_registry_folder("");
    }
    HKEY create(HKEY root, const char* path, REGSAM access = KEY_ALL_ACCESS) {
        HKEY k = nullptr;
        EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, access, nullptr, &k, nullptr),
                  ERROR_SUCCESS)
            << path;
        open_keys.push_back(k);
        return k;
    }
    HKEY open(HKEY root, const char* path, REGSAM access = KEY_READ) {
        HKEY k = nullptr;
        LONG rc = RegOpenKeyExA(root, path, 0, access, &k);
        if (rc == ERROR_SUCCESS) open_keys.push_back(k);
        return rc == ERROR_SUCCESS ? k : nullptr;
    }
    static void set_sz(HKEY k, const char* name, const char* text) {
        ASSERT_EQ(RegSetValueExA(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                 static_cast<DWORD>(std::strlen(text) + 1)),
                  ERROR_SUCCESS);
    }
    static std::string get_sz(HKEY k, const char* name) {
        char buffer[1024];
        DWORD size = sizeof buffer, type = 0;
        if (RegQueryValueExA(k, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size) !=
                ERROR_SUCCESS ||
            type != REG_SZ)
            return "<none>";
        return std::string(buffer, size - 1);
    }
    TempFolder tmp;
    std::vector<HKEY> open_keys;
};

TEST_F(RegistryTest, ValuesRoundTripThroughTheFile) {
    HKEY k = create(HKEY_LOCAL_MACHINE, "SOFTWARE\\ZQSoft\\Quillet");
    set_sz(k, "InstallPath", "/opt/quillet\\");
    set_sz(k, "Odd \"name\"=", "line1\nline2\t\x01 \xE4\xB8\xAD");
    DWORD port = 8123;
    ASSERT_EQ(RegSetValueExA(k, "Port", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&port), 4),
              ERROR_SUCCESS);
    const BYTE blob[] = {0, 1, 0xFF, 0x80};
    ASSERT_EQ(RegSetValueExA(k, "Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(k, "Empty", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
    set_sz(k, nullptr, "default");

    // A fresh start reads everything back from the file alone.
    tarvex::set_registry_folder(tmp.Path() + "/registry");
    HKEY r = open(HKEY_LOCAL_MACHINE, "software\\zqsoft\\QUILLET");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(get_sz(r, "installpath"), "/opt/quillet\\");
    EXPECT_EQ(get_sz(r, "Odd \"name\"="), "line1\nline2\t\x01 \xE4\xB8\xAD");
    EXPECT_EQ(get_sz(r, ""), "default");
    DWORD type = 0, value = 0, size = sizeof value;
    ASSERT_EQ(RegQueryValueExA(r, "PORT", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(value, 8123u);
    BYTE out[8];
    size = sizeof out;
    ASSERT_EQ(RegQueryValueExA(r, "Blob", nullptr, &type, out, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    ASSERT_EQ(size, 4u);
    EXPECT_EQ(std::memcmp(out, blob, 4), 0);
    size = sizeof out;
    ASSERT_EQ(RegQueryValueExA(r, "Empty", nullptr, &type, out, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 0u);

    std::string file = tmp.Read("registry/HKEY_LOCAL_MACHINE.reg");
    EXPECT_NE(file.find("[SOFTWARE\\ZQSoft\\Quillet]"), std::string::npos);
    EXPECT_NE(file.find("\"Port\"=dword:00001fbb"), std::string::npos);
}

TEST_F(RegistryTest, QuerySizesAndShortBuffers) {
    HKEY k = create(HKEY_CURRENT_USER, "Software\\T");
    set_sz(k, "Name", "abcdef");
    DWORD type = 0, size = 0;
    ASSERT_EQ(RegQueryValueExA(k, "Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 7u);
    char small[3];
    size = sizeof small;
    EXPECT_EQ(RegQueryValueExA(k, "Name", nullptr, &type, reinterpret_cast<LPBYTE>(small), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(RegQueryValueExA(k, "Missing", nullptr, &type, nullptr, &size),
              static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    // Text is kept up to its first NUL, whatever size the caller gave.
    ASSERT_EQ(RegSetValueExA(k, "Cut", 0, REG_SZ, reinterpret_cast<const BYTE*>("ab\0cd"), 6),
              ERROR_SUCCESS);
    EXPECT_EQ(get_sz(k, "Cut"), "ab");
    DWORD three = 3;
    EXPECT_EQ(RegSetValueExA(k, "Bad", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&three), 2),
              static_cast<LONG>(ERROR_INVALID_PARAMETER));
}

TEST_F(RegistryTest, MissingKeysAndHandles) {
    HKEY k = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\ZQSoft\\Quillet", 0, KEY_READ, &k),
              static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\ZQSoft\\Quillet", 0,
                            KEY_READ | KEY_WOW64_64KEY, &k),
              static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(k, nullptr);
    HKEY bogus = reinterpret_cast<HKEY>(std::uintptr_t{0x1234});
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(bogus, "x", nullptr, nullptr, nullptr, &size),
              static_cast<LONG>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(RegCloseKey(bogus), static_cast<LONG>(ERROR_INVALID_HANDLE));

    HKEY made = create(HKEY_CURRENT_USER, "Software\\A\\B");
    ASSERT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\A"),
              static_cast<LONG>(ERROR_ACCESS_DENIED));  // has B
    ASSERT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\A\\B"), ERROR_SUCCESS);
    set_sz(HKEY_CURRENT_USER, "ignored", "x");
    EXPECT_EQ(RegSetValueExA(made, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2),
              static_cast<LONG>(ERROR_KEY_DELETED));
}

TEST_F(RegistryTest, EnumerationOrderAndSizes) {
    HKEY k = create(HKEY_CURRENT_USER, "Software\\Enum");
    create(k, "zeta");
    create(k, "Alpha");
    create(k, "beta");
    set_sz(k, "Second", "2");
    set_sz(k, "First", "1");
    set_sz(k, "second", "two");  // replaces, keeps its place and spelling

    std::vector<std::string> keys;
    for (DWORD i = 0;; ++i) {
        char name[64];
        DWORD n = sizeof name;
        LONG rc = RegEnumKeyExA(k, i, name, &n, nullptr, nullptr, nullptr, nullptr);
        if (rc == static_cast<LONG>(ERROR_NO_MORE_ITEMS)) break;
        ASSERT_EQ(rc, ERROR_SUCCESS);
        keys.emplace_back(name, n);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "beta", "zeta"}));

    std::vector<std::string> values;
    for (DWORD i = 0;; ++i) {
        char name[64], data[64];
        DWORD n = sizeof name, size = sizeof data, type = 0;
        LONG rc =
            RegEnumValueA(k, i, name, &n, nullptr, &type, reinterpret_cast<LPBYTE>(data), &size);
        if (rc == static_cast<LONG>(ERROR_NO_MORE_ITEMS)) break;
        ASSERT_EQ(rc, ERROR_SUCCESS);
        values.push_back(std::string(name, n) + "=" + std::string(data, size - 1));
    }
    EXPECT_EQ(values, (std::vector<std::string>{"Second=two", "First=1"}));

    char tiny[3];
    DWORD n = sizeof tiny;
    EXPECT_EQ(RegEnumValueA(k, 0, tiny, &n, nullptr, nullptr, nullptr, nullptr),
              static_cast<LONG>(ERROR_MORE_DATA));
    char name[64], data[1];
    DWORD size = sizeof data;
    n = sizeof name;
    EXPECT_EQ(
        RegEnumValueA(k, 0, name, &n, nullptr, nullptr, reinterpret_cast<LPBYTE>(data), &size),
        static_cast<LONG>(ERROR_MORE_DATA));
    EXPECT_EQ(size, 4u);

    ASSERT_EQ(RegDeleteValueA(k, "FIRST"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(k, "First"), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
}

TEST_F(RegistryTest, ReadOnlyHandleRefusesWrites) {
    create(HKEY_LOCAL_MACHINE, "SOFTWARE\\RO");
    HKEY r = open(HKEY_LOCAL_MACHINE, "SOFTWARE\\RO", KEY_READ);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(RegSetValueExA(r, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2),
              static_cast<LONG>(ERROR_ACCESS_DENIED));
    HKEY sub = nullptr;
    EXPECT_EQ(RegCreateKeyExA(r, "Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
              static_cast<LONG>(ERROR_ACCESS_DENIED));
}

TEST_F(RegistryTest, ChangesByAnotherWriterAreSeen) {
    HKEY k = create(HKEY_LOCAL_MACHINE, "SOFTWARE\\ZQSoft\\Quillet");
    set_sz(k, "InstallPath", "/old");
    // Another program rewrites the hive file.
    tmp.Write("registry/HKEY_LOCAL_MACHINE.reg",
              "; "
              "edited\n[SOFTWARE\\ZQSoft\\Quillet]\n\"InstallPath\"=sz:\"/new/"
              "place\"\n\"Flags\"=hex(3):0a,0b\n");
    EXPECT_EQ(get_sz(k, "InstallPath"), "/new/place");
    BYTE out[4];
    DWORD size = sizeof out, type = 0;
    ASSERT_EQ(RegQueryValueExA(k, "Flags", nullptr, &type, out, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, 2u);
}

TEST_F(RegistryTest, DamagedHiveIsReadButNeverOverwritten) {
    std::string damaged =
        "[SOFTWARE\\ZQSoft\\Quillet]\n\"InstallPath\"=sz:\"/kept\"\nthis line is not "
        "understood\n\"Port\"=dword:12\n";
    std::filesystem::create_directories(tmp.Path() + "/registry");
    tmp.Write("registry/HKEY_LOCAL_MACHINE.reg", damaged);
    HKEY k = open(HKEY_LOCAL_MACHINE, "SOFTWARE\\ZQSoft\\Quillet", KEY_ALL_ACCESS);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(get_sz(k, "InstallPath"), "/kept");
    EXPECT_EQ(RegSetValueExA(k, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2),
              static_cast<LONG>(ERROR_BADDB));
    EXPECT_EQ(tmp.Read("registry/HKEY_LOCAL_MACHINE.reg"), damaged);
    // Other hives are unaffected.
    create(HKEY_CURRENT_USER, "Software\\Fine");
}

TEST_F(RegistryTest, MalformedLinesMarkTheHiveDamaged) {
    const char* lines[] = {
        "\"Port\"=dword:12",               // too few digits
        "\"Port\"=dword:0000001g",         // not hexadecimal
        "\"Name\"=sz:\"unterminated",      // no closing quote
        "\"Name\"=sz:\"bad \\q escape\"",  // unknown escape
        "\"Name\"=sz:\"x\" trailing",      // text after the value
        "\"Blob\"=hex(3):0a,,0b",          // empty byte
        "\"Blob\"=hex(3):0a,",             // dangling comma
        "\"Blob\"=hex():0a",               // no type
        "\"Blob\"=hex(99999999999):0a",    // type out of range
        "\"Name\"=text:\"x\"",             // unknown kind
        "Name=sz:\"x\"",                   // unquoted name
        "[SOFTWARE\\\x01"
        "bad]",               // control character in a key name
        "[SOFTWARE\\ZQSoft",  // no closing bracket
    };
    std::filesystem::create_directories(tmp.Path() + "/registry");
    for (const char* line : lines) {
        std::string content =
            std::string("[SOFTWARE\\ZQSoft]\n\"Good\"=sz:\"kept\"\n") + line + "\n";
        tmp.Write("registry/HKEY_LOCAL_MACHINE.reg", content);
        HKEY k = open(HKEY_LOCAL_MACHINE, "SOFTWARE\\ZQSoft", KEY_ALL_ACCESS);
        ASSERT_NE(k, nullptr) << line;
        EXPECT_EQ(get_sz(k, "Good"), "kept") << line;
        EXPECT_EQ(RegSetValueExA(k, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2),
                  static_cast<LONG>(ERROR_BADDB))
            << line;
        EXPECT_EQ(tmp.Read("registry/HKEY_LOCAL_MACHINE.reg"), content) << line;
    }
}

TEST_F(RegistryTest, KeysNestAtMostFiveHundredTwelveLevels) {
    auto nested = [](size_t levels) {
        std::string path = "k";
        for (size_t i = 1; i < levels; ++i) path += "\\k";
        return path;
    };
    std::filesystem::create_directories(tmp.Path() + "/registry");

    // A file may ask for any depth; one far past the limit once overflowed the stack when the
    // tree was freed or written. Now it is a line that cannot be understood.
    std::string damaged = "[Good]\n\"v\"=sz:\"kept\"\n[" + nested(40000) + "]\n\"deep\"=sz:\"x\"\n";
    tmp.Write("registry/HKEY_LOCAL_MACHINE.reg", damaged);
    HKEY good = open(HKEY_LOCAL_MACHINE, "Good", KEY_ALL_ACCESS);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(get_sz(good, "v"), "kept");
    EXPECT_EQ(RegSetValueExA(good, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2),
              static_cast<LONG>(ERROR_BADDB));
    EXPECT_EQ(tmp.Read("registry/HKEY_LOCAL_MACHINE.reg"), damaged);
    EXPECT_EQ(open(HKEY_LOCAL_MACHINE, nested(513).c_str()), nullptr);
    tarvex::set_registry_folder(tmp.Path() + "/registry");  // frees the tree that was read

    // 512 levels are read, kept through a rewrite, and cannot be nested further.
    tmp.Write("registry/HKEY_CURRENT_USER.reg", "[" + nested(512) + "]\n\"v\"=sz:\"deepest\"\n");
    HKEY deepest = open(HKEY_CURRENT_USER, nested(512).c_str(), KEY_ALL_ACCESS);
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(get_sz(deepest, "v"), "deepest");
    set_sz(deepest, "w", "added");
    HKEY more = nullptr;
    EXPECT_EQ(RegCreateKeyExA(deepest, "one more", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &more,
                              nullptr),
              static_cast<LONG>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(more, nullptr);
    tarvex::set_registry_folder(tmp.Path() + "/registry");  // read the rewritten file again
    EXPECT_EQ(get_sz(deepest, "v"), "deepest");
    EXPECT_EQ(get_sz(deepest, "w"), "added");
}

TEST_F(RegistryTest, ManySiblingKeysLoadAndMatchQuickly) {
    // Twenty thousand keys side by side, in the order the platform writes them, with mixed case.
    // Reading them once took time growing with the square of their number.
    const int count = 20000;
    auto name_of = [](int i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, i % 2 ? "Key%05d" : "kEY%05d", i);
        return std::string(buf);
    };
    std::string file;
    for (int i = 0; i < count; ++i) {
        char value[32];
        std::snprintf(value, sizeof value, "\"n\"=dword:%08x\n", static_cast<unsigned>(i));
        file += "[Wide\\" + name_of(i) + "]\n" + value;
    }
    std::filesystem::create_directories(tmp.Path() + "/registry");
    tmp.Write("registry/HKEY_CURRENT_USER.reg", file);

    auto started = std::chrono::steady_clock::now();
    HKEY wide = open(HKEY_CURRENT_USER, "WIDE", KEY_ALL_ACCESS);
    ASSERT_NE(wide, nullptr);
    for (int i = 0; i < count; i += 997) {
        std::string other_case = name_of(i);
        for (char& c : other_case) {
            auto u = static_cast<unsigned char>(c);
            c = static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
        }
        HKEY k = open(wide, other_case.c_str());
        ASSERT_NE(k, nullptr) << other_case;
        DWORD value = 0, size = sizeof value, type = 0;
        ASSERT_EQ(RegQueryValueExA(k, "n", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(value, static_cast<DWORD>(i));
    }
    EXPECT_EQ(open(wide, "key20000"), nullptr);
    EXPECT_EQ(open(wide, "key0000"), nullptr);
    // Enumeration is in name order, without regard to case, and keeps each name's spelling.
    for (DWORD index : {0u, 1u, 12345u, static_cast<DWORD>(count - 1)}) {
        char name[64];
        DWORD n = sizeof name;
        ASSERT_EQ(RegEnumKeyExA(wide, index, name, &n, nullptr, nullptr, nullptr, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(std::string(name, n), name_of(static_cast<int>(index)));
    }
    // A new key goes to its place among them.
    HKEY added = create(wide, "key12345a");
    ASSERT_NE(added, nullptr);
    char name[64];
    DWORD n = sizeof name;
    ASSERT_EQ(RegEnumKeyExA(wide, 12346, name, &n, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(std::string(name, n), "key12345a");
    // Generous: the whole test takes well under a second once lookups search by halves.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

TEST_F(RegistryTest, ProfileKeepsSettingsUnderCompanyAndApplication) {
    tarvex::RegistryProfile profile("zqsoft", "TarvexEx");
    EXPECT_EQ(profile.GetProfileString("Bars", "Size", "none"), "none");
    EXPECT_EQ(profile.GetProfileInt("Bars", "Width", 17), 17u);
    ASSERT_TRUE(profile.WriteProfileString("Bars", "Size", "large"));
    ASSERT_TRUE(profile.WriteProfileInt("Bars", "Width", -5));
    EXPECT_EQ(profile.GetProfileString("bars", "size", "none"), "large");
    EXPECT_EQ(profile.GetProfileInt("Bars", "Width", 0), static_cast<UINT>(-5));
    // A value of the wrong type reads as missing.
    EXPECT_EQ(profile.GetProfileInt("Bars", "Size", 3), 3u);
    HKEY k = open(HKEY_CURRENT_USER, "Software\\zqsoft\\TarvexEx\\Bars");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(get_sz(k, "Size"), "large");

    ASSERT_TRUE(profile.WriteProfileString("Bars", "Size", nullptr));
    EXPECT_EQ(profile.GetProfileString("Bars", "Size", "gone"), "gone");
    ASSERT_TRUE(profile.WriteProfileString("Bars", nullptr, nullptr));
    EXPECT_EQ(open(HKEY_CURRENT_USER, "Software\\zqsoft\\TarvexEx\\Bars"), nullptr);
    EXPECT_TRUE(profile.WriteProfileString("Bars", nullptr, nullptr));
}

TEST(RegistryFolderTest, FollowsEnvironmentWhenNotSet) {
    tarvex::set_registry_folder("");
    tarvex_test::EnvGuard dir("TARVEX_REGISTRY_DIR", "/tmp/tarvex-registry-env\\x");
    tarvex_test::EnvGuard xdg("XDG_CONFIG_HOME", "/cfg");
    tarvex_test::EnvGuard home("HOME", "/home/op");
    EXPECT_EQ(tarvex::registry_folder(), "/tmp/tarvex-registry-env/x");
    unsetenv("TARVEX_REGISTRY_DIR");
    EXPECT_EQ(tarvex::registry_folder(), "/cfg/tarvex/registry");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(tarvex::registry_folder(), "/home/op/.config/tarvex/registry");
    tarvex::set_registry_folder("/explicit");
    EXPECT_EQ(tarvex::registry_folder(), "/explicit");
    tarvex::set_registry_folder("");
}

}  // namespace
