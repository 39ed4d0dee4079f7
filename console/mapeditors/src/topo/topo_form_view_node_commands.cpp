// The topology editor's commands on nodes: a static device's properties (450), deleting the
// selected nodes (452), opening a child map (444 and the double click on its box) and selecting
// the nodes linked to the clicked one (467).
#include <string>
#include <unordered_set>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/edit_device_request.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/text_format.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/mapeditors/static_dev_dialog.h"
#include "console/mapeditors/sub_topo_config_dialog.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/hub.h"
#include "console/maps/static_dev.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"
#include "datalane/datalane.h"
#include "foundation/values/time_face.h"

namespace {

constexpr int kNodeTimePatternText = 185;
constexpr int kNodeDeleteHubText = 34563;
constexpr int kNodeDeleteText = 34382;
constexpr int kNodeDeleteManyText = 33846;
constexpr int kNodeDeleteCaptionText = 33280;
constexpr int kNodeStaticChanged = 2;
constexpr int kNodeStaticDeleted = 1;
constexpr int kNodeYesNo = 4;
constexpr int kNodeDeviceTitleText = 32835;
constexpr int kNodeNotSavedText = 33091;

// The device types whose settings the Unix server dialog edits.
bool IsUnixServerType(const std::string& type) {
    for (const char* unixType : {"Server\\UnixServer\\Linux RedHat", "Server\\UnixServer\\IBM AIX",
                                 "Server\\UnixServer\\HP UX", "Server\\UnixServer\\FreeBSD",
                                 "Server\\UnixServer\\Sun Solaris"})
        if (type == unixType) return true;
    return false;
}

// Every map of the tree, depth first.
void CollectTreeMaps(CTopoTree* node, std::list<CTopoly*>& maps) {
    if (node == nullptr) return;
    if (node->m_pMap) maps.push_back(node->m_pMap.get());
    for (const auto& child : node->m_children) CollectTreeMaps(child.get(), maps);
}

bool NodeObjectKnown(const std::string& key) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* object = nullptr;
    return app != nullptr && app->GetDataDocument().FindCommObj(key, object) == 0;
}

}  // namespace

CTopoDevObj* CTopoFormView::ClickedNode() const {
    if (m_pClickedNode != nullptr) return m_pClickedNode;
    return m_nClickedId >= 0 ? FindNodeByBoxId(m_nClickedId) : nullptr;
}

unsigned CTopoFormView::AskTitled(const std::string& text, const std::string& caption,
                                  int type) const {
    return m_ask ? m_ask(text, type) : ShowNoticeBox(text, caption, type);
}

INT_PTR CTopoFormView::RunStaticDialog(CStaticDevDialog& dialog) {
    return m_runStaticDialog ? m_runStaticDialog(dialog) : dialog.DoModal();
}

INT_PTR CTopoFormView::RunEditDevice(EditDeviceRequest& request) {
    return m_runEditDevice ? m_runEditDevice(request) : RunDialog(m_hWnd, request);
}

void CTopoFormView::EditNodeDevice(CTopoDevObj& node) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* device = nullptr;
    if (app == nullptr || m_pTopoly == nullptr ||
        app->GetDataDocument().FindCommObj(node.GetKey(), device) != 0 || device == nullptr)
        return;
    device->LoadFromTree(m_strServer.c_str(), device->m_strId.GetString(), 0);
    std::string type;
    device->GetDeviceTypeString(type);
    EditDeviceRequest request;
    request.object = device;
    request.title = GetDataHost().LoadText(kNodeDeviceTitleText);
    request.unixServer = IsUnixServerType(type);
    request.entityKey = node.GetKey();
    request.templateName = type;
    if (RunEditDevice(request) != IDOK) return;
    if (app->GetDataDocument().SaveCommObj(device) != 0) {
        Ask(GetDataHost().LoadText(kNodeNotSavedText), 0);
        return;
    }
    node.SetBoxText(m_pTopoly->m_nShowDeviceType, m_chartDispatch);
}

void CTopoFormView::OnNodeProperties() {
    CTopoDevObj* node = ClickedNode();
    if (node == nullptr) return;
    if (node->m_pDevice != nullptr) {
        EditNodeDevice(*node);
        return;
    }
    if (node->m_pStaticDev == nullptr) return;
    CStaticDev& still = *node->m_pStaticDev;
    CStaticDevDialog dialog(this);
    dialog.m_strPicture = still.m_strImgFile.c_str();
    dialog.m_strName = still.m_strText.c_str();
    if (RunStaticDialog(dialog) != IDOK) return;
    still.m_nEditState = kNodeStaticChanged;
    still.m_strImgFile = dialog.m_strPicture.GetString();
    still.m_strText = dialog.m_strName.GetString();
    still.m_bHaveImg = still.m_strImgFile.empty() ? 0 : 1;
    still.m_strUpdateTime =
        vorn::TimeFace::GetNowTime().FormatPattern(GetDataHost().LoadText(kNodeTimePatternText));
    node->RefreshStaticBox(m_chartDispatch);
    m_bModified = 1;
}

void CTopoFormView::OnDeleteNodes() {
    if (m_pTopoly == nullptr) return;
    const COleDispatchDriver& chart = m_chartDispatch;
    const long count = ChartCount(chart, 53);
    if (count <= 0) return;
    std::vector<COleDispatchDriver> boxes;
    for (long i = 0; i < count; ++i) boxes.push_back(ChartItem(chart, 53, i));
    std::string question;
    if (count == 1) {
        // One box without a node: an empty question, and nothing to delete.
        if (CTopoDevObj* node = FindNodeByBoxId(static_cast<int>(ChartLong(boxes[0], 11)))) {
            const std::string key = node->GetKey();
            question = key.rfind("Hub", 0) == 0
                           ? FormatText(GetDataHost().LoadText(kNodeDeleteHubText), {key})
                           : FormatText(GetDataHost().LoadText(kNodeDeleteText),
                                        {node->MakeLabel(m_pTopoly->m_nShowDeviceType)});
        }
    } else {
        question = GetDataHost().LoadText(kNodeDeleteManyText);
    }
    if (AskTitled(question, GetDataHost().LoadText(kNodeDeleteCaptionText), kNodeYesNo) !=
        kAnswerYes)
        return;
    const bool mainMap = m_pTopoly->m_bMainTopo != 0;
    // The view deletes these boxes itself: the control's deletion requests are granted.
    m_bBinding = 1;
    for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
        CTopoDevObj* node = FindNodeByBoxId(static_cast<int>(ChartLong(*box, 11)));
        if (node == nullptr || node->m_pSubTopo != nullptr) continue;
        if (node->m_pStaticDev != nullptr) {
            node->m_pStaticDev->m_nEditState = kNodeStaticDeleted;
        } else if (node->m_pHub != nullptr) {
            if (mainMap) {
                void* key = reinterpret_cast<void*>(-1);
                DeleteHubKey(*node->m_pHub, m_strServer, key);
                CloseCTHandle(key);
            }
        } else if (node->m_pDevice != nullptr && mainMap) {
            // The main map shows every device: they stay.
            continue;
        } else if (node->m_pDevice == nullptr) {
            continue;
        }
        ChartCall(chart, 58, {COleVariant(box->m_lpDispatch)});
    }
    m_bBinding = 0;
}

bool CTopoFormView::SelectAndShowMap(const std::string& id) {
    CTopoTree* entry = CTopoTree::FindNode(TopoTree(), id);
    if (entry == nullptr || !entry->m_pMap) return false;
    const HWND tree = GetViewWindow(kViewTreeCode);
    if (tree != nullptr && ::IsWindow(tree))
        ::SendMessage(tree, kSelectMapMessage, 0, reinterpret_cast<LPARAM>(entry));
    ShowTopology(entry->m_pMap.get());
    return true;
}

void CTopoFormView::OnOpenChildMap() {
    if (m_nClickedId < 0) return;
    CTopoDevObj* node = FindNodeByBoxId(m_nClickedId);
    if (node == nullptr || node->m_pSubTopo == nullptr) return;
    // A child map the tree does not hold is shown all the same.
    if (!SelectAndShowMap(node->m_pSubTopo->m_strId)) ShowTopology(node->m_pSubTopo);
}

INT_PTR CTopoFormView::RunMapChoiceDialog(CSubTopoConfigDialog& dialog) {
    return m_runMapChoiceDialog ? m_runMapChoiceDialog(dialog) : dialog.DoModal();
}

void CTopoFormView::OnChildMapConfig() {
    CSubTopoConfigDialog dialog(this);
    CollectTreeMaps(TopoTree(), dialog.m_maps);
    if (RunMapChoiceDialog(dialog) != IDOK || dialog.m_strMapId.empty()) return;
    SelectAndShowMap(dialog.m_strMapId);
}

void CTopoFormView::OnBoxDoubleClicked(const COleDispatchDriver& box) {
    if (!box.IsAttached()) return;
    m_nClickedId = static_cast<int>(ChartLong(box, 11));
    OnOpenChildMap();
}

void CTopoFormView::OnSelectRelated() {
    CTopoDevObj* node = ClickedNode();
    if (node == nullptr) return;
    const std::string key = node->GetKey();
    if (node->m_pDevice != nullptr && !NodeObjectKnown(key)) return;
    std::vector<std::string> linked;
    std::unordered_set<std::string> noted;
    for (const auto& line : m_ipLines.m_lines) {
        const std::string* other = nullptr;
        if (line->m_strDestId == key)
            other = &line->m_strSrcId;
        else if (line->m_strSrcId == key)
            other = &line->m_strDestId;
        if (other != nullptr && noted.insert(*other).second) linked.push_back(*other);
    }
    SelfEdit quiet(*this);
    for (const std::string& id : linked) {
        CTopoDevObj* end = FindNodeByKey(id);
        if (end == nullptr) continue;
        const COleDispatchDriver box =
            ChartObject(m_chartDispatch, 24, {COleVariant(end->m_nBoxId)});
        if (box.IsAttached()) ChartCall(m_chartDispatch, 54, {COleVariant(box.m_lpDispatch)});
    }
}
