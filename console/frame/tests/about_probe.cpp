// An outside about-box library for the about command's tests: its Show counts its calls and
// notes the resource module it ran under. Built twice: once without Show.
#include "platform/resources.h"

namespace {
int g_calls = 0;
HINSTANCE g_resource = nullptr;
}  // namespace

extern "C" {

#ifndef ABOUT_PROBE_WITHOUT_SHOW
__attribute__((visibility("default"))) int Show() {
    ++g_calls;
    g_resource = AfxGetResourceHandle();
    return 7;
}
#endif

__attribute__((visibility("default"))) int ShowCalls() { return g_calls; }

__attribute__((visibility("default"))) HINSTANCE ResourceDuringShow() { return g_resource; }
}
