/*
 * Works out where fault reports live on disk, and creates and deletes their folders. A built
 * report sits in "<base>tmp/<report id>/<name>", where the base depends on whether the run is
 * interactive. MakeFaultReportFolder creates that layout and DeleteReportFolder accepts only paths
 * that match it, so a change to one must be made in the other.
 */
#include "console/alerts/fault_report_folder.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "datalane/datalane.h"
#include "platform/paths.h"

namespace alerts {

namespace {

namespace fs = std::filesystem;

// More builds of one report in one second than anyone makes by hand.
constexpr int kFaultFolderTries = 1000;

// Lets callers append a relative path by plain concatenation. An empty folder stays empty, so it
// cannot turn into the root "/".
std::string WithSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// The resolved "<base>tmp" of a base, or empty.
fs::path FaultTmpRoot(const std::string& base) {
    if (base.empty()) return {};
    std::error_code ec;
    // The weak form also resolves a path whose last parts do not exist yet, so a missing tmp
    // folder is no error.
    fs::path root = fs::weakly_canonical(fs::path(base) / "tmp", ec);
    return ec ? fs::path() : root;
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::string FaultReportBase(int interactive) {
    if (interactive) return WithSeparator(tarvex::program_folder());
    const std::string install = GetZQInstallPath();
    return install.empty() ? std::string() : WithSeparator(tarvex::native_path(install));
}

std::string FaultTemplateFolder(int interactive) {
    const std::string base = FaultReportBase(interactive);
    return base.empty() ? std::string() : base + "Report/faultreport/";
}

// Replaces each character other than a letter, digit, '-' or '_' by '-': "2024-05-01 10:20:30"
// becomes "2024-05-01-10-20-30". No '/' or '.' survives, so the name stays a single path
// component.
std::string FaultFolderTimeName(const std::string& timeText) {
    std::string name;
    for (char c : timeText) {
        const bool keep = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
        name += keep ? c : '-';
    }
    return name.empty() ? std::string("report") : name;
}

bool MakeFaultReportFolder(const std::string& base, int reportId, const std::string& name,
                           std::string& folder) {
    if (base.empty() || reportId < 0) return false;
    std::error_code ec;
    const fs::path parent = fs::path(base) / "tmp" / std::to_string(reportId);
    fs::create_directories(parent, ec);
    // Tests the outcome rather than the return value of create_directories, which is false also
    // when the folder was already there.
    if (!fs::is_directory(parent, ec)) return false;
    const std::string safe = FaultFolderTimeName(name);
    for (int n = 1; n <= kFaultFolderTries; ++n) {
        // The first try uses the plain name, later ones add a number: "x", "x-2", "x-3".
        const fs::path candidate = parent / (n == 1 ? safe : safe + "-" + std::to_string(n));
        // create_directory answers false for a folder that exists: that one is another build's.
        if (fs::create_directory(candidate, ec)) {
            folder = candidate.string();
            return true;
        }
        // An error with nothing at that path would recur for the next number too, so the loop
        // ends. If something does stand there, such as a file, the next name is tried.
        if (ec && !fs::exists(candidate)) return false;
        ec.clear();
    }
    return false;
}

bool DeleteReportFolder(const std::string& folder) {
    std::error_code ec;
    // The link test must precede canonical, which would follow the link and leave only its target
    // to judge.
    if (folder.empty() || fs::is_symlink(folder, ec) || !fs::is_directory(folder, ec)) return false;
    const fs::path resolved = fs::canonical(folder, ec);
    if (ec) return false;
    const fs::path idFolder = resolved.parent_path();
    bool below = false;
    for (int interactive : {1, 0}) {
        const fs::path root = FaultTmpRoot(FaultReportBase(interactive));
        // For a root "/a/tmp", "/a/tmp/12/x" passes; "/a/tmp/12" does not, since its grandparent
        // is "/a".
        if (!root.empty() && idFolder.parent_path() == root &&
            AllDigits(idFolder.filename().string()))
            below = true;
    }
    if (!below) return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(resolved, ec)) {
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) continue;  // sub-folders stay
        fs::remove(entry.path(), ec);
    }
    // Removes only an empty folder, so a sub-folder kept by the loop makes the result false.
    return fs::remove(resolved, ec) && !ec;
}

}  // namespace alerts
