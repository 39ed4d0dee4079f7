// The answer of a file dialog that takes several files: one file as its full path, several as
// the folder, a NUL, each name followed by a NUL, and one more NUL. Split into full paths and
// names (a separator added to the folder when it lacks one).
//
// Pure function: any thread.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct NetConfigFileSelection {
    std::vector<std::string> paths;
    std::vector<std::string> names;
};

// `buffer` holds `size` bytes; a selection that runs past them ends there.
NetConfigFileSelection SplitFileSelection(const char* buffer, std::size_t size);
