// The data document's alert collection: a slot of the document (document_slots.h) that this
// area registers. Made on first use and loaded from the alert service when a ZQ_INI key handle
// of the console's server can be leased; `refresh` reloads it in place (pages may hold it).
#pragma once

class CHqDataDocoment;

namespace alerts {

class CAlertCollection;

// Null only when the area's registration has not run.
CAlertCollection* GetAlertCollection(CHqDataDocoment& document, bool refresh = false);

// Enters the slot's type (RegisterAlerts does it; tests too).
void RegisterAlertCollectionSlot();

}  // namespace alerts
