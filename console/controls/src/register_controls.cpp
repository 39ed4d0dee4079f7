#include "console/controls/register.h"

#include <memory>

#include "console/controls/float_win.h"
#include "console/frame/frame_float_window.h"

void RegisterControls() {
    // The strip that stands in for the caption in full-screen mode.
    SetFrameFloatWindowMaker([] { return std::make_unique<CFloatWin>(); });
}
