#include "console/configuration/monitor_base_dlg.h"

#include <list>

#include "arborstore/arborstore.h"
#include "console/configuration/monitor_input_owner.h"
#include "console/controls/control_wnd.h"
#include "console/controls/drop_data.h"
#include "console/data/comm_obj.h"
#include "console/data/key_properties.h"
#include "console/data/property_value.h"
#include "skin/controls/ds_button.h"

namespace {

constexpr char kSyslogRuleField[] = "_syslogrule";
constexpr char kSnmpTrapRuleField[] = "_snmptraprule";

}  // namespace

BEGIN_MESSAGE_MAP(CMonitorBaseDlg, CDSDialog)
END_MESSAGE_MAP()

CMonitorBaseDlg::CMonitorBaseDlg() : CDSDialog(kTemplate) {}

CMonitorBaseDlg::~CMonitorBaseDlg() {
    // The rows' windows are children of the page: they go before the fields that own them.
    if (m_hWnd != nullptr) DestroyWindow();
    m_fields.clear();
}

BOOL CMonitorBaseDlg::CreatePage(CWnd* parent) { return Create(kTemplate, parent); }

void CMonitorBaseDlg::LoadPage(void*& key, const std::string& pageName, CMonitorInputOwner* owner,
                               int firstId) {
    m_pOwner = owner;
    m_strPageName = pageName;
    const std::string typeName = owner != nullptr ? owner->GetTypeName() : std::string();
    const std::string pagePath = typeName + "\\Input\\" + pageName;
    const bool reached =
        key != reinterpret_cast<void*>(-1) && ARB_ReopenSubKey(key, pagePath, 8) == 1;
    m_strTitle = GetTreePropertyString("zqlabel", "", key);
    if (reached) {
        std::list<std::string> names;
        ARB_SelectSubKeys(key, names);
        for (const std::string& name : names) {
            auto field = std::make_unique<CControlWnd>();
            field->LoadTemplate(key, (pagePath + "\\" + name).c_str(), "PluginData");
            m_fields.push_back(std::move(field));
        }
    }
    CreateFields(firstId);
}

void CMonitorBaseDlg::CreateFields(int firstId) {
    CCommObj* device = m_pOwner != nullptr ? m_pOwner->GetDeviceObject() : nullptr;
    int counter = firstId - 1;
    int y = kFirstRowY;
    m_inUse.assign(m_fields.size(), false);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        CControlWnd& field = *m_fields[i];
        PropertyValue held;
        if (device != nullptr && device->GetPropertyValue(field.m_strName, held)) continue;
        m_inUse[i] = true;
        y = field.CreateControl(this, y, counter);
        if (field.m_strName == kSyslogRuleField || field.m_strName == kSnmpTrapRuleField) {
            std::list<CDropData*> choices;
            if (m_pOwner != nullptr)
                for (const auto& [number, name] :
                     m_pOwner->GetRuleSets(field.m_strName == kSnmpTrapRuleField))
                    choices.push_back(new CDropData{name, std::to_string(number), std::string()});
            field.SetComboItems(choices);
        } else {
            field.SetValue(field.m_strDefault.c_str());
        }
    }
    m_nNextControlId = counter + 1;
    m_nFieldBottom = y;
}

void CMonitorBaseDlg::LoadValues(CCommObj& monitor) {
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        CControlWnd& field = *m_fields[i];
        CString source;
        PropertyValue value;
        if (!monitor.GetProp(field.m_strName.c_str(), source, value)) continue;
        if (field.m_strControlType == "textboxproperty") {
            CString labelSource;
            PropertyValue label;
            if (monitor.GetProp((field.m_strName + "_Label").c_str(), labelSource, label))
                field.SetValueText(value.m_strValue.c_str(), label.m_strValue.c_str());
        } else {
            field.SetValue(value.m_strValue.c_str());
        }
    }
}

int CMonitorBaseDlg::CheckValues() {
    UpdateData(TRUE);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_inUse[i]) continue;
        m_fields[i]->GetValue();
        if (!m_fields[i]->IsValueValid()) return 0;
    }
    return 1;
}

void CMonitorBaseDlg::EnableFields(BOOL enable) {
    for (const auto& field : m_fields) {
        CWnd* control = field->GetControl();
        if (control == nullptr || control->m_hWnd == nullptr) continue;
        control->EnableWindow(enable);
        control->Invalidate(TRUE);
    }
}

CControlWnd* CMonitorBaseDlg::FirstGroupBox() const {
    for (const auto& field : m_fields)
        if (field->m_strControlType == "groupbox") return field.get();
    return nullptr;
}

int CMonitorBaseDlg::GetGroupBoxHeight() const {
    const CControlWnd* box = FirstGroupBox();
    return box != nullptr ? box->m_nGroupHeight : 0;
}

int CMonitorBaseDlg::PlaceGroupBox(int y) {
    if (CControlWnd* box = FirstGroupBox()) box->PlaceAt(y);
    return 1;
}

BOOL CMonitorBaseDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kSecondPageCheckCommand && HIWORD(wParam) == BN_CLICKED) {
        OnSecondPageCheck();
        return TRUE;
    }
    return CDSDialog::OnCommand(wParam, lParam);
}

void CMonitorBaseDlg::OnSecondPageCheck() {
    if (m_pOwner == nullptr) return;
    auto* check = dynamic_cast<CDSButton*>(m_pOwner->GetSecondPageCheck());
    const BOOL state = check != nullptr && check->GetCheck() == BST_CHECKED;
    if (m_pOwner->IsPassiveType()) {
        EnableFields(state);
        return;
    }
    if (CWnd* edit = m_pOwner->GetErrorFrequencyEdit(); edit != nullptr && edit->m_hWnd != nullptr)
        edit->EnableWindow(state);
    if (CWnd* combo = m_pOwner->GetErrorFrequencyUnitCombo();
        combo != nullptr && combo->m_hWnd != nullptr) {
        combo->EnableWindow(state);
        combo->Invalidate(TRUE);
        combo->UpdateWindow();
    }
}
