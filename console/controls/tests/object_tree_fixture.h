// A small monitored-object tree for the combo-tree and form tests, without a data document:
//   Root (top group "1")
//     Core (group 1.SG.1)
//       Switch A (device 1.SG.1.SD.1, network configuration on)
//         Port 1 (monitor, networkinterface), Ping A (monitor, Ping)
//       Switch B (device 1.SG.1.SD.2, network configuration off)
//         Ping B (monitor, Ping)
//     Empty (group 1.SG.2)
// and a CMonitorComboEx::Source over it (icon keys: monitors "COMMON_S_GREEN", the others
// "COMMON_S_WHITE").
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/monitor_combo_ex.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/property_value.h"
#include "console/data/shared_text.h"

namespace controls_test {

class ObjectTree {
public:
    ObjectTree() {
        root.SetId("1");
        root.m_nType = TreeData::kKindTopGroup;
        root.SetName(CountedText("Root"));
        core = Add(&root, "1.SG.1", "Core", TreeData::kKindGroup);
        switchA = Add(core, "1.SG.1.SD.1", "Switch A", TreeData::kKindDevice, nullptr, true);
        port = Add(switchA, "1.SG.1.SD.1.SubMonitor.networkinterface_1", "Port 1",
                   TreeData::kKindMonitor, "networkinterface");
        pingA =
            Add(switchA, "1.SG.1.SD.1.SubMonitor.Ping_1", "Ping A", TreeData::kKindMonitor, "Ping");
        switchB = Add(core, "1.SG.1.SD.2", "Switch B", TreeData::kKindDevice, nullptr, false);
        pingB =
            Add(switchB, "1.SG.1.SD.2.SubMonitor.Ping_1", "Ping B", TreeData::kKindMonitor, "Ping");
        empty = Add(&root, "1.SG.2", "Empty", TreeData::kKindGroup);
        for (TreeData* node : {&root, core, switchA, port, pingA, switchB, pingB, empty})
            node->m_nState = TreeData::kStateGreen;
    }

    TreeData* Add(TreeData* parent, const std::string& id, const std::string& name, int kind,
                  const char* plugin = nullptr, bool netConfig = false) {
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetId(id.c_str());
        node->SetName(CountedText(name.c_str()));
        node->m_nType = kind;
        node->m_pParent = parent;
        TreeData::AddChild(node, parent);
        byId_[id] = node;
        auto object = std::make_unique<CCommObj>(SharedText("127.0.0.1"), 8121, SharedText());
        object->m_nType = kind;
        object->m_strId = IdText(id.c_str());
        object->m_strName = CountedText(name.c_str());
        object->SetProp("", "zqname", false, PropertyValue(name.c_str()));
        if (plugin != nullptr) object->SetProp("", "zqpluginname", false, PropertyValue(plugin));
        object->SetProp("", "zq_NetConfig", false, PropertyValue(netConfig ? "1" : "0"));
        objects_[id] = std::move(object);
        return node;
    }

    CMonitorComboEx::Source Source() {
        CMonitorComboEx::Source source;
        source.root = [this] { return &root; };
        source.findNode = [this](const std::string& id) -> TreeData* {
            if (id == "1") return &root;
            auto it = byId_.find(id);
            return it == byId_.end() ? nullptr : it->second;
        };
        source.findObject = [this](const std::string& id) -> CCommObj* {
            auto it = objects_.find(id);
            return it == objects_.end() ? nullptr : it->second.get();
        };
        source.iconKey = [](TreeData* node) {
            return std::string(node->m_nType == TreeData::kKindMonitor ? "COMMON_S_GREEN"
                                                                       : "COMMON_S_WHITE");
        };
        return source;
    }

    TreeData root;
    TreeData* core = nullptr;
    TreeData* switchA = nullptr;
    TreeData* port = nullptr;
    TreeData* pingA = nullptr;
    TreeData* switchB = nullptr;
    TreeData* pingB = nullptr;
    TreeData* empty = nullptr;

private:
    std::vector<std::unique_ptr<TreeData>> nodes_;
    std::map<std::string, TreeData*> byId_;
    std::map<std::string, std::unique_ptr<CCommObj>> objects_;
};

}  // namespace controls_test
