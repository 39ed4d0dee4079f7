#include "console/alerts/register.h"

void RegisterAlerts() {
    // Nothing is registered yet: each window of the area enters its registration here when it
    // is built.
}
