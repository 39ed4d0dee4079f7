// A fresh folder under the temporary folder for one test, removed with everything in it when
// the test ends (read-only entries a test left behind included).
#pragma once

#include <string>

namespace tarvex_test {

// Where a TempFolder is made.
enum class TempPlace {
    // The temporary folder ($TMPDIR, else /tmp).
    kTemporary,
    // /dev/shm when a folder can be made there, else the temporary folder: for code that syncs
    // its files on every change and runs many times (fuzz targets), so it costs no disk writes.
    kPreferMemory,
};

class TempFolder {
public:
    // `prefix` names the folder (<place>/<prefix>-XXXXXX, a fresh name each time) so a leftover
    // shows whose it is. Path() is empty when no folder could be made in either place.
    explicit TempFolder(const std::string& prefix = "tarvex-test",
                        TempPlace place = TempPlace::kTemporary);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Writes bytes to a file in the folder (replacing it) and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    // The whole content of a file in the folder; empty when it cannot be read.
    std::string Read(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace tarvex_test
