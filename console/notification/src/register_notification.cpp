#include "console/notification/register.h"

void RegisterNotification() {
    // Nothing is registered yet: each window of the area enters its registration here when it
    // is built.
}
