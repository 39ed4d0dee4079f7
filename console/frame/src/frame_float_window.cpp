#include "console/frame/frame_float_window.h"

#include <utility>

namespace {

FrameFloatWindowMaker& Maker() {
    static FrameFloatWindowMaker maker;
    return maker;
}

}  // namespace

void SetFrameFloatWindowMaker(FrameFloatWindowMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<CFrameFloatWindow> MakeFrameFloatWindow() { return Maker() ? Maker()() : nullptr; }
