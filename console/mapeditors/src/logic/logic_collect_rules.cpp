#include "console/mapeditors/logic_collect_rules.h"

LogicCollectPlan PlanLogicCollect(std::span<const LogicCollectBox> selected) {
    LogicCollectPlan plan;
    for (auto box = selected.rbegin(); box != selected.rend(); ++box) {
        if (!box->hasNode || box->childMap || !box->device) continue;
        plan.objectIds.push_back(box->objectId);
        plan.movedTags.push_back(box->tag);
    }
    return plan;
}

std::string LogicCollectedMapName(const std::string& boxText) { return boxText + "容器"; }

std::string LogicParentMapKey(const std::string& key) {
    const std::size_t last = key.rfind('.');
    if (last == std::string::npos || last == 0) return std::string();
    const std::size_t before = key.rfind('.', last - 1);
    if (before == std::string::npos || before == 0) return std::string();
    return key.substr(0, before);
}

bool IsLogicChildMapKey(const std::string& key, const std::string& shown) {
    return !shown.empty() && LogicParentMapKey(key) == shown;
}
