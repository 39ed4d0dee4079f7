#include "console/frame/frame_pages.h"

#include <memory>

#include "console/frame/center_page_table.h"
#include "console/frame/hq_empty_view.h"
#include "console/frame/hq_guide_view.h"

namespace {

std::unique_ptr<CHqCenterChildView> MakeGuideView() { return std::make_unique<HqGuideView>(); }
std::unique_ptr<CHqCenterChildView> MakeEmptyView() { return std::make_unique<HqEmptyView>(); }

}  // namespace

int RegisterFramePages() {
    return RegisterCenterPageClass("HqGuideView", &MakeGuideView) +
           RegisterCenterPageClass("HqEmptyView", &MakeEmptyView);
}
