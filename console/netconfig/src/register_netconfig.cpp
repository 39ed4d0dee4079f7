#include "console/netconfig/register.h"

void RegisterNetConfig() {
    // Nothing is registered yet: each window of the area enters its registration here when it
    // is built.
}
