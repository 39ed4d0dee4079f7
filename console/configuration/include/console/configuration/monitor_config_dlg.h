// CMonitorConfigDlg (template 4030), opened by MonitorConfigRequest: which monitors a device
// has. Two pages in a sheet (id 900): the device-monitor page (CMonitorConfigBaseDlg, the check
// tree) and, when the template offers further types, the other-types page
// (CMonitorConfigAdvDlg, one type to add through its parameter dialog). The pages end the
// dialog; the outcome goes back in the request. Resizable down to 600 x 595.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "console/common/requests/monitor_config_request.h"
#include "console/configuration/monitor_config_adv_dlg.h"
#include "console/configuration/monitor_config_base_dlg.h"
#include "console/configuration/monitor_property.h"
#include "skin/controls/ds_dialog.h"

class CCommObj;
class CDSPropertySheet;

class CMonitorConfigDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4030;
    static constexpr int kSheetId = 900;
    static constexpr int kTextOtherTypesOnly = 34337;
    static constexpr int kTextDeviceMonitors = 33299;
    static constexpr int kTextOtherTypes = 33792;
    static constexpr int kMinWidth = 600;
    static constexpr int kMinHeight = 595;

    CMonitorConfigDlg();
    explicit CMonitorConfigDlg(MonitorConfigRequest& request);
    CMonitorConfigDlg(MonitorConfigRequest& request, CMonitorConfigBaseDlg::Source source);
    ~CMonitorConfigDlg() override;

    BOOL OnInitDialog() override;
    // Called by the pages.
    void EndWith(INT_PTR result);

    CMonitorConfigBaseDlg& DevicePage() { return m_base; }
    CMonitorConfigAdvDlg& OtherTypesPage() { return m_adv; }
    CDSPropertySheet* Sheet() const { return m_pSheet.get(); }

    CCommObj* m_pDevice = nullptr;
    int m_nHealthMode = 0;
    int m_bPassiveGroup = 0;
    std::string m_strDeviceType;
    std::string m_strDeviceId;
    std::string m_strChosenType;
    std::list<CMonitorProperty*> m_toAdd;
    std::list<CMonitorProperty*> m_toRemove;
    int m_nMultiMode = 1;
    int m_bOtherTypesOnly = 0;
    int m_bReady = 0;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    void WriteOutcome();

    MonitorConfigRequest* m_pRequest = nullptr;
    CMonitorConfigBaseDlg m_base;
    CMonitorConfigAdvDlg m_adv;
    std::unique_ptr<CDSPropertySheet> m_pSheet;
    CRect m_rcCompact;
};
