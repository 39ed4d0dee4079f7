// A fresh folder under the temporary folder for one test, removed with everything in it when
// the test ends (read-only entries a test left behind included).
#pragma once

#include <string>

namespace tarvex_test {

class TempFolder {
public:
    // `prefix` names the folder (<temp>/<prefix>-XXXXXX) so a leftover shows whose it is.
    explicit TempFolder(const std::string& prefix = "tarvex-test");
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
