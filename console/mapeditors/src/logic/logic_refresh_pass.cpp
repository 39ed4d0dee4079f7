/*
 * Works out one refresh from a snapshot: lines and child maps get the worst state among their ids,
 * quotas their value text. The snapshot's object pointers are only passed through, so the page can
 * match results to what it still holds.
 */
#include "console/mapeditors/logic_refresh_pass.h"

#include <algorithm>

#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"

int LogicWorstTreeState(const std::vector<std::string>& ids) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return 0;
    CHqDataDocoment& document = app->GetDataDocument();
    // Held through the walk, because FindTreeData hands out a node whose state is read afterwards.
    CAppDataLock lock;
    int worst = 0;
    for (const std::string& id : ids) {
        TreeData* node = nullptr;
        if (document.FindTreeData(id, node) != 0 || node == nullptr) continue;
        const int state = node->m_nState;
        // Other states do not count: 2, 7, 1 gives 2. Nothing exceeds 3, so the walk can end
        // there.
        if (state >= 1 && state <= 3) worst = std::max(worst, state);
        if (worst == 3) break;
    }
    return worst;
}

LogicRefreshResults LogicRefreshPass(const LogicRefreshSnapshot& snapshot, std::stop_token stop,
                                     const std::function<void(CCommObj&)>& fetch) {
    LogicRefreshResults results;
    for (const auto& line : snapshot.lines) {
        if (stop.stop_requested()) return results;
        results.lines.push_back({line.tag, line.line, LogicWorstTreeState(line.dependencies)});
    }
    for (const auto& quota : snapshot.quotas) {
        if (stop.stop_requested()) return results;
        const QuotaSnapshot data = CollectQuotaSnapshot(quota.monitorId, quota.param, fetch);
        results.quotas.push_back(
            {quota.tag, quota.quota, ComputeQuotaValueText(quota.param, quota.label, data)});
    }
    for (const auto& map : snapshot.maps) {
        if (stop.stop_requested()) return results;
        results.maps.push_back({map.tag, map.map, LogicWorstTreeState(map.ids)});
    }
    // Reached only when no stop request cut the pass short.
    results.complete = true;
    return results;
}
