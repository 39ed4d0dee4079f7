#include "console/alerts/register.h"

#include "console/alerts/alert_collection_access.h"
#include "console/alerts/alert_rules_filler.h"
#include "console/core/hq_base_app.h"

void RegisterAlerts() {
    alerts::RegisterAlertCollectionSlot();
    alerts::InstallAlertRulesSource([]() -> CHqDataDocoment* {
        CHqBaseApp* app = CHqBaseApp::GetInstance();
        return app ? &app->GetDataDocument() : nullptr;
    });
}
