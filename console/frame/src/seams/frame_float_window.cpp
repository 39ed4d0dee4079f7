#include "console/frame/frame_float_window.h"

#include <utility>

namespace {

FrameFloatWindowMaker& FloatWindowMaker() {
    static FrameFloatWindowMaker maker;
    return maker;
}

}  // namespace

void SetFrameFloatWindowMaker(FrameFloatWindowMaker maker) {
    FloatWindowMaker() = std::move(maker);
}

std::unique_ptr<CFrameFloatWindow> MakeFrameFloatWindow() {
    return FloatWindowMaker() ? FloatWindowMaker()() : nullptr;
}
