// The topology editor's command that adds devices to the shown map (391, 548): the devices are
// ticked in the monitored-object tree's dialog, placed in rows from the placement cursor, and
// their IP lines drawn.
#include <list>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/pick_objects_request.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topoly.h"

std::unique_ptr<CTopoDevObj> CTopoFormView::MakeNode() const {
    if (m_makeNode) return m_makeNode();
    return std::unique_ptr<CTopoDevObj>(new (std::nothrow) CTopoDevObj());
}

INT_PTR CTopoFormView::RunPickDevices(PickObjectsRequest& request) {
    return m_runPickDevices ? m_runPickDevices(request) : RunDialog(m_hWnd, request);
}

void CTopoFormView::OnAddDevices() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (m_pTopoly == nullptr || app == nullptr) return;
    PickObjectsRequest request;
    request.kind = TreeData::kKindDevice;
    for (const auto& [boxId, node] : m_nodes)
        if (node->m_pDevice != nullptr) request.tickedIds.push_back(node->GetKey());
    if (RunPickDevices(request) != IDOK) return;
    std::list<std::string> added;
    for (const std::string& id : request.pickedIds) {
        CCommObj* device = nullptr;
        if (app->GetDataDocument().FindCommObj(id, device) != 0 || device == nullptr) continue;
        // A device the chart shows already keeps its one box.
        if (FindNodeByKey(id) != nullptr) continue;
        std::unique_ptr<CTopoDevObj> node = MakeNode();
        if (node == nullptr) {
            // Out of memory: the console cannot go on.
            Ask(GetDataHost().LoadText(kTextNodeNotMade), 0);
            if (m_closeMainWindow) {
                m_closeMainWindow();
            } else if (CWnd* frame = app->GetMainFrame();
                       frame != nullptr && ::IsWindow(frame->m_hWnd)) {
                frame->PostMessage(WM_CLOSE);
            }
            return;
        }
        PlaceDeviceNode(std::move(node), device);
        added.push_back(id);
    }
    AddLinesOfDevices(added);
    m_bModified = 1;
}
