// The ini files the server keeps for its clients: plain "[section]" / "key=value" text files
// in one folder, names and keys matched without regard to case as on the original platform.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standins {

class IniFiles {
public:
    explicit IniFiles(std::string folder) : folder_(std::move(folder)) {}

    // A file name is one plain name inside the folder: no separators, no leading dot.
    static bool ValidFileName(const std::string& name);
    // Section, key and value may not break the line format.
    static bool ValidEntryText(const std::string& text, bool is_section);

    // The value, or nothing when the file, section or key does not exist.
    std::optional<std::string> Read(const std::string& file, const std::string& section,
                                    const std::string& key);
    // Adds or replaces the entry; the file is rewritten whole and renamed into place. False,
    // with the file untouched, when a read of the entry would not give the value back.
    bool Write(const std::string& file, const std::string& section, const std::string& key,
               const std::string& value);

private:
    // The value of the first `key` in a `section` of the file's lines, as Read finds it.
    static std::optional<std::string> Lookup(const std::vector<std::string>& lines,
                                             const std::string& section, const std::string& key);

    std::string folder_;
    std::mutex mutex_;
};

}  // namespace standins
