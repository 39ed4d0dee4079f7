// A registry kept in text files: one file per root key ("hive") in the registry folder, read
// when first used and re-read when another program changed it; every change rewrites the file
// atomically under a file lock. The file format is described in platform/system/README.md.
//
// Key and value names match without regard to (ASCII) case and keep the case they were created
// with. Sub-keys enumerate in name order, values in the order they were first set. A REG_SZ
// value holds text up to its first NUL and is always returned with one NUL. The 32- and 64-bit
// views (KEY_WOW64_*) are one and the same.
#pragma once

#include <string>
#include <string_view>

#include "platform/handles.h"
#include "platform/win_types.h"

using REGSAM = DWORD;
using PHKEY = HKEY*;
struct FILETIME;
using PFILETIME = FILETIME*;

#define HKEY_CLASSES_ROOT \
    (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000000))))
#define HKEY_CURRENT_USER \
    (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000001))))
#define HKEY_LOCAL_MACHINE \
    (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000002))))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000003))))

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_EXECUTE = 0x20019;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// All calls return ERROR_SUCCESS or an error code (ERROR_FILE_NOT_FOUND for a missing key or
// value, ERROR_MORE_DATA when a buffer is too small, ERROR_NO_MORE_ITEMS past the end of an
// enumeration, ERROR_ACCESS_DENIED for a write through a key opened for reading,
// ERROR_INVALID_HANDLE, ERROR_KEY_DELETED when the key was deleted after it was opened,
// ERROR_BADDB when the hive file is damaged and a change would lose what it holds).

// Opens an existing key below `key` (NULL or "" opens `key` again). Path parts are separated by
// '\'. The handle allows what `access` asks for.
LONG RegOpenKeyExA(HKEY key, LPCSTR sub_key, DWORD options, REGSAM access, PHKEY result);
inline LONG RegOpenKeyEx(HKEY key, LPCSTR sub_key, DWORD options, REGSAM access, PHKEY result) {
    return RegOpenKeyExA(key, sub_key, options, access, result);
}
LONG RegOpenKeyA(HKEY key, LPCSTR sub_key, PHKEY result);

// Opens a key, creating it and its missing parents; `disposition` (may be NULL) tells which.
// Keys nest at most 512 levels below their root; a deeper key is refused with
// ERROR_INVALID_PARAMETER.
LONG RegCreateKeyExA(HKEY key, LPCSTR sub_key, DWORD reserved, LPSTR key_class, DWORD options,
                     REGSAM access, LPSECURITY_ATTRIBUTES security, PHKEY result,
                     LPDWORD disposition);
inline LONG RegCreateKeyEx(HKEY key, LPCSTR sub_key, DWORD reserved, LPSTR key_class, DWORD options,
                           REGSAM access, LPSECURITY_ATTRIBUTES security, PHKEY result,
                           LPDWORD disposition) {
    return RegCreateKeyExA(key, sub_key, reserved, key_class, options, access, security, result,
                           disposition);
}
LONG RegCreateKeyA(HKEY key, LPCSTR sub_key, PHKEY result);

LONG RegCloseKey(HKEY key);

// Reads a value (NULL or "" names the default value). `type`, `data` may be NULL; with `data`
// NULL only the size is reported. When `*data_size` is too small ERROR_MORE_DATA returns with
// the size needed in `*data_size`.
LONG RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD data_size);
inline LONG RegQueryValueEx(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                            LPDWORD data_size) {
    return RegQueryValueExA(key, name, reserved, type, data, data_size);
}

// Stores a value. REG_DWORD needs exactly 4 bytes (little-endian).
LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD data_size);
inline LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data,
                          DWORD data_size) {
    return RegSetValueExA(key, name, reserved, type, data, data_size);
}

// The index-th value: its name (`*name_size` in: buffer size with NUL; out: length without NUL)
// and, as for RegQueryValueEx, its type and data.
LONG RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD reserved,
                   LPDWORD type, LPBYTE data, LPDWORD data_size);
inline LONG RegEnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD reserved,
                         LPDWORD type, LPBYTE data, LPDWORD data_size) {
    return RegEnumValueA(key, index, name, name_size, reserved, type, data, data_size);
}

// The index-th sub-key's name. Keys have no class, so a class buffer gets an empty text; the
// last-write time is not kept and must be NULL.
LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD reserved,
                   LPSTR key_class, LPDWORD class_size, PFILETIME last_write);
inline LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD reserved,
                         LPSTR key_class, LPDWORD class_size, PFILETIME last_write) {
    return RegEnumKeyExA(key, index, name, name_size, reserved, key_class, class_size, last_write);
}

LONG RegDeleteValueA(HKEY key, LPCSTR name);
inline LONG RegDeleteValue(HKEY key, LPCSTR name) { return RegDeleteValueA(key, name); }

// Deletes a key that has no sub-keys (ERROR_ACCESS_DENIED otherwise), with its values.
LONG RegDeleteKeyA(HKEY key, LPCSTR sub_key);
inline LONG RegDeleteKey(HKEY key, LPCSTR sub_key) { return RegDeleteKeyA(key, sub_key); }

// Deletes a key with all its sub-keys and values.
LONG RegDeleteTreeA(HKEY key, LPCSTR sub_key);
inline LONG RegDeleteTree(HKEY key, LPCSTR sub_key) { return RegDeleteTreeA(key, sub_key); }

namespace tarvex {

// The folder that holds the hive files: set_registry_folder's, else $TARVEX_REGISTRY_DIR, else
// $XDG_CONFIG_HOME/tarvex/registry, else ~/.config/tarvex/registry.
std::string registry_folder();
// Uses another folder from now on (empty: back to the environment's); every hive is re-read.
void set_registry_folder(std::string_view folder);

// The settings of an application kept in the registry the way an application that names its
// company keeps them: HKEY_CURRENT_USER\Software\<company>\<application>\<section>, entry =
// value name. Strings are REG_SZ, integers REG_DWORD.
class RegistryProfile {
public:
    RegistryProfile(std::string company, std::string application);

    // `default_value` when the section, the entry or a text value is missing.
    std::string GetProfileString(std::string_view section, std::string_view entry,
                                 std::string_view default_value = {}) const;
    // `default_value` when the section, the entry or a REG_DWORD value is missing.
    UINT GetProfileInt(std::string_view section, std::string_view entry, int default_value) const;
    // `entry` NULL deletes the section with everything below it; `value` NULL deletes the entry.
    bool WriteProfileString(const char* section, const char* entry, const char* value) const;
    bool WriteProfileInt(const char* section, const char* entry, int value) const;

    const std::string& company() const { return company_; }
    const std::string& application() const { return application_; }

private:
    std::string key_path(std::string_view section) const;
    std::string company_;
    std::string application_;
};

}  // namespace tarvex
