#include "console/configuration/monitor_dialog.h"

#include <algorithm>
#include <cstdlib>

#include "arborstore/arborstore.h"
#include "console/common/requests/edit_monitor_request.h"
#include "console/configuration/config_syslog_dlg.h"
#include "console/configuration/dialog_placement.h"
#include "console/configuration/monitor_base_dlg.h"
#include "console/configuration/monitor_condition_dlg.h"
#include "console/configuration/monitor_naming.h"
#include "console/configuration/new_console_object.h"
#include "console/configuration/rule_store.h"
#include "console/configuration/rule_store_slots.h"
#include "console/controls/control_wnd.h"
#include "console/controls/dyn_evt_button.h"
#include "console/controls/dyn_evt_combo_box.h"
#include "console/controls/dyn_evt_edit.h"
#include "console/core/notice_box.h"
#include "console/data/comm_obj.h"
#include "console/data/console_helpers.h"
#include "console/data/data_host.h"
#include "console/data/key_properties.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/property_value.h"
#include "datalane/datalane.h"
#include "platform/list_controls.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_property_sheet.h"
#include "skin/controls/ds_static.h"

namespace {

constexpr DWORD kVisibleChild = WS_CHILD | WS_VISIBLE;
constexpr char kLastPageName[] = "page3";
constexpr char kSecondPageName[] = "page2";
constexpr char kFirstPageName[] = "page1";
// The units of the error frequency, in the unit combo's order.
constexpr const char* kUnits[] = {"5second", "minute", "hour"};

// The stored value of a monitor property, empty when the monitor does not hold it.
std::string StoredValue(CCommObj* object, const std::string& name) {
    PropertyValue value;
    if (object == nullptr || !object->GetPropertyValue(name, value)) return std::string();
    return value.m_strValue;
}

// A text of the console with its one %s filled.
std::string FormatCaption(const std::string& format, const std::string& value) {
    CString text;
    text.Format(format.c_str(), value.c_str());
    return text.GetString();
}

PropertyValue Value(const std::string& value, const std::string& shown, unsigned char flag = 0) {
    PropertyValue out(value, flag);
    out.m_strText = shown;
    return out;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMonitorDialog, CDSDialog)
ON_MESSAGE(CMonitorDialog::kHelpMessage, OnHelpMessage)
ON_BN_CLICKED(CMonitorDialog::kHelpBox, OnShowHelp)
END_MESSAGE_MAP()

CMonitorDialog::Source CMonitorDialog::ServerSource() {
    Source s;
    s.namingRule = [](const std::string& type) {
        std::string rule;
        void* key = reinterpret_cast<void*>(-1);
        if (OpenDatalaneKey(GetDataHost().GetServerAddress(), "PluginData", type, key, 8) == 1) {
            ReadKeyPropertyString("zq_namerule", key, rule);
            CloseCTHandle(key);
        }
        return rule;
    };
    s.taskPlans = [](std::vector<std::pair<int, std::string>>& plans) {
        const std::string server = GetDataHost().GetServerAddress();
        std::list<std::string> names;
        if (!ListIniSubKeys(server, "task", names)) return false;
        void* key = reinterpret_cast<void*>(-1);
        const int opened = OpenDatalaneKey(server, "ZQ_INI", "task", key, 8);
        if (opened != 1) {
            LogDatalaneError(static_cast<unsigned>(opened));
            return true;
        }
        for (const std::string& name : names) {
            if (name.find("Schedule_") == std::string::npos) continue;
            const int moved = ReopenSubKey(key, "task\\" + name, 8);
            if (moved != 1) {
                LogDatalaneError(static_cast<unsigned>(moved));
                continue;
            }
            plans.emplace_back(GetKeyPropertyInt("id", -1, key),
                               GetKeyPropertyString("label", "", key));
        }
        CloseCTHandle(key);
        return true;
    };
    s.ruleSets = [](bool snmpTrap) {
        CDataHost& host = GetDataHost();
        std::vector<std::pair<int, std::string>> sets;
        // The document's stores, which the rule pages fill: one copy of the rules.
        if (snmpTrap) {
            SnmpTrapRuleStore* store = ConsoleSnmpTrapRules();
            if (store == nullptr) return sets;
            if (store->m_rules.empty())
                ReadSnmpTrapConfig(*store, host.GetServerAddress(), host.GetWebPort());
            for (const auto& [id, rule] : store->m_rules) sets.emplace_back(id, rule->m_strName);
        } else {
            SyslogRuleStore* store = ConsoleSyslogRules();
            if (store == nullptr) return sets;
            if (store->m_rules.empty())
                ReadSyslogConfig(*store, host.GetServerAddress(), host.GetWebPort());
            for (const auto& [id, rule] : store->m_rules) sets.emplace_back(id, rule->m_strName);
        }
        return sets;
    };
    s.newObject = NewConsoleObject;
    return s;
}

CMonitorDialog::CMonitorDialog() : CMonitorDialog(ServerSource()) {}

CMonitorDialog::CMonitorDialog(Source source) : CDSDialog(kTemplate), m_source(std::move(source)) {}

CMonitorDialog::CMonitorDialog(EditMonitorRequest& request) : CMonitorDialog(ServerSource()) {
    m_pRequest = &request;
    m_nInitialPage = request.modeValue;
    m_bReadOnly = request.viewOnly;
    m_bPassive = request.passive ? 1 : 0;
    m_strTypeName = request.plugin;
    m_strDeviceName = request.parentName;
    m_pDeviceObj = request.device;
    m_pMonitorObj = request.monitor;
}

CMonitorDialog::~CMonitorDialog() {
    // The pages' rows and the dialog's own controls are children of the pages: the pages' windows
    // go first, then the objects.
    if (m_hWnd != nullptr) DestroyWindow();
    m_ownControls.clear();
}

void CMonitorDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kHelpEdit, m_edHelp);
}

std::unique_ptr<CCommObj> CMonitorDialog::TakeCreated() { return std::move(m_pCreated); }

void CMonitorDialog::Notice(const std::string& text) { ShowNoticeBox(text, std::string(), 0); }

template <class Window>
Window* CMonitorDialog::Keep(std::unique_ptr<Window> window) {
    Window* raw = window.get();
    m_ownControls.push_back(std::move(window));
    return raw;
}

std::vector<std::pair<int, std::string>> CMonitorDialog::GetRuleSets(bool snmpTrap) const {
    return m_source.ruleSets ? m_source.ruleSets(snmpTrap)
                             : std::vector<std::pair<int, std::string>>();
}

CWnd* CMonitorDialog::GetSecondPageCheck() const { return m_pErrorFrequencyCheck; }
CWnd* CMonitorDialog::GetErrorFrequencyEdit() const { return m_pErrorFrequencyEdit; }
CWnd* CMonitorDialog::GetErrorFrequencyUnitCombo() const { return m_pUnitCombo; }

BOOL CMonitorDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CWaitCursor wait;
    CRect client;
    GetClientRect(&client);
    m_pSheet = std::make_unique<CDSPropertySheet>();
    m_pSheet->Create(kVisibleChild, CRect(10, 10, client.right - 10, client.bottom - 40), this,
                     kSheetId);

    // A passive type fed by rule sets cannot be configured before the server has some.
    if (m_bPassive) {
        const struct {
            const char* type;
            bool snmpTrap;
        } fedByRules[] = {{"SyslogPassive", false}, {"SnmpTrapPassive", true}};
        for (const auto& fed : fedByRules) {
            if (m_strTypeName != fed.type || !GetRuleSets(fed.snmpTrap).empty()) continue;
            Notice(fed.snmpTrap ? GetDataHost().LoadText(kTextNoSnmpTrapRules)
                                : GetDataHost().LoadText(kTextNoSyslogRules));
            EndDialog(IDCANCEL);
            return TRUE;
        }
    }
    if (!BuildPages()) {
        Notice(GetDataHost().LoadText(kTextNoType));
        EndDialog(IDCANCEL);
        return TRUE;
    }
    ReadType();

    // At least the height the threshold rows take.
    int contentHeight = std::max(250, m_nConditionsHeight - 49);
    for (const auto& page : m_pages) contentHeight = std::max(contentHeight, page->m_nFieldBottom);

    if (m_pConditions) {
        for (CDSComboBox& param : m_pConditions->m_cbParam) {
            param.ResetContent(FALSE);
            for (const ReturnFieldDef& field : m_returnFields) {
                const std::string text = field.m_strUnit.IsEmpty()
                                             ? std::string(field.m_strLabel.GetString())
                                             : std::string(field.m_strLabel.GetString()) + "(" +
                                                   field.m_strUnit.GetString() + ")";
                const int n = param.AddString(text.c_str());
                if (n >= 0) param.SetItemData(n, reinterpret_cast<DWORD_PTR>(&field));
            }
        }
        if (m_pDefaultWarning) m_pConditions->ShowWarningSet(*m_pDefaultWarning);
        if (m_pDefaultError) m_pConditions->ShowErrorSet(*m_pDefaultError);
        m_pConditions->UpdateData(FALSE);
    }
    LayOut(contentHeight);
    FillHelpMap();

    if (m_pMonitorObj != nullptr) {
        ShowMonitor();
    } else {
        m_strCaption = CutCaption(
            FormatCaption(GetDataHost().LoadText(kTextAddCaption), m_strTypeLabel), 50, 50);
        SetTitleText(m_strCaption.c_str());
        if (m_pConditions) m_pConditions->RefreshOperatorLists();
        if (m_bPassive && m_pErrorFrequencyCheck != nullptr) {
            m_pErrorFrequencyCheck->SetCheck(BST_UNCHECKED, FALSE);
            for (const auto& page : m_pages)
                if (page->m_strPageName == kSecondPageName) page->EnableFields(FALSE);
        }
    }
    if (m_bReadOnly)
        if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);

    GetClientRect(&client);
    const int compactBottom = m_rcCompact.bottom;
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (ok != nullptr && cancel != nullptr) {
        CRect r;
        cancel->GetWindowRect(&r);
        const int w = r.Width(), h = r.Height();
        cancel->MoveWindow(client.right - w - 10, compactBottom - 40, w, h);
        ok->MoveWindow(client.right - 2 * w - 20, compactBottom - 40, w, h);
    }
    if (m_pConditions) {
        m_pConditions->m_pOwner = this;
        m_pConditions->m_strTypeName = m_strTypeName;
        m_pConditions->m_pErrorSet = m_pDefaultError.get();
        m_pConditions->m_pWarningSet = m_pDefaultWarning.get();
    }
    UpdateData(FALSE);
    // The rows were made before their pages moved into the sheet: all of it is drawn anew.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    return TRUE;
}

std::string CMonitorDialog::ReadTypeLabel(void*& typeKey) {
    std::string label;
    if (ReadTreePropertyString("zqlabel", label, typeKey))
        return CPluginLabelCache::TranslateName(GetDataHost().GetPluginLabelCache(), label);
    return GetTreePropertyString("zqname", "", typeKey);
}

bool CMonitorDialog::BuildPages() {
    void*& file = GetDataHost().GetLocalTreeFile();
    void* key = reinterpret_cast<void*>(-1);
    if (ARB_OpenKey(file, key, "PluginData", m_strTypeName, 8) != 1) {
        ARB_CloseARBHandle(key);
        return false;
    }
    const std::string typeLabel = ReadTypeLabel(key);
    std::list<std::string> names;
    if (ARB_ReopenSubKey(key, m_strTypeName + "\\Input", 8) == 1) ARB_SelectSubKeys(key, names);
    // Without input pages the first page's rows still need a page to stand on.
    const bool madeUp = names.empty();
    if (madeUp) names.push_back(kFirstPageName);
    m_nNextControlId = kFirstControlId;
    for (const std::string& name : names) {
        auto page = std::make_unique<CMonitorBaseDlg>();
        page->CreatePage(this);
        page->LoadPage(key, name, this, m_nNextControlId);
        if (madeUp) page->m_strTitle = typeLabel;
        m_nNextControlId = page->m_nNextControlId;
        if (name == kLastPageName)
            m_pLastPage = page.get();
        else
            m_pSheet->AddPage(page.get(), page->m_strTitle.c_str());
        m_pages.push_back(std::move(page));
    }
    AddFixedControls();

    m_pConditions = std::make_unique<CMonitorConditionDlg>();
    m_pConditions->CreatePage(this);
    CRect conditions;
    m_pConditions->GetWindowRect(&conditions);
    m_nConditionsHeight = conditions.Height();
    bool showConditions = true;
    if (m_pMonitorObj != nullptr) {
        showConditions = m_pMonitorObj->GetMonitorWayFromTree(file) == 1;
    } else {
        std::string way;
        if (ARB_ReopenSubKey(key, m_strTypeName, 8) == 1 &&
            ReadTreePropertyString("zq_monitorway", way, key) && way != "1")
            showConditions = false;
    }
    if (showConditions) {
        m_pSheet->AddPage(m_pConditions.get(), GetDataHost().LoadText(kTextConditionsTab).c_str());
    } else {
        m_bThresholdPage = 0;
        m_pConditions->ShowWindow(SW_HIDE);
    }
    if (m_pLastPage != nullptr) m_pSheet->AddPage(m_pLastPage, m_pLastPage->m_strTitle.c_str());
    const int count = m_pSheet->GetPageCount();
    m_pSheet->SetActivePage(m_nInitialPage >= 0 && m_nInitialPage < count ? m_nInitialPage : 0);
    m_pSheet->Invalidate(TRUE);
    ARB_CloseARBHandle(key);
    return true;
}

CDSStatic* CMonitorDialog::AddLabel(CWnd* page, const std::string& text, int top) {
    auto label = std::make_unique<CDSStatic>();
    label->Create(text.c_str(), kVisibleChild | SS_CENTERIMAGE, CRect(10, top, 120, top + 17), page,
                  static_cast<UINT>(NextId()));
    label->SendMessage(WM_SETFONT, static_cast<WPARAM>(page->SendMessage(WM_GETFONT)), 0);
    return Keep(std::move(label));
}

void CMonitorDialog::AddFixedControls() {
    if (m_pages.empty()) return;
    auto fontOf = [](CWnd* page) { return static_cast<WPARAM>(page->SendMessage(WM_GETFONT)); };
    CMonitorBaseDlg* first = m_pages.front().get();
    int y = first->m_nFieldBottom;
    if (!m_bPassive) {
        AddLabel(first, GetDataHost().LoadText(kTextPlanLabel), y + 7);
        auto plans = std::make_unique<CDynEvtComboBox>();
        plans->Create(kVisibleChild | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
                      CRect(140, y + 7, 540, y + 124), first, static_cast<UINT>(NextId()));
        plans->SendMessage(WM_SETFONT, fontOf(first), 0);
        m_pPlanCombo = Keep(std::move(plans));
        y += 24;
        FillTaskPlans();
    }
    AddLabel(first, GetDataHost().LoadText(kTextNameLabel), y + 7);
    auto name = std::make_unique<CDynEvtEdit>();
    name->Create("", kVisibleChild | WS_TABSTOP | ES_AUTOHSCROLL, CRect(140, y + 7, 540, y + 28),
                 first, static_cast<UINT>(NextId()));
    name->SendMessage(WM_SETFONT, fontOf(first), 0);
    m_pNameEdit = Keep(std::move(name));
    y += 28;
    auto disable = std::make_unique<CDSButton>();
    disable->Create(GetDataHost().LoadText(kTextDisable).c_str(),
                    kVisibleChild | WS_TABSTOP | BS_AUTOCHECKBOX, CRect(140, y + 7, 540, y + 24),
                    first, static_cast<UINT>(NextId()));
    disable->SendMessage(WM_SETFONT, fontOf(first), 0);
    m_pDisableCheck = Keep(std::move(disable));
    y += 24;
    auto state = std::make_unique<CDynEvtButton>(this);
    state->Create(GetDataHost().LoadText(kTextDeviceState).c_str(), WS_CHILD | BS_AUTOCHECKBOX,
                  CRect(0, 0, 0, 0), first, static_cast<UINT>(NextId()));
    m_pStateButton = Keep(std::move(state));
    first->m_nFieldBottom = y + first->GetGroupBoxHeight();

    if (m_pages.size() < 2) return;
    CMonitorBaseDlg* second = m_pages[1].get();
    y = second->m_nFieldBottom;
    auto check = std::make_unique<CDSButton>();
    const std::string checkText = m_bPassive ? GetDataHost().LoadText(kTextErrorCheck)
                                             : GetDataHost().LoadText(kTextErrorFrequencyBox);
    check->Create(checkText.c_str(), kVisibleChild | WS_TABSTOP | BS_AUTOCHECKBOX,
                  CRect(140, y + 7, 540, y + 24), second,
                  static_cast<UINT>(CMonitorBaseDlg::kSecondPageCheckId));
    check->SendMessage(WM_SETFONT, fontOf(second), 0);
    m_pErrorFrequencyCheck = Keep(std::move(check));
    if (m_bPassive) return;
    const int below = y + 24;
    AddLabel(second, GetDataHost().LoadText(kTextErrorFrequencyLabel), below + 7);
    auto edit = std::make_unique<CDynEvtEdit>();
    edit->Create("", kVisibleChild | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL,
                 CRect(140, below + 5, 340, below + 25), second, static_cast<UINT>(NextId()));
    edit->SendMessage(WM_SETFONT, fontOf(second), 0);
    edit->EnableWindow(FALSE);
    m_pErrorFrequencyEdit = Keep(std::move(edit));
    auto units = std::make_unique<CDynEvtComboBox>();
    units->Create(kVisibleChild | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
                  CRect(345, below + 5, 540, below + 124), second, static_cast<UINT>(NextId()));
    units->SendMessage(WM_SETFONT, fontOf(second), 0);
    units->AddString(GetDataHost().LoadText(kTextUnitFiveSeconds).c_str());
    units->AddString(GetDataHost().LoadText(kTextUnitMinute).c_str());
    units->AddString(GetDataHost().LoadText(kTextUnitHour).c_str());
    units->SetCurSel(1);
    units->EnableWindow(FALSE);
    m_pUnitCombo = Keep(std::move(units));
    second->m_nFieldBottom = below + 24;
}

void CMonitorDialog::FillTaskPlans() {
    if (m_pPlanCombo == nullptr || !m_source.taskPlans) return;
    std::vector<std::pair<int, std::string>> plans;
    if (!m_source.taskPlans(plans)) {
        Notice(GetDataHost().LoadText(kTextPlansUnreadable));
        return;
    }
    for (const auto& [id, label] : plans) {
        const int n = m_pPlanCombo->AddString(label.c_str());
        if (n >= 0) m_pPlanCombo->SetItemData(n, static_cast<DWORD_PTR>(static_cast<INT_PTR>(id)));
    }
    if (m_pPlanCombo->GetCount() > 0) m_pPlanCombo->SetCurSel(0);
}

void CMonitorDialog::ReadType() {
    void*& file = GetDataHost().GetLocalTreeFile();
    void* key = reinterpret_cast<void*>(-1);
    if (ARB_OpenKey(file, key, "PluginData", m_strTypeName, 8) != 1) {
        ARB_CloseARBHandle(key);
        return;
    }
    m_strTypeLabel = ReadTypeLabel(key);
    const std::string output = m_strTypeName + "\\Output";
    std::list<std::string> names;
    if (ARB_ReopenSubKey(key, output, 8) == 1) ARB_SelectSubKeys(key, names);
    for (const std::string& name : names) {
        ReturnFieldDef def;
        if (!LoadReturnFieldDef(key, output + "\\" + name, def)) continue;
        if (def.m_strName.IsEmpty() || def.m_strDataType.IsEmpty() || def.m_strLabel.IsEmpty())
            continue;
        m_returnFields.push_back(def);
    }
    if (ARB_ReopenSubKey(key, m_strTypeName + "\\Threshold\\Error", 8) == 1)
        m_pDefaultError = std::make_unique<CMonitorThreshold>(key);
    if (ARB_ReopenSubKey(key, m_strTypeName + "\\Threshold\\Warning", 8) == 1)
        m_pDefaultWarning = std::make_unique<CMonitorThreshold>(key);
    ARB_CloseARBHandle(key);
}

void CMonitorDialog::LayOut(int contentHeight) {
    CRect client;
    GetClientRect(&client);
    const int sheetHeight = contentHeight + 50 + 25;
    m_pSheet->MoveWindow(10, 10, client.Width() - 20, sheetHeight);
    for (const auto& page : m_pages) {
        CRect inside;
        page->GetClientRect(&inside);
        page->PlaceGroupBox(inside.bottom);
    }
    // The compact client area: the sheet and the band of buttons below it.
    const int width = client.Width();
    const int height = sheetHeight + 100;
    SizeClientArea(*this, width, height);
    GetClientRect(&m_rcCompact);
    m_rcExpanded = m_rcCompact;
    m_rcExpanded.bottom += kHelpHeight;
    PlaceChildBottom(*this, IDOK, m_rcCompact.bottom - 17);
    PlaceChildBottom(*this, IDCANCEL, m_rcCompact.bottom - 17);
    if (GetExStyle() & WS_EX_CONTEXTHELP) {
        if (CWnd* box = GetDlgItem(kHelpBox)) box->ShowWindow(SW_HIDE);
    } else {
        PlaceChildBottom(*this, kHelpBox, m_rcCompact.bottom - 17);
    }
    PlaceChildTop(*this, kHelpFrame, m_rcExpanded.bottom - kHelpHeight);
    PlaceChildBottom(*this, kHelpEdit, m_rcExpanded.bottom - 17);
    // The two sizes are window sizes: the frame's share stays the same in both.
    CRect window;
    GetWindowRect(&window);
    m_detailSizes.collapsed = SIZE{window.Width(), window.Height()};
    m_detailSizes.full = SIZE{window.Width(), window.Height() + kHelpHeight};
}

void CMonitorDialog::AddHelpEntry(CWnd* control, const std::string& help,
                                  const std::string& label) {
    m_helpMap[control].Assign(control, help, label);
}

void CMonitorDialog::FillHelpMap() {
    for (const auto& page : m_pages) {
        const auto& fields = page->Fields();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            CControlWnd& field = *fields[i];
            const std::string& type = field.m_strControlType;
            CWnd* control = page->IsFieldInUse(i) ? field.GetControl() : nullptr;
            if (type == "textbox" || type == "passwordtextbox") {
                auto* edit = dynamic_cast<CDynEvtEdit*>(control);
                if (edit == nullptr) continue;
                edit->m_nFocusMessage = kHelpMessage;
                AddHelpEntry(edit, field.m_strHelp, field.m_strLabel);
            } else if (type == "combobox") {
                if (auto* combo = dynamic_cast<CDynEvtComboBox*>(control))
                    combo->m_nFocusMessage = kHelpMessage;
                if (control != nullptr) AddHelpEntry(control, field.m_strHelp, field.m_strLabel);
            }
        }
    }
    if (m_pNameEdit != nullptr)
        AddHelpEntry(m_pNameEdit, GetDataHost().LoadText(kTextNameHelp),
                     GetDataHost().LoadText(kTextNameLabel));
    if (m_pStateButton != nullptr) {
        m_pStateButton->m_nFocusMessage = kHelpMessage;
        AddHelpEntry(m_pStateButton,
                     GetDataHost().LoadText(kTextDeviceStateHelp) +
                         GetDataHost().LoadText(kTextDeviceStateHelpMore),
                     GetDataHost().LoadText(kTextDeviceState));
    }
    if (m_pPlanCombo != nullptr)
        AddHelpEntry(m_pPlanCombo, GetDataHost().LoadText(kTextPlanHelp),
                     GetDataHost().LoadText(kTextPlanLabel));
    if (m_pErrorFrequencyEdit != nullptr)
        AddHelpEntry(m_pErrorFrequencyEdit, GetDataHost().LoadText(kTextErrorFrequencyHelp),
                     GetDataHost().LoadText(kTextErrorFrequencyLabel));
    if (m_pConditions) {
        for (int row : {0, 4})
            AddHelpEntry(&m_pConditions->m_cbParam[static_cast<std::size_t>(row)],
                         GetDataHost().LoadText(kTextParameterHelp),
                         GetDataHost().LoadText(kTextParameterLabel));
    }
}

LRESULT CMonitorDialog::OnHelpMessage(WPARAM, LPARAM lParam) {
    auto* control = reinterpret_cast<CWnd*>(lParam);
    auto it = control != nullptr ? m_helpMap.find(control) : m_helpMap.end();
    if (it == m_helpMap.end()) return 0;
    const std::string line = it->second.m_strLabel + ":" + it->second.m_strHelp;
    m_edHelp.SetWindowText(line.c_str());
    return 0;
}

void CMonitorDialog::OnShowHelp() { ToggleDialogDetails(*this, m_detailSizes); }

void CMonitorDialog::ShowMonitor() {
    CCommObj& monitor = *m_pMonitorObj;
    m_bEdit = 1;
    const std::string name = monitor.m_strName.c_str();
    if (m_pNameEdit != nullptr) m_pNameEdit->SetWindowText(name.c_str());
    if (m_pDisableCheck != nullptr)
        m_pDisableCheck->SetCheck(monitor.m_nDisabled != 0 ? BST_CHECKED : BST_UNCHECKED, FALSE);
    int plan = -1;
    if (m_pPlanCombo != nullptr && monitor.GetPlan(plan)) {
        for (int i = 0; i < m_pPlanCombo->GetCount(); ++i)
            if (static_cast<int>(static_cast<INT_PTR>(m_pPlanCombo->GetItemData(i))) == plan) {
                m_pPlanCombo->SetCurSel(i);
                break;
            }
    }
    for (const auto& page : m_pages) {
        page->LoadValues(monitor);
        if (m_bPassive && page->m_strPageName == kSecondPageName &&
            m_pErrorFrequencyCheck != nullptr) {
            const bool checking = StoredValue(&monitor, "zq_checkerr") == "0";
            m_pErrorFrequencyCheck->SetCheck(checking ? BST_CHECKED : BST_UNCHECKED, FALSE);
            page->EnableFields(checking ? TRUE : FALSE);
        }
    }
    if (StoredValue(&monitor, "zq_errfreqsave") == "1" && m_pErrorFrequencyCheck != nullptr &&
        m_pErrorFrequencyEdit != nullptr && m_pUnitCombo != nullptr) {
        m_pErrorFrequencyCheck->SetCheck(BST_CHECKED, FALSE);
        m_pErrorFrequencyEdit->EnableWindow(TRUE);
        m_pUnitCombo->EnableWindow(TRUE);
        m_pErrorFrequencyEdit->SetWindowText(StoredValue(&monitor, "zq_errfreq").c_str());
        const std::string unit = StoredValue(&monitor, "zq_errfrequint");
        for (int i = 0; i < 3; ++i)
            if (unit == kUnits[i]) m_pUnitCombo->SetCurSel(i);
    }
    if (m_pConditions) {
        m_pConditions->ShowWarningSet(*monitor.Parts().m_warningThreshold);
        m_pConditions->ShowErrorSet(*monitor.Parts().m_errorThreshold);
        m_pConditions->RefreshOperatorLists();
        m_pConditions->UpdateData(FALSE);
    }
    m_strCaption =
        CutCaption(FormatCaption(GetDataHost().LoadText(kTextEditCaption), name), 60, 50);
    SetTitleText(m_strCaption.c_str());
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetWindowText(GetDataHost().LoadText(kTextSaveButton).c_str());
}

bool CMonitorDialog::FindFieldValue(const std::string& name, std::string& value) const {
    for (const auto& page : m_pages) {
        const auto& fields = page->Fields();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i]->m_strName != name) continue;
            // A value the device supplies is the device's.
            value = page->IsFieldInUse(i) ? fields[i]->m_strValue : StoredValue(m_pDeviceObj, name);
            return true;
        }
    }
    return false;
}

void CMonitorDialog::OnOK() {
    for (const auto& page : m_pages)
        if (!page->CheckValues()) {
            Notice(GetDataHost().LoadText(kTextFieldInvalid));
            return;
        }
    if (m_pNameEdit != nullptr) {
        CString text;
        m_pNameEdit->GetWindowText(text);
        m_strMonitorName = text.GetString();
    }
    m_bValidDeviceState =
        m_pStateButton != nullptr && m_pStateButton->GetCheck() == BST_CHECKED ? 0 : 1;
    m_bDisabled = m_pDisableCheck != nullptr && m_pDisableCheck->GetCheck() == BST_CHECKED ? 1 : 0;
    m_nPlanId = -1;
    if (m_pPlanCombo != nullptr && m_pPlanCombo->GetCurSel() >= 0)
        m_nPlanId = static_cast<int>(
            static_cast<INT_PTR>(m_pPlanCombo->GetItemData(m_pPlanCombo->GetCurSel())));
    if (!m_bPassive) {
        if (m_nPlanId < 0) {
            Notice(GetDataHost().LoadText(kTextNoPlan));
            return;
        }
        // Without a second page there is no box: the error frequency stays off.
        m_bErrorFrequency =
            m_pErrorFrequencyCheck != nullptr && m_pErrorFrequencyCheck->GetCheck() == BST_CHECKED
                ? 1
                : 0;
        if (m_bErrorFrequency) {
            CString text;
            m_pErrorFrequencyEdit->GetWindowText(text);
            if (text.IsEmpty()) {
                Notice(GetDataHost().LoadText(kTextNoErrorFrequency));
                return;
            }
            const int frequency = std::atoi(text.GetString());
            if (frequency <= 0) {
                Notice(GetDataHost().LoadText(kTextErrorFrequencyNotPositive));
                return;
            }
            m_nErrorFrequency = frequency;
            const std::string shown = m_pUnitCombo->GetText().GetString();
            if (shown == GetDataHost().LoadText(kTextUnitMinute))
                m_strErrorFrequencyUnit = "minute";
            else if (shown == GetDataHost().LoadText(kTextUnitHour))
                m_strErrorFrequencyUnit = "hour";
            else if (shown == GetDataHost().LoadText(kTextUnitFiveSeconds))
                m_strErrorFrequencyUnit = "5second";
        }
    }
    const std::string rule = m_source.namingRule ? m_source.namingRule(m_strTypeName) : "";
    const FieldValueLookup field = [this](const std::string& name, std::string& value) {
        return FindFieldValue(name, value);
    };
    if (!m_strMonitorName.empty() && m_bEdit && !rule.empty()) {
        const FieldValueLookup stored = [this](const std::string& name, std::string& value) {
            PropertyValue held;
            if (m_pMonitorObj == nullptr || !m_pMonitorObj->GetPropertyValue(name, held))
                return false;
            value = held.m_strValue;
            return true;
        };
        m_strMonitorName = RenameByRule(m_strMonitorName, rule, stored, field);
    } else if (m_strMonitorName.empty()) {
        m_strMonitorName = rule.empty() ? m_strTypeLabel : BuildNameFromRule(rule, field);
    }
    if (m_bThresholdPage && m_pConditions) {
        m_pConditions->UpdateData(TRUE);
        if (m_pConditions->m_cbParam[0].GetCurSel() < 0 ||
            m_pConditions->m_cbParam[4].GetCurSel() < 0) {
            Notice(GetDataHost().LoadText(kTextIncompleteCondition));
            m_pSheet->SetActivePage(m_pConditions.get());
            return;
        }
        if (m_pMonitorObj != nullptr) {
            m_pConditions->ReadWarningSet(*m_pMonitorObj->Parts().m_warningThreshold);
            m_pConditions->ReadErrorSet(*m_pMonitorObj->Parts().m_errorThreshold);
        } else {
            // A type without stored defaults still keeps what was entered.
            if (!m_pDefaultWarning) m_pDefaultWarning = std::make_unique<CMonitorThreshold>();
            if (!m_pDefaultError) m_pDefaultError = std::make_unique<CMonitorThreshold>();
            m_pConditions->m_pWarningSet = m_pDefaultWarning.get();
            m_pConditions->m_pErrorSet = m_pDefaultError.get();
            m_pConditions->ReadWarningSet(*m_pDefaultWarning);
            m_pConditions->ReadErrorSet(*m_pDefaultError);
        }
    }
    SaveToObject();
    if (m_pRequest != nullptr && m_pCreated) m_pRequest->created = m_pCreated.release();
    CDSDialog::OnOK();
}

void CMonitorDialog::SetPropIfChanged(const std::string& name, const PropertyValue& value) {
    PropertyValue current;
    if (!m_pMonitorObj->GetPropertyValue(name, current)) current = PropertyValue();
    if (current.m_strValue == value.m_strValue && current.m_bFlag == value.m_bFlag) return;
    m_pMonitorObj->SetProp("", name.c_str(), true, value);
}

void CMonitorDialog::SaveToObject() {
    if (m_pMonitorObj == nullptr) {
        if (!m_source.newObject) return;
        m_pCreated = m_source.newObject();
        m_pMonitorObj = m_pCreated.get();
    }
    CCommObj& monitor = *m_pMonitorObj;
    if (m_bPassive) {
        const std::string check =
            m_pErrorFrequencyCheck != nullptr && m_pErrorFrequencyCheck->GetCheck() == BST_CHECKED
                ? "0"
                : "1";
        monitor.SetProp(kSecondPageName, "zq_checkerr", true, Value(check, check));
        monitor.SetProp("", "zq_checkerr", true, Value(check, check));
    }
    monitor.m_nType = 1;
    monitor.m_strName = m_strMonitorName.c_str();
    SetPropIfChanged("zqname", Value(m_strMonitorName, m_strMonitorName));
    PropertyValue disable;
    const bool heldDisable = monitor.GetPropertyValue("zqdisable", disable);
    monitor.m_nDisabled = m_bDisabled;
    const std::string disableValue =
        m_bDisabled ? "1" : (heldDisable && disable.m_strValue == "time" ? "time" : "0");
    SetPropIfChanged("zqdisable", Value(disableValue, heldDisable ? disable.m_strText : ""));
    const std::string state = m_bValidDeviceState ? "1" : "0";
    SetPropIfChanged("zq_vailddevicestat", Value(state, state));
    SetPropIfChanged("zqpluginname", Value(m_strTypeName, m_strTypeName));
    for (const auto& page : m_pages) {
        const auto& fields = page->Fields();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (!page->IsFieldInUse(i)) continue;
            const CControlWnd& field = *fields[i];
            const std::string& type = field.m_strControlType;
            PropertyValue value(field.m_strValue, type == "passwordtextbox" ? 1 : 0);
            value.m_strName = field.m_strLabel;
            value.m_strText = type == "checkbox" ? (field.m_strValue == "1"
                                                        ? GetDataHost().LoadText(kTextChecked)
                                                        : GetDataHost().LoadText(kTextUnchecked))
                                                 : field.m_strValue;
            if (field.m_bSaveInMain)
                SetPropIfChanged(field.m_strName, value);
            else
                monitor.SetProp(page->m_strPageName.c_str(), field.m_strName.c_str(), true, value);
        }
    }
    const std::string plan = std::to_string(m_nPlanId);
    SetPropIfChanged("zq_plan", Value(plan, plan));
    if (m_bErrorFrequency) {
        const std::string frequency = std::to_string(m_nErrorFrequency);
        SetPropIfChanged("zq_errfreq", Value(frequency, frequency));
        SetPropIfChanged("zq_errfrequint", Value(m_strErrorFrequencyUnit, m_strErrorFrequencyUnit));
        SetPropIfChanged("zq_errfreqsave",
                         Value("1", GetDataHost().LoadText(kTextErrorFrequencySaved)));
    } else {
        SetPropIfChanged("zq_errfreqsave",
                         Value("0", GetDataHost().LoadText(kTextErrorFrequencyOff)));
    }
    if (m_pCreated && m_bThresholdPage) {
        if (m_pDefaultError)
            CMonitorThreshold::CopyFrom(*monitor.Parts().m_errorThreshold, *m_pDefaultError);
        if (m_pDefaultWarning)
            CMonitorThreshold::CopyFrom(*monitor.Parts().m_warningThreshold, *m_pDefaultWarning);
    }
}
