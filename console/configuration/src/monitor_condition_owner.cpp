#include "console/configuration/monitor_condition_owner.h"

#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/frame/hq_main_frame.h"

void CMonitorConditionOwner::ShowStatusText(const std::string& text) {
    ShowStatusTextByDefault(text);
}

void CMonitorConditionOwner::ShowNotice(const std::string& text) { ShowNoticeByDefault(text); }

void CMonitorConditionOwner::ShowStatusTextByDefault(const std::string& text) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return;
    if (auto* frame = dynamic_cast<CHqMainFrame*>(app->GetMainFrame()))
        frame->SetStatusText(text.c_str());
}

void CMonitorConditionOwner::ShowNoticeByDefault(const std::string& text) {
    ShowNoticeBox(text, std::string());
}
