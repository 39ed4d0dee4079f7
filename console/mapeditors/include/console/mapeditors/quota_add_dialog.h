// CQuotaAddDialog: adds monitor values (quotas) to a logic map (template 4167). The operator picks
// a monitor in the combo tree 4049; the parameter combo 4002 then offers the monitor's values:
// its plug-in's outputs when the monitor is read the first way (way 1), else the values of its
// most recent records. Each OK (a parameter chosen, else text 33845) sends 0x855 (lParam the
// dialog) to the owner window, which adds the quota from m_strMonitorId, m_strParam, m_strLabel
// (edit 4003) and m_bHaveK (check 4007: the box filled with the state colour); the dialog stays
// open until Cancel.
//
// The parameter records are the dialog's own copies. User-interface thread only; the monitor's
// log database server is read under the application data lock.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/controls/monitor_combo_ex.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CQuotaAddDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4167;
    static constexpr int kMonitorCombo = 4049;
    static constexpr int kParamCombo = 4002;
    static constexpr int kLabelEdit = 4003;
    static constexpr int kHaveKCheck = 4007;
    static constexpr UINT kAddQuotaMessage = 0x855;
    static constexpr int kTextNoParameter = 33845;

    // One value a quota can show: its name in the records and its unit.
    struct Param {
        std::string name;
        std::string unit;
    };
    // The values of a monitor, in order; empty when the monitor, its device or the device's log
    // database server is unknown.
    using ParamReader = std::function<std::vector<Param>(const std::string& monitorId)>;
    static std::vector<Param> ReadMonitorParams(const std::string& monitorId);
    // The text a value shows: "<translated name>(<unit>)", the name alone without a unit.
    static std::string ParamText(const std::string& translated, const std::string& unit);

    explicit CQuotaAddDialog(CWnd* parent = nullptr);
    ~CQuotaAddDialog() override;

    CMonitorComboEx m_cbMonitor;
    CDSComboBox m_cbParam;
    std::string m_strMonitorId;
    std::string m_strParam;
    CWnd* m_pOwner = nullptr;
    CString m_strLabel;
    int m_bHaveK = 0;
    // How a monitor's values are read (ReadMonitorParams when unset).
    ParamReader m_readParams;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    LRESULT OnMonitorChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<Param> m_params;  // the entries of the parameter combo, by position
};
