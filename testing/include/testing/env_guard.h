// Sets (or removes) one environment variable for the life of a test and puts the previous value
// back, or removes it again when it was not set.
#pragma once

#include <optional>
#include <string>

namespace tarvex_test {

class EnvGuard {
public:
    // A null `value` removes the variable for the guard's life.
    EnvGuard(const char* name, const char* value);
    EnvGuard(const char* name, const std::string& value) : EnvGuard(name, value.c_str()) {}
    ~EnvGuard();
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace tarvex_test
