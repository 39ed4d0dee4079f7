#include "console/frame/home_page_start.h"

#include "console/core/hq_base_app.h"
#include "platform/window.h"

bool ShouldOpenHomePage(int& showHomePage, bool oem) {
    if (oem) showHomePage = 0;
    // Only the value 1 shows the page: whatever else a damaged setting holds keeps it closed.
    return showHomePage == 1;
}

bool OpenHomePageAtStartUp(CHqBaseApp& app, HWND frame) {
    if (!ShouldOpenHomePage(app.m_bShowHomePage, app.m_bOem != 0)) return false;
    if (frame == nullptr || !::IsWindow(frame)) return false;
    ::SendMessage(frame, WM_COMMAND, kHomePageCommand, 0);
    return true;
}
