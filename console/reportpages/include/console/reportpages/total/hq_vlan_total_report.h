// CHqVlanTotalReport: the total report panel of a PC subnet, the device page's tab window 84.
// The subnet's PCs fill the panel as an icon list (CImgListEx), one item per PC, its icon by
// state and its caption the PC's user or the last number of its address. The tool bar
// "TOOL_TOTAL_REPORT_PC" filters the items by state, picks the caption, sorts by the last
// number; hovering an item shows a tip with the PC's values, read afresh. The device page's
// title strip shows the subnet's gateway, mask, counts and description. Command 584 draws every
// item into the picture (nothing is taken from the screen).
//
// Made by the device page through the tab-window table, which owns it; user-interface thread.
#pragma once

#include <functional>
#include <string>

#include "console/controls/img_list_ex.h"
#include "console/reportpages/total/total_report_frame.h"
#include "platform/wnd.h"

class CCommObj;
struct TreeData;

class CHqVlanTotalReport : public CWnd {
public:
    static constexpr int kWindowCode = 84;
    static constexpr UINT kListId = 901;
    static constexpr const char* kBarKey = "TOOL_TOTAL_REPORT_PC";
    static constexpr const char* kSubnetType = "Others\\_PC\\_SubNet";
    // The panel's commands.
    static constexpr UINT kCmdSort = 304, kCmdLabelUser = 317, kCmdLabelAddress = 318,
                          kCmdShowAll = 319, kCmdShowIdle = 320, kCmdShowFaulty = 321,
                          kCmdShowNormal = 322;

    CHqVlanTotalReport();
    ~CHqVlanTotalReport() override;

    total_report::TotalReportHooks& Hooks() { return m_hooks; }
    // The values part of a PC's tip (the console's latest values or data lines by default).
    std::function<std::string(TreeData& pc, CCommObj& object)> tipValues;
    // Where the title goes (the device page's title strip by default).
    std::function<void(const std::string& title)> setTitle;

    CImgListEx& List() { return m_list; }
    int LabelMode() const { return m_nLabelMode; }
    int FilterMode() const { return m_nFilterMode; }
    int SortDirection() const { return m_nSortDirection; }

    void Refresh();
    void ToggleSort();
    // The tip of a PC, its object's dynamic data fetched first.
    std::string BuildToolTip(TreeData* pc);
    void ExportPicture();
    bool WritePicture(const std::string& path);

protected:
    void PostNcDestroy() override {}
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnNodeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeEvent(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    DECLARE_MESSAGE_MAP()

private:
    void SetSubnetTitle(CCommObj& device, TreeData* node);
    void FillList();
    void UpdateItem(int index, TreeData* pc);
    bool PassesFilter(TreeData* pc) const;
    std::string ItemLabel(TreeData* pc) const;

    total_report::TotalReportHooks m_hooks;
    std::string m_strDeviceType;
    CImgListEx m_list;
    int m_nLabelMode = 0;
    int m_nFilterMode = 0;
    int m_nSortDirection = 0;
};
