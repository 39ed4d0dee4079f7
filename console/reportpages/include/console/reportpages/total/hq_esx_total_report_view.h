// HqESXTotalReportView: the total report panel of a VMware ESX host, the device page's tab
// window 82. Over the shared information block, health gauge and Ping boxes (EsxFamilyPanel) it
// shows a grid (HqGridCtrl) of the host's virtual machines, one item each with its power state,
// CPU, memory, disk and network lines, and a summary item of the host.
//
// Each node message (2039) for a device that is neither a server nor a network device loads it
// unless it is already shown (command 309 reloads it); the walk of the host's monitors runs on
// the loader: the host's values and the machines' items are read and built there and handed to
// the panel piece by piece, so the items appear one by one. A node event about a monitor of the
// shown host posts 309 (a burst of them leaves one pending reload). Command 584 writes the
// panel as a picture.
//
// Made by the device page through the tab-window table, which owns it; user-interface thread,
// the walk on the loader thread.
#pragma once

#include <memory>
#include <string>

#include "console/controls/hq_grid_ctrl.h"
#include "console/reportpages/total/esx_family_panel.h"
#include "console/reportpages/total/esx_host_report.h"
#include "console/reportpages/total/total_report_frame.h"
#include "platform/wnd.h"

class CCommObj;

class HqESXTotalReportView : public CWnd {
public:
    static constexpr int kWindowCode = 82;
    static constexpr UINT kGridId = 450;

    HqESXTotalReportView();
    ~HqESXTotalReportView() override;

    total_report::TotalReportHooks& Hooks() { return m_hooks; }
    EsxFamilyPanel& Family() { return m_family; }
    HqGridCtrl& Grid() { return m_grid; }
    const esx_report::EsxHostValues& HostValues() const { return m_host; }
    int MachinesPoweredOn() const { return m_nPoweredOn; }
    int MachinesInAll() const { return m_nMachines; }

    void LayoutChildren() { m_family.LayoutChildren(*this, &m_grid); }
    // Command 584: the save dialog, then WritePicture.
    void ExportPicture();
    bool WritePicture(const std::string& path) {
        return m_family.WritePicture(*this, &m_grid, path);
    }

protected:
    void PostNcDestroy() override {}
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnNodeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeEvent(WPARAM wParam, LPARAM lParam);
    LRESULT OnLoaderPieces(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    PanelLoader::Job MakeJob(CCommObj& device);
    void ClearItems();
    // Enters an item the walk built into the grid and draws the grid at once.
    void TakeItem(const esx_report::GridItem& item, bool host);

    total_report::TotalReportHooks m_hooks;
    HqGridCtrl m_grid;
    esx_report::EsxHostValues m_host;
    int m_nPoweredOn = 0, m_nMachines = 0;
    EsxFamilyPanel m_family;  // last: its loader stops before the grid goes
};
