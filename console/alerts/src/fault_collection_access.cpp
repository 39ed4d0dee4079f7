/*
 * Ties the two fault collections to the document's slots and fetches them from there by type.
 * RegisterFaultCollectionSlots supplies the loaders, and the getters pass their refresh flag on to
 * the document.
 */
#include "console/alerts/fault_collection_access.h"

#include "console/alerts/fault_category_collection.h"
#include "console/alerts/fault_collection.h"
#include "console/alerts/fault_definitions.h"
#include "console/core/document_slots.h"
#include "console/core/hq_data_docoment.h"

namespace alerts {

CFaultCategoryCollection* GetFaultCategoryCollection(CHqDataDocoment& document, bool refresh) {
    return document.GetDocumentSlot<CFaultCategoryCollection>(refresh);
}

CFaultCollection* GetFaultCollection(CHqDataDocoment& document, bool refresh) {
    return document.GetDocumentSlot<CFaultCollection>(refresh);
}

void RegisterFaultCollectionSlots() {
    DocumentSlotType<CFaultCategoryCollection> categories;
    // A refresh reads the server's list afresh: records deleted elsewhere go.
    categories.load = [](CFaultCategoryCollection& collection, const std::string&, void*& key) {
        // The loader only files what it finds in the tree, so entries of an earlier load would
        // survive without this.
        collection.m_map.clear();
        LoadFaultCategories(collection, key);
    };
    categories.reload = DocumentSlotReload::kInPlace;
    RegisterDocumentSlot(std::move(categories));

    DocumentSlotType<CFaultCollection> definitions;
    // The key parameter is left unnamed because LoadFaultReportDefs opens a handle of its own from
    // the server name, whereas the category loader works on the key it is given.
    definitions.load = [](CFaultCollection& collection, const std::string& server, void*&) {
        collection.m_map.clear();
        LoadFaultReportDefs(collection, server);
    };
    definitions.reload = DocumentSlotReload::kInPlace;
    RegisterDocumentSlot(std::move(definitions));
}

}  // namespace alerts
