#include "console/maps/register.h"

#include "console/core/document_slots.h"
#include "console/maps/net_set_label_dlg.h"
#include "console/maps/topo_collection.h"
#include "console/maps/topo_map_store.h"
#include "console/maps/visio_collection.h"

void RegisterMaps() {
    // The topology collection lives as long as the document; pages fill it as they open maps.
    DocumentSlotType<CTopoCollection> collection;
    collection.reload = DocumentSlotReload::kNone;
    RegisterDocumentSlot(std::move(collection));
    // The Visio drawings: read from ZQ_INI "Visio" when first asked for; a reload reads them
    // into a new collection (the views tree and the Visio pages are handed the new one).
    DocumentSlotType<CVisioCollection> visio;
    visio.load = [](CVisioCollection& list, const std::string& server, void*& key) {
        LoadVisioTopoList(list, server, key);
    };
    visio.reload = DocumentSlotReload::kReplace;
    RegisterDocumentSlot(std::move(visio));
    // The tree of maps the auto-topology tree shows, and the map changes the trees ask for.
    InstallTopoMapSource();
    // The label and comment of a stored device configuration, asked by the network
    // configuration.
    RegisterNetSetLabelDialog();
}
