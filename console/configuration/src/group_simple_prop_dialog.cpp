#include "console/configuration/group_simple_prop_dialog.h"

#include "console/controls/control_wnd.h"
#include "console/data/comm_obj.h"
#include "console/data/entity_template_data.h"
#include "console/data/property_value.h"

CGroupSimplePropDialog::CGroupSimplePropDialog() : CDSDialog(kTemplate) {}

CGroupSimplePropDialog::~CGroupSimplePropDialog() {
    // The rows' windows are children of the page: they go before the fields that own them.
    if (m_hWnd != nullptr) DestroyWindow();
    m_fields.clear();
}

void CGroupSimplePropDialog::BuildFields(void*& treeFile, const EntityTemplateData& definition) {
    m_strTitle = definition.m_strLabel;
    m_fields.clear();
    if (!definition.m_strFoundAt.empty() && !definition.m_strPropPath.empty())
        LoadTemplateFields(
            treeFile,
            definition.m_strFoundAt + "\\" + definition.m_strPropPath + "\\" + definition.m_strName,
            m_fields);
    if (CWnd* button = GetDlgItem(kPluginButton))
        button->ShowWindow(
            !definition.m_strDll.empty() && !definition.m_strDllFun.empty() ? SW_SHOW : SW_HIDE);
}

void CGroupSimplePropDialog::ShowValues() {
    if (m_pObject == nullptr) return;
    for (const auto& field : m_fields) {
        PropertyValue stored;
        if (m_pObject->GetPropertyValue(field->m_strSaveName, stored))
            field->SetValue(stored.m_strValue.c_str());
    }
}

bool CGroupSimplePropDialog::CollectValues() {
    for (const auto& field : m_fields) {
        field->GetValue();
        if (!field->IsValueValid()) return false;
        m_values[field->m_strSaveName] = field->m_strValue;
    }
    return true;
}

BOOL CGroupSimplePropDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return TRUE;
    return CDSDialog::PreTranslateMessage(msg);
}
