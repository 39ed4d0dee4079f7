// Code pages. The process "ANSI" code page (what CString bytes, wire texts and CP_ACP mean) is
// a setting: UTF-8 by default, GBK (936) for sites whose servers speak it. It is read once from
// the environment variable TARVEX_ACP ("936", "GBK", "CP936", "65001", "UTF-8", ...) and can be
// changed by tarvex::set_ansi_code_page. The OEM and thread code pages follow the ANSI one.
//
// MultiByteToWideChar/WideCharToMultiByte keep the Windows length rules: a source count of -1
// converts up to and including the terminating NUL (and the result counts it), a destination
// size of 0 asks for the size needed, and 0 is returned on any failure (too small a buffer, an
// unknown code page, invalid input with MB_ERR_INVALID_CHARS, bad parameters).
#pragma once

#include "platform/win_types.h"

#include <string>
#include <string_view>

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_SYMBOL 42
#define CP_UTF7 65000
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_COMPOSITECHECK 0x00000200
#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_NO_BEST_FIT_CHARS 0x00000400

// Converts count bytes of src (-1: up to and with the NUL) from codePage to UTF-16. Invalid
// input becomes U+FFFD unless MB_ERR_INVALID_CHARS is set, which makes the call fail.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int count, LPWSTR dst,
                        int dstCount);
// Converts count UTF-16 units (-1: up to and with the NUL) to codePage. Characters the code
// page cannot hold become defaultChar (or '?') and set *usedDefaultChar; for UTF-8 both must be
// null. Lone surrogates become U+FFFD in UTF-8 unless WC_ERR_INVALID_CHARS makes them fail.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int count, LPSTR dst, int dstCount,
                        LPCSTR defaultChar, BOOL* usedDefaultChar);

UINT GetACP();
UINT GetOEMCP();
// Whether b starts a two-byte character in the ANSI code page (always FALSE for UTF-8).
BOOL IsDBCSLeadByte(BYTE b);
BOOL IsDBCSLeadByteEx(UINT codePage, BYTE b);
// Whether a code page can be converted here.
BOOL IsValidCodePage(UINT codePage);

namespace tarvex {

// The process ANSI code page (65001 or 936, or another page iconv knows).
UINT ansi_code_page();
// Sets the ANSI code page; false (and nothing changes) for a page that cannot be converted.
bool set_ansi_code_page(UINT codePage);
// Parses a code-page name or number as TARVEX_ACP takes it; 0 when unknown.
UINT parse_code_page(std::string_view name);

// Conversions between the ANSI code page, UTF-8 and UTF-16. Invalid input becomes U+FFFD
// (the replacement character), or '?' where the target page cannot hold a character.
std::string to_utf8(std::string_view ansi);
std::string from_utf8(std::string_view utf8);
std::u16string to_utf16(std::string_view ansi);
std::string from_utf16(std::u16string_view text);
std::u16string utf8_to_utf16(std::string_view utf8);
std::string utf16_to_utf8(std::u16string_view text);

// Bytes taken by the character starting at text in the ANSI code page: 1 for ASCII, a NUL, a
// stray byte or a character cut short by the end of the text; 2 for a double-byte character;
// up to 4 in UTF-8. Never 0, so loops that step by it always advance.
int ansi_char_length(const char* text);
int ansi_char_length(std::string_view text, std::size_t pos);

}  // namespace tarvex
