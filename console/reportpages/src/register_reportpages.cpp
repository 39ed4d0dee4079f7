#include "console/reportpages/register.h"

void RegisterReportPages() {
    // Nothing is registered yet: each window of the area enters its registration here when it
    // is built.
}
