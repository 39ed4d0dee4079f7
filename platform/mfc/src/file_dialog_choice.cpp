/*
 * Turns typed text, filter strings and paths into plain results without any window.
 * ResolveChoice() is the centre: it sorts the text into pattern, folder or file, completes a file
 * name, then tests it against the caller's flags and returns a verdict for the dialog to act on.
 * The filter functions supply the pattern lists that MatchesAny() applies to names. The disk is
 * only queried, and no state is kept between calls.
 */
#include "platform/file_dialog_choice.h"

#include <fnmatch.h>

#include <filesystem>
#include <system_error>

#include "platform/common_file_dialogs.h"

namespace tarvex::file_dialog {

namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A path that can't be examined counts as no folder, since the error_code form doesn't throw.
bool IsFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// An absolute name replaces the folder. Otherwise "/a" and "b" give "/a/b", and "/" and "b" give
// "/b" without a doubled slash.
std::string Joined(const std::string& folder, const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

// "*.c; *.h;" gives "*.c" and "*.h". Blank parts are dropped, and a text with nothing else gives
// "*", so the result is never empty.
std::vector<std::string> SplitPatterns(const std::string& text) {
    std::vector<std::string> patterns;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string pattern = Trimmed(text.substr(start, end - start));
        if (!pattern.empty()) patterns.push_back(pattern);
        start = end + 1;
    }
    if (patterns.empty()) patterns.push_back("*");
    return patterns;
}

// Reads pairs of shown text and patterns until an empty string, so the input must end in two NULs.
// Null gives no types.
std::vector<FileType> ParseFilter(const char* filter) {
    std::vector<FileType> types;
    if (filter == nullptr) return types;
    const char* p = filter;
    while (*p != '\0') {
        FileType type;
        type.text = p;
        p += type.text.size() + 1;
        if (*p == '\0') break;  // shown text without patterns
        const std::string patterns = p;
        p += patterns.size() + 1;
        type.patterns = SplitPatterns(patterns);
        types.push_back(std::move(type));
    }
    return types;
}

std::string FilterFromBars(const char* bars) {
    std::string filter = bars != nullptr ? bars : "";
    // "C|*.c" becomes C, NUL, *.c and then the two NULs below. The length matters, as c_str()
    // readers would stop after the first part.
    for (char& c : filter)
        if (c == '|') c = '\0';
    // Always ended by two NULs, whatever the caller's text ended with.
    filter.push_back('\0');
    filter.push_back('\0');
    return filter;
}

// Brackets don't count, so "a[1].txt" is taken as a file name although fnmatch() would read a set
// there.
bool HasWildcards(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

bool MatchesAny(const std::string& name, const std::vector<std::string>& patterns) {
    for (const std::string& pattern : patterns) {
        // Answered before fnmatch(), which would demand a dot for "*.*" and so miss a name like
        // "Makefile".
        if (pattern == "*.*" || pattern == "*") return true;
        if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0) return true;
    }
    return false;
}

// The order of tests decides the verdict: wildcards, then an existing folder, then the extension,
// then the flags. Blank text returns the untouched result.
ChoiceResult ResolveChoice(const std::string& folder, const std::string& typed, bool save,
                           DWORD flags, const char* defaultExtension) {
    ChoiceResult result;
    const std::string name = Trimmed(typed);
    if (name.empty()) return result;
    if (HasWildcards(name)) {
        result.choice = Choice::kPattern;
        result.patterns = SplitPatterns(name);
        return result;
    }
    std::string path = Joined(folder, name);
    if (IsFolder(path)) {
        result.choice = Choice::kFolder;
        result.path = path;
        return result;
    }
    const std::size_t slash = path.rfind('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    // Looks at the last part only, so the dot in "/a.b/c" doesn't count as an extension.
    const bool hasExtension = last.find('.') != std::string::npos;
    // "report" with "txt" or ".txt" becomes "report.txt". When opening, an existing "report" is
    // kept as typed; when saving, the extension is added regardless.
    if (!hasExtension && defaultExtension != nullptr && *defaultExtension != '\0' &&
        (save || !Exists(path))) {
        path += ".";
        path += defaultExtension[0] == '.' ? defaultExtension + 1 : defaultExtension;
    }
    result.path = path;
    // The slash position still holds, because the extension was added behind it. For "/x" the
    // parent is empty and is tested as "/".
    const std::string parent =
        slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0 &&
        !IsFolder(parent.empty() ? "/" : parent)) {
        result.choice = Choice::kMissingFolder;
        return result;
    }
    // Tested after the folder and on the completed path, so the user is told the nearest cause and
    // the full name.
    if ((flags & OFN_FILEMUSTEXIST) != 0 && !Exists(path)) {
        result.choice = Choice::kMissingFile;
        return result;
    }
    if (save && (flags & OFN_OVERWRITEPROMPT) != 0 && Exists(path)) {
        result.choice = Choice::kAskReplace;
        return result;
    }
    result.choice = Choice::kAccept;
    return result;
}

// "/a/b.txt" gives 3 and 5. In "/a.d/b" the dot lies before the name, so the extension offset is
// the length, 6, meaning none.
void PathOffsets(const std::string& path, WORD& nameOffset, WORD& extensionOffset) {
    const std::size_t slash = path.rfind('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    const std::size_t extension = dot == std::string::npos || dot < name ? path.size() : dot + 1;
    nameOffset = static_cast<WORD>(name);
    extensionOffset = static_cast<WORD>(extension);
}

}  // namespace tarvex::file_dialog
