// The topology editor's chart load and save: a map becomes chart content (the chart file's
// boxes bound again to live objects, what is missing placed, the lines built), and a save
// brings the map in line with the chart before it writes the map and the chart file.
#include <string>
#include <unordered_set>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/hq_main_frame.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/map_files.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/static_dev.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topoly.h"

namespace {

// The shape of one arrow kept across a load: its id, its tag and its points.
struct CArrowMove {
    int id = 0;
    std::string tag;
    std::vector<POINT> points;
};

std::vector<CArrowMove> KeepArrowShapes(const COleDispatchDriver& chart) {
    std::vector<CArrowMove> kept;
    for (long i = ChartCount(chart, 14) - 1; i >= 0; --i) {
        const COleDispatchDriver arrow = ChartItem(chart, 14, i);
        CArrowMove move;
        move.id = static_cast<int>(ChartLong(arrow, 8));
        move.tag = ChartText(arrow, 44);
        const long count = ChartLong(arrow, 34);
        for (long p = 0; p < count; ++p)
            move.points.push_back(POINT{static_cast<LONG>(ChartLongAt(arrow, 32, int(p))),
                                        static_cast<LONG>(ChartLongAt(arrow, 33, int(p)))});
        kept.push_back(std::move(move));
    }
    return kept;
}

// Map-line arrows all keep id 0, so an arrow is the kept one only when its id and its tag match.
void RestoreArrowShapes(const COleDispatchDriver& chart, const std::vector<CArrowMove>& kept) {
    for (const CArrowMove& move : kept) {
        COleDispatchDriver arrow;
        for (long i = ChartCount(chart, 14) - 1; i >= 0; --i) {
            COleDispatchDriver candidate = ChartItem(chart, 14, i);
            if (ChartLong(candidate, 8) == move.id && ChartText(candidate, 44) == move.tag) {
                arrow = candidate;
                break;
            }
        }
        if (!arrow.IsAttached()) continue;
        if (ChartLong(arrow, 34) != static_cast<long>(move.points.size())) continue;
        for (std::size_t p = 0; p < move.points.size(); ++p) {
            ChartPutIndexed(arrow, 32, int(p), COleVariant(static_cast<int>(move.points[p].x)));
            ChartPutIndexed(arrow, 33, int(p), COleVariant(static_cast<int>(move.points[p].y)));
        }
        ChartCall(arrow, 35, {});
    }
}

}  // namespace

void CTopoFormView::LoadChart() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (m_pTopoly != nullptr && chart.IsAttached()) {
        CTopoly& map = *m_pTopoly;
        FreeHubList(m_hubs);
        {
            CKeyHandleLease lease;
            if (AcquireKeyHandle(&lease, "NNM", m_strServer) == 1) {
                CServerMapKeys keys(lease.Key());
                if (keys.ReopenSubKey("Hub", kMapModePath) == kMapKeyOk) {
                    CHub::LoadAll(m_hubs, keys);
                    CTopoly::SyncDevImgs(keys, map);
                }
                // A static box of a saved chart finds its picture in the map's folder.
                for (const auto& device : map.m_staticDevs)
                    RenewStaticDevPicture(*device, keys, map.m_strId);
            }
        }
        ChartCall(chart, 44, {});
        if (map.m_strTopoFile.empty()) {
            if (map.m_bMainTopo) {
                map.m_objects.clear();
                PlaceAllDevices();
            } else {
                PlaceMapObjects();
            }
            BuildLines();
            PlaceChildMaps();
            ChartPut(chart, 244, COleVariant(0));
            m_bModified = 1;
        } else {
            ChartPut(chart, 222, COleVariant::Bool(map.m_bShowToolTip != 0));
            LoadChartFile();
            ChartPut(chart, 244, COleVariant(0));
            m_bBinding = 1;
            if (map.m_bReScan) RemoveHubPlaceholders();
            const std::vector<CArrowMove> kept = KeepArrowShapes(chart);
            BindChartBoxes();
            if (map.m_bMainTopo) {
                PlaceAllDevices();
            } else {
                PlaceMapObjects();
                PlaceChildMaps();
            }
            BuildLines();
            m_bBinding = 0;
            m_bModified = map.m_bReScan ? 1 : 0;
            const SelfEdit own(*this);
            RestoreArrowShapes(chart, kept);
        }
    }
    ApplyChartDefaults();
    UpdateDocExtents();
    m_nZoom = static_cast<short>(ChartLong(chart, 30));
}

int CTopoFormView::LoadChartFile() {
    if (m_pTopoly == nullptr) return 0;
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", m_strServer) != 1) return 0;
    CServerMapKeys keys(lease.Key());
    if (keys.ReopenSubKey(m_pTopoly->m_strId, kMapModeDotted) != kMapKeyOk) return 0;
    if (::LoadChartFile(keys, m_pTopoly->m_strId, kMapChartFiles) != 1) return 0;
    ChartCall(m_chartDispatch, 50,
              {COleVariant(MapTopoFilePath(m_pTopoly->m_strId, kMapChartFiles.chart))});
    return 0;
}

// ---- Save ------------------------------------------------------------------------------------

void CTopoFormView::SyncObjectListFromBoxes() {
    CTopoly& map = *m_pTopoly;
    const COleDispatchDriver& chart = m_chartDispatch;
    map.m_objects.clear();
    for (long i = 0; i < ChartCount(chart, 15); ++i) {
        const COleDispatchDriver box = ChartItem(chart, 15, i);
        const int boxId = static_cast<int>(ChartLong(box, 11));
        CTopoDevObj* node = FindNodeByBoxId(boxId);
        if (node == nullptr) continue;
        const std::string key = node->GetKey();
        if (node->m_pHub == nullptr) map.m_objects[boxId] = key;
        if (ChartText(box, 61) != key) ChartPut(box, 61, COleVariant(key));
    }
}

CTopoLine* CTopoFormView::LineOfArrow(const COleDispatchDriver& arrow) const {
    COleVariant data;
    long long pointer = 0;
    if (arrow.GetProperty(43, &data) != S_OK || !data.ToInt64(&pointer) || pointer == 0)
        return nullptr;
    // Only lines this view made and still holds are taken; anything else is no line of ours.
    auto* line = reinterpret_cast<CTopoLine*>(static_cast<std::intptr_t>(pointer));
    for (const TopoLineList* list : {&m_chartLines, &m_mapLineObjects})
        for (CTopoLine* held : *list)
            if (held == line) return line;
    return nullptr;
}

void CTopoFormView::SyncMapLinesFromArrows() {
    const COleDispatchDriver& chart = m_chartDispatch;
    const long count = ChartCount(chart, 14);
    for (long i = 0; i < count; ++i) {
        const COleDispatchDriver arrow = ChartItem(chart, 14, i);
        CTopoLine* line = LineOfArrow(arrow);
        if (line == nullptr || line->m_pLogicLine == nullptr) continue;
        CLogicLine& mapLine = *line->m_pLogicLine;
        if (!mapLine.m_strTopoId.empty()) {
            mapLine.m_strTopoId.clear();
            mapLine.m_nEditState = kMapItemChanged;
        }
        const std::string id = line->GetId();
        if (ChartText(arrow, 44) != id) ChartPut(arrow, 44, COleVariant(id));
        if (CTopoDevObj* from = FindNodeByBoxId(int(ChartLong(arrow.Get(3), 11))))
            if (from->GetKey() != mapLine.m_strSrcId) mapLine.m_strSrcId = from->GetKey();
        if (CTopoDevObj* to = FindNodeByBoxId(int(ChartLong(arrow.Get(4), 11))))
            if (to->GetKey() != mapLine.m_strDesId) mapLine.m_strDesId = to->GetKey();
    }
}

bool CTopoFormView::SaveTopology() {
    if (m_pTopoly == nullptr) return false;
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", m_strServer) != 1) return false;
    CServerMapKeys keys(lease.Key());
    CTopoly& map = *m_pTopoly;
    CTopoly::SaveSubTopos(keys, map);
    CTopoly::SaveStaticDevs(keys, map);
    CTopoly::SaveDevImgs(keys, map);
    CTopoly::SaveSubLines(keys, map);
    SyncObjectListFromBoxes();
    SyncMapLinesFromArrows();
    CTopoly::SaveLines(keys, map);
    const COleDispatchDriver& chart = m_chartDispatch;
    const long count = ChartCount(chart, 14);
    for (long i = 0; i < count; ++i) {
        const COleDispatchDriver arrow = ChartItem(chart, 14, i);
        CTopoLine* line = LineOfArrow(arrow);
        if (line == nullptr) continue;
        const std::string id = line->GetId();
        if (ChartText(arrow, 44) != id) ChartPut(arrow, 44, COleVariant(id));
    }
    map.m_bReScan = 0;
    const std::string path = MapTopoFilePath(map.m_strId, kMapChartFiles.chart);
    ChartCall(chart, 49, {COleVariant(path), COleVariant::Bool(true)});
    map.m_strTopoFile = path;
    CTopoly::Save(keys, map);
    m_bModified = 0;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (auto* frame = dynamic_cast<CHqMainFrame*>(app ? app->GetMainFrame() : nullptr))
        frame->SetStatusText(GetDataHost().LoadText(kTextSaved).c_str());
    return true;
}
