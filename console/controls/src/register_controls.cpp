#include "console/controls/register.h"

void RegisterControls() {
    // Nothing is registered yet: each window of the area enters its registration here when it
    // is built.
}
