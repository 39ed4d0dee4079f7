// A small object tree in the application's document for the sheet's tests: a group, two devices
// and their monitors (each with its plug-in), so the scope page and the monitor type page have
// something to show. The objects live as long as the fixture; the application goes with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"

namespace alerts_test {

class AlertDocument {
public:
    struct Object {
        const char* id;
        int kind;
        const char* name;
        const char* plugin;  // monitors only
    };
    static constexpr Object kObjects[] = {
        {"1.SG.1", 3, "Branch office", nullptr},
        {"1.SG.1.SD.5", 2, "Branch router", nullptr},
        {"1.SG.1.SD.5.SubMonitor.Ping_1", 1, "Ping", "Ping"},
        {"1.SD.1", 2, "Windows server", nullptr},
        {"1.SD.1.SubMonitor.Cpu_1", 1, "CPU", "Cpu"},
        {"1.SD.1.SubMonitor.Ping_1", 1, "Ping", "Ping"},
    };

    AlertDocument() {
        CHqDataDocoment& document = Document();
        document.GetLoadContext().administrator = true;
        TreeData* root = document.GetRootNode();
        root->SetId("1");
        root->m_nType = TreeData::kKindTopGroup;
        root->SetName(CString("Headquarters"));
        document.SetTreeData("1", root);
        for (const Object& o : kObjects) {
            objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"));
            CCommObj& object = *objects_.back();
            object.m_strId = o.id;
            object.m_strName = o.name;
            object.m_nType = o.kind;
            if (o.plugin != nullptr)
                object.SetProp("", "zqpluginname", false, PropertyValue(o.plugin));
            document.SetCommObj(o.id, &object);
        }
        document.BuildObjectTree();
    }
    ~AlertDocument() {
        CHqBaseApp::DeleteInstance();
        objects_.clear();
    }
    AlertDocument(const AlertDocument&) = delete;
    AlertDocument& operator=(const AlertDocument&) = delete;

    static CHqDataDocoment& Document() { return CHqBaseApp::GetInstance()->GetDataDocument(); }
    static TreeData* Node(const std::string& id) {
        TreeData* node = nullptr;
        return Document().FindTreeData(id, node) == 0 ? node : nullptr;
    }

private:
    std::vector<std::unique_ptr<CCommObj>> objects_;
};

}  // namespace alerts_test
