#include "console/maps/register.h"

void RegisterMaps() {
    // Nothing is registered yet: each window of the area enters its registration here when it
    // is built.
}
