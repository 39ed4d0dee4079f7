#include "console/common/register.h"

void RegisterCommon() {
    // Nothing is registered yet: each window of the area enters its registration here when it
    // is built.
}
