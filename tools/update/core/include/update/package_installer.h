// Unpacking a checked package into its download folder and installing the unpacked files over
// the program folder.
//
// Unpack refuses the whole package before writing anything when it has more entries or more
// declared bytes than the limits allow, an entry whose name is absolute or climbs out with "..",
// or an entry that is not a regular file or folder (a link, a device); an entry that yields more
// than it declares fails the unpack as it is read.
//
// Install walks the unpacked folder (regular files only; "update.zip" skipped at every level)
// and writes each file under a temporary name in its target folder, then renames it over the
// target, so a target is either the old file or the whole new one. Only when that rename fails
// is the target moved aside to <target>_1 .. _4 (an older file of that name removed first) and
// the rename tried once more. Missing folders are made; a target folder that is a link, or
// anything else that would lead out of the program folder, fails that file. Failures are
// collected; the install is complete only without any.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "update/update_limits.h"

struct InstallFailure {
    std::string source;  // the unpacked file
    int error = 0;       // errno of the step that failed
};

class CPackageInstaller {
public:
    explicit CPackageInstaller(const UpdateLimits& limits) : m_limits(limits) {}

    // False when the archive cannot be read or is refused (see above).
    bool Unpack(const std::string& archivePath, const std::string& folder);
    // True when every file was installed; `failures` lists the others in walk order.
    bool Install(const std::string& sourceFolder, const std::string& programFolder,
                 std::vector<InstallFailure>& failures);

    // The renames of the install (tests make some fail); 0 or -1 with errno, as rename(2).
    std::function<int(const std::string& from, const std::string& to)> m_rename;
    // Called before each file is installed; false stops the install there (a cancel).
    std::function<bool()> m_bKeepGoing;

private:
    bool InstallFile(const std::string& source, const std::string& target, int& error);
    int Rename(const std::string& from, const std::string& to);
    bool MoveAside(const std::string& target);

    UpdateLimits m_limits;
};
