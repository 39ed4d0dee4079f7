#include "console/configuration/register.h"

void RegisterConfiguration() {
    // Nothing is registered yet: each window of the area enters its registration here when it
    // is built.
}
