/*
 * Swaps the process-wide TZ variable and calls tzset after each change, so local-time conversions
 * follow it.
 */
#include "testing/tz_guard.h"

#include <cstdlib>
#include <ctime>

namespace tarvex_test {

TzGuard::TzGuard(const char* zone) {
    // Copied, since setenv may invalidate getenv's pointer.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
}

TzGuard::~TzGuard() {
    if (old_) {
        setenv("TZ", old_->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace tarvex_test
