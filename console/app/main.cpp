// TarvexEx: the operator console. Windows appear on the display of the environment (X11 when
// $DISPLAY answers, else the headless screen); a headless run has nobody to answer a box, so its
// messages go to standard error. A screenshot run (--screenshot FILE) always uses a headless
// screen of 1280 x 800.
#include <cstdio>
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

constexpr const char* kUsage =
    "usage: TarvexEx [-a SERVER -u USER -sc PASSWORD] [-pw PORT] [-pc PORT] [-pt PORT]\n"
    "                [-c 0|1] [-syn 0|1] [-single 0|1] [--screenshot FILE]\n"
    "                [--exit-after-load] [--page=CODE] [--type=KEYS] [--verbose] [--help]\n"
    "The operator console. Without -a, -u and -sc it asks for the login in its dialog.\n"
    "\n"
    "Login:\n"
    "  -a SERVER          the server's address\n"
    "  -u USER            the user name\n"
    "  -sc PASSWORD       the password\n"
    "  -pw PORT           the web service's port (8121)\n"
    "  -pc PORT           the HqU's port (8122)\n"
    "  -pt PORT           the data server's port (8123)\n"
    "  -c 0|1             use the local cache (1)\n"
    "  -syn 0|1           follow other consoles' changes (1)\n"
    "  -single 0|1        one data server for everything (0)\n"
    "Runs:\n"
    "  --screenshot FILE  on a headless screen of 1280 x 800: write the main frame (or the\n"
    "                     login dialog) as PNG once it is shown, then end\n"
    "  --exit-after-load  end once the monitored objects are loaded, with a summary\n"
    "  --page=CODE        show centre page CODE once loaded (70-74: the notification settings)\n"
    "  --type=KEYS        type keys into the login dialog (\\t Tab, \\n Enter, \\e Escape)\n"
    "  --verbose          keep the libraries' trace lines on standard output\n"
    "  --help             print this and end\n"
    "\n"
    "Language: [Client] language in config.ini beside the program (1 English, 2 Chinese);\n"
    "without it the locale (LC_ALL, LC_MESSAGES, LANG): zh... Chinese, anything else English.\n"
    "Exit codes: 0 done, 1 start-up or login failed, 3 the load fell short, 4 the client\n"
    "queue was left on the server, 5 no screenshot, 6 the data server did not give the tree.\n";

bool WantsHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

bool WantsScreenshot(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--screenshot=", 13) == 0) return true;
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    if (WantsHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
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
