#include "console/configuration/device_set_dlg.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <list>

#include "arborstore/arborstore.h"
#include "console/common/requests/device_set_request.h"
#include "console/common/requests/edit_device_request.h"
#include "console/configuration/device_prop_dialog.h"
#include "console/configuration/device_simple_prop_dialog.h"
#include "console/configuration/dialog_placement.h"
#include "console/configuration/new_console_object.h"
#include "console/controls/dyn_evt_button.h"
#include "console/controls/wait_dialog.h"
#include "console/core/base_app_helpers.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/task_server_lookup.h"
#include "console/data/comm_obj.h"
#include "console/data/console_helpers.h"
#include "console/data/data_host.h"
#include "console/data/dependency_set.h"
#include "console/data/hqu_cluster.h"
#include "console/data/packed_values.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/property_value.h"
#include "platform/debug_output.h"
#include "platform/list_controls.h"
#include "skin/controls/ds_property_sheet.h"

namespace {

constexpr char kDevicePagesPath[] = "Property\\SelfGetProperty";
constexpr char kDeviceCommonType[] = "_Comm";
constexpr char kDeviceTimedDisable[] = "time";
constexpr int kDeviceTabHeight = 25;
constexpr int kDevicePageMargin = 50;
constexpr int kDeviceButtonBand = 100;
constexpr int kFixedLabelLeft = 10;
constexpr int kFixedLabelRight = 120;
constexpr int kFixedLeft = 140;
constexpr int kFixedRight = 540;
constexpr int kFixedRow = 24;
constexpr int kServerDrop = 124;
constexpr DWORD kVisibleFixedChild = WS_CHILD | WS_VISIBLE;

PropertyValue ShownValue(const std::string& value, const std::string& shown, unsigned char flag) {
    PropertyValue out(value, flag);
    out.m_strText = shown;
    return out;
}

bool IsAuto(const std::string& text) { return strcasecmp(text.c_str(), "auto") == 0; }

// The type path's levels below the first: "A\B\C" gives "A\B", "A\B\C".
std::vector<std::string> TypeLevels(const std::string& typePath) {
    std::vector<std::string> levels;
    std::size_t slash = typePath.find('\\');
    while (slash != std::string::npos) {
        const std::size_t next = typePath.find('\\', slash + 1);
        levels.push_back(typePath.substr(0, next));
        slash = next;
    }
    return levels;
}

bool DocumentTaskServerHost(const std::string& name, std::string& host) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return false;
    CHqDataDocoment& document = app->GetDataDocument();
    CHqUObject* hqu = document.GetTaskServerCache();
    if (hqu == nullptr || !hqu->m_data) return false;
    const auto lock = document.LockTaskServerCache();
    const auto& table = hqu->m_data->m_taskServers;
    const auto found = table.find(name);
    if (found == table.end() || !found->second) return false;
    host = found->second->name.empty() ? name : found->second->name;
    return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDeviceSetDlg, CDSDialog)
ON_BN_CLICKED(CDeviceSetDlg::kDetailsBox, OnDetails)
ON_WM_DESTROY()
ON_MESSAGE(CDeviceSetDlg::kFetchButtonMessage, OnFetchButton)
ON_MESSAGE(CDeviceSetDlg::kServerChangedMessage, OnServerChanged)
ON_MESSAGE(CDeviceSetDlg::kFetchDoneMessage, OnFetchDone)
END_MESSAGE_MAP()

CDeviceSetDlg::CDeviceSetDlg()
    : CDSDialog(kTemplate),
      m_newObject(NewConsoleObject),
      m_taskServerHost(DocumentTaskServerHost),
      m_configManaged([](const std::string& typePath) {
          return IsConfigManagedType(GetDataHost().GetServerAddress(), typePath) != FALSE;
      }) {}

CDeviceSetDlg::CDeviceSetDlg(DeviceSetRequest& request) : CDeviceSetDlg() {
    m_pAdd = &request;
    m_strCaption = request.title;
    m_bSyslog = request.syslogFlag;
    SetEntity(request.parentId, request.templateName);
}

CDeviceSetDlg::CDeviceSetDlg(EditDeviceRequest& request) : CDeviceSetDlg() {
    m_pObject = request.object;
    m_strCaption = request.title;
    m_bReadOnly = request.viewOnly;
    m_bSyslog = request.syslogFlag;
    SetEntity(request.entityKey, request.templateName);
}

CDeviceSetDlg::~CDeviceSetDlg() {
    // Pages and rows are children of the dialog: the windows go before the objects that own them.
    if (m_hWnd != nullptr) DestroyWindow();
    m_simplePages.clear();
    m_listPages.clear();
    m_fields.clear();
    m_networkFields.clear();
    if (m_hTemplateKey != reinterpret_cast<void*>(-1)) ARB_CloseARBHandle(m_hTemplateKey);
}

void CDeviceSetDlg::SetEntity(const std::string& objectKey, const std::string& typePath) {
    m_strObjectKey = objectKey;
    m_strTypePath = typePath;
}

std::unique_ptr<CCommObj> CDeviceSetDlg::TakeCreated() { return std::move(m_pCreated); }

void CDeviceSetDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kHelpEdit, m_helpEdit);
    DDX_Control(pDX, IDOK, m_okButton);
}

BOOL CDeviceSetDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CDataHost& host = GetDataHost();
    if (!m_strCaption.empty()) SetTitleText(m_strCaption.c_str());
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetWindowText(host.LoadText(m_pObject != nullptr ? kTextSave : kTextAdd).c_str());
    m_strHelpFile.clear();
    CWaitCursor wait;
    void*& treeFile = host.GetLocalTreeFile();
    if (m_strTypePath.empty() ||
        ARB_OpenKey(treeFile, m_hTemplateKey, "EntityTemplate", m_strTypePath, 8) != 1) {
        ShowNoticeBox(host.LoadText(kTextNoTemplate), std::string(), 0);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    BuildPages();
    PrepareTaskServerRow();
    if (m_bOkEnabled == 0)
        if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
    if (m_pObject != nullptr) {
        ShowObject();
        StartOpeningFetches();
    }
    if (!m_fields.empty() && m_fields.front()->GetControl() != nullptr)
        m_fields.front()->GetControl()->SetFocus();
    else if (m_pNameEdit)
        m_pNameEdit->SetFocus();
    if (m_bReadOnly)
        if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
    PlaceButtons();
    CenterWindow(GetParent());
    m_bInitialised = 1;
    // The pages' rows first drew before the sheet placed the pages.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return FALSE;  // the focus is set
}

void CDeviceSetDlg::LoadFields(const char* subPath, TemplateFieldList& fields) {
    void*& treeFile = GetDataHost().GetLocalTreeFile();
    for (const std::string& level : TypeLevels(m_strTypePath)) {
        const std::string path = level + "\\" + subPath;
        if (ARB_ReopenSubKey(m_hTemplateKey, path, 8) != 1) {
            // The level adds no fields: told as the tree's other failed reads are.
            LogDatalaneError(14);
            continue;
        }
        TemplateFieldList levelFields;
        LoadTemplateFields(treeFile, path, levelFields);
        for (auto& field : levelFields) {
            if (field->m_strDll == kPluginModule && &fields == &m_fields) m_bPluginField = 1;
            field->m_fetcher = m_fieldFetcher;
            fields.push_back(std::move(field));
        }
    }
}

void CDeviceSetDlg::BuildPages() {
    CDataHost& host = GetDataHost();
    std::string label;
    if (ARB_ReopenSubKey(m_hTemplateKey, m_strTypePath, 8) == 1) {
        vorn::VariableData value;
        if (ARB_GetKeyProperty(m_hTemplateKey, "zqlabel", value) == 1)
            label = FormatVariableValue(value);
    }
    m_strTypeLabel = CPluginLabelCache::TranslateName(host.GetPluginLabelCache(), label);
    m_strHelpKey = m_strTypePath;
    std::replace(m_strHelpKey.begin(), m_strHelpKey.end(), '\\', '_');
    LoadFields("Property\\InputProperty", m_fields);
    LoadFields("Property\\InputPage\\NetworkConfig", m_networkFields);
    if (!m_strTypeLabel.empty()) SetTitleText(m_strTypeLabel.c_str());

    CRect client;
    GetClientRect(&client);
    m_base.CreatePage(this);
    m_network.CreatePage(this);
    m_network.ShowWindow(SW_HIDE);
    if (!m_bSyslog) {
        m_pAdvanced = std::make_unique<CDeviceAdvDlg>(m_objectSource);
        m_pAdvanced->CreatePage(this);
    }
    m_pSheet = std::make_unique<CDSPropertySheet>();
    m_pSheet->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     CRect(10, 10, client.right - 10, client.bottom - 40), this, kSheetId);
    m_pSheet->AddPage(&m_base, host.LoadText(kTextBaseTab).c_str());
    if (m_configManaged && m_configManaged(m_strTypePath))
        m_pSheet->AddPage(&m_network, host.LoadText(kTextNetworkTab).c_str());
    if (m_pAdvanced) {
        m_pSheet->AddPage(m_pAdvanced.get(), host.LoadText(kTextAdvancedTab).c_str());
        if (m_pObject != nullptr) CreatePropertyPages();
    }
    m_pSheet->SetActivePage(0);
    LayoutPages();
}

void CDeviceSetDlg::CreatePropertyPages() {
    void*& treeFile = GetDataHost().GetLocalTreeFile();
    CommObjParts& parts = m_pObject->Parts();
    EntityTreeNode::Assign(m_deviceData, *parts.m_deviceData);
    EntityTreeNode::Assign(m_deviceData2, *parts.m_deviceData2);
    LoadEntityTemplate(treeFile, m_pageTemplate, m_strTypePath, kDevicePagesPath);
    LoadEntityTemplate(treeFile, m_commonTemplate, kDeviceCommonType, kDevicePagesPath);
    // The records common to every type follow the type's own.
    m_pageTemplate.m_children.splice(m_pageTemplate.m_children.end(), m_commonTemplate.m_children);
    for (EntityTemplateData* record : m_pageTemplate.m_children) {
        if (record->m_nShowType == 2) {
            auto page = std::make_unique<CDevicePropDialog>();
            page->m_strKeyPath = record->m_strName;
            if (!page->CreatePage(this)) continue;
            m_pSheet->AddPage(page.get(), record->m_strLabel.c_str());
            m_listPages.push_back(std::move(page));
            m_listRecords.push_back(record);
            continue;
        }
        if (record->m_nShowType != 1) continue;
        auto page = std::make_unique<CDeviceSimplePropDialog>();
        if (!page->CreatePage(this)) continue;
        m_pSheet->AddPage(page.get(), record->m_strLabel.c_str());
        page->Bind(treeFile, PageNode(*record), record);
        m_simplePages.push_back(std::move(page));
    }
}

// The branch of the device data copy a page shows, made when the device has none.
EntityTreeNode* CDeviceSetDlg::PageNode(const EntityTemplateData& record) {
    EntityTreeNode* node = EntityTreeNode::FindPath(m_deviceData, record.m_strName);
    if (node != nullptr) return node;
    node = new EntityTreeNode();
    node->m_strPath = record.m_strName;
    node->m_nKind = record.m_nPropType;
    node->m_pParent = &m_deviceData;
    m_deviceData.m_children.push_back(node);
    return node;
}

BOOL CDeviceSetDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && wParam == static_cast<WPARAM>(kSheetId) &&
        header->code == TCN_SELCHANGE)
        LoadShownListPage();
    return CDSDialog::OnNotify(wParam, lParam, result);
}

// A property list page is filled the first time its tab is chosen, and only then.
void CDeviceSetDlg::LoadShownListPage() {
    if (!m_pSheet) return;
    CWnd* shown = m_pSheet->GetPage(m_pSheet->GetTabCtrl().m_nCurrent);
    for (std::size_t i = 0; i < m_listPages.size(); ++i) {
        CDevicePropDialog& page = *m_listPages[i];
        if (shown != &page || page.m_strKeyPath != m_listRecords[i]->m_strName) continue;
        if (page.m_bLoadedOnce) return;
        page.Load(m_pObject, PageNode(*m_listRecords[i]), m_listRecords[i]);
        page.m_bLoadedOnce = 1;
        return;
    }
}

int CDeviceSetDlg::AddFixedRows(int y, int& idCounter) {
    CDataHost& host = GetDataHost();
    const HFONT font = reinterpret_cast<HFONT>(m_base.SendMessage(WM_GETFONT));
    auto withFont = [font](CWnd& window) {
        window.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    };
    m_pNameLabel = std::make_unique<CDSStatic>();
    m_pNameLabel->Create(host.LoadText(kTextName).c_str(), kVisibleFixedChild | SS_CENTERIMAGE,
                         CRect(kFixedLabelLeft, y + 7, kFixedLabelRight, y + kFixedRow), &m_base,
                         static_cast<UINT>(++idCounter));
    withFont(*m_pNameLabel);
    m_pNameEdit = std::make_unique<CDSEdit>();
    m_pNameEdit->Create("", kVisibleFixedChild | WS_TABSTOP | ES_AUTOHSCROLL | WS_BORDER,
                        CRect(kFixedLeft, y + 5, kFixedRight, y + kFixedRow), &m_base,
                        static_cast<UINT>(++idCounter));
    withFont(*m_pNameEdit);
    y += kFixedRow;
    m_pDisableBox = std::make_unique<CDSButton>();
    m_pDisableBox->Create(host.LoadText(kTextDisable).c_str(),
                          kVisibleFixedChild | WS_TABSTOP | BS_AUTOCHECKBOX,
                          CRect(kFixedLeft, y + 7, kFixedRight, y + kFixedRow), &m_base,
                          static_cast<UINT>(++idCounter));
    withFont(*m_pDisableBox);
    y += kFixedRow;
    m_pServerLabel = std::make_unique<CDSStatic>();
    m_pServerLabel->Create(host.LoadText(kTextTaskServer).c_str(), kVisibleFixedChild,
                           CRect(kFixedLabelLeft, y + 7, kFixedLabelRight, y + kFixedRow), &m_base,
                           static_cast<UINT>(++idCounter));
    withFont(*m_pServerLabel);
    m_pServerCombo = std::make_unique<CDynComboBox>();
    m_pServerCombo->Create(kVisibleFixedChild | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
                           CRect(kFixedLeft, y + 7, kFixedRight, y + kServerDrop), &m_base,
                           static_cast<UINT>(++idCounter));
    withFont(*m_pServerCombo);
    m_pServerCombo->CreateDropTree();
    m_pServerCombo->m_pOwner = this;
    y += kFixedRow;
    m_pNoFixedBox = std::make_unique<CDSButton>();
    m_pNoFixedBox->Create(host.LoadText(kTextNoFixedServer).c_str(),
                          kVisibleFixedChild | WS_TABSTOP | BS_AUTOCHECKBOX,
                          CRect(kFixedLeft, y + 7, kFixedRight, y + kFixedRow), &m_base,
                          static_cast<UINT>(++idCounter));
    withFont(*m_pNoFixedBox);
    const int lines = std::max(1, m_pNoFixedBox->GetTextLineCount());
    const int height = (kFixedRow - 7) * lines;
    m_pNoFixedBox->MoveWindow(kFixedLeft, y + 7, kFixedRight - kFixedLeft, height);
    m_pNoFixedBox->SetCheck(BST_CHECKED, FALSE);
    m_pNoFixedBox->EnableWindow(FALSE);
    return y + 7 + height;
}

void CDeviceSetDlg::LayoutPages() {
    auto place = [this](CWnd* page, TemplateFieldList& fields, int idBase) {
        int y = 20;
        int counter = idBase - 1;
        for (const auto& field : fields) {
            y = field->CreateControl(page, y, counter);
            field->SetValue(field->m_strDefault.c_str());
            // The dialog runs every field's fetch and hears of its end.
            field->m_pNotifyWnd = this;
            if (CDynEvtButton* button = field->GetFetchButton()) button->m_pOwner = this;
        }
        return std::pair<int, int>(y, counter);
    };
    auto [bottom, counter] = place(&m_base, m_fields, kFirstFieldId);
    const int contentBottom = AddFixedRows(bottom, counter);
    place(&m_network, m_networkFields, kFirstFieldId);
    for (std::size_t i = 0; i < m_simplePages.size(); ++i) {
        m_simplePages[i]->LayoutFields(kPageIdStep * static_cast<int>(i + 1));
        m_simplePages[i]->ShowValues();
    }
    SizeDialog(
        std::max(contentBottom, m_pObject != nullptr ? kEditContentBottom : kAddContentBottom));
}

void CDeviceSetDlg::SizeDialog(int contentBottom) {
    m_nContentBottom = contentBottom;
    CRect client;
    GetClientRect(&client);
    const int sheetHeight = contentBottom + kDevicePageMargin + kDeviceTabHeight;
    m_pSheet->MoveWindow(10, 10, client.Width() - 20, sheetHeight);
    // A page the sheet does not show keeps the shown pages' size, so its rows fit the same way.
    CRect page;
    m_base.GetWindowRect(&page);
    ScreenToClient(&page);
    if (m_pSheet->GetPageIndex(&m_network) < 0)
        m_network.MoveWindow(page.left, page.top, page.Width(), page.Height());
    for (const auto& simple : m_simplePages) simple->PlacePluginButton();
    // The sheet has sized its pages.
    for (const auto& list : m_listPages) list->LayoutControls();
    SizeClientArea(*this, client.Width(), sheetHeight + kDeviceButtonBand);
    CRect compact;
    GetClientRect(&compact);
    const int expandedBottom = compact.bottom + kExpandedExtra;
    for (const int id : {IDOK, IDCANCEL, kDetailsBox})
        PlaceChildBottom(*this, id, compact.bottom - 17);
    PlaceChildTop(*this, kNoteFrame, compact.bottom);
    PlaceChildBottom(*this, kHelpEdit, expandedBottom - 17);
    CRect window;
    GetWindowRect(&window);
    m_detailSizes.collapsed = SIZE{window.Width(), window.Height()};
    m_detailSizes.full = SIZE{window.Width(), window.Height() + kExpandedExtra};
}

void CDeviceSetDlg::PlaceButtons() {
    CRect client;
    GetClientRect(&client);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CWnd* ok = GetDlgItem(IDOK);
    if (cancel == nullptr || ok == nullptr) return;
    CRect o;
    ok->GetWindowRect(&o);
    const int top = client.bottom - 40;
    cancel->MoveWindow(client.right - o.Width() - 10, top, o.Width(), o.Height());
    ok->MoveWindow(client.right - 2 * o.Width() - 20, top, o.Width(), o.Height());
}

void CDeviceSetDlg::PrepareTaskServerRow() {
    if (!m_pServerCombo) return;
    if (m_taskServerSource != nullptr) m_pServerCombo->m_pSource = m_taskServerSource;
    m_pServerCombo->LoadTaskServers();
    PropertyValue stored;
    const bool fixed = m_pObject != nullptr &&
                       m_pObject->GetPropertyValue("zq_fixtsserver", stored) &&
                       !stored.m_strValue.empty();
    if (fixed) {
        m_pNoFixedBox->EnableWindow(TRUE);
        m_pServerCombo->SelectByList(stored.m_strValue.c_str());
    } else if (m_bPluginField) {
        m_pNoFixedBox->EnableWindow(TRUE);
        m_pServerCombo->SelectFirstServer();
    }
}

void CDeviceSetDlg::ShowObject() {
    CCommObj& object = *m_pObject;
    m_pNameEdit->SetWindowText(object.m_strName.c_str());
    m_pDisableBox->SetCheck(object.m_nDisabled != 0 ? BST_CHECKED : BST_UNCHECKED, FALSE);
    CString source;
    PropertyValue value;
    if (object.GetProp("zq_canbeloadwhilenofixserver", source, value))
        m_pNoFixedBox->SetCheck(
            std::atoi(value.m_strValue.c_str()) == 1 ? BST_CHECKED : BST_UNCHECKED, FALSE);
    for (TemplateFieldList* list : {&m_fields, &m_networkFields})
        for (const auto& field : *list) {
            PropertyValue stored;
            if (object.GetPropertyValue(field->m_strSaveName, stored))
                field->SetValue(stored.m_strValue.c_str());
        }
    if (!m_pAdvanced) return;
    const CString* description = object.PartsView().m_strDescription.Peek();
    m_pAdvanced->m_strDescription = description != nullptr ? *description : CString();
    PropertyValue condition;
    if (object.GetPropertyValue("zqdependscondition", condition))
        m_pAdvanced->m_nDependencyChoice = std::atoi(condition.m_strValue.c_str()) == 1 ? 0 : 1;
    m_pAdvanced->m_pObject = m_pObject;
    m_pAdvanced->LoadDependencies();
    m_pAdvanced->UpdateData(FALSE);
}

void CDeviceSetDlg::StartOpeningFetches() {
    PropertyValue stored;
    const bool fixed = m_pObject->GetPropertyValue("zq_fixtsserver", stored);
    for (const auto& field : m_fields) {
        if (field->m_strDll.empty() || field->m_strDllFun.empty()) continue;
        std::string host = fixed ? stored.m_strValue : std::string();
        if (host.size() > kTaskServerNameLimit) {
            std::string translated;
            if (LookUpTaskServer(host, translated)) host = translated;
        }
        field->m_strServerAddress = host;
        field->StartRefreshChoices();
    }
}

bool CDeviceSetDlg::LookUpTaskServer(const std::string& name, std::string& host) {
    return m_taskServerHost && m_taskServerHost(name, host);
}

std::string CDeviceSetDlg::ChosenServer() const {
    if (!m_pServerCombo) return std::string();
    const std::string text = m_pServerCombo->m_strSelection.GetString();
    return text.empty() || IsAuto(text) ? std::string() : text;
}

LRESULT CDeviceSetDlg::OnServerChanged(WPARAM, LPARAM) {
    if (m_pNoFixedBox && m_pServerCombo)
        m_pNoFixedBox->EnableWindow(m_pServerCombo->GetText() != CDynComboBox::kAutoText);
    return 1;
}

LRESULT CDeviceSetDlg::OnFetchButton(WPARAM, LPARAM lParam) {
    CDataHost& host = GetDataHost();
    const std::string chosen = ChosenServer();
    if (chosen.empty()) {
        OutputDebugString(host.LoadText(kTextNoTaskServer).c_str());
        ShowNoticeBox(host.LoadText(kTextNoTaskServer), std::string(), 0);
        return 0;
    }
    // Several servers chosen: the first one asks.
    const std::string name = chosen.substr(0, chosen.find(';'));
    for (TemplateFieldList* list : {&m_fields, &m_networkFields})
        for (const auto& field : *list) {
            if (reinterpret_cast<LPARAM>(field->GetFetchButton()) != lParam) continue;
            field->m_pNotifyWnd = this;
            std::string address;
            if (!LookUpTaskServer(name, address)) {
                OutputDebugString(host.LoadText(kTextNoTaskServer).c_str());
                ShowNoticeBox(host.LoadText(kTextNoTaskServer), std::string(), 0);
                return 0;
            }
            RunFetch(*field, address);
            return 0;
        }
    return 0;
}

void CDeviceSetDlg::RunFetch(CControlWnd& field, const std::string& host) {
    field.m_strServerAddress = host;
    if (!field.StartRefreshChoices()) return;
    CWaitDialog wait(this);
    wait.m_strMessage = GetDataHost().LoadText(kTextFetching);
    m_pWaitBox = &wait;
    const HWND self = m_hWnd;
    wait.DoModal();
    if (!::IsWindow(self)) return;
    m_pWaitBox = nullptr;
    // A box closed before the fetch ended leaves the field's fetch to finish on its own.
}

LRESULT CDeviceSetDlg::OnFetchDone(WPARAM, LPARAM lParam) {
    if (m_pWaitBox != nullptr && m_pWaitBox->GetSafeHwnd() != nullptr &&
        m_pWaitBox->IsWindowVisible())
        m_pWaitBox->SendMessage(WM_COMMAND, IDOK, 0);
    if (lParam != 0) {
        char* text = reinterpret_cast<char*>(lParam);
        if (*text != '\0') ShowNoticeBox(text, std::string(), 0);
        std::free(text);
    }
    return 0;
}

BOOL CDeviceSetDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && GetParent() != nullptr &&
        GetParent()->PreTranslateMessage(msg))
        return TRUE;
    return CDSDialog::PreTranslateMessage(msg);
}

void CDeviceSetDlg::OnDetails() { ToggleDialogDetails(*this, m_detailSizes); }

void CDeviceSetDlg::OnDestroy() {
    // Fetches started while opening must not outlive the fields they fill.
    for (TemplateFieldList* list : {&m_fields, &m_networkFields})
        for (const auto& field : *list) field->CancelFetch();
    CDSDialog::OnDestroy();
}

void CDeviceSetDlg::OnOK() {
    if (m_bReadOnly) return;
    UpdateData(TRUE);
    for (TemplateFieldList* list : {&m_fields, &m_networkFields})
        for (const auto& field : *list) {
            field->GetValue();
            if (field->IsValueValid()) continue;
            ShowNoticeBox(GetDataHost().LoadText(kTextFieldMissing), std::string(), 0);
            m_bMayClose = 0;
            return;
        }
    m_bMayClose = 1;
    m_bDisabled = m_pDisableBox && m_pDisableBox->GetCheck() == BST_CHECKED ? 1 : 0;
    if (m_pAdvanced) {
        m_pAdvanced->UpdateData(TRUE);
        m_strDescription = m_pAdvanced->m_strDescription.GetString();
    }
    CString name;
    if (m_pNameEdit) m_pNameEdit->GetWindowText(name);
    m_strName = name.GetString();
    if (m_strName.empty() && !m_fields.empty()) m_strName = m_fields.front()->m_strValue;
    // A page whose field fails its check stops collecting there; the save goes on.
    for (const auto& page : m_simplePages) page->CollectValues();
    if (m_pServerCombo) m_strFixedServer = ChosenServer();
    if (m_pNoFixedBox) m_bLoadWithoutFixedServer = m_pNoFixedBox->GetCheck() == BST_CHECKED;
    if (m_pAdvanced) m_pAdvanced->CollectDependencies();
    SaveToObject();
    if (m_pObject == nullptr) return;
    if (m_pAdd != nullptr) m_pAdd->device = TakeCreated();
    CDSDialog::OnOK();
}

void CDeviceSetDlg::SetPropIfChanged(const std::string& name, const PropertyValue& value) {
    PropertyValue current;
    if (!m_pObject->GetPropertyValue(name, current)) current = PropertyValue();
    if (current.m_strValue == value.m_strValue && current.m_bFlag == value.m_bFlag) return;
    m_pObject->SetProp("", name.c_str(), true, value);
}

void CDeviceSetDlg::StoreField(CControlWnd& field) {
    CDataHost& host = GetDataHost();
    const bool password = field.m_strControlType == "passwordtextbox";
    std::string shown = field.m_strValue;
    if (field.m_strControlType == "checkbox")
        shown = host.LoadText(field.m_strValue == "1" ? kTextChecked : kTextUnchecked);
    PropertyValue value = ShownValue(field.m_strValue, shown, password ? 1 : 0);
    value.m_strName = field.m_strLabel;
    SetPropIfChanged(field.m_strSaveName, value);
}

void CDeviceSetDlg::SaveToObject() {
    if (m_pObject == nullptr) {
        if (!m_newObject) return;
        m_pCreated = m_newObject();
        m_pObject = m_pCreated.get();
        if (m_pObject == nullptr) return;
    }
    CDataHost& host = GetDataHost();
    CCommObj& device = *m_pObject;
    std::string targetIp;
    bool pluginName = false;
    for (const auto& field : m_fields) {
        StoreField(*field);
        if (field->m_strSaveName == "_target_ip") targetIp = field->m_strValue;
        if (field->m_strSaveName == "zqpluginname" && field->m_strValue == "1") pluginName = true;
    }
    device.m_nDisabled = m_bDisabled;
    if (pluginName && !targetIp.empty())
        SetPropIfChanged("zq_agentaddress", ShownValue(targetIp, targetIp, 0));
    PropertyValue stored;
    const bool timed =
        device.GetPropertyValue("zqdisable", stored) && stored.m_strValue == kDeviceTimedDisable;
    PropertyValue disable = m_bDisabled ? ShownValue("1", host.LoadText(kTextChecked), 0)
                                        : ShownValue(timed ? kDeviceTimedDisable : "0",
                                                     host.LoadText(kTextUnchecked), 0);
    disable.m_strName = host.LoadText(kTextDisableLabel);
    SetPropIfChanged("zqdisable", disable);
    for (const auto& field : m_networkFields) StoreField(*field);
    SetPropIfChanged("zqdevicetype", ShownValue(m_strTypePath, m_strTypePath, 0));
    SetPropIfChanged("zqname", ShownValue(m_strName, m_strName, 0));
    device.m_strName = m_strName.c_str();
    SetPropIfChanged("zq_fixtsserver", ShownValue(m_strFixedServer, m_strFixedServer, 0));
    const char* load = m_bLoadWithoutFixedServer ? "1" : "0";
    SetPropIfChanged("zq_canbeloadwhilenofixserver", ShownValue(load, load, 0));
    // The syslog device has no description input: what is stored stays.
    if (m_pAdvanced) {
        SetPropIfChanged("zqdescription", ShownValue(m_strDescription, m_strDescription, 0));
        *device.Parts().m_strDescription = m_strDescription.c_str();
    }
    device.m_nType = 2;
    CommObjParts& parts = device.Parts();
    if (!m_simplePages.empty() || !m_listPages.empty() || m_pCreated) {
        EntityTree::Swap(*parts.m_deviceData, m_deviceData);
        EntityTree::Swap(*parts.m_deviceData2, m_deviceData2);
    }
    if (m_pAdvanced) {
        // The advanced page holds the whole set: what it no longer shows is removed on save.
        DependencySet& set = *parts.m_depends;
        set.m_pending.clear();
        for (const auto& [id, value] : m_pAdvanced->Values())
            AppendRecordValue(set.m_pending, id, value);
    }
}
