#include "console/navigation/register.h"

void RegisterNavigation() {
    // Nothing is registered yet: each window of the area enters its registration here when it
    // is built.
}
