// The logic map editor's picture sets (408 chosen for the selected boxes, 409 dropped) and the
// Visio drawing linked to the clicked device (410 chosen, 411 opened).
#include <memory>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/visio_link_request.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/frame/main_menu_pages.h"
#include "console/mapeditors/logic_form_view.h"
#include "console/mapeditors/select_dev_img_dialog.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/dev_img.h"
#include "console/maps/logic_dev_obj.h"
#include "console/maps/logic_map.h"
#include "console/maps/map_files.h"
#include "console/maps/topo_file.h"
#include "console/maps/visio_collection.h"
#include "console/maps/visio_topo.h"
#include "console/navigation/topo_map_source.h"
#include "foundation/values/time_face.h"
#include "platform/paths.h"

namespace {

// These ids belong to the chart: 53 is its list of selected boxes and 11 a box's tag, which equals
// the node's box id.
constexpr DISPID kPicCmdSelectedBoxes = 53;
constexpr DISPID kPicCmdBoxTag = 11;
constexpr int kPicCmdTimePatternText = 185;
// The Visio page (58) and its pane tab: main-menu page 1, sub-page 3.
constexpr int kPicCmdVisioPage = 58;
constexpr int kPicCmdVisioMenuPage = 1;
constexpr int kPicCmdVisioTab = 3;
// Both messages carry a drawing's pointer in lParam: 2033 goes to the Visio page and 2034 to the
// tree pane.
constexpr UINT kPicCmdShowVisio = 2033;
constexpr UINT kPicCmdSelectVisio = 2034;

CHqDataDocoment* PicCmdDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

// The object a box's picture set is stored under: a device's id or a child map's key.
std::string PicCmdObjectName(const CLogicDevObj& node) {
    // Quotas and static devices have no picture set. They give an empty name, which callers take
    // as the sign to skip the node.
    if (node.m_pDevice == nullptr && node.m_pChildMap == nullptr) return std::string();
    return node.GetKey();
}

}  // namespace

std::vector<CLogicDevObj*> CLogicFormView::SelectedNodes() {
    // Boxes without a node are left out, so the result can be shorter than the selection. The
    // pointers are borrowed and hold only as long as the nodes stay in the editor.
    std::vector<CLogicDevObj*> nodes;
    const COleDispatchDriver& chart = m_chartDispatch;
    for (long i = 0; i < ChartCount(chart, kPicCmdSelectedBoxes); ++i)
        if (CLogicDevObj* node = FindNodeByBoxId(static_cast<int>(
                ChartLong(ChartItem(chart, kPicCmdSelectedBoxes, i), kPicCmdBoxTag))))
            nodes.push_back(node);
    return nodes;
}

// ---- Picture sets ------------------------------------------------------------------------------

void CLogicFormView::OnChooseImage() {
    if (m_pMap == nullptr || m_pTopoFile == nullptr) return;
    m_modified = 1;
    // The clicked box merely has to exist; the pictures go to the selected boxes.
    if (FindNodeByBoxId(m_clickedId) == nullptr) return;
    CLogicMap& map = *m_pMap;
    const std::vector<CLogicDevObj*> selected = SelectedNodes();
    CSelectDevImgDialog dialog(this);
    dialog.m_strSetName = map.m_strId.c_str();
    for (const CLogicDevObj* node : selected)
        if (const std::string name = PicCmdObjectName(*node); !name.empty())
            dialog.m_kindNames.push_back(name);
    // With no device or child map selected there is nothing to give a picture to, so the dialog is
    // not opened.
    if (dialog.m_kindNames.empty()) return;
    // The dialog runs its own message loop, during which the editor may change maps. The reference
    // and the collected nodes belong to the old map, so a different m_pMap ends the command.
    if (RunModal(dialog) != IDOK || m_pMap != &map) return;
    // Format and time are taken once, so the records changed by one choice carry the same stamp.
    const std::string format = dialog.m_strExtension.GetString();
    const std::string now =
        vorn::TimeFace::GetNowTime().FormatPattern(GetDataHost().LoadText(kPicCmdTimePatternText));
    for (CLogicDevObj* node : selected) {
        const std::string name = PicCmdObjectName(*node);
        if (name.empty()) continue;
        // Indexing creates an empty entry for a new name and finds the existing one otherwise. A
        // record that OnResetImage marked as deleted is thus taken up again, and the changed state
        // below replaces the mark.
        std::unique_ptr<CDevImg>& record = map.m_devImgs[name];
        if (record == nullptr) record = std::make_unique<CDevImg>();
        record->m_nEditState = kMapItemChanged;
        record->m_strId = name;
        record->m_strFormat = format;
        record->m_strUpdateTime = now;
        // The set's folder is named by one safe component of the object's name.
        const std::string folder = record->SetFolder(map.m_strId);
        // The map's picture folder is made before the object's folder inside it, and the stamp is
        // written only if both succeed. A failure here does not undo the record in memory.
        if (MakeMapFolder(MapPictureFolder(map.m_strId)) && MakeMapFolder(folder))
            WritePictureStamp(tarvex::join_path(folder, "update.ini"), "main", now);
        // The refresh follows the record's update, so the node finds the new picture set in the
        // map.
        node->Refresh(m_pTopoFile->m_nShowDeviceType, m_chartDispatch, &map);
    }
}

void CLogicFormView::OnResetImage() {
    if (m_pMap == nullptr || m_pTopoFile == nullptr) return;
    for (CLogicDevObj* node : SelectedNodes()) {
        const std::string name = PicCmdObjectName(*node);
        const auto record = m_pMap->m_devImgs.find(name);
        if (name.empty() || record == m_pMap->m_devImgs.end() || record->second == nullptr)
            continue;
        // The record is marked and not erased, so the removal can still be carried out on saving.
        // A node without a record is skipped.
        record->second->m_nEditState = kMapItemDeleted;
        if (node->m_pDevice != nullptr)
            node->Refresh(m_pTopoFile->m_nShowDeviceType, m_chartDispatch, m_pMap);
    }
    m_modified = 1;
}

// ---- The linked Visio drawing ------------------------------------------------------------------

CCommObj* CLogicFormView::ClickedDevice() {
    // Null covers no clicked box, no document and a box whose key is not an object of the
    // document, so callers need one test.
    CLogicDevObj* node = FindNodeByBoxId(m_clickedId);
    CHqDataDocoment* document = PicCmdDocument();
    CCommObj* device = nullptr;
    if (node == nullptr || document == nullptr ||
        document->FindCommObj(node->GetKey(), device) != 0)
        return nullptr;
    return device;
}

void CLogicFormView::OnLinkVisio() {
    // Cleared before the first return, so a cancelled or impossible choice reads as 0. OnGotoVisio
    // relies on this to decide whether to go on.
    m_linkChosen = 0;
    CCommObj* device = m_pTopoFile != nullptr ? ClickedDevice() : nullptr;
    if (device == nullptr) return;
    const std::string id = device->m_strId.GetString();
    VisioLinkRequest request;
    // An existing link is passed to the dialog as the current choice.
    if (const auto linked = m_pTopoFile->m_visio.find(id); linked != m_pTopoFile->m_visio.end())
        request.linked = linked->second;
    if (RunDialog(m_hWnd, request) != IDOK || request.chosen == nullptr) return;
    // One device has one link, so a new choice replaces the old one. The drawing's name is stored,
    // not its pointer, and OnGotoVisio looks it up again.
    m_pTopoFile->m_visio[id] = request.chosen->m_strName;
    m_modified = 1;
    m_linkChosen = 1;
}

void CLogicFormView::OnGotoVisio() {
    CCommObj* device = m_pTopoFile != nullptr ? ClickedDevice() : nullptr;
    if (device == nullptr) return;
    const std::string id = device->m_strId.GetString();
    const auto linked = m_pTopoFile->m_visio.find(id);
    if (linked == m_pTopoFile->m_visio.end()) {
        OnLinkVisio();
        // The second call finds the link that was just stored, so it goes straight on and does not
        // ask again. If the user cancels, the command ends.
        if (m_linkChosen) OnGotoVisio();
        return;
    }
    // Name and window handle are copied to locals because switching pages can destroy this view.
    // After each switch IsWindow is asked with the local handle, before a member is touched.
    const std::string name = linked->second;
    HWND self = m_hWnd;
    SelectMainMenuPage(kPicCmdVisioMenuPage, ::GetAncestor(m_hWnd, GA_ROOT));
    if (!::IsWindow(self)) return;
    ShowMainMenuPage(kPicCmdVisioMenuPage, kPicCmdVisioTab);
    if (!::IsWindow(self)) return;
    // The collection is fetched on first need and then kept. A name that is no longer in it ends
    // the command with the Visio page open.
    if (m_pVisio == nullptr) {
        if (CHqDataDocoment* document = PicCmdDocument())
            m_pVisio = static_cast<CVisioCollection*>(DocumentVisioCollection(*document, false));
    }
    CVisioTopo* topo = m_pVisio != nullptr ? m_pVisio->Find(name) : nullptr;
    if (topo == nullptr) return;
    // The event data points into the local name, which therefore has to live until the event has
    // been handled.
    ShowPageData data{kViewCodeViewTree, kPicCmdVisioPage, name.c_str(), nullptr};
    FireViewEvent(&data, kViewEventShowPage, m_hWnd, kToolBarSender);
    if (!::IsWindow(self)) return;
    // The window is looked up after the event, which asks for the page to be shown. The message is
    // posted, so the drawing must still exist when the page gets round to handling it.
    if (HWND page = GetViewWindow(kPicCmdVisioPage); page != nullptr && ::IsWindow(page))
        ::PostMessage(page, kPicCmdShowVisio, 0, reinterpret_cast<LPARAM>(topo));
    if (HWND pane = GetViewWindow(kViewCodeViewTree); pane != nullptr && ::IsWindow(pane))
        ::PostMessage(pane, kPicCmdSelectVisio, 0, reinterpret_cast<LPARAM>(topo));
}
