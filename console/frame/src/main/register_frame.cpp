#include "console/frame/register.h"

#include "console/frame/frame_pages.h"
#include "console/frame/hq_center_multi_child_view.h"
#include "console/frame/hq_center_my_view.h"

void RegisterFrame() {
    RegisterFramePages();
    // The my-view page before the multi-pane pages, so they do not take its code.
    RegisterMyViewPage();
    RegisterMultiPanePages();
}
