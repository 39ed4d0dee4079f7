// The logic map editor's containers (403-406), the collect of selected devices into a new child
// map (445), copy and paste (262, 263), and the moves between a map, its child maps, its parent
// and the device pages (444, 437, 448, 0x197).
#include <memory>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/logic_map_name_request.h"
#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/main_menu_pages.h"
#include "console/mapeditors/logic_clipboard.h"
#include "console/mapeditors/logic_collect_rules.h"
#include "console/mapeditors/logic_form_view.h"
#include "console/mapeditors/logic_topo_line.h"
#include "console/maps/cache_map_keys.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/logic_dev_obj.h"
#include "console/maps/logic_line.h"
#include "console/maps/logic_map.h"
#include "console/maps/logic_map_tree.h"
#include "console/maps/logic_topo_tree.h"
#include "console/maps/map_files.h"
#include "console/maps/monitor_quota.h"
#include "console/maps/quota_value_text.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/static_dev.h"
#include "console/maps/topo_file.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "foundation/values/time_face.h"

namespace {

constexpr DISPID kClipBoxes = 15;
constexpr DISPID kClipSelectedBoxes = 53;
constexpr DISPID kClipSelectedArrows = 52;
constexpr DISPID kClipCreateBox = 22;
constexpr DISPID kClipFindBox = 24;
constexpr DISPID kClipDeleteItem = 58;
constexpr DISPID kClipMakeGroup = 78;
constexpr DISPID kClipGroupOfTag = 135;
constexpr DISPID kClipBoxTag = 11;
constexpr DISPID kClipBoxText = 7;
constexpr DISPID kClipBoxObjectId = 61;
constexpr DISPID kClipBoxSetRect = 27;
constexpr DISPID kClipArrowTag = 8;
constexpr DISPID kClipArrowPointCount = 34;
constexpr DISPID kClipArrowPointX = 32;
constexpr DISPID kClipArrowPointY = 33;
constexpr DISPID kClipArrowApplyPoints = 35;
constexpr int kClipContainerSize = 100;
constexpr unsigned kClipCacheDotted = 40;
constexpr int kClipTimePatternText = 185;
constexpr unsigned kClipTextPasteSkipped = 61305;
constexpr char kClipNotSavedYet[] = "请先保存业务图";
constexpr char kClipContainerId[] = "contain";
// The views pane, the monitor tree pane and the page of the device's monitors.
constexpr int kClipViewsPane = kViewCodeViewTree;
constexpr int kClipMonitorPane = 6;
constexpr UINT kClipMapAdded = 0x87D;
constexpr UINT kClipSelectMap = 0x87B;
void* const kClipNoKey = reinterpret_cast<void*>(-1);

CHqDataDocoment* ClipDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

std::string ClipNow() {
    return vorn::TimeFace::GetNowTime().FormatPattern(GetDataHost().LoadText(kClipTimePatternText));
}

RECT ClipBoxRect(const COleDispatchDriver& box) {
    return RECT{static_cast<LONG>(ChartLong(box, 28)), static_cast<LONG>(ChartLong(box, 29)),
                static_cast<LONG>(ChartLong(box, 30)), static_cast<LONG>(ChartLong(box, 31))};
}

void ClipSetRect(const COleDispatchDriver& box, int left, int top, int right, int bottom) {
    ChartCall(box, kClipBoxSetRect,
              {COleVariant(left), COleVariant(top), COleVariant(right), COleVariant(bottom)});
}

// The local copy's ZQSE key for one copy.
class ClipCacheKey {
public:
    ClipCacheKey() {
        CHqDataDocoment* document = ClipDocument();
        CAppDataLock lock;
        if (document == nullptr || document->m_hGroupCache == kClipNoKey) return;
        if (ARB_OpenKey(document->m_hGroupCache, key_, "ZQSE", "", kClipCacheDotted) != 1) {
            if (key_ != kClipNoKey) ARB_CloseARBHandle(key_);
            key_ = kClipNoKey;
        }
    }
    ~ClipCacheKey() {
        if (key_ != kClipNoKey) ARB_CloseARBHandle(key_);
    }
    ClipCacheKey(const ClipCacheKey&) = delete;
    ClipCacheKey& operator=(const ClipCacheKey&) = delete;
    CMapKeys* Keys() { return key_ != kClipNoKey ? &keys_ : nullptr; }

private:
    void* key_ = kClipNoKey;
    CCacheMapKeys keys_{key_};
};

}  // namespace

// ---- Containers ------------------------------------------------------------------------------

void CLogicFormView::OnNewContainer() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (!chart.IsAttached()) return;
    const int tag = NextChartBoxId(chart);
    const COleDispatchDriver box =
        ChartObject(chart, kClipCreateBox,
                    {COleVariant(m_popupX), COleVariant(m_popupY), COleVariant(kClipContainerSize),
                     COleVariant(kClipContainerSize)});
    if (!box.IsAttached()) return;
    ChartPut(box, kClipBoxObjectId, COleVariant(kClipContainerId));
    ChartPut(box, kClipBoxTag, COleVariant(tag));
    ChartPut(box, 4, COleVariant(static_cast<int>(RGB(255, 255, 255))));
    ChartPut(box, 85, COleVariant(static_cast<short>(0)));
    for (DISPID setting : {5, 39, 40}) ChartPut(box, setting, COleVariant(0));
    const COleDispatchDriver group =
        ChartObject(chart, kClipMakeGroup, {COleVariant(box.m_lpDispatch)});
    ChartPut(group, 10, COleVariant(tag));
    ChartCall(box, 21, {});
    m_modified = 1;
}

COleDispatchDriver CLogicFormView::ClickedContainerGroup() {
    if (m_clickedId < 0) return COleDispatchDriver();
    return ChartObject(m_chartDispatch, kClipGroupOfTag, {COleVariant(m_clickedId)});
}

void CLogicFormView::OnFillContainer() { RefillContainer(true); }
void CLogicFormView::OnEmptyContainer() { RefillContainer(false); }

void CLogicFormView::RefillContainer(bool attachSelected) {
    const COleDispatchDriver group = ClickedContainerGroup();
    if (!group.IsAttached()) return;
    const COleDispatchDriver& chart = m_chartDispatch;
    const long master = ChartLong(group.Get(1), kClipBoxTag);
    const COleDispatchDriver attached = group.Get(8);
    for (long i = ChartLong(attached, 1) - 1; i >= 0; --i) {
        const COleDispatchDriver item =
            ChartObject(attached, 0, {COleVariant(static_cast<int>(i))});
        if (ChartLong(item, kClipBoxTag) != master)
            ChartCall(group, 6, {COleVariant(item.m_lpDispatch)});
    }
    if (attachSelected) {
        const COleDispatchDriver selected = chart.Get(kClipSelectedBoxes);
        for (long i = 0; i < ChartLong(selected, 1); ++i) {
            const COleDispatchDriver box =
                ChartObject(selected, 0, {COleVariant(static_cast<int>(i))});
            if (ChartLong(box, kClipBoxTag) != master)
                ChartCall(group, 4, {COleVariant(box.m_lpDispatch)});
        }
    }
    m_modified = 1;
}

void CLogicFormView::OnDeleteContainer() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (m_clickedId < 0 || !chart.IsAttached()) return;
    const COleDispatchDriver box = ChartObject(chart, kClipFindBox, {COleVariant(m_clickedId)});
    if (!box.IsAttached()) return;
    const COleDispatchDriver group = ClickedContainerGroup();
    if (group.IsAttached()) ChartCall(chart, kClipDeleteItem, {COleVariant(group.m_lpDispatch)});
    ChartCall(chart, kClipDeleteItem, {COleVariant(box.m_lpDispatch)});
    m_modified = 1;
}

// ---- Collecting devices into a new child map --------------------------------------------------

void CLogicFormView::OnCollectIntoMap() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (m_pMap == nullptr || !chart.IsAttached()) return;
    LogicMapNameRequest request;
    const COleDispatchDriver clicked =
        m_clickedId >= 0 ? ChartObject(chart, kClipFindBox, {COleVariant(m_clickedId)})
                         : COleDispatchDriver();
    int placeX = m_placeX, placeY = m_placeY;
    if (clicked.IsAttached()) {
        request.name = LogicCollectedMapName(ChartText(clicked, kClipBoxText));
        placeX = static_cast<int>(ChartLong(clicked, 28));
        placeY = static_cast<int>(ChartLong(clicked, 29));
    }
    if (RunDialog(m_hWnd, request) != IDOK) return;

    // What moves: the devices among the selected boxes.
    std::vector<LogicCollectBox> boxes;
    const COleDispatchDriver selected = chart.Get(kClipSelectedBoxes);
    for (long i = 0; i < ChartLong(selected, 1); ++i) {
        const COleDispatchDriver box = ChartObject(selected, 0, {COleVariant(static_cast<int>(i))});
        LogicCollectBox entry;
        entry.tag = static_cast<int>(ChartLong(box, kClipBoxTag));
        entry.objectId = ChartText(box, kClipBoxObjectId);
        const CLogicDevObj* node = FindNodeByBoxId(entry.tag);
        entry.hasNode = node != nullptr;
        entry.childMap = node != nullptr && node->m_pChildMap != nullptr;
        entry.device = node != nullptr && node->m_pDevice != nullptr;
        boxes.push_back(std::move(entry));
    }
    const LogicCollectPlan plan = PlanLogicCollect(boxes);

    auto made = std::make_unique<CLogicMap>();
    made->m_strLabel = request.name;
    auto record = std::make_unique<CTopoFile>();
    record->m_nId = made->m_nCurrentChart;
    for (std::size_t i = 0; i < plan.objectIds.size(); ++i)
        record->m_objects[static_cast<int>(i) + 1] = plan.objectIds[i];
    CTopoFile* chartRecord = record.get();
    made->m_charts[made->m_nCurrentChart] = std::move(record);

    // The key first: only a map the server holds gets the devices and a place in the tree.
    int created = 0;
    {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", m_serverAddress) == 1) {
            CServerMapKeys keys(lease.Key());
            created = made->CreateKey(m_pMap->m_strId, keys);
        }
    }
    if (created != 1) return;
    // Named and marked saved as a save leaves a record: the map places the devices of its box
    // table when it is first shown.
    chartRecord->m_strKey = made->m_strId + ".prop.TopoFile." + std::to_string(chartRecord->m_nId);
    chartRecord->m_strTopoFile = MapTopoFilePath(chartRecord->m_strKey, ".fcs");
    CLogicMap* map = made.get();
    AdoptLogicMap(std::move(made));
    if (HWND pane = GetViewWindow(kClipViewsPane); pane != nullptr && ::IsWindow(pane)) {
        HWND self = m_hWnd;
        ::SendMessage(pane, kClipMapAdded, 0, reinterpret_cast<LPARAM>(map));
        if (!::IsWindow(self)) return;
    }
    for (int tag : plan.movedTags) {
        const COleDispatchDriver box = ChartObject(chart, kClipFindBox, {COleVariant(tag)});
        if (box.IsAttached()) ChartCall(chart, kClipDeleteItem, {COleVariant(box.m_lpDispatch)});
        m_nodes.erase(tag);
    }
    m_placeX = placeX;
    m_placeY = placeY;
    AddSubMapNode(map);
    m_modified = 1;
}

void CLogicFormView::AdoptLogicMap(std::unique_ptr<CLogicMap> map) {
    if (LogicMapTree* tree = GetLogicMapTree())
        tree->maps.push_back(std::move(map));
    else
        m_ownMaps.push_back(std::move(map));
}

// ---- Copy and paste --------------------------------------------------------------------------

void CLogicFormView::ClearCopyLists() {
    for (CCopyObj* copy : m_copyObjects) delete copy;
    m_copyObjects.clear();
    for (CCopyLine* copy : m_copyLines) delete copy;
    m_copyLines.clear();
}

void CLogicFormView::OnCopy() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (!chart.IsAttached()) return;
    if (m_modified) {
        Ask(kClipNotSavedYet, 0);
        return;
    }
    ClearCopyLists();
    {
        ClipCacheKey cache;
        const COleDispatchDriver selected = chart.Get(kClipSelectedBoxes);
        for (long i = ChartLong(selected, 1) - 1; i >= 0; --i) {
            const COleDispatchDriver box =
                ChartObject(selected, 0, {COleVariant(static_cast<int>(i))});
            CLogicDevObj* node = FindNodeByBoxId(static_cast<int>(ChartLong(box, kClipBoxTag)));
            const LogicCopyRule rule = LogicCopyRuleOf(node);
            if (rule == LogicCopyRule::kSkip) continue;
            if (rule == LogicCopyRule::kCopyWithImage) {
                if (cache.Keys() == nullptr || m_pMap == nullptr ||
                    DownloadDevImgSet(*node->m_pStaticDev, *cache.Keys(), m_pMap->m_strId) != 1)
                    continue;
            }
            m_copyObjects.push_back(CopyLogicBox(*node, ClipBoxRect(box)).release());
        }
    }
    const COleDispatchDriver arrows = chart.Get(kClipSelectedArrows);
    for (long i = ChartLong(arrows, 1) - 1; i >= 0; --i) {
        const COleDispatchDriver arrow = ChartObject(arrows, 0, {COleVariant(static_cast<int>(i))});
        const auto found = m_lines.find(static_cast<int>(ChartLong(arrow, kClipArrowTag)));
        if (found == m_lines.end()) continue;
        std::vector<POINT> points;
        for (long p = 0; p < ChartLong(arrow, kClipArrowPointCount); ++p)
            points.push_back(POINT{static_cast<LONG>(ChartLongAt(arrow, kClipArrowPointX, p)),
                                   static_cast<LONG>(ChartLongAt(arrow, kClipArrowPointY, p))});
        if (auto copy = CopyLogicLine(*found->second, std::move(points)))
            m_copyLines.push_back(copy.release());
    }
}

CLogicDevObj* CLogicFormView::FindBoxedNodeByLabel(const std::string& label) {
    // A node whose box is gone (deleted until the next load) stands for nothing on the chart.
    for (const auto& [tag, node] : m_nodes)
        if (node->GetKey() == label &&
            ChartObject(m_chartDispatch, kClipFindBox, {COleVariant(tag)}).IsAttached())
            return node.get();
    return nullptr;
}

void CLogicFormView::OnPaste() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (m_pMap == nullptr || m_pTopoFile == nullptr || !chart.IsAttached()) return;
    bool skipped = false;
    std::map<std::string, CLogicDevObj*> pasted;
    for (const CCopyObj* copy : m_copyObjects) {
        const CLogicDevObj& copied = *copy->m_pNode;
        auto node = std::make_unique<CLogicDevObj>();
        node->CopyFrom(copied);
        if (copied.m_pDevice != nullptr) {
            if (FindBoxedNodeByLabel(copied.GetKey()) != nullptr) {
                skipped = true;
                continue;
            }
            node->BindDevice(copied.m_pDevice, copy->m_nLeft, copy->m_nTop,
                             m_pTopoFile->m_nShowDeviceType, chart, m_pMap);
        } else if (copied.m_pStaticDev != nullptr) {
            m_pMap->m_staticDevs.push_back(PastedStaticDev(*copied.m_pStaticDev, ClipNow()));
            node->CreateStaticBox(m_pMap->m_staticDevs.back().get(), copy->m_nLeft, copy->m_nTop,
                                  chart);
        } else if (copied.m_pQuota != nullptr) {
            m_pMap->m_quotas.push_back(PastedQuota(*copied.m_pQuota));
            CMonitorQuota* quota = m_pMap->m_quotas.back().get();
            FormatQuotaValueText(*quota);
            node->PlaceQuota(quota, copy->m_nLeft, copy->m_nTop, chart);
            quota->m_nTopoId = node->m_nBoxId;
        } else {
            continue;
        }
        const COleDispatchDriver box = node->FindBox(chart);
        if (box.IsAttached())
            ClipSetRect(box, copy->m_nLeft, copy->m_nTop, copy->m_nRight, copy->m_nBottom);
        // Lines copied with the box name it by the copied object's label.
        const std::string label = copied.GetKey();
        if (CLogicDevObj* entered = AddNode(std::move(node))) {
            if (copied.m_pDevice == nullptr) pasted[label] = entered;
            m_modified = 1;
        }
    }
    const LogicNodeByLabel onMap = [this](const std::string& label) {
        return FindBoxedNodeByLabel(label);
    };
    const LogicNodeByLabel ofPaste = [&pasted](const std::string& label) -> CLogicDevObj* {
        const auto found = pasted.find(label);
        return found != pasted.end() ? found->second : nullptr;
    };
    const bool lineOrg = m_pTopoFile->m_nShowLineOrg != 0;
    for (const CCopyLine* copy : m_copyLines) {
        m_pMap->m_lines.push_back(PastedModelLine(*copy->m_pModel));
        CLogicLine* model = m_pMap->m_lines.back().get();
        CLogicDevObj* from = PastedLineEnd(model->m_strSrcId, onMap, ofPaste);
        CLogicDevObj* to = PastedLineEnd(model->m_strDesId, onMap, ofPaste);
        auto line = std::make_unique<CLogicTopoLine>();
        line->m_colour = copy->m_pLine->m_colour;
        line->m_nWidth = copy->m_pLine->m_nWidth;
        line->m_nStyle = copy->m_pLine->m_nStyle;
        line->m_nState = copy->m_pLine->m_nState;
        const COleDispatchDriver arrow = line->Bind(from, to, model, chart, lineOrg);
        if (arrow.IsAttached() &&
            PasteTakesCopiedPoints(from != nullptr && to != nullptr,
                                   ChartLong(arrow, kClipArrowPointCount), copy->m_points.size())) {
            for (std::size_t p = 0; p < copy->m_points.size(); ++p) {
                ChartPutIndexed(arrow, kClipArrowPointX, static_cast<int>(p),
                                COleVariant(static_cast<int>(copy->m_points[p].x)));
                ChartPutIndexed(arrow, kClipArrowPointY, static_cast<int>(p),
                                COleVariant(static_cast<int>(copy->m_points[p].y)));
            }
            ChartCall(arrow, kClipArrowApplyPoints, {});
        }
        m_modified = 1;
        // The control draws no arrow without both boxes: such a line is kept in the map's list
        // and stored, without a line object.
        if (!arrow.IsAttached()) continue;
        BindLineObject(*line, model);
        line->ApplyToArrow(chart, lineOrg);
        if (m_pTopoFile->m_nShowLineType == 4) UpdateLineTrafficLabel(*line);
        const int tag = line->m_nArrowId;
        m_lines[tag] = std::move(line);
    }
    if (skipped) Ask(GetDataHost().LoadText(kClipTextPasteSkipped), 0);
}

// ---- Moves between maps ----------------------------------------------------------------------

void CLogicFormView::OnOpenSubMap() {
    CLogicDevObj* node = FindNodeByBoxId(m_clickedId);
    if (node == nullptr || node->m_pChildMap == nullptr) return;
    CLogicMap* child = node->m_pChildMap;
    CLogicTopoTree* found = CLogicTopoTree::FindNode(LogicTree(), child->m_strId);
    if (found == nullptr) return;
    HWND self = m_hWnd;
    const std::string title = child->m_strLabel;
    ShowPageData data{kPageCode, kPageCode, title.c_str(), child};
    FireViewEvent(&data, kViewEventShowPage, m_hWnd, kClipViewsPane);
    if (!::IsWindow(self)) return;
    if (HWND pane = GetViewWindow(kClipViewsPane); pane != nullptr && ::IsWindow(pane))
        ::SendMessage(pane, kClipSelectMap, 0, reinterpret_cast<LPARAM>(found));
}

void CLogicFormView::OnGoUp() {
    if (m_pMap == nullptr) return;
    const std::string parent = LogicParentMapKey(m_pMap->m_strId);
    CLogicTopoTree* root = LogicTree();
    CLogicMap* map = parent.empty() ? nullptr : CLogicTopoTree::FindMap(root, parent);
    if (map == nullptr) return;
    CLogicTopoTree* node = CLogicTopoTree::FindNode(root, parent);
    HWND self = m_hWnd;
    ShowLogicMap(map);
    if (!::IsWindow(self)) return;
    if (HWND pane = GetViewWindow(kClipViewsPane); pane != nullptr && ::IsWindow(pane))
        ::SendMessage(pane, kClipSelectMap, 0, reinterpret_cast<LPARAM>(node));
}

void CLogicFormView::OnGotoDevice() {
    CLogicDevObj* node = FindNodeByBoxId(m_clickedId);
    CHqDataDocoment* document = ClipDocument();
    if (node == nullptr || document == nullptr) return;
    TreeData* device = nullptr;
    if (document->FindTreeData(node->GetKey(), device) != 0 || device == nullptr ||
        device->m_nType != TreeData::kKindDevice)
        return;
    document->m_pCurrentNode = device;
    HWND self = m_hWnd;
    SelectMainMenuPage(0, ::GetAncestor(m_hWnd, GA_ROOT));
    if (!::IsWindow(self)) return;
    if (auto* pane = dynamic_cast<CHqMonitorTreeView*>(
            CWnd::FromHandlePermanent(GetViewWindow(kClipMonitorPane))))
        pane->SelectTreeData(device);
}

LRESULT CLogicFormView::OnMapCreated(WPARAM, LPARAM lParam) {
    auto* made = reinterpret_cast<CLogicMap*>(lParam);
    if (made == nullptr || m_pMap == nullptr || !IsWindowVisible()) return 1;
    if (!IsLogicChildMapKey(made->m_strId, m_pMap->m_strId)) return 1;
    StartPlacement();
    AddSubMapNode(made);
    m_modified = 1;
    return 1;
}
