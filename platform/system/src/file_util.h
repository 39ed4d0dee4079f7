// Internal: whole-file reads and atomic replacement.
#pragma once

#include <string>

namespace tarvex::detail {

// Reads the whole file. Returns 0 or the errno of the failure (ENOENT for a missing file).
int read_whole_file(const std::string& path, std::string& content);

// Replaces the file with `content` atomically: the text goes to a temporary file in the same
// folder, is flushed to disk and renamed over the old one, so readers see the old or the new
// file, never a mixture. An existing file keeps its permission bits. Returns 0 or an errno.
int replace_file_atomically(const std::string& path, const std::string& content);

// Creates the folder and its missing parents. Returns 0 or an errno.
int make_folders(const std::string& path);

}  // namespace tarvex::detail
