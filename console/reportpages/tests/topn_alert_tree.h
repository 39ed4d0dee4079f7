// The tree the TopN alert suites count over, as the topn_alerts fixture set's events name it:
// top group 7 (device 7.SD.1 with Ping_1 and Cpu_1, sub-group 7.SG.2 with 7.SD.2 and 7.SD.3,
// one Ping_1 each) and top group 8 (device 8.SD.1 with Ping_1). Nodes are found by id.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/core/tree_data.h"
#include "console/data/id_text.h"

namespace topn_alert_test {

class AlertTree {
public:
    AlertTree() {
        TreeData* g7 = Add("7", "Headquarters", TreeData::kKindTopGroup, nullptr);
        TreeData* d1 = Add("7.SD.1", "app-win01", TreeData::kKindDevice, g7);
        Add("7.SD.1.SubMonitor.Ping_1", "Ping", TreeData::kKindMonitor, d1);
        Add("7.SD.1.SubMonitor.Cpu_1", "Cpu", TreeData::kKindMonitor, d1);
        TreeData* sub = Add("7.SG.2", "Data centre", TreeData::kKindGroup, g7);
        TreeData* d2 = Add("7.SD.2", "db-ora01", TreeData::kKindDevice, sub);
        Add("7.SD.2.SubMonitor.Ping_1", "Ping", TreeData::kKindMonitor, d2);
        TreeData* d3 = Add("7.SD.3", "mw-wls01", TreeData::kKindDevice, sub);
        Add("7.SD.3.SubMonitor.Ping_1", "Ping", TreeData::kKindMonitor, d3);
        TreeData* g8 = Add("8", "Branch office", TreeData::kKindTopGroup, nullptr);
        TreeData* d4 = Add("8.SD.1", "br-win01", TreeData::kKindDevice, g8);
        Add("8.SD.1.SubMonitor.Ping_1", "Ping", TreeData::kKindMonitor, d4);
    }

    TreeData* Find(const std::string& id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }
    // Adds a node of `kind` under `parent` (null: a root).
    TreeData* Add(const std::string& id, const std::string& name, int kind, TreeData* parent) {
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetId(IdText(id));
        node->SetName(CString(name.c_str()));
        node->m_nType = kind;
        node->m_pParent = parent;
        if (parent != nullptr) TreeData::AddChild(node, parent);
        byId_[id] = node;
        return node;
    }

private:
    std::vector<std::unique_ptr<TreeData>> nodes_;
    std::map<std::string, TreeData*> byId_;
};

}  // namespace topn_alert_test
