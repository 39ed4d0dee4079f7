// The logic map editor's live state refresh: each tick of timer 1 on a visible page starts one
// pass, unless one runs. The page takes a snapshot on its own thread (the lines' dependencies,
// the quotas' monitors, the ids whose states make each child map's state; child maps known only
// by their labels read from the local copy first); a worker works out the states and the quota
// texts from the snapshot alone (the monitors' data fetched from the server), hands its results
// over and posts 0x8BB to the page's window. The page applies them on its own thread: only it
// touches the control, the node and line tables and the map. A result for a page that was
// closed, or for a chart loaded since the pass began, is dropped; the page asks the worker to
// stop and joins it before its window goes.
#include <algorithm>
#include <utility>

#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/mapeditors/logic_form_view.h"
#include "console/mapeditors/logic_topo_line.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/logic_dev_obj.h"
#include "console/maps/logic_map.h"
#include "console/maps/logic_topo_tree.h"
#include "console/maps/monitor_quota.h"
#include "logic_cache_key.h"

namespace {

void FetchForRefresh(CCommObj& monitor) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app != nullptr) app->GetDataDocument().FetchObjectDynamicData(&monitor);
}

// The map of the tree that is `map`; null when the tree holds it no more.
CLogicMap* FindTreeMap(CLogicTopoTree* node, const CLogicMap* map) {
    if (node == nullptr || map == nullptr) return nullptr;
    if (node->m_pMap == map) return node->m_pMap;
    for (const auto& child : node->m_children)
        if (CLogicMap* found = FindTreeMap(child.get(), map)) return found;
    return nullptr;
}

}  // namespace

// ---- The pass --------------------------------------------------------------------------------

void CLogicFormView::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kRefreshTimerId) {
        CHqCenterChildView::OnTimer(nIDEvent);
        return;
    }
    // A hidden page keeps its timer but starts no pass.
    if (!IsWindowVisible()) return;
    StartRefreshPass();
}

bool CLogicFormView::StartRefreshPass() {
    if (m_refreshRunning || m_pMap == nullptr || m_pTopoFile == nullptr) return false;
    auto snapshot = std::make_shared<const LogicRefreshSnapshot>(TakeRefreshSnapshot());
    m_refreshRunning = true;
    const int pass = ++m_refreshPass;
    const HWND page = m_hWnd;
    // The results the worker hands over; the page reads them when 0x8BB comes.
    auto results = m_refreshResults;
    m_refreshWorker = std::jthread([snapshot, results, pass, page](std::stop_token stop) {
        LogicRefreshResults out = LogicRefreshPass(*snapshot, stop, FetchForRefresh);
        out.pass = pass;
        {
            std::lock_guard<std::mutex> lock(results->mutex);
            results->ready = std::move(out);
        }
        if (!stop.stop_requested()) ::PostMessage(page, kRefreshDoneMessage, pass, 0);
    });
    ++m_refreshStarted;
    return true;
}

LogicRefreshSnapshot CLogicFormView::TakeRefreshSnapshot() {
    LogicRefreshSnapshot snapshot;
    const COleDispatchDriver& chart = m_chartDispatch;
    for (long i = ChartCount(chart, 14) - 1; i >= 0; --i) {
        const int tag = static_cast<int>(ChartLong(ChartItem(chart, 14, i), 8));
        auto found = m_lines.find(tag);
        if (found == m_lines.end() || found->second->m_pLine == nullptr) continue;
        const CLogicLine& line = *found->second->m_pLine;
        snapshot.lines.push_back(
            {tag, &line,
             std::vector<std::string>(line.m_dependencies.begin(), line.m_dependencies.end())});
    }
    LogicCacheKey cache;
    for (long i = ChartCount(chart, 15) - 1; i >= 0; --i) {
        const COleDispatchDriver box = ChartItem(chart, 15, i);
        const std::string id = ChartText(box, 61);
        if (id.rfind("Logic", 0) != 0) continue;
        const int tag = static_cast<int>(ChartLong(box, 11));
        if (CMonitorQuota* quota = m_pMap->FindQuota(id)) {
            CLogicDevObj* node = FindNodeByBoxId(tag);
            if (node == nullptr || node->m_pQuota != quota) continue;
            snapshot.quotas.push_back(
                {tag, quota, quota->m_strMonitorId, quota->m_strParam, quota->m_strLabel});
            continue;
        }
        CLogicMap* child = CLogicTopoTree::FindMap(LogicTree(), id);
        if (child == nullptr || cache.Keys() == nullptr) continue;
        LogicRefreshSnapshot::ChildMap job{tag, child, {}};
        CollectChildMapIds(*child, cache.Keys(), job.ids);
        snapshot.maps.push_back(std::move(job));
    }
    return snapshot;
}

// ---- Applying the results --------------------------------------------------------------------

LRESULT CLogicFormView::OnRefreshDone(WPARAM wParam, LPARAM) {
    LogicRefreshResults results;
    {
        std::lock_guard<std::mutex> lock(m_refreshResults->mutex);
        results = std::move(m_refreshResults->ready);
        m_refreshResults->ready = LogicRefreshResults();
    }
    if (m_refreshWorker.joinable()) m_refreshWorker.join();
    m_refreshRunning = false;
    if (static_cast<int>(wParam) != m_refreshPass || results.pass != m_refreshPass) return 0;
    if (m_pMap == nullptr || m_pTopoFile == nullptr) return 0;
    ++m_refreshApplied;
    for (const auto& result : results.lines) {
        auto found = m_lines.find(result.tag);
        if (found == m_lines.end() || found->second->m_pLine != result.line) continue;
        CLogicTopoLine& line = *found->second;
        const int before = line.m_nState;
        BindLineEnds(line);
        line.m_nState = result.state;
        line.m_colour = CLogicTopoLine::ColourOfState(line.m_nState);
        // Redrawn here rather than through 0x8B8: the line was just found by its tag, and the
        // message's check that the page holds it is a walk over every line, for each line.
        if (m_pTopoFile->m_nShowLineType != 5 || before != line.m_nState) RedrawRefreshedLine(line);
    }
    m_loading = 1;
    for (const auto& result : results.quotas) {
        CLogicDevObj* node = FindNodeByBoxId(result.tag);
        if (node == nullptr || node->m_pQuota != result.quota) continue;
        ApplyQuotaValueText(*node->m_pQuota, result.text);
        SendMessage(kQuotaRefreshedMessage, 0, reinterpret_cast<LPARAM>(node));
    }
    for (const auto& result : results.maps) {
        CLogicMap* map = ChildMapOfTree(result.map);
        if (map == nullptr) continue;
        map->m_nEditorValue = result.state;
        CLogicDevObj* node = FindNodeByBoxId(result.tag);
        if (node != nullptr && node->m_pChildMap == map)
            SendMessage(kSubMapRefreshedMessage, 0, reinterpret_cast<LPARAM>(node));
    }
    m_loading = 0;
    return 0;
}

CLogicMap* CLogicFormView::ChildMapOfTree(const CLogicMap* map) const {
    // Found by walking the tree, never read through the pointer: the map may be gone.
    return FindTreeMap(LogicTree(), map);
}

bool CLogicFormView::HoldsLine(const CLogicTopoLine* line) const {
    for (const auto& [tag, held] : m_lines)
        if (held.get() == line) return true;
    return false;
}

bool CLogicFormView::HoldsNode(const CLogicDevObj* node) const {
    for (const auto& [tag, held] : m_nodes)
        if (held.get() == node) return true;
    return false;
}

LRESULT CLogicFormView::OnLineRefreshed(WPARAM, LPARAM lParam) {
    auto* line = reinterpret_cast<CLogicTopoLine*>(lParam);
    if (HoldsLine(line)) RedrawRefreshedLine(*line);
    return 0;
}

void CLogicFormView::RedrawRefreshedLine(CLogicTopoLine& line) {
    if (m_pTopoFile == nullptr) return;
    line.ApplyToArrow(m_chartDispatch, m_pTopoFile->m_nShowLineOrg != 0);
    if (m_pTopoFile->m_nShowLineType == 4) UpdateLineTrafficLabel(line);
    ++m_lineRedraws;
}

LRESULT CLogicFormView::OnQuotaRefreshed(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<CLogicDevObj*>(lParam);
    if (HoldsNode(node) && node->m_pQuota != nullptr)
        node->BindQuota(node->m_pQuota, m_chartDispatch);
    return 0;
}

LRESULT CLogicFormView::OnSubMapRefreshed(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<CLogicDevObj*>(lParam);
    if (HoldsNode(node) && node->m_pChildMap != nullptr) node->UpdateSubMapState(m_chartDispatch);
    return 0;
}

void CLogicFormView::StopRefreshWorker() {
    if (m_refreshWorker.joinable()) {
        m_refreshWorker.request_stop();
        m_refreshWorker.join();
    }
    m_refreshRunning = false;
    // Whatever the stopped pass handed over belongs to no chart any more.
    ++m_refreshPass;
}
