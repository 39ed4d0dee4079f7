/*
 * Reads and writes INI files through the Windows private-profile calls. A call that gets past its
 * argument checks loads the file afresh into an IniText, a list of raw lines, and classify decides
 * line by line what each one is, so no parsed state outlives a call. Reads copy their answer into
 * the caller's buffer. A write takes a process-wide mutex, loads, edits the list of lines and
 * replaces the file when a line changed, so comments, blank lines and order survive around the
 * edit.
 */
#include "platform/profile.h"

#include <cerrno>
#include <climits>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "ascii_names.h"
#include "file_util.h"
#include "platform/last_error.h"
#include "platform/paths.h"
#include "text_out.h"

namespace {

using tarvex::detail::copy_list;
using tarvex::detail::copy_truncated;
using tarvex::detail::same_name;

// Guards the load, edit and replace steps of WritePrivateProfileStringA between threads. The mutex
// is allocated once and not freed, so it stays usable while static objects are destroyed at exit.
std::mutex& write_mutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

enum class Kind { Other, Comment, Section, Key };

// Both views point into the line given to classify and dangle once that string is changed or
// destroyed, so copy them before editing IniText::lines.
struct Classified {
    Kind kind = Kind::Other;
    std::string_view name;
    std::string_view value;  // raw value, blanks trimmed, quotes kept
};

// The tests run in order: blank, ';', '[', then the first '='. "a = b=c" gives the name "a" and
// the value "b=c". Blank lines and lines with none of these marks stay Other.
Classified classify(std::string_view line) {
    Classified c;
    std::string_view t = trim_blanks(line);
    if (t.empty()) return c;
    if (t.front() == ';') {
        c.kind = Kind::Comment;
        return c;
    }
    if (t.front() == '[') {
        // In "[ab]" close is 3, so two characters are taken from index 1. Without a ']' the rest
        // of the line is the name; text after a ']' is ignored.
        size_t close = t.find(']');
        c.kind = Kind::Section;
        c.name = trim_blanks(
            t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        return c;
    }
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) return c;
    c.kind = Kind::Key;
    c.name = trim_blanks(t.substr(0, eq));
    c.value = trim_blanks(t.substr(eq + 1));
    return c;
}

// Removes one matching pair of quotes and no more. The size check keeps a lone quote character
// from counting as both ends.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// A file as lines, with the line ending and byte-order mark it had so they survive a rewrite.
struct IniText {
    std::string bom;
    std::string eol = "\n";
    std::vector<std::string> lines;

    void parse(const std::string& content) {
        std::string_view rest(content);
        if (rest.substr(0, 3) == "\xEF\xBB\xBF") {
            bom = "\xEF\xBB\xBF";
            rest.remove_prefix(3);
        }
        bool crlf_seen = false;
        while (!rest.empty()) {
            size_t nl = rest.find('\n');
            // With no '\n' left, nl is npos and substr takes the rest as the last line. Content
            // ending in '\n' adds no extra blank line: "a\nb\n" gives two lines.
            std::string_view line = rest.substr(0, nl);
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
                crlf_seen = true;
            }
            lines.emplace_back(line);
            if (nl == std::string_view::npos) break;
            rest.remove_prefix(nl + 1);
        }
        // One CRLF line is enough to make render end every line with CRLF, so mixed endings come
        // out uniform after a write.
        if (crlf_seen) eol = "\r\n";
    }

    std::string render() const {
        std::string out = bom;
        for (const auto& l : lines) {
            out += l;
            out += eol;
        }
        return out;
    }

    // Index of the first header of the section, or npos.
    size_t find_section(std::string_view name) const {
        // The first match wins, so keys under a later header of the same name are not found.
        for (size_t i = 0; i < lines.size(); ++i) {
            Classified c = classify(lines[i]);
            if (c.kind == Kind::Section && same_name(c.name, name)) return i;
        }
        return std::string::npos;
    }

    // One past the last line of the section whose header is at `header`.
    size_t section_end(size_t header) const {
        for (size_t i = header + 1; i < lines.size(); ++i)
            if (classify(lines[i]).kind == Kind::Section) return i;
        return lines.size();
    }

    // `header` must be a real index. npos + 1 wraps to 0, and the search would then cover the
    // lines before the first header, so callers test for npos first.
    size_t find_key(size_t header, std::string_view key) const {
        size_t end = section_end(header);
        for (size_t i = header + 1; i < end; ++i) {
            Classified c = classify(lines[i]);
            if (c.kind == Kind::Key && same_name(c.name, key)) return i;
        }
        return std::string::npos;
    }
};

// Loads a file; false (with the last error set) when it exists but cannot be read. A missing
// file reads as empty and sets `missing`.
bool load(LPCSTR file, IniText& text, bool* missing = nullptr) {
    if (missing) *missing = false;
    if (file == nullptr || *file == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    std::string content;
    int err = tarvex::detail::read_whole_file(tarvex::native_path(file), content);
    // `text` is left untouched, so a fresh IniText stays empty and a write can go on to create the
    // file.
    if (err == ENOENT || err == ENOTDIR) {
        if (missing) *missing = true;
        return true;
    }
    if (err != 0) {
        SetLastError(tarvex::error_from_errno(err));
        return false;
    }
    text.parse(content);
    return true;
}

// Names come in file order, and a section that occurs twice is listed twice.
std::vector<std::string> section_names(const IniText& text) {
    std::vector<std::string> names;
    for (const auto& l : text.lines) {
        Classified c = classify(l);
        if (c.kind == Kind::Section) names.emplace_back(c.name);
    }
    return names;
}

// A null default counts as empty. Trailing spaces are dropped, but not tabs.
DWORD copy_default(LPCSTR default_value, LPSTR buffer, DWORD size) {
    std::string_view d = default_value ? std::string_view(default_value) : std::string_view();
    while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
    return copy_truncated(d, size, buffer);
}

// A line break inside a written name or value would be read back as the start of a separate line.
bool has_line_break(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer,
                               DWORD size, LPCSTR file) {
    if (buffer == nullptr || size == 0) return 0;
    IniText text;
    bool missing = false;
    if (!load(file, text, &missing)) {
        if (section == nullptr || key == nullptr) return copy_list({}, size, buffer);
        return copy_default(default_value, buffer, size);
    }
    // A null section asks for the section names and is tested before the key, so the key is
    // ignored in that case.
    if (section == nullptr) return copy_list(section_names(text), size, buffer);

    size_t header = text.find_section(section);
    if (key == nullptr) {
        std::vector<std::string> keys;
        if (header != std::string::npos) {
            size_t end = text.section_end(header);
            for (size_t i = header + 1; i < end; ++i) {
                Classified c = classify(text.lines[i]);
                if (c.kind == Kind::Key) keys.emplace_back(c.name);
            }
        }
        return copy_list(keys, size, buffer);
    }
    size_t line = header == std::string::npos ? std::string::npos : text.find_key(header, key);
    if (line == std::string::npos) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return copy_default(default_value, buffer, size);
    }
    bool truncated = false;
    DWORD n = copy_truncated(unquote(classify(text.lines[line]).value), size, buffer, &truncated);
    // The last error is set on success too, which clears an older code the caller might otherwise
    // test.
    SetLastError(truncated ? ERROR_MORE_DATA : ERROR_SUCCESS);
    return n;
}

// Takes an optional sign and the digits after it, and stops at the first other character: "12abc"
// gives 12, "-5" gives 0xFFFFFFFB and "abc" gives 0. The default is for a missing or empty value.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT default_value, LPCSTR file) {
    if (section == nullptr || key == nullptr) return static_cast<UINT>(default_value);
    char value[64];
    DWORD n = GetPrivateProfileStringA(section, key, "", value, sizeof value, file);
    if (n == 0) return static_cast<UINT>(default_value);
    const char* p = value;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    long long magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > 0xFFFFFFFFLL) magnitude = 0xFFFFFFFFLL;  // saturate instead of overflowing
    }
    long long v = negative ? -magnitude : magnitude;
    return static_cast<UINT>(static_cast<unsigned long long>(v) & 0xFFFFFFFFull);
}

DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR file) {
    if (buffer == nullptr || size == 0) return 0;
    IniText text;
    std::vector<std::string> entries;
    if (section != nullptr && load(file, text)) {
        size_t header = text.find_section(section);
        if (header != std::string::npos) {
            size_t end = text.section_end(header);
            for (size_t i = header + 1; i < end; ++i) {
                // Comments and blank lines are left out, and lines without '=' are passed on
                // trimmed. Values keep their quotes here, unlike in GetPrivateProfileStringA.
                Classified c = classify(text.lines[i]);
                if (c.kind == Kind::Key)
                    entries.push_back(std::string(c.name) + "=" + std::string(c.value));
                else if (c.kind == Kind::Other && !trim_blanks(text.lines[i]).empty())
                    entries.emplace_back(trim_blanks(text.lines[i]));
            }
        }
    }
    return copy_list(entries, size, buffer);
}

DWORD GetPrivateProfileSectionNamesA(LPSTR buffer, DWORD size, LPCSTR file) {
    if (buffer == nullptr || size == 0) return 0;
    IniText text;
    if (!load(file, text)) return copy_list({}, size, buffer);
    return copy_list(section_names(text), size, buffer);
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    // All three null asks to flush cached files; nothing is cached, so there is nothing to do.
    if (section == nullptr && key == nullptr && value == nullptr) return TRUE;
    if (section == nullptr || file == nullptr || *file == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string_view s = trim_blanks(section);
    // A ']' in the name would end the header early: "a]b" would be read back as "a".
    if (has_line_break(section) || s.find(']') != std::string_view::npos) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string_view k = key ? trim_blanks(key) : std::string_view();
    // These are the names classify would not give back as the same key: an '=' splits the name,
    // and a leading '[' or ';' turns the line into a header or a comment.
    if (key && (has_line_break(key) || k.empty() || k.find('=') != std::string_view::npos ||
                k.front() == '[' || k.front() == ';')) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (value && has_line_break(value)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }

    try {
        // The lock spans everything from load to replacement. Otherwise two threads could load the
        // same text and the later one would undo the earlier edit.
        std::lock_guard<std::mutex> lock(write_mutex());
        IniText text;
        bool missing = false;
        if (!load(file, text, &missing)) return FALSE;
        size_t header = text.find_section(s);
        bool changed = false;
        // A null key removes the section: its header and all lines up to the next header, comments
        // included.
        if (key == nullptr) {
            if (header != std::string::npos) {
                text.lines.erase(
                    text.lines.begin() + static_cast<std::ptrdiff_t>(header),
                    text.lines.begin() + static_cast<std::ptrdiff_t>(text.section_end(header)));
                changed = true;
            }
        } else if (value == nullptr) {
            size_t line =
                header == std::string::npos ? std::string::npos : text.find_key(header, k);
            if (line != std::string::npos) {
                text.lines.erase(text.lines.begin() + static_cast<std::ptrdiff_t>(line));
                changed = true;
            }
        } else {
            size_t line =
                header == std::string::npos ? std::string::npos : text.find_key(header, k);
            if (line != std::string::npos) {
                // The key keeps the spelling it has in the file.
                std::string updated = std::string(classify(text.lines[line]).name) + "=" + value;
                // The raw lines are compared, so storing 1 over "a = 1" rewrites it as "a=1",
                // while storing it over "a=1" leaves the file alone.
                if (updated != text.lines[line]) {
                    text.lines[line] = updated;
                    changed = true;
                }
            } else if (header != std::string::npos) {
                // After the last non-blank line of the section, so blank separators stay last.
                size_t at = text.section_end(header);
                while (at > header + 1 && trim_blanks(text.lines[at - 1]).empty()) --at;
                // With the header at 3, a key at 4, a blank at 5 and the next header at 6, `at`
                // goes from 6 to 5 and the new key lands before the blank. It stops at header + 1,
                // so a key cannot land above its header.
                text.lines.insert(text.lines.begin() + static_cast<std::ptrdiff_t>(at),
                                  std::string(k) + "=" + value);
                changed = true;
            } else {
                // A new section goes to the end of the file, after a blank line unless the file is
                // empty or already ends with one.
                if (!text.lines.empty() && !trim_blanks(text.lines.back()).empty())
                    text.lines.emplace_back();
                text.lines.push_back("[" + std::string(s) + "]");
                text.lines.push_back(std::string(k) + "=" + value);
                changed = true;
            }
        }
        // Deleting a key or section that is not there ends here as success, without touching or
        // creating the file.
        if (!changed) return TRUE;
        int err = tarvex::detail::replace_file_atomically(tarvex::native_path(file), text.render());
        if (err != 0) {
            // load has already accepted a missing file, so ENOENT at this point is reported as a
            // path problem.
            SetLastError(err == ENOENT ? ERROR_PATH_NOT_FOUND : tarvex::error_from_errno(err));
            return FALSE;
        }
        return TRUE;
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
}
