// HqVCenterTotalReprotView: the total report panel of a VMware vCenter, the device page's tab
// window 83. Over the shared information block, health gauge and Ping boxes (EsxFamilyPanel) it
// shows a tile grid (HqVMwareGridCtrl): one tile per virtual machine, then per host (on a new
// row), then per data store (again on a new row), each opening its detail lines on a click.
//
// It loads as the ESX host panel does (the same device again loads nothing unless refreshed;
// the walk on the loader, its tiles handed over one by one; node events of its monitors post
// 309). The walk reads the vCenter's Ping monitors (the last one walked shows) and sorts the
// others by plug-in into the three kinds; monitors of any other plug-in get no tile.
//
// Made by the device page through the tab-window table, which owns it; user-interface thread,
// the walk on the loader thread.
#pragma once

#include <string>

#include "console/controls/hq_vmware_grid_ctrl.h"
#include "console/reportpages/total/esx_family_panel.h"
#include "console/reportpages/total/total_report_frame.h"
#include "console/reportpages/total/vcenter_tiles.h"
#include "platform/wnd.h"

class CCommObj;

class HqVCenterTotalReprotView : public CWnd {
public:
    static constexpr int kWindowCode = 83;
    static constexpr UINT kGridId = 450;

    HqVCenterTotalReprotView();
    ~HqVCenterTotalReprotView() override;

    total_report::TotalReportHooks& Hooks() { return m_hooks; }
    EsxFamilyPanel& Family() { return m_family; }
    HqVMwareGridCtrl& Grid() { return m_grid; }

    void LayoutChildren() { m_family.LayoutChildren(*this, &m_grid); }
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
    void ClearTiles();
    // Enters a tile the walk built into the grid and draws the grid at once.
    void TakeTile(const vcenter_report::Tile& tile);

    total_report::TotalReportHooks m_hooks;
    HqVMwareGridCtrl m_grid;
    EsxFamilyPanel m_family;  // last: its loader stops before the grid goes
};
