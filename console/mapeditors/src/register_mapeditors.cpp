#include "console/mapeditors/register.h"

void RegisterMapEditors() {
    // Nothing is registered yet: each window of the area enters its registration here when it
    // is built.
}
