#include "console/configuration/rule_store_slots.h"

#include <utility>

#include "console/core/document_slots.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"

void RegisterRuleStoreSlots() {
    DocumentSlotType<SyslogRuleStore> syslog;
    syslog.make = &MakeSyslogRuleStore;
    syslog.reload = DocumentSlotReload::kNone;
    RegisterDocumentSlot<SyslogRuleStore>(std::move(syslog));
    DocumentSlotType<SnmpTrapRuleStore> traps;
    traps.make = &MakeSnmpTrapRuleStore;
    traps.reload = DocumentSlotReload::kNone;
    RegisterDocumentSlot<SnmpTrapRuleStore>(std::move(traps));
}

SyslogRuleStore* ConsoleSyslogRules() {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    return app ? app->GetDataDocument().GetDocumentSlot<SyslogRuleStore>() : nullptr;
}

SnmpTrapRuleStore* ConsoleSnmpTrapRules() {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    return app ? app->GetDataDocument().GetDocumentSlot<SnmpTrapRuleStore>() : nullptr;
}
