// Where a test finds the tree's files and the build's outputs.
//
// Test programs are compiled without any folder baked in, so one object serves every checkout
// and the compiler cache hits across folders; the folders are found when the test runs.
#pragma once

#include <string>
#include <string_view>

namespace tarvex_test {

// The source tree's root, without a trailing '/': $TARVEX_SOURCE_DIR when set, else the tree
// the build folder was configured from (its CMakeCache.txt). Throws std::runtime_error when
// neither tells.
const std::string& SourceDir();

// The build folder's root, without a trailing '/': $TARVEX_BINARY_DIR when set, else the
// parent of the running program's folder (every test program is built into <build>/bin).
const std::string& BuildDir();

// SourceDir() + '/' + `relative` ("platform/gfx/tests/fonts.conf").
std::string SourcePath(std::string_view relative);

// BuildDir() + '/' + `relative` ("bin/tarvex-rc", "artefacts/sample-dialog").
std::string BuildPath(std::string_view relative);

}  // namespace tarvex_test
