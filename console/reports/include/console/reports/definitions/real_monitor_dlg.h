// CRealMonitorDlg (template 4062), opened by RealMonitorRequest: a real-time statistic type, or
// in its pick-monitors mode a set of monitors with one value. The operator picks a monitor type
// (4049: the plug-ins the document's monitors have, passive kinds left out, each listed by its
// local "zqlabel", else "zqname"), one of its int32 or double values (4002) or all of them (4058,
// which switches the value list off but still needs a value on OK), a label (4022, not asked
// for when picking monitors) and ticks tree nodes (the document's tree, 800).
//
// OK refuses in this order: no label 34212, no type 33047, no value 33669, nothing ticked
// 34580. The scope is the ticked nodes' ids, children before their parents; the matching
// monitors are the ticked ones whose id or plug-in name contains the type. A type mode OK fills
// the request's type (edit) or a new one handed over in `created`; a pick OK gives the matching
// ids and the value. Nothing changes before OK.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/common/requests/real_monitor_request.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_tree_ctrl.h"

class CReturn;
struct TreeData;

class CRealMonitorDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4062;
    static constexpr int kTypes = 4049;
    static constexpr int kParams = 4002;
    static constexpr int kShowAll = 4058;
    static constexpr int kLabel = 4022;
    static constexpr int kLabelCaption = 4013;
    static constexpr int kLabelNote = 4014;
    static constexpr int kScopeButton = 4059;
    static constexpr int kAllButton = 4060;
    static constexpr int kScopeNote = 4015;
    static constexpr int kTree = 800;
    static constexpr int kEditOkText = 33158;
    static constexpr int kAddOkText = 34430;
    static constexpr int kNoLabelText = 34212;
    static constexpr int kNoTypeText = 33047;
    static constexpr int kNoParamText = 33669;
    static constexpr int kNoScopeText = 34580;
    // Monitor types with no values of their own, never offered.
    static constexpr const char* kPassiveTypes[] = {
        "WindowCustom",    "MonitorPassive", "QuorrelMonitor", "SyslogPassive",
        "SnmpTrapPassive", "UnixCustom",     "MorePassive"};

    explicit CRealMonitorDlg(RealMonitorRequest& request);
    ~CRealMonitorDlg() override;

    BOOL OnInitDialog() override;

    // The plug-in names behind the type list's items, in order.
    const std::vector<std::string>& TypeNames() const { return m_typeNames; }
    // The value names behind the value list's items, in order.
    std::vector<std::string> ParamNames() const;

    // Tells the operator (ShowNoticeBox with an empty caption by default).
    std::function<void(const std::string& text)> m_tell;
    // Whether the logged-in user may use reports (the application's user by default).
    std::function<bool()> m_canUseReports;

    CDSComboBox m_cbTypes;
    CDSComboBox m_cbParams;
    CDSTreeCtrl m_tree;
    int m_bShowAll = 0;
    int m_nIncludeType = 0;
    CString m_strLabel;
    std::string m_strPluginName;
    std::string m_strParam;
    std::list<std::string> m_scope;
    std::list<std::string> m_matching;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void FillTypes();
    void FillParams();
    void ApplyShowAll();
    void InsertNodes(TreeData* node, CDSTreeCtrl::Node* parent);
    void TickScope(CDSTreeCtrl::Node* item, const std::list<std::string>& scope);
    void Collect(CDSTreeCtrl::Node* item);
    void Tell(const std::string& text);

    RealMonitorRequest& m_request;
    std::vector<std::string> m_typeNames;
    std::list<std::unique_ptr<CReturn>> m_returns;
};
