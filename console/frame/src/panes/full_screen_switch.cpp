#include "console/frame/full_screen_switch.h"

namespace {
CFullScreenSwitch* g_fullScreenSwitch = nullptr;
}

CFullScreenSwitch* GetFullScreenSwitch() { return g_fullScreenSwitch; }

void SetFullScreenSwitch(CFullScreenSwitch* fullScreenSwitch) {
    g_fullScreenSwitch = fullScreenSwitch;
}
