// The logic map editor's chart: the chart record's chart file fetched and loaded, its boxes and
// arrows bound to the map's objects (what is gone deleted, what is missing placed), the states
// of child maps and lines, and the save of the map, its lines and its chart record.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/pull_client_log.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/hq_main_frame.h"
#include "console/mapeditors/chart_archive_member.h"
#include "console/mapeditors/logic_command_rules.h"
#include "console/mapeditors/logic_form_view.h"
#include "console/mapeditors/logic_topo_line.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/logic_dev_obj.h"
#include "console/maps/logic_map.h"
#include "console/maps/logic_topo_tree.h"
#include "console/maps/map_files.h"
#include "console/maps/map_keys.h"
#include "console/maps/quota_value_text.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/static_dev.h"
#include "editor_lookups.h"
#include "logic_cache_key.h"
#include "logic_chart_members.h"

namespace lc = logic_chart;

namespace {

// Texts of a failed save: the message, then the step.
constexpr int kTextSaveFailed = 61931;
constexpr int kTextNoServer = 61932;
constexpr int kTextObjectsFailed = 61933;
constexpr int kTextLinesFailed = 61934;
constexpr int kTextChartFileFailed = 61935;
constexpr int kTextRecordFailed = 61936;

// Position 0 is the only place tried, so "Logic12" passes and "MyLogic" doesn't. BindChartBoxes
// sends ids that fail this test to the device lookup.
bool IsMapObjectId(const std::string& id) { return id.rfind("Logic", 0) == 0; }

// A method of the control that answers whether it did its work.
bool ChartAnswersTrue(const COleDispatchDriver& chart, DISPID id,
                      std::initializer_list<COleVariant> args) {
    // Three things must hold: the call went through, its answer can be read as a boolean, and that
    // boolean is true. A method that returns nothing usable therefore counts as failed.
    COleVariant answer;
    bool done = false;
    return chart.InvokeMethod(id, args, &answer) == S_OK && answer.ToBool(&done) && done;
}

void DeleteChartItem(const COleDispatchDriver& chart, const COleDispatchDriver& item) {
    ChartCall(chart, lc::kDeleteItem, {COleVariant(item.m_lpDispatch)});
}

}  // namespace

// ---- Nodes -----------------------------------------------------------------------------------

CLogicDevObj* CLogicFormView::FindNodeByBoxId(int boxId) {
    if (boxId < 0) return nullptr;
    auto found = m_nodes.find(boxId);
    return found != m_nodes.end() ? found->second.get() : nullptr;
}

// Walks the nodes one by one, since the map is keyed by tag and not by label. With two boxes of
// the same key the first one met is returned.
CLogicDevObj* CLogicFormView::FindNodeByLabel(const std::string& label) const {
    for (const auto& [tag, node] : m_nodes)
        if (node->GetKey() == label) return node.get();
    return nullptr;
}

CLogicDevObj* CLogicFormView::AddNode(std::unique_ptr<CLogicDevObj> node) {
    // The node is owned by this call from here on: a negative box id destroys it and gives null,
    // so callers must use the returned pointer and not their own.
    if (node == nullptr || node->m_nBoxId < 0) return nullptr;
    CLogicDevObj* raw = node.get();
    // A node already stored under this box id is destroyed by the assignment.
    m_nodes[node->m_nBoxId] = std::move(node);
    return raw;
}

void CLogicFormView::ClearNodeAndLineMaps() {
    // Lines hold plain pointers to their end nodes, so they go before the nodes do.
    m_lines.clear();
    m_nodes.clear();
}

void CLogicFormView::ClearChartBoxes() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (!chart.IsAttached()) return;
    // Counts down because each deletion shortens the collection: the indexes still to come are
    // below the deleted one and don't move.
    for (long i = ChartCount(chart, lc::kBoxes) - 1; i >= 0; --i)
        DeleteChartItem(chart, ChartItem(chart, lc::kBoxes, i));
}

// ---- Loading ---------------------------------------------------------------------------------

void CLogicFormView::LoadCurrentChart() {
    const COleDispatchDriver& chart = m_chartDispatch;
    // Two ways lead to a shown chart. A record that names a chart file has it loaded and its boxes
    // and arrows bound to the map's objects; a record without one gets its boxes placed from the
    // box table and the map tree.
    if (m_pTopoFile != nullptr && m_pMap != nullptr && chart.IsAttached()) {
        // The picture sets' and static devices' files first, whether the chart is loaded or
        // built: a device box of either finds its state picture there, a static box its own.
        {
            // The lease lives in this inner block so that it is returned before LoadChartFile
            // takes one of its own. If none is to be had, the chart is still loaded.
            CKeyHandleLease lease;
            if (AcquireKeyHandle(&lease, "ZQSE", m_serverAddress) == 1) {
                CServerMapKeys keys(lease.Key());
                if (keys.ReopenSubKey(m_pMap->m_strId, kMapModeDotted) == kMapKeyOk)
                    m_pMap->SyncDevImgs(keys);
                for (const auto& device : m_pMap->m_staticDevs)
                    RenewStaticDevPicture(*device, keys, m_pMap->m_strId);
            }
        }
        if (!m_pTopoFile->m_strTopoFile.empty()) {
            ChartPut(chart, 34, COleVariant::Bool(true));
            // The result isn't tested. When the chart file can't be fetched, the emptied chart has
            // no boxes to bind, and PlaceMissingDevices puts the devices of the box table on it.
            LoadChartFile();
            m_loading = 1;
            // Boxes come before arrows: an arrow finds its two ends among the nodes, and an end
            // without a node would stay null.
            BindChartBoxes();
            PlaceSubMaps();
            BindChartArrows();
            PlaceMissingDevices();
            m_loading = 0;
            // Cleared after the placing steps, since each box they add sets the flag.
            m_modified = 0;
        } else {
            // A chart built here has no chart file yet, so it counts as modified from the start
            // and the save question will be asked.
            m_modified = 1;
            PlaceMissingDevices();
            PlaceSubMaps();
        }
    }
    ApplyChartBehaviour();
    // The extent of a chart without a size depends on its boxes, so it can only be worked out once
    // they are in place.
    UpdateChartExtent();
    ChartPut(chart, 244, COleVariant(0));
    StartRefreshTimer();
}

// Takes the chart file from the record's "fcs" property to the disk and into the control. Each
// step that fails returns false before the control is asked to load anything.
bool CLogicFormView::LoadChartFile() {
    if (m_pTopoFile == nullptr) return false;
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQSE", m_serverAddress) != 1) return false;
    CServerMapKeys keys(lease.Key());
    if (keys.ReopenSubKey(m_pTopoFile->m_strKey, kMapModeDotted) != kMapKeyOk) return false;
    vorn::VariableData value;
    if (keys.GetKeyProperty("fcs", value) != kMapKeyOk) return false;
    // The type is checked before the length is read as that of a binary value.
    if (value.GetType() != vorn::VariableData::kBinary) return false;
    const std::uint64_t limit = GetMapBlobLimit();
    // The limit is applied to the stored value here and passed on to the archive reader too, since
    // an unpacked member can be far larger than the archive it came from.
    if (static_cast<std::uint64_t>(value.GetBinaryLength()) > limit) return false;
    // Only the archive's member named after the record's key is taken, in memory: nothing else
    // of the archive reaches the disk.
    std::string member;
    if (ReadChartArchiveMember(MapBlobBytes(value), ChartMemberName(m_pTopoFile->m_strKey), limit,
                               member) != ChartMemberResult::kTaken)
        return false;
    MakeMapFolder(MapTopoFolder());
    const std::string path = MapTopoFilePath(m_pTopoFile->m_strKey, kMapChartFiles.chart);
    // Written beside the chart file and renamed over it: a failed write never leaves half a
    // chart where the control reads it.
    const std::string part = path + ".part";
    std::error_code error;
    if (!WriteMapFile(part, member)) {
        std::filesystem::remove(part, error);
        return false;
    }
    // The overload with an error code reports failure without throwing. The part file is removed
    // in that case, so none is left behind.
    std::filesystem::rename(part, path, error);
    if (error) {
        std::filesystem::remove(part, error);
        return false;
    }
    return ChartAnswersTrue(m_chartDispatch, 50, {COleVariant(path)});
}

// Gives every box a node for its object, trying device, quota, static device and child map in
// turn. A box whose object no longer exists is deleted from the chart.
void CLogicFormView::BindChartBoxes() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (m_pMap == nullptr || m_pTopoFile == nullptr) return;
    CLogicMap& map = *m_pMap;
    LogicCacheKey cache;
    const long count = ChartCount(chart, lc::kBoxes);
    // Last to first, because the loop deletes as it goes. With three boxes, deleting index 1
    // leaves index 0 in place; counting up would skip the box that moved down from index 2.
    for (long i = count - 1; i >= 0; --i) {
        const COleDispatchDriver box = ChartItem(chart, lc::kBoxes, i);
        std::string id = ChartText(box, lc::kBoxObjectId);
        const int tag = static_cast<int>(ChartLong(box, lc::kBoxTag));
        auto entry = m_pTopoFile->m_objects.find(tag);
        // The record's box table wins over the id kept in the chart file. If box 7 says "A" and
        // the table says "B", the box is rewritten to "B" and bound as "B".
        if (entry != m_pTopoFile->m_objects.end() && entry->second != id) {
            ChartPut(box, lc::kBoxObjectId, COleVariant(entry->second));
            id = entry->second;
        }
        // A container box stands for no object. It stays on the chart without a node, and the save
        // therefore gives it no entry in the box table.
        if (IsLogicContainerId(id)) continue;
        auto node = std::make_unique<CLogicDevObj>();
        node->m_nBoxId = tag;
        if (!IsMapObjectId(id)) {
            CCommObj* device = EditorObject(id);
            if (device == nullptr) {
                DeleteChartItem(chart, box);
                continue;
            }
            node->m_pDevice = device;
            node->m_strKey = id;
            // The node pointer is empty after the move, so the refresh goes through the returned
            // one, which is null for a negative tag.
            CLogicDevObj* bound = AddNode(std::move(node));
            if (bound != nullptr) bound->Refresh(m_pTopoFile->m_nShowDeviceType, chart, &map);
            continue;
        }
        // A map's own object: one of its quotas, one of its static devices, or a child map.
        if (CMonitorQuota* quota = map.FindQuota(id)) {
            node->m_pQuota = quota;
            FormatQuotaValueText(*quota);
            node->BindQuota(quota, chart);
            AddNode(std::move(node));
            continue;
        }
        CStaticDev* device = map.FindStaticDev(id);
        // A static device marked as deleted is still in the map's list but counts as gone. Unless
        // its id also names a child map, its box is deleted at the end of the loop.
        if (device != nullptr && device->m_nEditState != kMapItemDeleted) {
            node->m_pStaticDev = device;
            node->m_strKey = id;
            // A chart file keeps no picture from a file: the box gets its picture again.
            if (CLogicDevObj* bound = AddNode(std::move(node))) bound->RefreshStaticBox(chart);
            continue;
        }
        if (CLogicMap* child = CLogicTopoTree::FindMap(LogicTree(), id)) {
            node->m_pChildMap = child;
            node->m_strKey = id;
            // Without a cache the child map keeps the state value it had, and the box is updated
            // from that.
            if (cache.Keys() != nullptr)
                child->m_nEditorValue = ChildMapState(*child, cache.Keys());
            node->UpdateSubMapState(chart);
            AddNode(std::move(node));
            continue;
        }
        DeleteChartItem(chart, box);
    }
}

// The ids of the whole branch are gathered first and reduced to a single state afterwards, so the
// result covers the maps below this one as well.
int CLogicFormView::ChildMapState(CLogicMap& map, CMapKeys* cache) {
    std::vector<std::string> ids;
    CollectChildMapIds(map, cache, ids);
    return LogicWorstTreeState(ids);
}

void CLogicFormView::CollectChildMapIds(CLogicMap& map, CMapKeys* cache,
                                        std::vector<std::string>& ids) {
    // A map so far known only by its label has no monitor ids in memory, so it is filled from the
    // cache first. Without a cache it adds whatever it holds.
    if (map.m_bStale && cache != nullptr) map.LoadFromCache(*cache, map.m_strId, false);
    ids.insert(ids.end(), map.m_monitorIds.begin(), map.m_monitorIds.end());
    // Goes down through the tree, one level per call. The comparison with the map itself prevents
    // an endless recursion when a child node refers to the same map as its parent.
    if (CLogicTopoTree* node = CLogicTopoTree::FindNode(LogicTree(), map.m_strId))
        for (const auto& child : node->m_children)
            if (child->m_pMap != nullptr && child->m_pMap != &map)
                CollectChildMapIds(*child->m_pMap, cache, ids);
}

// Each placing run starts again from the corner of the scrolled view, and places already covered
// are passed at once. This lets devices and child maps be placed in either order.
void CLogicFormView::StartPlacement() {
    const LogicPlacement first =
        FirstLogicPlacement(ChartLong(m_chartDispatch, 27), ChartLong(m_chartDispatch, 28));
    m_placeX = first.x;
    m_placeY = first.y;
    SkipTakenPlaces();
}

void CLogicFormView::AdvancePlacement() {
    StepPlacement();
    SkipTakenPlaces();
}

// A single step with no test for boxes. SkipTakenPlaces relies on that: calling AdvancePlacement
// from there would make the two call each other.
void CLogicFormView::StepPlacement() {
    LogicPlacement place{m_placeX, m_placeY};
    AdvanceLogicPlacement(place, ChartLong(m_chartDispatch, 207), ChartLong(m_chartDispatch, 27));
    m_placeX = place.x;
    m_placeY = place.y;
}

void CLogicFormView::SkipTakenPlaces() {
    // The devices and the child maps of a new chart are placed one after the other from the
    // same corner: a place a box already covers is passed, so no box hides another.
    const COleDispatchDriver& chart = m_chartDispatch;
    // The bounds are read once up front, since no box is added or moved while a place is being
    // looked for.
    std::vector<RECT> taken;
    for (long i = 0; i < ChartCount(chart, lc::kBoxes); ++i)
        taken.push_back(ChartBounds(ChartItem(chart, lc::kBoxes, i), 26));
    // The number of steps is tied to the number of boxes, so the search always ends: with three
    // boxes at most four places are tested.
    for (std::size_t step = 0; step <= taken.size(); ++step) {
        // Only the corner point of the new box is tested, with right and bottom edges excluded. A
        // box from 10 to 60 covers x 10 and 59 but not 60.
        const bool covered = std::any_of(taken.begin(), taken.end(), [this](const RECT& r) {
            return m_placeX >= r.left && m_placeX < r.right && m_placeY >= r.top &&
                   m_placeY < r.bottom;
        });
        if (!covered) return;
        StepPlacement();
    }
}

// Takes the direct children only; maps further down show up through the state of their parent's
// box.
void CLogicFormView::PlaceSubMaps() {
    if (m_pMap == nullptr) return;
    StartPlacement();
    CLogicTopoTree* node = CLogicTopoTree::FindNode(LogicTree(), m_pMap->m_strId);
    if (node == nullptr) return;
    for (const auto& child : node->m_children)
        if (child->m_pMap != nullptr) AddSubMapNode(child->m_pMap);
}

void CLogicFormView::AddSubMapNode(CLogicMap* child) {
    // A child whose box came with the loaded chart already has a node under its id, so only the
    // ones still lacking a box are added.
    if (child == nullptr || FindNodeByLabel(child->m_strId) != nullptr) return;
    auto node = std::make_unique<CLogicDevObj>();
    {
        LogicCacheKey cache;
        // The state is worked out before the box is bound, so that the binding already finds it.
        if (cache.Keys() != nullptr) child->m_nEditorValue = ChildMapState(*child, cache.Keys());
    }
    node->BindSubMap(child, m_placeX, m_placeY, m_chartDispatch);
    AdvancePlacement();
    if (AddNode(std::move(node)) != nullptr) m_modified = 1;
}

// Compares the record's box table with the boxes on the chart and places each device that has
// none. Other kinds of object are passed over here.
void CLogicFormView::PlaceMissingDevices() {
    if (m_pTopoFile == nullptr || m_pMap == nullptr) return;
    const COleDispatchDriver& chart = m_chartDispatch;
    // The ids are read from the boxes themselves, not from the nodes, so a box without a node
    // counts as shown too.
    std::vector<std::string> shown;
    for (long i = 0; i < ChartCount(chart, lc::kBoxes); ++i)
        shown.push_back(ChartText(ChartItem(chart, lc::kBoxes, i), lc::kBoxObjectId));
    StartPlacement();
    for (const auto& [tag, id] : m_pTopoFile->m_objects) {
        CCommObj* device = EditorObject(id);
        if (device == nullptr || device->m_nType != TreeData::kKindDevice) continue;
        if (std::find(shown.begin(), shown.end(), id) != shown.end()) continue;
        auto node = std::make_unique<CLogicDevObj>();
        node->BindDevice(device, m_placeX, m_placeY, m_pTopoFile->m_nShowDeviceType, chart, m_pMap);
        // Added at once so that an id listed under two tags, say 3 and 8, gets one box and not
        // two.
        shown.push_back(id);
        AdvancePlacement();
        // The box table isn't changed here, as it is being walked. SaveCurrentMap writes it anew
        // with the tags the new boxes received.
        if (AddNode(std::move(node)) != nullptr) m_modified = 1;
    }
}

// ---- Lines -----------------------------------------------------------------------------------

int CLogicFormView::DependencyState(const CLogicLine& line) {
    return LogicWorstTreeState(
        std::vector<std::string>(line.m_dependencies.begin(), line.m_dependencies.end()));
}

// Finds each end through the tag of the box the arrow touches. An end whose box has no node
// becomes null, so users of a line must test both pointers.
void CLogicFormView::BindLineEnds(CLogicTopoLine& line) {
    const COleDispatchDriver arrow =
        ChartObject(m_chartDispatch, 25, {COleVariant(line.m_nArrowId)});
    line.m_pSource = FindNodeByBoxId(static_cast<int>(ChartLong(arrow.Get(3), lc::kBoxTag)));
    line.m_pDestination = FindNodeByBoxId(static_cast<int>(ChartLong(arrow.Get(4), lc::kBoxTag)));
}

void CLogicFormView::BindLineObject(CLogicTopoLine& line, CLogicLine* modelLine) {
    // State 0 stands for an arrow without a model line. The colour is derived last because it
    // depends on the final state.
    line.m_nState = 0;
    line.m_pLine = modelLine;
    BindLineEnds(line);
    if (modelLine != nullptr) line.m_nState = DependencyState(*modelLine);
    line.m_colour = CLogicTopoLine::ColourOfState(line.m_nState);
}

// Needs the nodes of BindChartBoxes to be in place. An arrow without a model line is deleted,
// hence the walk from last to first.
void CLogicFormView::BindChartArrows() {
    if (m_pMap == nullptr || m_pTopoFile == nullptr) return;
    const COleDispatchDriver& chart = m_chartDispatch;
    for (long i = ChartCount(chart, lc::kArrows) - 1; i >= 0; --i) {
        const COleDispatchDriver arrow = ChartItem(chart, lc::kArrows, i);
        const int tag = static_cast<int>(ChartLong(arrow, lc::kArrowTag));
        // Two lookups lead to the model line: the arrow's tag gives a line id in the record, and
        // that id is searched among the map's lines. Missing either one, the arrow goes.
        auto entry = m_pTopoFile->m_lines.find(tag);
        CLogicLine* modelLine = entry != m_pTopoFile->m_lines.end()
                                    ? FindLogicLine(entry->second, m_pMap->m_lines)
                                    : nullptr;
        if (modelLine == nullptr) {
            DeleteChartItem(chart, arrow);
            continue;
        }
        auto line = std::make_unique<CLogicTopoLine>();
        line->m_nArrowId = tag;
        BindLineObject(*line, modelLine);
        // The style is read from the loaded arrow before ApplyToArrow runs, so the line starts
        // from what the chart file holds.
        line->m_nStyle = static_cast<int>(ChartLong(arrow, 1));
        line->ApplyToArrow(chart, m_pTopoFile->m_nShowLineOrg != 0);
        // Traffic labels belong to line type 4 alone. For the other types the text is emptied,
        // which also removes a label the chart file brought along.
        if (m_pTopoFile->m_nShowLineType == 4)
            UpdateLineTrafficLabel(*line);
        else
            line->SetText(chart, std::string());
        m_lines[tag] = std::move(line);
    }
}

TrafficPositions CLogicFormView::CurrentTrafficPositions() const {
    // A function set here replaces the reading of the local tree. Without it and without a
    // document, empty positions are returned.
    if (m_trafficPositions) return m_trafficPositions();
    CHqDataDocoment* document = EditorDocument();
    return document != nullptr ? TrafficPositions::FromLocalTree(document->m_hGroupCache)
                               : TrafficPositions();
}

void CLogicFormView::UpdateLineTrafficLabel(CLogicTopoLine& line) {
    CHqDataDocoment* document = EditorDocument();
    // The document pointer is captured by value and tested on each call, so without a document the
    // fetch does nothing and the label is made from the data at hand.
    const TrafficFetch fetch = [document](CCommObj& monitor) {
        if (document != nullptr) document->FetchObjectDynamicData(&monitor);
    };
    line.UpdateTrafficLabel(
        m_chartDispatch, [](const std::string& id) { return EditorObject(id); },
        CurrentTrafficPositions(), fetch);
}

// Copies the keys of the end nodes into the model lines. An end without a node keeps the id the
// model line already has.
void CLogicFormView::SyncLineEndLabels() {
    for (auto& [tag, line] : m_lines) {
        if (line->m_pLine == nullptr) continue;
        if (line->m_pSource != nullptr) line->m_pLine->m_strSrcId = line->m_pSource->GetKey();
        if (line->m_pDestination != nullptr)
            line->m_pLine->m_strDesId = line->m_pDestination->GetKey();
    }
}

// ---- Saving ----------------------------------------------------------------------------------

void CLogicFormView::ReportSaveFailure(const std::string& step) {
    CDataHost& host = GetDataHost();
    // Only the step is remembered, while the log and the status bar get the whole message with the
    // map's name.
    m_lastSaveFailure = step;
    const std::string text = FillLogicText(host.LoadText(kTextSaveFailed), {m_mapName, step});
    WritePullClientLog(text);
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (auto* frame = dynamic_cast<CHqMainFrame*>(app ? app->GetMainFrame() : nullptr))
        frame->SetStatusText(text.c_str());
}

// Saves in a fixed order: member list, a first chart file, objects, box table, lines, the final
// chart file, and the chart record last. Later steps use keys that earlier ones hand out, so the
// order can't be changed freely.
bool CLogicFormView::SaveCurrentMap() {
    if (m_pMap == nullptr || m_pTopoFile == nullptr) return false;
    CLogicMap& map = *m_pMap;
    CTopoFile& record = *m_pTopoFile;
    const COleDispatchDriver& chart = m_chartDispatch;
    CDataHost& host = GetDataHost();
    m_lastSaveFailure.clear();
    std::string failed;
    // Keeps the first failure only. If both the objects and the lines fail, the report names the
    // objects, while the remaining steps still run.
    const auto fail = [&failed](std::string step) {
        if (failed.empty()) failed = std::move(step);
    };

    // The member list from the boxes, last to first.
    std::vector<LogicMemberSource> members;
    for (long i = ChartCount(chart, lc::kBoxes) - 1; i >= 0; --i) {
        CLogicDevObj* node = FindNodeByBoxId(
            static_cast<int>(ChartLong(ChartItem(chart, lc::kBoxes, i), lc::kBoxTag)));
        // Boxes without a node are left out, and so are static devices, which none of the branches
        // below takes up.
        if (node == nullptr) continue;
        if (node->m_pQuota != nullptr)
            members.push_back({LogicNodeKind::kQuota, node->m_pQuota->m_strMonitorId});
        else if (node->m_pDevice != nullptr)
            members.push_back({LogicNodeKind::kDevice, node->GetKey()});
        else if (node->m_pChildMap != nullptr)
            members.push_back({LogicNodeKind::kChildMap, node->m_pChildMap->m_strId});
    }
    const std::vector<std::string> ids = LogicMemberIds(members);
    map.m_monitorIds.assign(ids.begin(), ids.end());

    // The chart file as it stands, for the chart records the objects' save stores with them;
    // written again below once the box table is final.
    MakeMapFolder(MapTopoFolder());
    // Built from the map id and chart number and not from the record's own key, which can still be
    // empty for a new chart.
    const std::string key = map.m_strId + ".prop.TopoFile." + std::to_string(map.m_nCurrentChart);
    const std::string path = MapTopoFilePath(key, kMapChartFiles.chart);
    ChartAnswersTrue(chart, 49, {COleVariant(path), COleVariant::Bool(true)});

    // The objects first: a new quota or static device gets its key there.
    {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", m_serverAddress) != 1) {
            ReportSaveFailure(host.LoadText(kTextNoServer));
            // Without a server the save ends here, before the box table is touched, and m_modified
            // keeps its value.
            return false;
        }
        CServerMapKeys keys(lease.Key());
        if (map.SaveObjects(keys) != 1) fail(host.LoadText(kTextObjectsFailed));
    }

    // The box table, every bound box carrying its object's key.
    record.m_objects.clear();
    for (long i = ChartCount(chart, lc::kBoxes) - 1; i >= 0; --i) {
        const COleDispatchDriver box = ChartItem(chart, lc::kBoxes, i);
        const int tag = static_cast<int>(ChartLong(box, lc::kBoxTag));
        CLogicDevObj* node = FindNodeByBoxId(tag);
        if (node == nullptr) continue;
        std::string key;
        // Quotas and static devices take their key from the object, which may have received it
        // only in SaveObjects. For devices and child maps key stays empty and the id already in
        // the box is used.
        if (node->m_pQuota != nullptr) key = node->m_pQuota->m_strKey;
        if (node->m_pStaticDev != nullptr) key = node->m_pStaticDev->m_strKey;
        if (!key.empty() && key != ChartText(box, lc::kBoxObjectId))
            ChartPut(box, lc::kBoxObjectId, COleVariant(key));
        record.m_objects[tag] = ChartText(box, lc::kBoxObjectId);
    }
    // Belongs between the two saves: the objects must have their keys before the line ends are
    // copied, and SaveLines must see the copied ends.
    SyncLineEndLabels();
    {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", m_serverAddress) == 1) {
            CServerMapKeys keys(lease.Key());
            if (map.SaveLines(keys) != 1) fail(host.LoadText(kTextLinesFailed));
        } else {
            fail(host.LoadText(kTextNoServer));
        }
    }

    // The first chart file was written before new objects had keys, so it can hold outdated box
    // ids. This second one includes the ids just put into the boxes, and both the control's answer
    // and the file's presence are required.
    const bool written =
        ChartAnswersTrue(chart, 49, {COleVariant(path), COleVariant::Bool(true)}) &&
        MapFileExists(path);
    if (!written) fail(host.LoadText(kTextChartFileFailed));

    // Filled after SaveLines, so a key a line receives there is the one recorded under its arrow's
    // tag.
    record.m_lines.clear();
    for (const auto& [tag, line] : m_lines)
        if (line->m_pLine != nullptr) record.m_lines[tag] = line->m_pLine->m_strKey;
    // The record goes to the server only with a finished chart file. Otherwise its new tables stay
    // in memory and the stored record isn't touched.
    if (written) {
        record.m_strTopoFile = path;
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", m_serverAddress) == 1) {
            CServerMapKeys keys(lease.Key());
            // A record without a key is stored through the map's id; one that has a key is saved
            // under it.
            const int result = record.m_strKey.empty()
                                   ? CLogicMap::SaveChartFileKey(map.m_strId, record, keys)
                                   : CLogicMap::SaveSettings(keys, record);
            if (result != 1) fail(host.LoadText(kTextRecordFailed));
        } else {
            fail(host.LoadText(kTextNoServer));
        }
    }
    if (!failed.empty()) {
        ReportSaveFailure(failed);
        return false;
    }
    // Reached only when every step succeeded. After a failure the flag isn't cleared here, so the
    // changes still count as unsaved.
    m_modified = 0;
    return true;
}
