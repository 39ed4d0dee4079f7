// CHqAppTotalReport: the total report panel of every other device (applications and the like),
// the device page's tab window 81. Over the shared information block and health gauge
// (EsxFamilyPanel, without Ping boxes) it lists the device's monitors grouped by plug-in: a
// title row with the monitor's name, then rows of two label and value pairs, one pair per
// output field of the plug-in, "%" values drawn as bars.
//
// Every node message (2039) and every node event about a monitor of the shown device reloads the
// whole list at once on the user-interface thread under the wait cursor; servers and network
// devices are left to their panels. Command 584 writes the panel as a picture.
//
// Made by the device page through the tab-window table, which owns it; user-interface thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/controls/app_list_ctrl.h"
#include "console/reportpages/total/esx_family_panel.h"
#include "console/reportpages/total/report_value_source.h"
#include "console/reportpages/total/total_report_frame.h"
#include "platform/wnd.h"

class CCommObj;

class CHqAppTotalReport : public CWnd {
public:
    static constexpr int kWindowCode = 81;
    static constexpr UINT kListId = 450;
    // The bar of a "%" value: opaque, or the renderer draws nothing.
    static constexpr std::uint32_t kBarColour = 0xFF00FF9A;

    CHqAppTotalReport();
    ~CHqAppTotalReport() override;

    total_report::TotalReportHooks& Hooks() { return m_hooks; }
    EsxFamilyPanel& Family() { return m_family; }
    CAppListCtrl& List() { return m_list; }
    const std::vector<PluginMonitorGroup>& Groups() const { return m_groups; }

    void LayoutChildren();
    // Reloads `device` (null: nothing but the information block and gauges).
    void ShowDevice(CCommObj* device);
    void ExportPicture();
    bool WritePicture(const std::string& path);

protected:
    void PostNcDestroy() override {}
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnNodeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeEvent(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void CollectMonitors();
    void BuildList();

    total_report::TotalReportHooks m_hooks;
    CAppListCtrl m_list;
    CCommObj* m_pDevice = nullptr;  // the data document's
    std::vector<PluginMonitorGroup> m_groups;
    EsxFamilyPanel m_family;
};
