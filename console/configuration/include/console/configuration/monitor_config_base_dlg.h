// CMonitorConfigBaseDlg (template 4128): the device-monitor page of the monitor configuration
// dialog. A check tree of the monitor types the device's template offers (CMonitorProperty
// entries of kinds -1, 0 and 1), each group with the instances of the device's data below it,
// ticked where the device already has the monitor. OK gives copies of the entries whose tick
// differs from what the device has: ticked and missing to add, unticked and present to remove.
// Button 4020 reads the device's properties again through its self-get plug-ins and fills the
// tree anew; the fetch reports to the page (2118), which closes the output dialog.
//
// Ownership: the page owns the entries the tree items carry and the copies it made on OK; the
// device object is the caller's. User-interface thread only; the fetch runs on its own thread
// and reaches the page only through a relay window that a cancelled refresh destroys, so a late
// report finds nobody.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/configuration/monitor_property.h"
#include "console/data/entity_template_data.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_tree_ctrl.h"

class CCommObj;
class CMonitorConfigDlg;

class CMonitorConfigBaseDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4128;
    static constexpr int kTree = 301;
    static constexpr int kRefresh = 4020;
    static constexpr UINT kFetchDoneMessage = 2118;

    // What the page asks of the servers, so that a test gives its own.
    struct Source {
        // The key texts of the device's sub-monitors ("<id>.SubMonitor" of ZQSE); false when
        // the key cannot be read.
        std::function<bool(const std::string& deviceId, std::list<std::string>& keys)> existing;
        // The device's self-get plug-ins (DLL, function).
        std::function<std::vector<std::pair<std::string, std::string>>(CCommObj& device)>
            selfGetPlugins;
        // Starts the fetch of those plug-ins for the device, reporting to `target` (2118).
        std::function<bool(CCommObj& device,
                           const std::vector<std::pair<std::string, std::string>>& plugins,
                           CWnd* target)>
            startFetch;
        // Shows the output dialog for the device modally; `shown` is told the dialog's window
        // while it runs (null when it ends). IDOK when the report came and the operator closed
        // it.
        std::function<INT_PTR(CCommObj& device,
                              const std::vector<std::pair<std::string, std::string>>& plugins,
                              const std::function<void(CWnd*)>& shown)>
            runOutput;
    };
    static Source ServerSource();

    CMonitorConfigBaseDlg();
    explicit CMonitorConfigBaseDlg(Source source);
    ~CMonitorConfigBaseDlg() override;

    BOOL CreatePage(CWnd* parent);
    BOOL OnInitDialog() override;
    // Fills the tree from the template, the device's data and its existing monitors.
    void FillTree();
    // The OK of the page: the two lists, then the owner ends.
    void OnOK() override;
    void OnCancel() override;
    void OnRefreshProperties();

    CDSTreeCtrl& Tree() { return m_tree; }
    const MonitorPropertyList& ToAdd() const { return m_toAdd; }
    const MonitorPropertyList& ToRemove() const { return m_toRemove; }
    const std::list<std::string>& ExistingKeys() const { return m_existing; }
    // Whether the last refresh's relay is still there (a cancelled refresh has none).
    bool RefreshListening() const;

    CCommObj* m_pDevice = nullptr;
    std::string m_strDeviceType;
    std::string m_strDeviceId;
    int m_nHealthMode = 0;
    CMonitorConfigDlg* m_pOwner = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT OnFetchDone(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    class Relay;
    void AddInstances(CDSTreeCtrl::Node* groupItem, const CMonitorProperty& group);
    void AddLevel(CDSTreeCtrl::Node* parent, EntityTreeNode& node,
                  const std::vector<std::string>& components, std::size_t k, int health);
    EntityTemplateData* TemplateItem(const std::string& name);
    void SortInstances(CDSTreeCtrl::Node* parent);
    void CheckExisting();
    void CollectInstances(CDSTreeCtrl::Node* first, const CMonitorProperty& group);
    bool IsEntryItem(const CDSTreeCtrl::Node* item) const;
    EntityTreeNode* DeviceData() const;

    Source m_source;
    CDSTreeCtrl m_tree;
    CDSButton m_btnOk;
    MonitorPropertyList m_entries;
    MonitorPropertyList m_toAdd;
    MonitorPropertyList m_toRemove;
    std::list<std::string> m_existing;
    bool m_bExistingRead = false;
    EntityTemplateData m_deviceTemplate;
    CWnd* m_pOutput = nullptr;
    std::unique_ptr<Relay> m_pRelay;
    CRect m_rcLast;
    bool m_bLaidOut = false;
};
