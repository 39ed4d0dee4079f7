// The boxes of the topology editor: binding the boxes of a loaded chart to live objects, placing
// boxes for objects the chart does not show yet, and finding, freeing and removing nodes.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/key_handle_pool.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"

namespace {

constexpr char kContainerKey[] = "contain";
constexpr char kHubPrefix[] = "Hub";
constexpr char kChildMapPrefix[] = "Topo.";

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool EqualsNoCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return i == a.size() && b[i] == '\0';
}

CHqDataDocoment* Document() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

CCommObj* FindDevice(const std::string& key) {
    CHqDataDocoment* document = Document();
    CCommObj* object = nullptr;
    if (document == nullptr || document->FindCommObj(key, object) != 0) return nullptr;
    return object;
}

}  // namespace

CTopoDevObj* CTopoFormView::FindNodeByBoxId(int boxId) const {
    if (boxId < 0) return nullptr;
    const auto found = m_nodes.find(boxId);
    return found != m_nodes.end() ? found->second.get() : nullptr;
}

CTopoDevObj* CTopoFormView::FindNodeByKey(const std::string& key) const {
    const auto found = m_nodeKeys.find(key);
    if (found == m_nodeKeys.end()) return nullptr;
    for (int boxId : found->second)
        if (CTopoDevObj* node = FindNodeByBoxId(boxId)) return node;
    return nullptr;
}

CTopoDevObj* CTopoFormView::AddNode(std::unique_ptr<CTopoDevObj> node) {
    CTopoDevObj* raw = node.get();
    const int boxId = raw->m_nBoxId;
    auto& slot = m_nodes[boxId];
    if (slot) {
        // A box id is bound once; a second node for it replaces the first in both indexes.
        auto& ids = m_nodeKeys[slot->GetKey()];
        std::erase(ids, boxId);
    }
    slot = std::move(node);
    m_nodeKeys[raw->GetKey()].push_back(boxId);
    return raw;
}

void CTopoFormView::FreeNodes() {
    m_pClickedNode = nullptr;
    m_nodes.clear();
    m_nodeKeys.clear();
}

void CTopoFormView::RemoveAllBoxes() {
    const COleDispatchDriver& chart = m_chartDispatch;
    for (long i = ChartCount(chart, 15) - 1; i >= 0; --i)
        ChartCall(chart, 58, {COleVariant(ChartItem(chart, 15, i).m_lpDispatch)});
}

void CTopoFormView::RemoveHubPlaceholders() {
    m_bBinding = 1;
    const COleDispatchDriver& chart = m_chartDispatch;
    for (long i = ChartCount(chart, 15) - 1; i >= 0; --i) {
        const COleDispatchDriver box = ChartItem(chart, 15, i);
        if (ChartText(box, 61) == kHubPrefix) ChartCall(chart, 58, {COleVariant(box.m_lpDispatch)});
    }
    m_bBinding = 0;
}

void CTopoFormView::ClearChart() {
    FreeNodes();
    FreeChartLines();
    RemoveAllBoxes();
    m_subTopoKeys.clear();
}

void CTopoFormView::BindChartBoxes() {
    m_subTopoKeys.clear();
    if (m_pTopoly == nullptr) return;
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", m_strServer) != 1) return;
    CServerMapKeys keys(lease.Key());
    CTopoly& map = *m_pTopoly;
    const COleDispatchDriver& chart = m_chartDispatch;
    CTopoTree* tree = TopoTree();
    m_bBinding = 1;
    for (long i = ChartCount(chart, 15) - 1; i >= 0; --i) {
        const COleDispatchDriver box = ChartItem(chart, 15, i);
        const int boxId = static_cast<int>(ChartLong(box, 11));
        std::string key = ChartText(box, 61);
        if (const auto listed = map.m_objects.find(boxId); listed != map.m_objects.end()) {
            if (listed->second != key) ChartPut(box, 61, COleVariant(listed->second));
            key = listed->second;
        }
        const auto drop = [&] { ChartCall(chart, 58, {COleVariant(box.m_lpDispatch)}); };
        if (EqualsNoCase(key, kContainerKey)) {
            ChartCall(box, 21, {});
        } else if (StartsWith(key, kHubPrefix)) {
            CHub* hub = (map.m_bReScan && map.m_bMainTopo) ? nullptr : FindHubByName(m_hubs, key);
            if (hub == nullptr) {
                drop();
                continue;
            }
            auto node = std::make_unique<CTopoDevObj>();
            node->m_pHub = hub;
            node->m_nKind = 0;
            node->m_nBoxId = boxId;
            AddNode(std::move(node));
        } else if (StartsWith(key, kChildMapPrefix)) {
            if (CTopoly* child = CTopoTree::FindTopoly(tree, key)) {
                m_subTopoKeys.push_back(key);
                auto node = std::make_unique<CTopoDevObj>();
                node->m_pSubTopo = child;
                node->m_nBoxId = boxId;
                child->m_nState = ComputeMapState(*child, keys);
                AddNode(std::move(node))->UpdateSubTopoState(chart);
            } else if (CStaticDev* device = CTopoly::FindStaticDev(map, key)) {
                auto node = std::make_unique<CTopoDevObj>();
                node->m_pStaticDev = device;
                node->m_nBoxId = boxId;
                // A chart file keeps no picture from a file: the box gets its picture again.
                AddNode(std::move(node))->RefreshStaticBox(chart);
            } else {
                drop();
            }
        } else if (CCommObj* device = FindDevice(key)) {
            auto node = std::make_unique<CTopoDevObj>();
            node->m_pDevice = device;
            node->m_nBoxId = boxId;
            AddNode(std::move(node))->Refresh(map.m_nShowDeviceType, chart, &map);
        } else {
            drop();
        }
    }
    m_bBinding = 0;
}

// ---- Placement -------------------------------------------------------------------------------

// Counts the ids of the boxes one placement run makes from the chart's next free one (as the
// walk gives it once a box with id 0 stands on the chart: 1 on an empty chart). A nested run
// keeps the outer one's count.
struct CTopoFormView::PlacementRun {
    explicit PlacementRun(CTopoFormView& view) : view_(view), outer_(view.m_nNextBoxId >= 0) {
        if (!outer_) view_.m_nNextBoxId = std::max(NextChartBoxId(view_.m_chartDispatch), 1);
    }
    ~PlacementRun() {
        if (!outer_) view_.m_nNextBoxId = -1;
    }
    PlacementRun(const PlacementRun&) = delete;
    PlacementRun& operator=(const PlacementRun&) = delete;
    CTopoFormView& view_;
    const bool outer_;
};

void CTopoFormView::CountPlacedBox(const CTopoDevObj& node) {
    if (m_nNextBoxId >= 0 && node.m_nBoxId >= 0) m_nNextBoxId = node.m_nBoxId + 1;
}

void CTopoFormView::StartPlacement() {
    m_nPlaceX = static_cast<int>(ChartLong(m_chartDispatch, 27)) + kPlaceLeft;
    m_nPlaceY = static_cast<int>(ChartLong(m_chartDispatch, 28)) + kPlaceTop;
}

void CTopoFormView::AdvancePlacement(int& x, int& y) const {
    x += kPlaceStep;
    if (ChartLong(m_chartDispatch, 207) < x) {
        x = static_cast<int>(ChartLong(m_chartDispatch, 27)) + kPlaceLeft;
        y += kPlaceRow;
    }
}

void CTopoFormView::PlaceDevice(CCommObj* device) {
    PlaceDeviceNode(std::make_unique<CTopoDevObj>(), device);
}

void CTopoFormView::PlaceDeviceNode(std::unique_ptr<CTopoDevObj> node, CCommObj* device) {
    node->BindDevice(device, m_nPlaceX, m_nPlaceY, m_pTopoly->m_nShowDeviceType, m_chartDispatch,
                     m_pTopoly, m_nNextBoxId);
    if (node->m_nBoxId < 0) return;
    CountPlacedBox(*node);
    AddNode(std::move(node));
    m_bModified = 1;
    AdvancePlacement(m_nPlaceX, m_nPlaceY);
}

namespace {

std::unordered_set<std::string> BoxKeys(const COleDispatchDriver& chart) {
    std::unordered_set<std::string> keys;
    const long count = ChartCount(chart, 15);
    for (long i = 0; i < count; ++i) keys.insert(ChartText(ChartItem(chart, 15, i), 61));
    return keys;
}

}  // namespace

void CTopoFormView::PlaceMapObjects() {
    if (m_pTopoly == nullptr) return;
    // The keys present before placing: two list entries of one device both get a box.
    const std::unordered_set<std::string> present = BoxKeys(m_chartDispatch);
    StartPlacement();
    const PlacementRun run(*this);
    const std::map<int, std::string> objects = m_pTopoly->m_objects;
    for (const auto& [boxId, key] : objects) {
        CCommObj* device = FindDevice(key);
        if (device == nullptr || device->m_nType != TreeData::kKindDevice) continue;
        if (present.count(key) != 0) continue;
        PlaceDevice(device);
    }
}

void CTopoFormView::PlaceAllDevices() {
    if (m_pTopoly == nullptr) return;
    const std::unordered_set<std::string> present = BoxKeys(m_chartDispatch);
    StartPlacement();
    const PlacementRun run(*this);
    if (CHqDataDocoment* document = Document()) {
        std::vector<std::pair<std::string, CCommObj*>> objects;
        document->CopyCommObjs(objects);
        for (const auto& [key, device] : objects) {
            if (device == nullptr || device->m_nType != TreeData::kKindDevice) continue;
            if (present.count(key) != 0) continue;
            PlaceDevice(device);
        }
    }
    if (m_pTopoly->m_bMainTopo) PlaceHubs(m_nPlaceX, m_nPlaceY);
}

void CTopoFormView::PlaceHubs(int x, int y) {
    const PlacementRun run(*this);
    for (const auto& hub : m_hubs) {
        const std::string key = hub->DisplayName();
        if (FindNodeByKey(key) != nullptr) continue;
        auto node = std::make_unique<CTopoDevObj>();
        node->BindHub(x, y, key, m_chartDispatch, m_nNextBoxId);
        node->m_pHub = hub.get();
        if (node->m_nBoxId < 0) continue;
        CountPlacedBox(*node);
        AddNode(std::move(node));
        AdvancePlacement(x, y);
    }
    m_nPlaceX = x;
    m_nPlaceY = y;
}

void CTopoFormView::PlaceChildMaps() {
    if (m_pTopoly == nullptr) return;
    CTopoTree* node = CTopoTree::FindNode(TopoTree(), m_pTopoly->m_strId);
    if (node == nullptr) return;
    const PlacementRun run(*this);
    for (const auto& child : node->m_children) {
        if (!child->m_pMap) continue;
        const std::string& key = child->m_pMap->m_strId;
        if (std::find(m_subTopoKeys.begin(), m_subTopoKeys.end(), key) != m_subTopoKeys.end())
            continue;
        m_subTopoKeys.push_back(key);
        auto box = std::make_unique<CTopoDevObj>();
        box->BindSubTopo(child->m_pMap.get(), m_nPlaceX, m_nPlaceY, m_chartDispatch, m_nNextBoxId);
        if (box->m_nBoxId < 0) continue;
        CountPlacedBox(*box);
        AddNode(std::move(box));
        AdvancePlacement(m_nPlaceX, m_nPlaceY);
    }
}

// ---- The state of a child map ----------------------------------------------------------------

int CTopoFormView::ComputeMapState(CTopoly& map, CMapKeys& keys) {
    if (!map.m_bLoaded) CTopoly::LoadObjects(keys, map, map.m_strId);
    int result = 0;
    if (CHqDataDocoment* document = Document()) {
        for (const auto& [boxId, key] : map.m_objects) {
            TreeData* node = nullptr;
            if (document->FindTreeData(key, node) != 0 || node == nullptr) continue;
            const int state = node->m_nState >= 1 && node->m_nState <= 3 ? node->m_nState : 0;
            result = std::max(result, state);
        }
    }
    if (result == 3) return 3;
    if (CTopoTree* node = CTopoTree::FindNode(TopoTree(), map.m_strId)) {
        for (const auto& child : node->m_children) {
            if (!child->m_pMap) continue;
            result = std::max(result, ComputeMapState(*child->m_pMap, keys));
            if (result == 3) return 3;
        }
    }
    return result;
}

int CTopoFormView::GetChildMapState(CTopoly& map) {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", m_strServer) != 1) return 0;
    CServerMapKeys keys(lease.Key());
    return ComputeMapState(map, keys);
}
