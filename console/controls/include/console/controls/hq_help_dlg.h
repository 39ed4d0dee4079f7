// HqHelpDlg: the reference list of the variables alert message texts may contain (template
// 4054), modeless, opened by HelpWindowRequest. Two columns, the variable and what it stands for
// (texts 61300 and 61301), one row per entry of kVariables; Ctrl+C in the list copies the
// selected rows as text, each cell followed by one blank and each row ended by CR LF.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cstring.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

struct HelpVariable {
    std::string_view name;
    std::string_view description;  // UTF-8
};

class HqHelpDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4054;
    static constexpr int kSummaryStatic = 4002;
    static constexpr UINT kListId = 201;
    static constexpr DWORD kListStyle = 0x201;
    static constexpr unsigned kNameColumnText = 61300;
    static constexpr unsigned kDescriptionColumnText = 61301;
    static constexpr std::array<HelpVariable, 14> kVariables = {{
        {"%FullPathGroup%", "监测点所在设备所在组的全路径名称"},
        {"%Group%", "监测点所在设备所在组名称"},
        {"%Device%", "监测点所在设备名称"},
        {"%Monitor%", "监测点名称"},
        {"%IP%", "监测设备IP地址"},
        {"%CriticalCondition%", "监测点故障阀值"},
        {"%WarningCondition%", "监测点危险阀值"},
        {"%Status%", "监测点状态  ： 危险、正常、错误"},
        {"%Date%", "监测时间"},
        {"%Time%", "监测时间的简单表示，只显示小时和分钟"},
        {"%StatusDescription%", "监测状态描述"},
        {"%MonitorAlertDescription%", "告警描述"},
        {"%CriticalHandling%", "故障处理方法"},
        {"%Cause%", "失败原因"},
    }};

    explicit HqHelpDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // The text Ctrl+C puts on the clipboard for these rows of cells; empty for no rows.
    static std::string CopiedText(const std::vector<std::vector<std::string>>& rows);
    // Copies the list's selected rows to the clipboard as CF_TEXT; false when nothing was copied.
    bool CopySelectedRows();

    CDSListCtrl& GetList() { return m_list; }

    CString m_strSummary;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void PostNcDestroy() override;

    // The list, which hands Ctrl+C to the dialog.
    class VariableList : public CDSListCtrl {
    public:
        HqHelpDlg* m_pOwner = nullptr;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    };
    VariableList m_list;

public:
    // Whether the dialog deletes itself when its window goes (the modeless window opened by
    // request); a dialog on the stack leaves it off.
    bool m_bDeleteOnClose = false;
};
