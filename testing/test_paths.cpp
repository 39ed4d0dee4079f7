/*
 * Finds the build and source folders at run time and joins relative paths to them. An environment
 * variable wins in both cases; without it the build folder comes from the program's own location,
 * and the source folder from the CMake cache in that build folder. Each answer is worked out once
 * and kept for the process.
 */
#include "testing/test_paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tarvex_test {

namespace {

// "/src//" becomes "/src", while "/" alone stays as it is.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// A variable set to an empty string counts as unset.
std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? WithoutTrailingSlash(value) : std::string();
}

std::string FindBuildDir() {
    std::string dir = FromEnvironment("TARVEX_BINARY_DIR");
    if (!dir.empty()) return dir;
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw std::runtime_error("test paths: cannot read /proc/self/exe");
    // Two levels up: /b/bin/some_test gives /b.
    return program.parent_path().parent_path().string();
}

// The configured source folder, as CMake records it in the build folder's cache.
std::string FindSourceDir() {
    std::string dir = FromEnvironment("TARVEX_SOURCE_DIR");
    if (!dir.empty()) return dir;
    const std::string cache = BuildDir() + "/CMakeCache.txt";
    std::ifstream in(cache);
    const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    for (std::string line; std::getline(in, line);) {
        // The key must start the line; everything after its '=' is the folder, spaces included.
        if (line.compare(0, key.size(), key) == 0)
            return WithoutTrailingSlash(line.substr(key.size()));
    }
    throw std::runtime_error("test paths: set TARVEX_SOURCE_DIR; " + cache +
                             " does not name the source folder");
}

std::string Join(const std::string& root, std::string_view relative) {
    std::string path = root;
    path += '/';
    path += relative;
    return path;
}

}  // namespace

const std::string& SourceDir() {
    // Later changes to the environment have no effect once this is set. If the search throws,
    // nothing is kept and the next call searches again.
    static const std::string dir = FindSourceDir();
    return dir;
}

const std::string& BuildDir() {
    static const std::string dir = FindBuildDir();
    return dir;
}

std::string SourcePath(std::string_view relative) { return Join(SourceDir(), relative); }

std::string BuildPath(std::string_view relative) { return Join(BuildDir(), relative); }

}  // namespace tarvex_test
