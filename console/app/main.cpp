// TarvexEx: the operator console. Windows appear on the display of the environment (X11 when
// $DISPLAY answers, else the headless screen); a headless run has nobody to answer a box, so its
// messages go to standard error.
#include <memory>

#include "console/core/notice_box.h"
#include "platform/display.h"
#include "tarvex.h"

namespace {
CTarvex theApp;
}

int main(int argc, char** argv) {
    std::unique_ptr<tarvex::display::Display> display = tarvex::display::OpenDisplay();
    if (display != nullptr && std::string(display->name()) == "headless")
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
    theApp.SetArguments(argc, argv);
    return AfxWinMain(argc, argv);
}
