#include "editor_lookups.h"

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/value_conversion.h"

CHqDataDocoment* EditorDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

CCommObj* EditorObject(std::string_view id) {
    CHqDataDocoment* document = EditorDocument();
    return document != nullptr ? document->LookupCommObj(id) : nullptr;
}

TreeData* EditorTreeNode(const std::string& id) {
    CHqDataDocoment* document = EditorDocument();
    return document != nullptr ? document->LookupTreeData(id.c_str()) : nullptr;
}

std::string EditorTreeName(const std::string& id) {
    TreeData* node = EditorTreeNode(id);
    return node != nullptr ? node->GetName().str() : std::string();
}

std::string SecondLatestValueText(CCommObj& monitor) {
    std::size_t at = 0;
    for (const vorn::VariableData& value : monitor.PartsView().m_values.View())
        if (at++ == 1) return VariableDataToString(value);
    return std::string();
}
