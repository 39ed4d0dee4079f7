// The topology editor's child maps made from the chart: the selection becomes a new child map
// (445), and a child map the tree made below the shown map gets its box (2143).
#include <list>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/new_child_map_request.h"
#include "console/core/text_format.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/sub_line.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"

namespace {

constexpr const char* kChildMapKeyPrefix = "Topo.";
constexpr DISPID kChildMapBoxText = 7;

bool IsChildMapKey(const std::string& key) { return key.rfind(kChildMapKeyPrefix, 0) == 0; }

// The id without its last two dot-separated parts: the map a child map was made below.
std::string OwnerMapId(const std::string& id) {
    std::string owner = id;
    for (int i = 0; i < 2; ++i) {
        const std::size_t dot = owner.rfind('.');
        if (dot == std::string::npos) return owner;
        owner.erase(dot);
    }
    return owner;
}

}  // namespace

void CTopoFormView::OnNewChildMap() {
    if (m_pTopoly == nullptr) return;
    const COleDispatchDriver& chart = m_chartDispatch;
    std::string boxText;
    if (CTopoDevObj* clicked = ClickedNode()) {
        const COleDispatchDriver box = clicked->FindBox(chart);
        if (box.IsAttached()) boxText = ChartText(box, kChildMapBoxText);
    }
    NewChildMapRequest request;
    request.label = FormatText(GetDataHost().LoadText(kTextChildMapName), {boxText});
    const HWND self = m_hWnd;
    const INT_PTR answer = m_runNewChildMap ? m_runNewChildMap(request) : RunDialog(self, request);
    if (answer != IDOK || !::IsWindow(self) || m_pTopoly == nullptr) return;
    auto map = std::make_unique<CTopoly>();
    map->m_strLabel = request.label;

    std::vector<COleDispatchDriver> selected;
    for (long i = 0; i < ChartCount(chart, 53); ++i) selected.push_back(ChartItem(chart, 53, i));
    std::list<std::string> moved;
    // The view deletes these boxes itself: the control's deletion requests are granted.
    m_bBinding = 1;
    for (auto box = selected.rbegin(); box != selected.rend(); ++box) {
        CTopoDevObj* node = FindNodeByBoxId(static_cast<int>(ChartLong(*box, 11)));
        if (node != nullptr && IsChildMapKey(node->GetKey())) continue;
        if (node != nullptr) moved.push_back(node->GetKey());
        ChartCall(chart, 58, {COleVariant(box->m_lpDispatch)});
    }
    m_bBinding = 0;

    CTopoly* made = CreateChildMapKey(std::move(map), moved, m_pTopoly->m_strId + ".ST");
    if (made == nullptr) return;
    AddChildMapNode(*made);

    std::unordered_set<std::string> left;
    for (long i = 0; i < ChartCount(chart, 15); ++i)
        left.insert(ChartText(ChartItem(chart, 15, i), 61));
    DeriveSubLinesToDevices(*made, left);
    for (long i = ChartCount(chart, 15) - 1; i >= 0; --i) {
        const int boxId = static_cast<int>(ChartLong(ChartItem(chart, 15, i), 11));
        if (boxId < 0) continue;
        CTopoDevObj* node = FindNodeByBoxId(boxId);
        if (node == nullptr || node->m_pSubTopo == nullptr || node->m_pSubTopo == made ||
            node->m_pSubTopo->m_strId == made->m_strId)
            continue;
        DeriveSubLinesBetweenChildMaps(*made, *node->m_pSubTopo);
    }
}

CTopoly* CTopoFormView::CreateChildMapKey(std::unique_ptr<CTopoly> map,
                                          const std::list<std::string>& moved,
                                          const std::string& parentKey) {
    if (m_pTopoly == nullptr || map == nullptr) return nullptr;
    map->m_bReadOnly = m_pTopoly->m_bReadOnly;
    map->m_nEditorOption = m_pTopoly->m_nEditorOption;
    map->m_bShowToolTip = m_pTopoly->m_bShowToolTip;
    int boxId = 1;
    for (const std::string& key : moved)
        if (!IsChildMapKey(key)) map->m_objects[boxId++] = key;
    // The new map joins the tree below the shown map's node; a shown map the tree does not
    // hold has nowhere to keep it.
    CTopoTree* owner = CTopoTree::FindNode(TopoTree(), m_pTopoly->m_strId);
    if (owner == nullptr) return nullptr;
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", m_strServer) != 1) return nullptr;
    CServerMapKeys keys(lease.Key());
    if (CTopoly::CreateKey(keys, *map, parentKey) != 1) return nullptr;
    map->m_bLoaded = 1;
    for (const auto& subLine : map->m_subLines) subLine->Append(keys, map->m_strId + ".subline");
    auto node = std::make_unique<CTopoTree>();
    node->m_pMap = std::move(map);
    CTopoTree* added = node.get();
    owner->m_children.push_back(std::move(node));
    const HWND tree = GetViewWindow(kViewTreeCode);
    if (tree != nullptr && ::IsWindow(tree))
        ::SendMessage(tree, kChildMapAddedMessage, reinterpret_cast<WPARAM>(owner),
                      reinterpret_cast<LPARAM>(added));
    return added->m_pMap.get();
}

CTopoDevObj* CTopoFormView::AddChildMapNode(CTopoly& map) {
    map.m_nState = GetChildMapState(map);
    std::unique_ptr<CTopoDevObj> node = MakeNode();
    if (node == nullptr) return nullptr;
    node->BindSubTopo(&map, m_nPlaceX, m_nPlaceY, m_chartDispatch);
    if (node->m_nBoxId < 0) return nullptr;
    m_subTopoKeys.push_back(map.m_strId);
    return AddNode(std::move(node));
}

LRESULT CTopoFormView::OnChildMapCreated(WPARAM, LPARAM lParam) {
    auto* map = reinterpret_cast<CTopoly*>(lParam);
    if (map == nullptr || m_pTopoly == nullptr) return 1;
    // Only a map made directly below the shown one: a grandchild has no box here.
    if (OwnerMapId(map->m_strId) == m_pTopoly->m_strId && FindNodeByKey(map->m_strId) == nullptr)
        AddChildMapNode(*map);
    return 1;
}
