// Internal: the data server's handles the pages open, closed when they go out of scope, and the
// modes the pages open keys with.
#pragma once

#include "datalane/datalane.h"

namespace standins::web {

constexpr unsigned kPathMode = 8;     // a key path of '\'-separated levels
constexpr unsigned kDottedMode = 40;  // an object id of '.'-separated levels

struct ScopedKey {
    void* handle = reinterpret_cast<void*>(-1);
    ~ScopedKey() { CloseCTHandle(handle); }
};

struct ScopedDb {
    void* handle = reinterpret_cast<void*>(-1);
    ~ScopedDb() { CloseDBHandle(handle); }
};

}  // namespace standins::web
