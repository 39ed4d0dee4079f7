#include "console/maps/register.h"

#include "browser/vml_viewer.h"
#include "console/core/document_slots.h"
#include "console/frame/center_page_table.h"
#include "console/maps/auto_topo_list_view.h"
#include "console/maps/gis_data_set.h"
#include "console/maps/hq_gis_center_view.h"
#include "console/maps/hq_logic_tp_mng_vw.h"
#include "console/maps/hq_viso_ie_view.h"
#include "console/maps/hq_viso_manage_view.h"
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
    // The GIS page's items: read from ZQ_INI "GIS" when first asked for and kept for the
    // document's life (the page adds, changes and deletes them in place).
    DocumentSlotType<CGisDataSet> gis;
    gis.load = [](CGisDataSet& set, const std::string&, void*& key) { set.LoadGisData(key); };
    gis.reload = DocumentSlotReload::kNone;
    RegisterDocumentSlot(std::move(gis));
    // The GIS map page.
    RegisterCenterPageConstructor(HqGISCenterView::kPageCode, &HqGISCenterView::Make);
    // The tree of maps the auto-topology tree shows, and the map changes the trees ask for.
    InstallTopoMapSource();
    // The label and comment of a stored device configuration, asked by the network
    // configuration.
    RegisterNetSetLabelDialog();
    // The drawing page: the browser control it hosts is the drawing viewer.
    RegisterVmlViewerClass();
    RegisterCenterPageConstructor(HqVisoIEView::kPageCode, &HqVisoIEView::Make);
    // The list pages of the drawings and maps.
    RegisterCenterPageConstructor(HqVisoManageView::kPageCode, &HqVisoManageView::Make);
    RegisterCenterPageConstructor(HqLogicTpMngVw::kPageCode, &HqLogicTpMngVw::Make);
    RegisterCenterPageConstructor(CAutoTopoListView::kPageCode, &CAutoTopoListView::Make);
}
