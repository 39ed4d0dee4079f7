#include "console/alerts/alert_collection_access.h"

#include "console/alerts/alert_collection.h"
#include "console/core/document_slots.h"
#include "console/core/hq_data_docoment.h"

namespace alerts {

CAlertCollection* GetAlertCollection(CHqDataDocoment& document, bool refresh) {
    return document.GetDocumentSlot<CAlertCollection>(refresh);
}

void RegisterAlertCollectionSlot() {
    DocumentSlotType<CAlertCollection> slot;
    // The alert service answers over HTTP: the lease only says the server can be reached.
    slot.load = [](CAlertCollection& collection, const std::string& server, void*&) {
        collection.Reload(server);
    };
    slot.reload = DocumentSlotReload::kInPlace;
    RegisterDocumentSlot(std::move(slot));
}

}  // namespace alerts
