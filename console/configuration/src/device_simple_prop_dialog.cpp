#include "console/configuration/device_simple_prop_dialog.h"

#include "console/controls/control_wnd.h"
#include "console/data/entity_template_data.h"
#include "console/data/entity_tree_node.h"

namespace {

// The last part of a backslash path (the whole path without one).
std::string LastKeyPart(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CDeviceSimplePropDialog::CDeviceSimplePropDialog() : CDSDialog(kTemplate) {}

CDeviceSimplePropDialog::~CDeviceSimplePropDialog() {
    // The rows' windows are children of the page: they go before the fields that own them.
    if (m_hWnd != nullptr) DestroyWindow();
    m_fields.clear();
}

BOOL CDeviceSimplePropDialog::OnInitDialog() {
    if (!CDSDialog::OnInitDialog()) return FALSE;
    UpdateData(FALSE);
    return TRUE;
}

void CDeviceSimplePropDialog::Bind(void*& treeFile, EntityTreeNode* node,
                                   const EntityTemplateData* definition) {
    m_pNode = node;
    m_pDefinition = definition;
    if (definition == nullptr) return;
    if (!definition->m_strFoundAt.empty() && !definition->m_strPropPath.empty())
        LoadTemplateFields(treeFile,
                           definition->m_strFoundAt + "\\" + definition->m_strPropPath + "\\" +
                               definition->m_strName,
                           m_fields);
    if (CWnd* button = GetDlgItem(kPluginButton))
        button->ShowWindow(
            !definition->m_strDll.empty() && !definition->m_strDllFun.empty() ? SW_SHOW : SW_HIDE);
    UpdateData(FALSE);
}

void CDeviceSimplePropDialog::ShowValues() {
    if (m_pNode == nullptr) return;
    for (const auto& field : m_fields) {
        for (const EntityTreeNode* child : m_pNode->m_children) {
            if (LastKeyPart(child->m_strPath) != field->m_strSaveName) continue;
            std::string value;
            if (EntityTreeNode::GetProp(*child, field->m_strSaveName, value))
                field->SetValue(value.c_str());
            break;
        }
    }
}

bool CDeviceSimplePropDialog::CollectValues() {
    if (m_pNode == nullptr) return true;
    for (const auto& field : m_fields) {
        field->GetValue();
        if (!field->IsValueValid()) return false;
        // One rule both ways: a field's child is the one whose path ends in the field's name, so
        // a child the server named by its whole path is edited in place, never doubled.
        EntityTreeNode* found = nullptr;
        for (EntityTreeNode* child : m_pNode->m_children)
            if (LastKeyPart(child->m_strPath) == field->m_strSaveName) {
                found = child;
                break;
            }
        if (found != nullptr) {
            const std::string name = LastKeyPart(found->m_strPath);
            std::string stored;
            const bool has = EntityTreeNode::GetProp(*found, name, stored);
            if (!has || stored != field->m_strValue) {
                found->m_props[name] = field->m_strValue;
                found->m_bEdited = 1;
            }
            continue;
        }
        if (field->m_strValue.empty()) continue;
        auto* child = new EntityTreeNode();
        child->m_strPath = field->m_strSaveName;
        child->m_nKind = 0;
        child->m_bEdited = 1;
        child->m_props[LastKeyPart(child->m_strPath)] = field->m_strValue;
        child->m_pParent = m_pNode;
        m_pNode->m_children.push_back(child);
    }
    return true;
}

void CDeviceSimplePropDialog::PlacePluginButton() {
    CWnd* button = GetDlgItem(kPluginButton);
    if (button == nullptr) return;
    CRect client, r;
    GetClientRect(&client);
    button->GetWindowRect(&r);
    ScreenToClient(&r);
    button->MoveWindow(10, client.bottom - r.Height(), r.Width(), r.Height());
}

BOOL CDeviceSimplePropDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return TRUE;
    return CDSDialog::PreTranslateMessage(msg);
}
