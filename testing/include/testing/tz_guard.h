// Sets the process time zone for the life of a test and puts the previous one back.
#pragma once

#include <optional>
#include <string>

namespace tarvex_test {

class TzGuard {
public:
    explicit TzGuard(const char* zone);
    ~TzGuard();
    TzGuard(const TzGuard&) = delete;
    TzGuard& operator=(const TzGuard&) = delete;

private:
    std::optional<std::string> old_;
};

}  // namespace tarvex_test
