// CDeviceSetDlg (template 4041): a device's settings, opened by DeviceSetRequest (a new device
// of a chosen type: the object is made on OK and handed back in the request) and by
// EditDeviceRequest (the object edited in place; view-only disables OK). There is no fixed form:
// the pages come from the device type's template in the local tree file (EntityTemplate\<type
// path>). The first page (CDeviceBaseDlg) holds the input fields of every level of the type path
// below the first, the most general level first (InputProperty, ids from 15000), then four fixed
// rows: name, disable switch, task server (CDynComboBox), loading without a fixed task server.
// The network-configuration page (CNetConfigAdvDlg) holds the NetworkConfig fields; it is shown
// only for a type under configuration management, but its fields are checked all the same. The
// advanced page (CDeviceAdvDlg: description, dependencies) and, when editing, one page per
// property-page definition of the type and of _Comm (CDeviceSimplePropDialog for zqshowtype 1,
// CDevicePropDialog for 2, filled when its tab is first chosen) follow, except for the syslog
// passive device.
//
// OK checks every field of both field pages (34700, nothing written), then writes into the object
// only what changed: the fields (passwords with flag 1; a check box shown as 33225/34126),
// zqdisable (a timed disabling stays while the box is clear), zqdevicetype, zqname,
// zq_fixtsserver ("Auto": empty), zq_canbeloadwhilenofixserver, zqdescription (not for the
// syslog device, which has no description input), the property pages' copy of the device data,
// and the whole dependency set from the advanced page. Nothing goes to the server here.
//
// Fetch buttons of fields (2112) need a task server chosen ("Auto": 34698); a fetch runs on the
// field's worker under a wait box (33798) until the field reports 2118. Fetches started while
// opening an edit (fields with zqdll and zqdllfun, on the device's fixed task server) run
// without a box; closing the dialog cancels them, and a late result is dropped with the field.
//
// Ownership: the pages, fields and fixed rows belong to the dialog; an edited object to the
// caller, a created one to the dialog until taken. User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/common/requests/device_set_request.h"
#include "console/common/requests/edit_device_request.h"
#include "console/configuration/device_adv_dlg.h"
#include "console/configuration/device_base_dlg.h"
#include "console/configuration/net_config_adv_dlg.h"
#include "console/configuration/template_fields.h"
#include "console/configuration/toggle_dialog_details.h"
#include "console/controls/control_wnd.h"
#include "console/controls/dyn_combo_box.h"
#include "console/data/entity_template_data.h"
#include "console/data/entity_tree.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_static.h"

struct PropertyValue;
class CCommObj;
class CDSPropertySheet;
class CDevicePropDialog;
class CDeviceSimplePropDialog;
class CWaitDialog;

class CDeviceSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4041;
    static constexpr int kSheetId = 200;
    static constexpr int kNoteFrame = 4021;
    static constexpr int kHelpEdit = 4002;
    static constexpr int kDetailsBox = kDialogDetailsBox;
    static constexpr int kExpandedExtra = 100;
    static constexpr int kFirstFieldId = 15000;
    static constexpr int kPageIdStep = 15000;
    static constexpr int kAddContentBottom = 250;
    static constexpr int kEditContentBottom = 380;
    static constexpr UINT kFetchButtonMessage = 2112;
    static constexpr UINT kServerChangedMessage = 2117;
    static constexpr UINT kFetchDoneMessage = 2118;
    static constexpr const char* kSyslogType = "Others\\PassiveDevice\\Syslog";
    static constexpr const char* kPluginModule = "Dovrek.dll";

    static constexpr int kTextBaseTab = 33924;
    static constexpr int kTextNetworkTab = 61359;
    static constexpr int kTextAdvancedTab = 34414;
    static constexpr int kTextSave = 33158;
    static constexpr int kTextAdd = 34430;
    static constexpr int kTextNoTemplate = 34584;
    static constexpr int kTextFieldMissing = 34700;
    static constexpr int kTextNoTaskServer = 34698;
    static constexpr int kTextFetching = 33798;
    static constexpr int kTextName = 33621;
    static constexpr int kTextDisable = 21024;
    static constexpr int kTextTaskServer = 34317;
    static constexpr int kTextNoFixedServer = 33353;
    static constexpr int kTextDisableLabel = 33020;
    static constexpr int kTextChecked = 33225;
    static constexpr int kTextUnchecked = 34126;

    // A new object for a device being added (the console's server by default).
    using ObjectMaker = std::function<std::unique_ptr<CCommObj>()>;
    // The address of a task server by its name in the central-control cache; false when the
    // cache does not know it.
    using TaskServerHost = std::function<bool(const std::string& name, std::string& host)>;
    // Whether a device type is under network-configuration management (its page is shown).
    using ConfigManaged = std::function<bool(const std::string& typePath)>;

    CDeviceSetDlg();
    explicit CDeviceSetDlg(DeviceSetRequest& request);
    explicit CDeviceSetDlg(EditDeviceRequest& request);
    ~CDeviceSetDlg() override;

    void SetEntity(const std::string& objectKey, const std::string& typePath);
    BOOL OnInitDialog() override;

    // The object OK made for a new device (null when editing, or before OK); the caller's from
    // then on.
    std::unique_ptr<CCommObj> TakeCreated();

    CDeviceBaseDlg& BasePage() { return m_base; }
    CDeviceAdvDlg* AdvancedPage() const { return m_pAdvanced.get(); }
    CNetConfigAdvDlg& NetworkPage() { return m_network; }
    CDSPropertySheet* Sheet() const { return m_pSheet.get(); }
    const TemplateFieldList& Fields() const { return m_fields; }
    const TemplateFieldList& NetworkFields() const { return m_networkFields; }
    const std::vector<std::unique_ptr<CDeviceSimplePropDialog>>& SimplePages() const {
        return m_simplePages;
    }
    const std::vector<std::unique_ptr<CDevicePropDialog>>& ListPages() const { return m_listPages; }
    CDSEdit* NameEdit() const { return m_pNameEdit.get(); }
    CDSButton* DisableBox() const { return m_pDisableBox.get(); }
    CDynComboBox* ServerCombo() const { return m_pServerCombo.get(); }
    CDSButton* NoFixedServerBox() const { return m_pNoFixedBox.get(); }
    CWaitDialog* WaitBox() const { return m_pWaitBox; }
    int ContentBottom() const { return m_nContentBottom; }
    const DialogDetailSizes& DetailSizes() const { return m_detailSizes; }
    bool Initialised() const { return m_bInitialised != 0; }
    bool MayClose() const { return m_bMayClose != 0; }

    // Set by the caller.
    CCommObj* m_pObject = nullptr;
    std::string m_strCaption;
    int m_bReadOnly = 0;
    int m_bSyslog = 0;
    ObjectMaker m_newObject;
    TaskServerHost m_taskServerHost;
    // Where the task-server row's list comes from (Hubclient by default).
    CDynComboBox::TaskServerSource m_taskServerSource = nullptr;
    ConfigManaged m_configManaged;
    // How the fields ask their plug-ins (the remote call by default).
    CControlWnd::ChoiceFetcher m_fieldFetcher = &CControlWnd::FetchPluginReply;
    // Where the advanced page's picker finds the document's objects.
    CMonitorComboEx::Source m_objectSource = CMonitorComboEx::DocumentSource();

    // Read on OK.
    int m_bDisabled = 0;
    int m_bLoadWithoutFixedServer = 1;
    std::string m_strName;
    std::string m_strDescription;
    std::string m_strFixedServer;
    std::string m_strTypeLabel;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;
    void OnDetails();
    void OnDestroy();
    LRESULT OnFetchButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnServerChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnFetchDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // 0 for the Unix variant: it opens with OK disabled until its opening has finished.
    int m_bOkEnabled = 1;
    int m_bInitialised = 0;
    int m_bMayClose = 1;

private:
    void BuildPages();
    void LoadFields(const char* subPath, TemplateFieldList& fields);
    void CreatePropertyPages();
    EntityTreeNode* PageNode(const EntityTemplateData& record);
    void LoadShownListPage();
    void LayoutPages();
    int AddFixedRows(int y, int& idCounter);
    void SizeDialog(int contentBottom);
    void PrepareTaskServerRow();
    void ShowObject();
    void StartOpeningFetches();
    void PlaceButtons();
    void SaveToObject();
    void StoreField(CControlWnd& field);
    void SetPropIfChanged(const std::string& name, const PropertyValue& value);
    bool LookUpTaskServer(const std::string& name, std::string& host);
    std::string ChosenServer() const;
    void RunFetch(CControlWnd& field, const std::string& host);

    DeviceSetRequest* m_pAdd = nullptr;
    std::string m_strObjectKey;
    std::string m_strTypePath;
    void* m_hTemplateKey = reinterpret_cast<void*>(-1);
    CDeviceBaseDlg m_base;
    CNetConfigAdvDlg m_network;
    std::unique_ptr<CDeviceAdvDlg> m_pAdvanced;
    std::unique_ptr<CDSPropertySheet> m_pSheet;
    EntityTemplateData m_pageTemplate;
    EntityTemplateData m_commonTemplate;
    EntityTree m_deviceData;
    EntityTree m_deviceData2;
    std::vector<std::unique_ptr<CDeviceSimplePropDialog>> m_simplePages;
    // The property list pages and their page definitions, by position.
    std::vector<std::unique_ptr<CDevicePropDialog>> m_listPages;
    std::vector<EntityTemplateData*> m_listRecords;
    TemplateFieldList m_fields;
    TemplateFieldList m_networkFields;
    std::unique_ptr<CDSStatic> m_pNameLabel;
    std::unique_ptr<CDSEdit> m_pNameEdit;
    std::unique_ptr<CDSButton> m_pDisableBox;
    std::unique_ptr<CDSStatic> m_pServerLabel;
    std::unique_ptr<CDynComboBox> m_pServerCombo;
    std::unique_ptr<CDSButton> m_pNoFixedBox;
    CDSEdit m_helpEdit;
    CDSButton m_okButton;
    CWaitDialog* m_pWaitBox = nullptr;
    int m_bPluginField = 0;
    int m_nContentBottom = 0;
    std::unique_ptr<CCommObj> m_pCreated;
    DialogDetailSizes m_detailSizes;
};
