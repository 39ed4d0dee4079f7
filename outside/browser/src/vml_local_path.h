// Where the viewer may read: the drawing exports below the drawings folder, nothing
// else. Every address and link target is made canonical (symbolic links and ".." resolved)
// before it is compared with the folder, so no spelling reaches a file outside it.
#pragma once

#include <string>

namespace vml {

// The drawings folder the host set (SetVmlDrawingsFolder), canonical, without a trailing
// separator; empty while none is set.
std::string DrawingsFolder();

// The regular file an address names, canonical, when it lies inside `root`: a path (either
// slash) or a "file:" address ("file:///p", "file://localhost/p", "file:/p", %-escapes decoded).
// Empty for any other scheme, a relative path, a folder, a missing file, or a file outside.
std::string FileInside(const std::string& address, const std::string& root);

// The regular file a link target names relative to `fromFolder`, canonical, when it lies inside
// `root` and is an HTML page (".htm" or ".html"). A target with a scheme or an absolute path is
// never one; "#..." is dropped; a target that names no file as written is tried %-decoded.
std::string LinkedPageInside(const std::string& target, const std::string& fromFolder,
                             const std::string& root);

// True when `file` (canonical) is `root` itself or below it.
bool IsInside(const std::string& file, const std::string& root);

}  // namespace vml
