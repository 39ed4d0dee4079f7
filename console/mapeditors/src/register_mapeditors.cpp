#include "console/mapeditors/register.h"

#include "console/common/request_dialogs.h"
#include "console/common/requests/edit_root_request.h"
#include "console/common/requests/logic_line_request.h"
#include "console/common/requests/logic_map_name_request.h"
#include "console/common/requests/map_label_request.h"
#include "console/common/requests/new_child_map_request.h"
#include "console/common/requests/visio_link_request.h"
#include "console/frame/center_page_table.h"
#include "console/mapeditors/edit_root_dlg.h"
#include "console/mapeditors/edit_topo_lable_dialog.h"
#include "console/mapeditors/gis_dialog_requests.h"
#include "console/mapeditors/logic_form_view.h"
#include "console/mapeditors/logic_line_conf.h"
#include "console/mapeditors/logic_mg_dialog.h"
#include "console/mapeditors/logic_set_dlg.h"
#include "console/mapeditors/logic_tree_ctrl.h"
#include "console/mapeditors/remote_tool_launch.h"
#include "console/mapeditors/subo_topo_dialog.h"
#include "console/mapeditors/topo_form_view.h"
#include "platform/modules.h"

void RegisterMapEditors() {
    // The flow-chart control's module: its entry registers the "FlowChart" and "Overview" window
    // classes the editors and the overview dialog make by name. Kept for the run; a missing
    // module leaves the editors without their chart.
    static const HMODULE flowChart = LoadLibraryA("FlowChart.dll");
    (void)flowChart;

    // The topology editor's remote tools: their clients as this platform has them.
    remote_tool::MapRemoteToolPrograms();

    // The topology editor: view event 1 for page 109 carries the map to show.
    RegisterCenterPageConstructor(CTopoFormView::kPageCode, &CTopoFormView::Make);
    RegisterCenterPageShownHandler(CTopoFormView::kPageCode,
                                   [](CHqCenterChildView& page, void* object) {
                                       if (auto* editor = dynamic_cast<CTopoFormView*>(&page))
                                           editor->ShowTopology(static_cast<CTopoly*>(object));
                                   });

    // The logic map editor: view event 1 for page 111 carries the logic map to show.
    RegisterCenterPageConstructor(CLogicFormView::kPageCode, &CLogicFormView::Make);
    RegisterCenterPageShownHandler(CLogicFormView::kPageCode,
                                   [](CHqCenterChildView& page, void* object) {
                                       if (auto* editor = dynamic_cast<CLogicFormView*>(&page))
                                           editor->ShowLogicMap(static_cast<CLogicMap*>(object));
                                   });

    RegisterDialog<NewChildMapRequest>([](HWND owner, NewChildMapRequest& request) -> INT_PTR {
        CSuboTopoDialog dialog(CWnd::FromHandle(owner));
        dialog.m_strName = request.label.c_str();
        const INT_PTR result = dialog.DoModal();
        if (result == IDOK) request.label = dialog.m_strName.str();
        return result;
    });
    RegisterDialog<EditRootRequest>([](HWND owner, EditRootRequest& request) -> INT_PTR {
        CEditRootDlg dialog(CWnd::FromHandle(owner));
        dialog.m_strName = request.name;
        dialog.m_bReadOnly = request.viewOnly;
        const INT_PTR result = dialog.DoModal();
        if (result == IDOK) request.newName = dialog.m_strName.str();
        return result;
    });
    RegisterDialog<MapLabelRequest>([](HWND owner, MapLabelRequest& request) -> INT_PTR {
        CEditTopoLableDialog dialog(CWnd::FromHandle(owner));
        dialog.m_strLabel = request.label;
        const INT_PTR result = dialog.DoModal();
        if (result == IDOK) request.label = dialog.m_strLabel.str();
        return result;
    });
    RegisterDialog<LogicMapNameRequest>([](HWND owner, LogicMapNameRequest& request) -> INT_PTR {
        CLogicMGDialog dialog(CWnd::FromHandle(owner));
        dialog.m_strTitle = request.title;
        dialog.m_strLabel = request.label;
        dialog.m_strName = request.name;
        const INT_PTR result = dialog.DoModal();
        if (result == IDOK) request.name = dialog.m_strName.str();
        return result;
    });
    RegisterDialog<LogicLineRequest>([](HWND owner, LogicLineRequest& request) -> INT_PTR {
        CLogicLineConf dialog(CWnd::FromHandle(owner));
        dialog.m_pEditor = request.editor;
        dialog.m_pLine = request.line;
        dialog.m_pSource = request.source;
        const INT_PTR result = dialog.DoModal();
        if (result == IDOK) {
            request.joins = dialog.m_bJoin != 0;
            request.source = request.joins ? dialog.m_pSource : nullptr;
            request.destination = request.joins ? dialog.m_pDestination : nullptr;
            request.dependencies = dialog.m_dependencies;
        }
        return result;
    });
    RegisterDialog<VisioLinkRequest>([](HWND owner, VisioLinkRequest& request) -> INT_PTR {
        CLogicSetDlg dialog(CWnd::FromHandle(owner));
        dialog.m_strLinked = request.linked;
        const INT_PTR result = dialog.DoModal();
        if (result == IDOK) request.chosen = dialog.m_pChosen;
        return result;
    });
    // The views pane's logic-map tree, made there by its class.
    CLogicTreeCtrl::RegisterWithViewsPane();
    // The GIS page's point and link dialogs, by their requests.
    RegisterGisDialogs();
}
