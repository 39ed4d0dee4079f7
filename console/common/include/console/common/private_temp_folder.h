// The operator's private folder for temporary files: the report and log pages write their exports
// there before they are opened or handed on. One folder per user under the temporary folder,
// "tarvex-<uid>", readable, writable and searchable by its owner only (mode 0700). It is made the
// first time it is asked for and reused afterwards, also by later runs; a folder found in its
// place that another user owns or that others may enter, or anything that is not a folder (a
// symbolic link planted there included, wherever it points), is refused and left as it is:
// nothing is written through a place another user controls.
//
// Any thread; the checks hold no lock (two threads that make the folder at once both end with it).
#pragma once

#include <string>

enum class PrivateFolderStatus {
    kReady,         // made now, or found as it must be
    kCannotMake,    // the parent is missing or not writable, or the path is too long
    kNotAFolder,    // a file, a symbolic link or anything else stands in its place
    kOtherOwner,    // a folder another user owns
    kOpenToOthers,  // our folder, but its mode gives the group or others some access
};

// The private folder of the effective user under `parent` (native or '\' spelling):
// `parent`/tarvex-<uid>. Made with mode 0700 when missing (whatever the umask); when present it
// is opened without following a symbolic link and checked: a folder, owned by the effective
// user, no access bit for the group or others. A folder of ours that lacks some of the owner's
// own bits gets them (0700). The folder's path (native, no trailing separator) goes to `path`
// whenever the answer is kReady; `path` is left as it was otherwise.
PrivateFolderStatus OpenPrivateFolder(const std::string& parent, std::string& path);

// The console's private temporary folder: OpenPrivateFolder under the temporary folder
// (GetTempPath: $TMPDIR, else /tmp), checked again on every call (a cleaner may have removed it
// since). Its path with a trailing '/', or empty when it was refused or cannot be made.
std::string GetPrivateTempFolder();

// A short English description of `status`, for logs.
const char* DescribePrivateFolderStatus(PrivateFolderStatus status);
