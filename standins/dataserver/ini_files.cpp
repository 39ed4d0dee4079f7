/*
 * Reads and writes single entries of the ini files in one folder. Nothing is cached: a call whose
 * arguments pass the checks reads the whole file again. Read and Write share Lookup, which Write
 * also runs over its edited lines before anything reaches the disk, so an accepted entry is one
 * that Read can find. Write holds the mutex from reading the file to renaming the new one, so two
 * writes through the same object cannot lose each other's changes.
 */
#include "ini_files.h"

#include <strings.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace standins {
namespace {

bool SameText(const std::string& a, const std::string& b) {
    // The sizes must match first, because strncasecmp looks only at the first a.size() bytes and
    // would take "key" and "keyboard" as equal.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Write ends its lines with "\r\n", so a '\r' kept here would be doubled at each rewrite.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The section name of a "[name]" line, or nothing.
std::optional<std::string> SectionOf(const std::string& line) {
    std::string t = Trim(line);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']')
        return Trim(t.substr(1, t.size() - 2));
    return std::nullopt;
}

}  // namespace

bool IniFiles::ValidFileName(const std::string& name) {
    // The test for a leading dot is what refuses "." and "..", which the character loop below
    // would let through. A name has at most 99 bytes.
    if (name.empty() || name.size() >= 100 || name.front() == '.') return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

bool IniFiles::ValidEntryText(const std::string& text, bool is_section) {
    for (unsigned char c : text) {
        if (c == '\n' || c == '\r' || c == 0) return false;
        if (is_section && c == ']') return false;
    }
    return true;
}

// The first match in file order wins. A section that appears twice is searched in both places,
// since each section line decides anew whether the lines after it count.
std::optional<std::string> IniFiles::Lookup(const std::vector<std::string>& lines,
                                            const std::string& section, const std::string& key) {
    bool in_section = false;
    for (const std::string& line : lines) {
        if (auto s = SectionOf(line)) {
            in_section = SameText(*s, section);
            continue;
        }
        if (!in_section) continue;
        // Only the first equals sign splits the line, so "a=b=c" gives key a the value "b=c". That
        // is why Write refuses a key containing one.
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Blanks around the value do not belong to it, as with the platform's profile reads.
        if (SameText(Trim(line.substr(0, eq)), key)) return Trim(line.substr(eq + 1));
    }
    return std::nullopt;
}

std::optional<std::string> IniFiles::Read(const std::string& file, const std::string& section,
                                          const std::string& key) {
    if (!ValidFileName(file)) return std::nullopt;
    std::lock_guard lock(mutex_);
    return Lookup(ReadLines(std::filesystem::path(folder_) / file), section, key);
}

bool IniFiles::Write(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& value) {
    if (!ValidFileName(file) || !ValidEntryText(section, true) || !ValidEntryText(key, false) ||
        !ValidEntryText(value, false) || key.find('=') != std::string::npos || Trim(key).empty())
        return false;
    std::lock_guard lock(mutex_);
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    auto path = std::filesystem::path(folder_) / file;
    std::vector<std::string> lines = ReadLines(path);
    const std::string entry = key + "=" + value;
    bool in_section = false, done = false;
    size_t section_end = std::string::npos;  // index after the last line of the section
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        if (auto s = SectionOf(lines[i])) {
            in_section = SameText(*s, section);
            if (in_section) section_end = i + 1;
            continue;
        }
        if (!in_section) continue;
        // Blank lines do not move the insertion point, so a new entry lands before the gap between
        // sections. With the lines "[A]", "x=1", "", "[B]" a new key of A goes in at index 2,
        // right after x=1.
        if (!Trim(lines[i]).empty()) section_end = i + 1;
        size_t eq = lines[i].find('=');
        if (eq != std::string::npos && SameText(Trim(lines[i].substr(0, eq)), key)) {
            // The whole line is replaced, so the key takes this call's spelling and blanks around
            // the old key or value go.
            lines[i] = entry;
            done = true;
        }
    }
    if (!done) {
        if (section_end == std::string::npos) {
            lines.push_back("[" + section + "]");
            lines.push_back(entry);
        } else {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(section_end), entry);
        }
    }
    // What the file would say must be what was written: an entry that reads as a section line
    // ("[k" = "v]"), or names and values with blanks at their ends (a "[s ]" section that no
    // read finds, appended again at every write) are refused, never acknowledged.
    if (Lookup(lines, section, key) != value) return false;
    // The new text goes to a file beside the target, so the rename stays within one file system
    // and swaps it in as one step. The flush is checked first: a failed write returns with the old
    // file untouched.
    auto temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const auto& l : lines) out << l << "\r\n";
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

}  // namespace standins
