// The data document's two fault collections, slots of the document (document_slots.h) that this
// area registers: made on first use and filled once; a refresh fills the same collection again
// (pages may hold it).
#pragma once

class CHqDataDocoment;

namespace alerts {

class CFaultCategoryCollection;
class CFaultCollection;

// Null only when the area's registration has not run.
CFaultCategoryCollection* GetFaultCategoryCollection(CHqDataDocoment& document,
                                                     bool refresh = false);
CFaultCollection* GetFaultCollection(CHqDataDocoment& document, bool refresh = false);

// Enters the slots' types (RegisterAlerts does it; tests too).
void RegisterFaultCollectionSlots();

}  // namespace alerts
