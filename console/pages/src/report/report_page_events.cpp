#include "console/pages/report/report_page_events.h"

#include "console/core/hq_base_app.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/frame/custom_menu.h"

namespace {
constexpr int kReportsPaneCode = 9;
}  // namespace

bool LoggedInUserCanUseReports() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CUser* user = app != nullptr ? app->GetCurrentUser() : nullptr;
    return user != nullptr && user->CanUseReports();
}

void ShowReportsBar(HWND sender, const char* barKey) {
    ToolBarData data;
    data.sourceCode = kReportsPaneCode;
    data.barKey = barKey;
    FireViewEvent(&data, kViewEventToolBar, sender, kReportsPaneCode);
}

void ShowReportsPage(HWND sender, int pageCode, const std::string& title) {
    ShowPageData page;
    page.sourceCode = kReportsPaneCode;
    page.pageCode = pageCode;
    page.title = title.c_str();
    FireViewEvent(&page, kViewEventShowPage, sender, kReportsPaneCode);
}

void PopupBarMenu(std::unique_ptr<CCustomMenu>& menu, CWnd* owner, const char* barKey,
                  POINT point) {
    if (!menu) menu = std::make_unique<CCustomMenu>();
    menu->CreateIfNeeded();
    menu->LoadMenu(barKey);
    menu->TrackPopupMenu(0, point.x, point.y, owner);
}
