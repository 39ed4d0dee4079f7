// A plug-in library for the preload tests: functions called with one pointer argument (an int
// counter) that answer a one-byte boolean.
#include <stdexcept>

extern "C" {

__attribute__((visibility("default"))) bool Init(void* argument) {
    if (argument != nullptr) ++*static_cast<int*>(argument);
    return true;
}

__attribute__((visibility("default"))) bool Check(void* argument) {
    return argument != nullptr && *static_cast<int*>(argument) > 0;
}

__attribute__((visibility("default"))) bool Throws(void*) {
    throw std::runtime_error("probe failure");
}
}
