// CTopoLogicLineDialog: a map line of the topology (template 4186): its two ends, any boxes of
// the editor's chart bound to a node (combos 1203 and 1068, by the map's label mode, in chart
// order from the last box), and the monitors it depends on (combo tree 4125 and the list below
// it). For an existing line both ends are shown and cannot change. The same node at both ends is
// told (text 34380) and taken all the same; the dialog writes nothing.
#pragma once

#include <list>
#include <string>

#include "console/controls/monitor_combo_ex.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

class CTopoDevObj;
class CTopoFormView;
class CTopoLine;

class CTopoLogicLineDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4186;
    static constexpr int kSourceCombo = 1203;
    static constexpr int kDestinationCombo = 1068;
    static constexpr int kMonitorCombo = 4125;
    static constexpr int kMonitorList = 1000;
    static constexpr int kTextNoEnd = 32958;
    static constexpr int kTextSameNode = 34380;
    static constexpr int kTextDeviceColumn = 33718;
    static constexpr int kTextMonitorColumn = 33575;
    static constexpr int kTextChooseMonitors = 33217;

    explicit CTopoLogicLineDialog(CWnd* parent = nullptr);
    ~CTopoLogicLineDialog() override;

    CTopoDevObj* m_pSource = nullptr;
    CTopoDevObj* m_pDestination = nullptr;
    std::list<std::string> m_monitors;
    CTopoFormView* m_pEditor = nullptr;
    CTopoLine* m_pLine = nullptr;

    BOOL OnInitDialog() override;

    CDSComboBox m_cbSource;
    CDSComboBox m_cbDestination;
    CMonitorComboEx m_cbMonitors;
    CDSListCtrl m_lcMonitors;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnEndChanged();
    LRESULT OnMonitorsChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void RefreshMonitorTree();
};
