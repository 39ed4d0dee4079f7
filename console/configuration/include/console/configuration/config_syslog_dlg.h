// CConfigSyslogDlg: the rule sets a syslog passive device watches (template 4235), opened by
// ConfigSyslogRequest. Lists every rule set of the document's syslog rule store (the one the
// rule pages fill, ConsoleSyslogRules; read from the server while it is empty) with tick boxes,
// ticks those the device has a monitor of, and on OK makes a monitor for each newly ticked rule set
// and lists the monitors of unticked or unknown rule sets for removal.
#pragma once

#include <vector>

#include "console/common/requests/config_syslog_request.h"
#include "console/configuration/rule_store.h"
#include "console/configuration/syslog_monitors.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

// Texts of the dialog.
constexpr int kTextSyslogName = 34510;
constexpr int kTextSyslogFacility = 34512;
constexpr int kTextSyslogLevel = 34511;
constexpr int kTextSyslogKey = 34139;
constexpr int kTextNoPluginData = 34702;
constexpr int kTextNoSyslogRules = 61338;

class CConfigSyslogDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4235;
    static constexpr int kRuleList = 930;

    explicit CConfigSyslogDlg(ConfigSyslogRequest& request);
    ~CConfigSyslogDlg() override = default;

    BOOL OnInitDialog() override;
    // The rows' rule numbers, and those whose tick is set, in row order.
    std::vector<int> RowRules();
    std::vector<int> TickedRules();

    CDSListCtrl m_list;

protected:
    void OnOK() override;

private:
    // The document's store after a read while it was empty; null without one.
    SyslogRuleStore* Rules();
    void LoadRuleRows();
    void MarkExistingMonitors();
    void TickRuleRows(int rule);
    // The plug-in's input pages from PluginData of the local tree file (its key open).
    void AddInputPages(void*& pluginData, CCommObj& monitor);

    ConfigSyslogRequest& m_request;
    SyslogMonitorState m_state;
};
