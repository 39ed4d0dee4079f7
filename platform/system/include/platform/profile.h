// Private-profile (.ini) files as the product reads and writes them.
//
// A file is a list of lines: "[section]" headers, "key=value" lines, and anything else
// (blank lines, ";" comments), which is kept as it is when the file is written. Section and key
// names match without regard to (ASCII) case; the first of two equal sections or keys wins.
// Values are read with surrounding blanks removed and then one pair of matching surrounding
// quotes (" or '). Writes replace the file atomically and are serialised within the process.
// File names may be written with '\' or '/'.
#pragma once

#include "platform/win_types.h"

// Reads a value into `buffer`:
// - `section` NULL: the section names; `key` NULL: the key names of the section. Names are each
//   ended by NUL and the list by a second NUL; a list that does not fit is cut to size - 2
//   characters ended by two NULs and size - 2 returns.
// - otherwise the value, or `default_value` (NULL: empty; trailing blanks removed) when the
//   file, section or key is missing. At most size - 1 characters plus NUL are copied; the
//   result is the number copied.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer,
                               DWORD size, LPCSTR file);
inline DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer,
                                     DWORD size, LPCSTR file) {
    return GetPrivateProfileStringA(section, key, default_value, buffer, size, file);
}

// The value read as a decimal integer (optional sign, digits up to the first other character;
// no digits gives 0). `default_value` when the key is missing or its value is empty.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT default_value, LPCSTR file);
inline UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT default_value, LPCSTR file) {
    return GetPrivateProfileIntA(section, key, default_value, file);
}

// The "key=value" lines of a section as a NUL-separated list (list rules as above).
DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR file);
inline DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR file) {
    return GetPrivateProfileSectionA(section, buffer, size, file);
}

// The section names as a NUL-separated list (list rules as above).
DWORD GetPrivateProfileSectionNamesA(LPSTR buffer, DWORD size, LPCSTR file);
inline DWORD GetPrivateProfileSectionNames(LPSTR buffer, DWORD size, LPCSTR file) {
    return GetPrivateProfileSectionNamesA(buffer, size, file);
}

// Sets a value, adding the section and key when missing (the file is created when missing; its
// folder must exist). `value` NULL deletes the key; `key` NULL deletes the whole section.
// Names and values that would not survive the line format (a line break; "=" or a leading "["
// or ";" in a key; "]" in a section name) are refused with ERROR_INVALID_PARAMETER, so text from
// outside cannot add lines of its own to the file.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
inline BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    return WritePrivateProfileStringA(section, key, value, file);
}
