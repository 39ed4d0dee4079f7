// CMonitorStatDlg (template 21021), opened by MonitorStatRequest: the monitors of a statistics
// listing in a tick-tree chooser, and by mode an interval of the calling page (1), a start time
// with its check box (2), nothing more (3: a shorter dialog), or a monitor type of the page's
// list after "every type" (4: the plug-in name given back, empty for every type). OK refuses no
// monitor (34490) and, in mode 1, no interval (33562).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/common/requests/monitor_stat_request.h"
#include "console/controls/monitor_combo_ex.h"
#include "platform/date_time_ctrl.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CMonitorStatDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21021;
    static constexpr int kMonitors = 4001;
    static constexpr int kIntervals = 4002;
    static constexpr int kStartPicker = 4185;
    static constexpr int kUseStart = 4007;
    static constexpr int kIntervalLabel = 21017;
    static constexpr int kTextNoMonitor = 34490;
    static constexpr int kTextNoInterval = 33562;
    static constexpr int kTextAllTypes = 33044;
    static constexpr int kTextTypeLabel = 33692;
    static constexpr int kShortenBy = 20;
    static constexpr int kButtonsUp = 40;

    explicit CMonitorStatDlg(MonitorStatRequest& request);
    CMonitorStatDlg(MonitorStatRequest& request, CMonitorComboEx::Source source);
    ~CMonitorStatDlg() override = default;

    BOOL OnInitDialog() override;

    CMonitorComboEx m_cbMonitors;
    CDSComboBox m_cbIntervals;
    CDateTimeCtrl m_picker;
    std::vector<std::string> m_values;  // the interval entries' values, by list index

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnUseStart();
    DECLARE_MESSAGE_MAP()

private:
    void Hide(int id);
    void MoveUp(int id, int by);

    MonitorStatRequest& m_request;
};
