#include "console/reports/register.h"

void RegisterReports() {
    // Nothing is registered yet: each window of the area enters its registration here when it
    // is built.
}
