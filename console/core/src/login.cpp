#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"

// The login proper (command line and dialog, the server's user check) lives with the user
// records; until they exist in this library the console cannot log in and says so.
BOOL CHqBaseApp::Login() {
    constexpr unsigned kTextLoginIncomplete = 34736;
    ShowNoticeBox(LoadText(kTextLoginIncomplete), "", 0);
    return FALSE;
}
