#include "console/maps/register.h"

#include "console/core/document_slots.h"
#include "console/maps/topo_collection.h"
#include "console/maps/topo_map_store.h"

void RegisterMaps() {
    // The topology collection lives as long as the document; pages fill it as they open maps.
    DocumentSlotType<CTopoCollection> collection;
    collection.reload = DocumentSlotReload::kNone;
    RegisterDocumentSlot(std::move(collection));
    // The tree of maps the auto-topology tree shows, and the map changes the trees ask for.
    InstallTopoMapSource();
}
