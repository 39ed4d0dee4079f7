#include "console/pages/register.h"

void RegisterPages() {
    // Nothing is registered yet: each window of the area enters its registration here when it
    // is built.
}
