#include "console/pages/node/node_page_context.h"

#include <cctype>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/frame/hq_center_child_view.h"

TreeData* CurrentNode() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? static_cast<TreeData*>(app->GetDataDocument().m_pCurrentNode) : nullptr;
}

void SetCurrentNode(TreeData* node) {
    CHqBaseApp::GetInstance()->GetDataDocument().m_pCurrentNode = node;
}

bool IsWanMode() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr && app->m_bWan == 1;
}

CCommObj* FindNodeObject(const TreeData* node) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (node == nullptr || app == nullptr) return nullptr;
    return app->GetDataDocument().LookupCommObj(node->m_strId.view());
}

std::string NodeObjectProperty(CCommObj& object, const char* name) {
    std::string value;
    object.GetPropValueText(name, value);
    return value;
}

void ShowCommandBar(HWND sender, const char* key) {
    ToolBarData data;
    data.sourceCode = 6;
    data.barKey = key;
    FireViewEvent(&data, kViewEventToolBar, sender, 6);
}

std::string NodeText(int id) { return GetDataHost().LoadText(id); }

std::string NodeAmountText(const std::string& value, int unitId) {
    const std::string unit = NodeText(unitId);
    const bool latin = !unit.empty() && std::isalpha(static_cast<unsigned char>(unit[0])) != 0;
    return latin ? value + " " + unit : value + unit;
}

BOOL PostToViewCode(int code, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = GetViewWindow(code);
    return window != nullptr ? ::PostMessage(window, message, wParam, lParam) : FALSE;
}

LRESULT SendToViewCode(int code, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = GetViewWindow(code);
    return window != nullptr ? ::SendMessage(window, message, wParam, lParam) : 0;
}

void FitToTabbedBody(CHqCenterChildView* page, CWnd* child) {
    if (page == nullptr || child == nullptr || !::IsWindow(child->m_hWnd)) return;
    RECT body{};
    page->GetBodyRect(&body, TRUE);
    child->SetWindowPos(nullptr, body.left, body.top, body.right - body.left,
                        body.bottom - body.top, SWP_NOZORDER);
}
