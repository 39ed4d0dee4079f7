// CMonitorDialog (template 4055), opened by EditMonitorRequest: adds a monitor of one type to a
// device, or shows and edits an existing one. Its tab pages are built when it opens from the
// type's input pages in the local tree file (PluginData\<type>\Input, one CMonitorBaseDlg per
// page, ids from 2000000; "page3" always the last tab, after the threshold conditions), plus
// its own rows: task plan, name, disable switch and the hidden state button on the first page,
// the error frequency (or a passive type's error-check box, child id 100000) on the second. A
// help line (4002, shown in the expanded size, box 4024) tells the field that has the focus.
// OK checks the pages and the dialog's own rows, names the monitor by the type's naming rule
// and writes everything into the monitor's object; nothing goes to the server here (the opener
// saves or adds the object).
//
// A type without input pages gets an empty "page1" for the first page's rows; with one page
// there is no second page, and its boxes read as clear.
//
// Ownership: the pages, the conditions page, the type's return fields and default threshold
// sets and the dialog's own controls belong to the dialog. The monitor object is never freed
// here; one the dialog creates on OK belongs to the opener. User-interface thread only.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/common/requests/edit_monitor_request.h"
#include "console/configuration/dyn_control_item.h"
#include "console/configuration/monitor_condition_owner.h"
#include "console/configuration/monitor_input_owner.h"
#include "console/configuration/toggle_dialog_details.h"
#include "console/data/monitor_threshold.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

struct PropertyValue;
class CCommObj;
class CDSButton;
class CDSPropertySheet;
class CDSStatic;
class CDynEvtButton;
class CDynEvtComboBox;
class CDynEvtEdit;
class CMonitorBaseDlg;
class CMonitorConditionDlg;

class CMonitorDialog : public CDSDialog, public CMonitorInputOwner, public CMonitorConditionOwner {
public:
    static constexpr UINT kTemplate = 4055;
    static constexpr int kHelpEdit = 4002;
    static constexpr int kHelpFrame = 4021;
    static constexpr int kHelpBox = kDialogDetailsBox;
    static constexpr int kSheetId = 200;
    static constexpr int kFirstControlId = 2000000;
    static constexpr UINT kHelpMessage = 2110;
    // The expanded size is this much taller; the help line lives there.
    static constexpr int kHelpHeight = 100;

    // Texts.
    static constexpr int kTextNoSyslogRules = 61338;
    static constexpr int kTextNoSnmpTrapRules = 61352;
    static constexpr int kTextNoType = 61304;
    static constexpr int kTextPlansUnreadable = 34624;
    static constexpr int kTextFieldInvalid = 33048;
    static constexpr int kTextNoPlan = 34693;
    static constexpr int kTextNoErrorFrequency = 33418;
    static constexpr int kTextErrorFrequencyNotPositive = 33533;
    static constexpr int kTextIncompleteCondition = 34076;
    static constexpr int kTextEditCaption = 33050;
    static constexpr int kTextAddCaption = 32797;
    static constexpr int kTextSaveButton = 33158;
    static constexpr int kTextPlanLabel = 34046;
    static constexpr int kTextNameLabel = 33621;
    static constexpr int kTextDisable = 21025;
    static constexpr int kTextDeviceState = 34077;
    static constexpr int kTextErrorCheck = 61335;
    static constexpr int kTextErrorFrequencyBox = 32798;
    static constexpr int kTextErrorFrequencyLabel = 34695;
    static constexpr int kTextUnitFiveSeconds = 33943;
    static constexpr int kTextUnitMinute = 33563;
    static constexpr int kTextUnitHour = 33327;
    static constexpr int kTextNameHelp = 33298;
    static constexpr int kTextDeviceStateHelp = 33049;
    static constexpr int kTextDeviceStateHelpMore = 32796;
    static constexpr int kTextPlanHelp = 32912;
    static constexpr int kTextErrorFrequencyHelp = 34575;
    static constexpr int kTextParameterHelp = 34817;
    static constexpr int kTextParameterLabel = 34694;
    static constexpr int kTextChecked = 33225;
    static constexpr int kTextUnchecked = 34126;
    static constexpr int kTextErrorFrequencySaved = 33492;
    static constexpr int kTextErrorFrequencyOff = 32795;
    static constexpr int kTextConditionsTab = 32914;

    // What the dialog asks of the servers and of the console, so that a test gives its own.
    struct Source {
        // zq_namerule of the type on the server ("" when the key or the property is missing).
        std::function<std::string(const std::string& type)> namingRule;
        // The task plans (id, label) in order; false when the plan list cannot be read.
        std::function<bool(std::vector<std::pair<int, std::string>>& plans)> taskPlans;
        // The receivers' rule sets (number, name); fetched from the server while none is known.
        std::function<std::vector<std::pair<int, std::string>>(bool snmpTrap)> ruleSets;
        // A new object for the console's current server.
        std::function<std::unique_ptr<CCommObj>()> newObject;
    };
    static Source ServerSource();

    CMonitorDialog();
    explicit CMonitorDialog(Source source);
    // Takes the request's type, flags and objects; after IDOK with no monitor given, the new
    // object goes into the request's `created`.
    explicit CMonitorDialog(EditMonitorRequest& request);
    ~CMonitorDialog() override;

    BOOL OnInitDialog() override;

    // CMonitorInputOwner
    const std::string& GetTypeName() const override { return m_strTypeName; }
    CCommObj* GetDeviceObject() const override { return m_pDeviceObj; }
    bool IsPassiveType() const override { return m_bPassive != 0; }
    std::vector<std::pair<int, std::string>> GetRuleSets(bool snmpTrap) const override;
    CWnd* GetSecondPageCheck() const override;
    CWnd* GetErrorFrequencyEdit() const override;
    CWnd* GetErrorFrequencyUnitCombo() const override;
    // CMonitorConditionOwner
    const std::list<ReturnFieldDef>& GetReturnFields() const override { return m_returnFields; }

    // The current value of the first field of any page whose property is `name`.
    bool FindFieldValue(const std::string& name, std::string& value) const;
    // Sets the property in the object's own section when its value or flag byte changed.
    void SetPropIfChanged(const std::string& name, const PropertyValue& value);

    // The object OK made for a new monitor (null when editing, or before OK); the caller's
    // from then on.
    std::unique_ptr<CCommObj> TakeCreated();

    const std::vector<std::unique_ptr<CMonitorBaseDlg>>& Pages() const { return m_pages; }
    CMonitorConditionDlg* ConditionsPage() const { return m_pConditions.get(); }
    CDSPropertySheet* Sheet() const { return m_pSheet.get(); }

    // Set by the caller.
    int m_nInitialPage = 0;
    int m_bReadOnly = 0;
    int m_bPassive = 0;
    std::string m_strTypeName;
    std::string m_strDeviceName;
    CCommObj* m_pDeviceObj = nullptr;
    CCommObj* m_pMonitorObj = nullptr;

    // Read while the dialog opens and on OK.
    CRect m_rcCompact;
    CRect m_rcExpanded;
    int m_nNextControlId = -1;
    int m_nPlanId = -1;
    int m_nErrorFrequency = -1;
    int m_bValidDeviceState = 0;
    int m_bDisabled = 0;
    int m_bErrorFrequency = 0;
    std::string m_strTypeLabel;
    std::string m_strCaption;
    std::string m_strMonitorName;
    std::string m_strErrorFrequencyUnit;
    int m_bThresholdPage = 1;
    int m_bEdit = 0;

    // The dialog's own controls (children of the pages they stand on; null while not made).
    CDSButton* m_pDisableCheck = nullptr;
    CDSButton* m_pErrorFrequencyCheck = nullptr;
    CDynEvtEdit* m_pNameEdit = nullptr;
    CDynEvtEdit* m_pErrorFrequencyEdit = nullptr;
    CDynEvtButton* m_pStateButton = nullptr;
    CDynEvtComboBox* m_pPlanCombo = nullptr;
    CDynEvtComboBox* m_pUnitCombo = nullptr;
    CDSEdit m_edHelp;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    LRESULT OnHelpMessage(WPARAM wParam, LPARAM lParam);
    void OnShowHelp();
    DECLARE_MESSAGE_MAP()

private:
    bool BuildPages();
    static std::string ReadTypeLabel(void*& typeKey);
    void AddFixedControls();
    void FillTaskPlans();
    void ReadType();
    void LayOut(int contentHeight);
    void FillHelpMap();
    void ShowMonitor();
    void SaveToObject();
    void Notice(const std::string& text);
    template <class Window>
    Window* Keep(std::unique_ptr<Window> window);
    int NextId() { return m_nNextControlId++; }
    CDSStatic* AddLabel(CWnd* page, const std::string& text, int top);
    void AddHelpEntry(CWnd* control, const std::string& help, const std::string& label);

    Source m_source;
    EditMonitorRequest* m_pRequest = nullptr;
    std::unique_ptr<CDSPropertySheet> m_pSheet;
    std::vector<std::unique_ptr<CMonitorBaseDlg>> m_pages;
    int m_nConditionsHeight = 0;
    CMonitorBaseDlg* m_pLastPage = nullptr;  // "page3", added after the conditions
    std::unique_ptr<CMonitorConditionDlg> m_pConditions;
    std::list<ReturnFieldDef> m_returnFields;
    std::unique_ptr<CMonitorThreshold> m_pDefaultError;
    std::unique_ptr<CMonitorThreshold> m_pDefaultWarning;
    std::map<CWnd*, DynControlItem> m_helpMap;
    std::vector<std::unique_ptr<CWnd>> m_ownControls;
    std::unique_ptr<CCommObj> m_pCreated;
    DialogDetailSizes m_detailSizes;
};
