#include "console/administration/register.h"

void RegisterAdministration() {
    // Nothing is registered yet: each window of the area enters its registration here when it
    // is built.
}
