#include "console/notification/register.h"

#include "console/core/document_slots.h"
#include "console/notification/communicate.h"

void RegisterNotification() {
    // The settings store: made empty with the document; pages fill it through CheckLoaded and
    // Connect, so a document reload leaves it as it is.
    DocumentSlotType<CCommunicate> store;
    store.reload = DocumentSlotReload::kNone;
    RegisterDocumentSlot<CCommunicate>(std::move(store));
}
