// The GIS page's requests: the point and link dialogs run for GisDotSetRequest and
// GisLineSetRequest (registered by RegisterMapEditors).
#include "console/mapeditors/gis_dialog_requests.h"

#include "console/common/request_dialogs.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/mapeditors/gis_dot_set_dlg.h"
#include "console/mapeditors/gis_line_set_dlg.h"
#include "console/maps/gis_dot_set_request.h"
#include "console/maps/gis_line_set_request.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/topo_map_store.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"

namespace {

CHqDataDocoment* GisRequestDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

// Loads a map whose objects are not loaded, through the document's local copy.
void LoadGisDialogMap(CTopoly& map) {
    CHqDataDocoment* document = GisRequestDocument();
    if (document == nullptr) return;
    CTopoTree* node = CTopoTree::FindNode(GetDocumentTopoTree(*document), map.m_strId);
    CKeyHandleLease lease;
    if (node == nullptr || AcquireKeyHandle(&lease, "NNM", GetDataHost().GetServerAddress()) != 1)
        return;
    CServerMapKeys keys(lease.Key());
    CTopoTree::LoadWithCache(keys, node, *document);
}

}  // namespace

void RegisterGisDialogs() {
    RegisterDialog<GisDotSetRequest>([](HWND owner, GisDotSetRequest& request) -> INT_PTR {
        CGisDotSetDlg dialog(CWnd::FromHandle(owner));
        dialog.m_pTree = request.tree;
        const INT_PTR result = dialog.DoModal();
        if (result == IDOK && dialog.m_pChosen != nullptr) {
            request.mapId = dialog.m_pChosen->m_strId;
            request.mapLabel = dialog.m_pChosen->m_strLabel;
            request.state = dialog.m_nState;
        }
        return result;
    });
    RegisterDialog<GisLineSetRequest>([](HWND owner, GisLineSetRequest& request) -> INT_PTR {
        CGisLineSetDlg dialog(CWnd::FromHandle(owner));
        dialog.m_pDocument = GisRequestDocument();
        dialog.m_pTree = request.tree;
        dialog.m_pBeginMap = request.beginMap;
        dialog.m_points = request.points;
        dialog.m_bEdit = request.edit;
        dialog.m_pItem = request.item;
        dialog.m_loadMap = &LoadGisDialogMap;
        const INT_PTR result = dialog.DoModal();
        if (result == IDOK) {
            request.endPoint = dialog.m_pEndPoint;
            request.beginDeviceId =
                dialog.m_pBeginDevice != nullptr ? dialog.m_pBeginDevice->GetId().GetString() : "";
            request.endDeviceId =
                dialog.m_pEndDevice != nullptr ? dialog.m_pEndDevice->GetId().GetString() : "";
            request.beginInterface = dialog.m_nBeginInterface;
            request.endInterface = dialog.m_nEndInterface;
        }
        return result;
    });
}
