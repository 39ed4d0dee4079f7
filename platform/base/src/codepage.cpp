// Code-page conversion. UTF-8 is converted here directly (strictly: overlong forms, surrogate
// code points and values past U+10FFFF are invalid); every other page goes through glibc's
// iconv, one conversion descriptor per page and direction cached per thread.
#include "platform/codepage.h"

#include <iconv.h>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The active ANSI page. Read it through ansi_code_page(), which first makes sure that the
// environment setting has been applied; a direct read could see the UTF-8 default too early.
std::atomic<UINT> g_acp{CP_UTF8};
std::once_flag g_acp_once;

// iconv names tried for a Windows code page, in order.
std::vector<std::string> iconv_names(UINT cp) {
    // The first name that iconv can open wins, so the order within each list decides which table
    // is used.
    switch (cp) {
        case 936:
            return {"CP936", "GBK"};
        case 54936:
            return {"GB18030"};
        case 950:
            return {"CP950", "BIG5"};
        case 932:
            return {"CP932", "SHIFT_JIS"};
        case 949:
            return {"CP949", "EUC-KR"};
        case 20127:
            return {"ASCII"};
        case 20936:
            return {"GB2312"};
        case 28591:
            return {"ISO-8859-1"};
        case 28592:
            return {"ISO-8859-2"};
        case 28605:
            return {"ISO-8859-15"};
        case 20866:
            return {"KOI8-R"};
        default:
            // Page 1252, for example, is tried as "CP1252" and then as "WINDOWS-1252".
            return {"CP" + std::to_string(cp), "WINDOWS-" + std::to_string(cp)};
    }
}

// Per-thread cache of open iconv descriptors (a descriptor is not safe to share).
class IconvCache {
public:
    // The cache owns its descriptors. It is a thread_local object, so they are closed when the
    // thread ends.
    ~IconvCache() {
        for (auto& e : m_entries) iconv_close(e.cd);
    }
    // Returns a reset descriptor, or (iconv_t)-1 when the page is unknown.
    iconv_t get(UINT cp, bool toWide) {
        for (auto& e : m_entries) {
            if (e.cp == cp && e.toWide == toWide) {
                // A call with null buffers returns the descriptor to its initial state. Without
                // it, state left by an earlier conversion that stopped halfway could affect this
                // one.
                iconv(e.cd, nullptr, nullptr, nullptr, nullptr);
                return e.cd;
            }
        }
        for (const auto& name : iconv_names(cp)) {
            // The byte order is spelled out so that iconv neither writes nor expects a byte order
            // mark. decode_iconv and encode_iconv rely on this when they join and split the code
            // units by hand.
            iconv_t cd = toWide ? iconv_open("UTF-16LE", name.c_str())
                                : iconv_open(name.c_str(), "UTF-16LE");
            if (cd != reinterpret_cast<iconv_t>(-1)) {
                m_entries.push_back({cp, toWide, cd});
                return cd;
            }
        }
        // A failure is not remembered, so every later request for an unknown page tries the names
        // again.
        return reinterpret_cast<iconv_t>(-1);
    }

private:
    struct Entry {
        UINT cp;
        bool toWide;
        iconv_t cd;
    };
    std::vector<Entry> m_entries;
};

IconvCache& iconv_cache() {
    thread_local IconvCache cache;
    return cache;
}

// A page counts as known only if both directions open. The probe leaves the opened descriptors in
// this thread's cache for later conversions.
bool iconv_known(UINT cp) {
    return iconv_cache().get(cp, true) != reinterpret_cast<iconv_t>(-1) &&
           iconv_cache().get(cp, false) != reinterpret_cast<iconv_t>(-1);
}

// Runs inside call_once on g_acp_once, so nothing here may call ansi_code_page() or resolve():
// entering the same flag again from within would deadlock. A missing, unreadable or unsupported
// setting leaves UTF-8 in place.
void load_acp_from_environment() {
    const char* env = std::getenv("TARVEX_ACP");
    if (!env || !*env) return;
    UINT cp = tarvex::parse_code_page(env);
    if (cp == CP_UTF8 || (cp != 0 && iconv_known(cp))) g_acp.store(cp);
}

// The four placeholder values all stand for the one active page. Any other number passes through
// unchanged, whether or not it is supported.
UINT resolve(UINT cp) {
    switch (cp) {
        case CP_ACP:
        case CP_OEMCP:
        case CP_THREAD_ACP:
        case CP_MACCP:
            return tarvex::ansi_code_page();
        default:
            return cp;
    }
}

// --- UTF-8 -------------------------------------------------------------------------------

// Decodes UTF-8; an invalid sequence becomes one U+FFFD per maximal invalid prefix, or makes
// the whole conversion fail when strict.
bool decode_utf8(const unsigned char* s, std::size_t n, bool strict, std::u16string& out) {
    std::size_t i = 0;
    while (i < n) {
        unsigned char b = s[i];
        // ASCII bytes map straight to one code unit.
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int need = 0;
        // The allowed range for the first continuation byte only. Certain lead bytes narrow it
        // below, which rules out bad code points before they are assembled.
        unsigned char lo = 0x80, hi = 0xBF;
        char32_t cp = 0;
        // C0 and C1 are left out because they could only start overlong forms of ASCII.
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0F;
            // A smaller second byte would encode a value below U+0800, which fits in two bytes.
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;  // no surrogate code points
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            cp = b & 0x07;
            // A smaller second byte would encode a value below U+10000, which fits in three bytes.
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
        } else {
            // Reached by stray continuation bytes and by bytes that can never start a sequence:
            // C0, C1 and F5 to FF.
            if (strict) return false;
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int got = 0;
        while (got < need && j < n) {
            unsigned char c = s[j];
            unsigned char l = got == 0 ? lo : 0x80, h = got == 0 ? hi : 0xBF;
            if (c < l || c > h) break;
            cp = (cp << 6) | (c & 0x3F);
            ++got;
            ++j;
        }
        // The offending byte is not consumed, so it is decoded again as a possible start. E2 82 41
        // gives one U+FFFD and then 'A'; ED A0 80 gives three U+FFFD, because A0 is already
        // refused as the second byte.
        if (got < need) {
            if (strict) return false;
            out.push_back(kReplacement);
            i = j;
            continue;
        }
        if (cp >= 0x10000) {
            // Splits the value into a surrogate pair. U+1F600 leaves 0xF600 after the subtraction,
            // which gives D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i = j;
    }
    return true;
}

// Counterpart of decode_utf8. It returns false only when strict, so callers that pass false may
// ignore the result.
bool encode_utf8(const char16_t* s, std::size_t n, bool strict, std::string& out) {
    for (std::size_t i = 0; i < n; ++i) {
        char32_t c = s[i];
        // A high surrogate is joined only with a low one right after it. The i + 1 < n test keeps
        // a high surrogate at the end of the text from reading past it; it then counts as
        // unpaired.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // An unpaired surrogate has no valid UTF-8 form. Only this one unit is replaced, and
            // the next is examined on its own.
            if (strict) return false;
            c = kReplacement;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // U+20AC becomes E2 82 AC: the top 4 bits, the middle 6 and the low 6.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return true;
}

// --- other pages through iconv -------------------------------------------------------------

bool decode_iconv(UINT cp, const char* s, std::size_t n, bool strict, std::u16string& out) {
    iconv_t cd = iconv_cache().get(cp, true);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    char* in = const_cast<char*>(s);
    std::size_t inLeft = n;
    // The size is only a working guess, since E2BIG below empties the buffer and goes round again.
    std::vector<char> buf(n * 4 + 16);
    while (inLeft > 0) {
        char* o = buf.data();
        std::size_t oLeft = buf.size();
        // iconv moves in and inLeft past what it has converted, even when it stops with an error,
        // so each round resumes where the last one stopped.
        std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        // errno means something only after a failed call, so it is read at once and only in that
        // case.
        int err = r == static_cast<std::size_t>(-1) ? errno : 0;
        std::size_t produced = buf.size() - oLeft;
        // Collects the output before looking at the error, because everything converted ahead of
        // the bad byte is valid. The low byte comes first, matching UTF-16LE.
        for (std::size_t k = 0; k + 1 < produced; k += 2) {
            out.push_back(static_cast<char16_t>(static_cast<unsigned char>(buf[k]) |
                                                (static_cast<unsigned char>(buf[k + 1]) << 8)));
        }
        if (err == E2BIG) continue;
        // EILSEQ is an invalid sequence and EINVAL one cut off at the end of the input. Both skip
        // a single byte, so a valid character right after a bad lead byte is still decoded.
        if (err == EILSEQ || err == EINVAL) {
            if (strict) return false;
            out.push_back(kReplacement);
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        if (err != 0) return false;
    }
    return true;
}

// Appends to out and reports replacements through usedDefault, which it only ever sets to TRUE;
// the caller clears it first. Returns false if the page cannot be opened or iconv fails in another
// way.
bool encode_iconv(UINT cp, const char16_t* s, std::size_t n, char defaultChar, BOOL* usedDefault,
                  std::string& out) {
    iconv_t cd = iconv_cache().get(cp, false);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::vector<char> bytes(n * 2);
    for (std::size_t k = 0; k < n; ++k) {
        // Lays the units out low byte first, whatever the byte order of the machine, to match the
        // UTF-16LE descriptor.
        bytes[2 * k] = static_cast<char>(s[k] & 0xFF);
        bytes[2 * k + 1] = static_cast<char>(s[k] >> 8);
    }
    char* in = bytes.data();
    std::size_t inLeft = bytes.size();
    std::vector<char> buf(n * 4 + 16);
    while (inLeft > 0) {
        char* o = buf.data();
        std::size_t oLeft = buf.size();
        std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        int err = r == static_cast<std::size_t>(-1) ? errno : 0;
        out.append(buf.data(), buf.size() - oLeft);
        if (err == E2BIG) continue;
        if (err == EILSEQ || err == EINVAL) {
            // A character the page cannot hold (or a lone surrogate): one default character.
            out.push_back(defaultChar);
            if (usedDefault) *usedDefault = TRUE;
            // iconv leaves in at the start of the character it refused, so its byte offset halved
            // is the index into s.
            std::size_t unit = static_cast<std::size_t>(in - bytes.data()) / 2;
            // A valid surrogate pair is one character and must be skipped whole. Skipping one unit
            // would leave its low half to be refused again, giving two default characters instead
            // of one.
            std::size_t skip = 1;
            if (unit + 1 < n && s[unit] >= 0xD800 && s[unit] <= 0xDBFF && s[unit + 1] >= 0xDC00 &&
                s[unit + 1] <= 0xDFFF)
                skip = 2;
            in += 2 * skip;
            inLeft -= 2 * skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        if (err != 0) return false;
    }
    // Flush any shift state.
    char* o = buf.data();
    std::size_t oLeft = buf.size();
    iconv(cd, nullptr, nullptr, &o, &oLeft);
    out.append(buf.data(), buf.size() - oLeft);
    return true;
}

bool decode(UINT cp, const char* s, std::size_t n, bool strict, std::u16string& out) {
    // Must come first, so that a placeholder page which stands for UTF-8 takes the direct path.
    cp = resolve(cp);
    if (cp == CP_UTF8)
        return decode_utf8(reinterpret_cast<const unsigned char*>(s), n, strict, out);
    // Refused here, before iconv_names could build a name for them that iconv might accept.
    if (cp == CP_UTF7 || cp == 1200 || cp == 1201) return false;
    return decode_iconv(cp, s, n, strict, out);
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int count, LPWSTR dst,
                        int dstCount) {
    // Returns 0 for every failure. An empty input with count 0 is treated as an error, not as an
    // empty result.
    if (!src || count == 0 || count < -1 || dstCount < 0 || (dstCount > 0 && !dst)) return 0;
    try {
        // With -1 the terminator is converted and counted too, so "abc" gives 4. With an explicit
        // count no terminator is added.
        std::size_t n = count == -1 ? std::strlen(src) + 1 : static_cast<std::size_t>(count);
        std::u16string wide;
        if (!decode(codePage, src, n, (flags & MB_ERR_INVALID_CHARS) != 0, wide)) return 0;
        if (wide.size() > static_cast<std::size_t>(INT32_MAX)) return 0;
        int needed = static_cast<int>(wide.size());
        // A size query: call with dstCount 0, allocate that many units, then call again.
        if (dstCount == 0) return needed;
        // A destination that is too small is left untouched rather than filled in part.
        if (needed > dstCount) return 0;
        std::memcpy(dst, wide.data(), wide.size() * sizeof(char16_t));
        return needed;
    } catch (...) {
        return 0;
    }
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int count, LPSTR dst, int dstCount,
                        LPCSTR defaultChar, BOOL* usedDefaultChar) {
    if (!src || count == 0 || count < -1 || dstCount < 0 || (dstCount > 0 && !dst)) return 0;
    try {
        UINT cp = resolve(codePage);
        std::size_t n = 0;
        if (count == -1) {
            while (src[n]) ++n;
            ++n;
        } else {
            n = static_cast<std::size_t>(count);
        }
        std::string bytes;
        // Cleared before anything can fail below, because encode_iconv only sets it.
        if (usedDefaultChar) *usedDefaultChar = FALSE;
        if (cp == CP_UTF8) {
            // UTF-8 can hold every character; a default character makes no sense there.
            if (defaultChar || usedDefaultChar) return 0;
            // The strict flag is honoured for UTF-8 only. Other pages put the default character in
            // place of what they cannot hold.
            if (!encode_utf8(src, n, (flags & WC_ERR_INVALID_CHARS) != 0, bytes)) return 0;
        } else {
            if (cp == CP_UTF7 || cp == 1200 || cp == 1201) return 0;
            // A null or empty default character falls back to '?'. Only its first byte is used.
            char fallback = defaultChar && *defaultChar ? *defaultChar : '?';
            if (!encode_iconv(cp, src, n, fallback, usedDefaultChar, bytes)) return 0;
        }
        if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return 0;
        int needed = static_cast<int>(bytes.size());
        if (dstCount == 0) return needed;
        if (needed > dstCount) return 0;
        std::memcpy(dst, bytes.data(), bytes.size());
        return needed;
    } catch (...) {
        return 0;
    }
}

UINT GetACP() { return tarvex::ansi_code_page(); }
// There is no separate OEM page, so both queries give the same answer.
UINT GetOEMCP() { return tarvex::ansi_code_page(); }

// Covers only pages whose characters are at most two bytes long. UTF-8 and 54936 therefore yield
// FALSE, and ansi_char_length handles them itself.
BOOL IsDBCSLeadByteEx(UINT codePage, BYTE b) {
    switch (resolve(codePage)) {
        case 936:
        case 949:
        case 950:
            return b >= 0x81 && b <= 0xFE;
        case 932:
            // The gap from A0 to DF holds the single-byte half-width katakana.
            return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        default:
            return FALSE;
    }
}

BOOL IsDBCSLeadByte(BYTE b) { return IsDBCSLeadByteEx(CP_ACP, b); }

BOOL IsValidCodePage(UINT codePage) {
    if (codePage == CP_UTF8) return TRUE;
    // Placeholder values are not pages in themselves, and the others listed are ones the
    // converters refuse.
    if (codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP ||
        codePage == CP_MACCP || codePage == CP_UTF7 || codePage == 1200 || codePage == 1201)
        return FALSE;
    try {
        return iconv_known(codePage) ? TRUE : FALSE;
    } catch (...) {
        return FALSE;
    }
}

namespace tarvex {

// The first caller triggers the one-time load from the environment; other threads wait until it is
// done.
UINT ansi_code_page() {
    std::call_once(g_acp_once, load_acp_from_environment);
    return g_acp.load();
}

bool set_ansi_code_page(UINT codePage) {
    // Uses up the one-time load before storing. Otherwise a later first call to ansi_code_page()
    // could replace this explicit choice with the one from the environment.
    std::call_once(g_acp_once, load_acp_from_environment);
    if (codePage != CP_UTF8 && (codePage == CP_ACP || !IsValidCodePage(codePage))) return false;
    g_acp.store(codePage);
    return true;
}

// Turns a name or number into a page, ignoring case, spaces and tabs: "cp 1252" gives 1252.
// Returns 0 when it cannot, and does not check that iconv knows the page.
UINT parse_code_page(std::string_view name) {
    std::string n;
    for (char c : name) {
        if (c == ' ' || c == '\t') continue;
        n.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    if (n.empty()) return 0;
    if (n == "UTF-8" || n == "UTF8") return CP_UTF8;
    // GB2312 is mapped to its superset 936, not to the narrower 20936 that iconv_names also lists.
    if (n == "GBK" || n == "GB2312" || n == "CP936" || n == "MS936" || n == "WINDOWS-936")
        return 936;
    if (n == "GB18030") return 54936;
    if (n == "BIG5") return 950;
    if (n == "SHIFT_JIS" || n == "SJIS") return 932;
    std::string_view digits = n;
    if (digits.starts_with("CP"))
        digits.remove_prefix(2);
    else if (digits.starts_with("WINDOWS-"))
        digits.remove_prefix(8);
    // At most five digits, so v cannot overflow in the loop; 99999 still fits and is refused by
    // the last test.
    if (digits.empty() || digits.size() > 5) return 0;
    UINT v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + static_cast<UINT>(c - '0');
    }
    return v > 0xFFFF ? 0 : v;
}

std::u16string utf8_to_utf16(std::string_view utf8) {
    std::u16string out;
    // The result can be ignored, since decoding without strict always succeeds.
    decode_utf8(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size(), false, out);
    return out;
}

std::string utf16_to_utf8(std::u16string_view text) {
    std::string out;
    encode_utf8(text.data(), text.size(), false, out);
    return out;
}

std::u16string to_utf16(std::string_view ansi) {
    std::u16string out;
    if (!decode(CP_ACP, ansi.data(), ansi.size(), false, out)) {
        // The page vanished from iconv: keep ASCII, replace the rest.
        out.clear();
        for (char c : ansi)
            out.push_back(static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c)
                                                               : kReplacement);
    }
    return out;
}

std::string from_utf16(std::u16string_view text) {
    UINT cp = ansi_code_page();
    if (cp == CP_UTF8) return utf16_to_utf8(text);
    std::string out;
    // If the page cannot be used, partial output is dropped and the text redone with ASCII kept.
    // This path writes one '?' per code unit, so a surrogate pair gives two.
    if (!encode_iconv(cp, text.data(), text.size(), '?', nullptr, out)) {
        out.clear();
        for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return out;
}

std::string to_utf8(std::string_view ansi) {
    if (ansi_code_page() == CP_UTF8) {
        // Still validated: invalid bytes become U+FFFD as in every other conversion.
        return utf16_to_utf8(utf8_to_utf16(ansi));
    }
    return utf16_to_utf8(to_utf16(ansi));
}

std::string from_utf8(std::string_view utf8) {
    // The round trip repairs invalid input here as well, so the result is valid UTF-8.
    if (ansi_code_page() == CP_UTF8) return utf16_to_utf8(utf8_to_utf16(utf8));
    return from_utf16(utf8_to_utf16(utf8));
}

// Returns the byte length of the character at pos. Anything malformed, cut off or past the end
// counts as 1, so a loop that steps by the result always moves on.
int ansi_char_length(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 1;
    auto at = [&](std::size_t k) -> unsigned { return static_cast<unsigned char>(text[k]); };
    unsigned b = at(pos);
    if (b < 0x80) return 1;
    std::size_t left = text.size() - pos;
    UINT cp = ansi_code_page();
    if (cp == CP_UTF8) {
        int need = 0;
        // The same lead and second-byte ranges as in decode_utf8. The two must agree, or text
        // would be split where the decoder sees one character.
        unsigned lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF)
            need = 1;
        else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else
            return 1;
        // The sequence would run past the end, so the lead byte counts alone.
        if (left < static_cast<std::size_t>(need) + 1) return 1;
        for (int k = 1; k <= need; ++k) {
            unsigned c = at(pos + static_cast<std::size_t>(k));
            unsigned l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
            if (c < l || c > h) return 1;
        }
        return need + 1;
    }
    // Four-byte forms have a digit as second byte, as in 81 30 81 30. Such a byte is below 0x40,
    // so the two-byte test further down would never match it.
    if (cp == 54936 && left >= 4 && b >= 0x81 && b <= 0xFE) {
        unsigned c1 = at(pos + 1), c2 = at(pos + 2), c3 = at(pos + 3);
        if (c1 >= 0x30 && c1 <= 0x39 && c2 >= 0x81 && c2 <= 0xFE && c3 >= 0x30 && c3 <= 0x39)
            return 4;
    }
    if ((cp == 54936 || IsDBCSLeadByteEx(cp, static_cast<BYTE>(b))) && left >= 2) {
        unsigned t = at(pos + 1);
        // Trail bytes start at 0x40, so a terminator, digit or space after a stray lead byte is
        // never swallowed.
        if (t >= 0x40 && t != 0x7F && t != 0xFF) return 2;
    }
    return 1;
}

int ansi_char_length(const char* text) {
    if (!text || !*text) return 1;
    // Look at no more than the character's longest form, and never past the terminator.
    return ansi_char_length(std::string_view(text, strnlen(text, 4)), 0);
}

}  // namespace tarvex
