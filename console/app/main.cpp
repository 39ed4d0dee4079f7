// TarvexEx: the operator console. Windows appear on the display of the environment (X11 when
// $DISPLAY answers, else the headless screen); a headless run has nobody to answer a box, so its
// messages go to standard error. A screenshot run (--screenshot FILE) always uses a headless
// screen of 1280 x 800.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/core/notice_box.h"
#include "platform/display.h"
#include "tarvex.h"

namespace {
CTarvex theApp;

// "--screenshot FILE" becomes "--screenshot=FILE", the form of the program's other options (a
// value standing alone would be taken for part of the login command line).
std::vector<char*> JoinScreenshotValue(int argc, char** argv, std::string& joined) {
    std::vector<char*> out;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc && joined.empty()) {
            joined = std::string("--screenshot=") + argv[i + 1];
            out.push_back(joined.data());
            ++i;
            continue;
        }
        out.push_back(argv[i]);
    }
    out.push_back(nullptr);
    return out;
}

bool WantsScreenshot(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--screenshot=", 13) == 0) return true;
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    std::string joined;
    std::vector<char*> args = JoinScreenshotValue(argc, argv, joined);
    const int count = static_cast<int>(args.size()) - 1;
    std::unique_ptr<tarvex::display::Display> display;
    tarvex::display::HeadlessDisplay* headless = nullptr;
    if (WantsScreenshot(count, args.data())) {
        auto screen = std::make_unique<tarvex::display::HeadlessDisplay>(1280, 800);
        headless = screen.get();
        display = std::move(screen);
    } else {
        display = tarvex::display::OpenDisplay();
        if (display != nullptr && std::string(display->name()) == "headless")
            headless = static_cast<tarvex::display::HeadlessDisplay*>(display.get());
    }
    if (headless != nullptr) SetNoticeBoxMode(NoticeBoxMode::kStandardError);
    theApp.SetArguments(count, args.data());
    theApp.SetDisplay(headless);
    return AfxWinMain(count, args.data());
}
