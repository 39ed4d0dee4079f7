#include "console/controls/edit_property_dialog.h"

#include "console/controls/dev_prop_data.h"
#include "console/data/entity_template_data.h"
#include "console/data/entity_tree_node.h"
#include "platform/common_controls.h"
#include "platform/edit.h"

namespace {

// The part of a key path after its last backslash (the whole path without one).
std::string LastKeyPart(const std::string& path) {
    const std::size_t pos = path.rfind('\\');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

// The property `name` of the node, empty when absent.
std::string NodeProp(const EntityTreeNode& node, const std::string& name) {
    std::string value;
    EntityTreeNode::GetProp(node, name, value);
    return value;
}

EntityTreeNode* ChildWithPath(EntityTreeNode* node, const std::string& path) {
    if (node == nullptr) return nullptr;
    for (EntityTreeNode* child : node->m_children)
        if (child->m_strPath == path) return child;
    return nullptr;
}

// Writes `text` as the property `name` of the node and marks it edited, when it differs.
void WriteChanged(EntityTreeNode& node, const std::string& name, const std::string& text) {
    if (NodeProp(node, name) == text) return;
    node.m_props[name] = text;
    node.m_bEdited = 1;
}

// A new edited plain node at `path` holding `text` under its last path part.
EntityTreeNode* NewValueNode(EntityTreeNode* parent, const std::string& path,
                             const std::string& text) {
    auto* node = new EntityTreeNode;
    node->m_bEdited = 1;
    node->m_nKind = 0;
    node->m_pParent = parent;
    node->m_strPath = path;
    node->m_props[LastKeyPart(path)] = text;
    return node;
}

void AddCollected(CEditPropertyDialog::Rows& rows, const std::string& name,
                  const std::string& label, const std::string& value) {
    rows.push_back(std::make_unique<CProEditWnd>(name.c_str(), label.c_str(), value.c_str()));
}

}  // namespace

CEditPropertyDialog::CEditPropertyDialog(CWnd* parent) : CDSDialog(kTemplate, parent) {}

CEditPropertyDialog::~CEditPropertyDialog() {
    for (EntityTreeNode* node : m_newNodes) delete node;
}

BOOL CEditPropertyDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    BuildRows();
    CenterWindow();
    UpdateData(FALSE);
    return TRUE;
}

void CEditPropertyDialog::OnOK() {
    ApplyRows();
    EndDialog(IDOK);
}

void CEditPropertyDialog::CollectRows(const CDevPropData* pair, Rows& rows) {
    if (pair == nullptr || pair->m_pRecord == nullptr) return;
    const EntityTemplateData& record = *pair->m_pRecord;
    EntityTreeNode* node = pair->m_pNode;
    switch (record.m_nPropType) {
        case 2:
            for (const EntityTemplateData* sub : record.m_children) {
                if (sub->m_nPropType != 0) continue;
                const EntityTreeNode* child = ChildWithPath(node, sub->m_strName);
                AddCollected(rows, sub->m_strName, sub->m_strLabel,
                             child != nullptr
                                 ? NodeProp(*child, EntityTreeNode::GetLeafName(*child))
                                 : std::string());
            }
            break;
        case 1:
            if (node == nullptr || node->m_nKind == 1) break;
            for (const EntityTemplateAttr* attr : record.m_attributes) {
                const std::string label = attr->m_strUnit.empty()
                                              ? attr->m_strLabel
                                              : attr->m_strLabel + "(" + attr->m_strUnit + ")";
                AddCollected(rows, attr->m_strName, label, NodeProp(*node, attr->m_strName));
            }
            break;
        case 0:
            AddCollected(
                rows, record.m_strName, record.m_strLabel,
                node != nullptr ? NodeProp(*node, LastKeyPart(record.m_strName)) : std::string());
            break;
        default:
            break;
    }
}

void CEditPropertyDialog::ApplyTexts(const CDevPropData* pair,
                                     const std::vector<std::pair<CString, CString>>& texts,
                                     std::list<EntityTreeNode*>& newNodes) {
    if (pair == nullptr || pair->m_pRecord == nullptr) return;
    const EntityTemplateData& record = *pair->m_pRecord;
    EntityTreeNode* node = pair->m_pNode;
    switch (record.m_nPropType) {
        case 2:
            for (const auto& [nameText, valueText] : texts) {
                const std::string name = nameText.GetString(), text = valueText.GetString();
                if (EntityTreeNode* child = ChildWithPath(node, name)) {
                    WriteChanged(*child, EntityTreeNode::GetLeafName(*child), text);
                } else if (!text.empty()) {
                    EntityTreeNode* made = NewValueNode(node, name, text);
                    (node != nullptr ? node->m_children : newNodes).push_back(made);
                }
            }
            break;
        case 1:
            if (node == nullptr) break;
            for (const auto& [nameText, valueText] : texts)
                WriteChanged(*node, nameText.GetString(), valueText.GetString());
            break;
        case 0:
            for (const auto& [nameText, valueText] : texts) {
                const std::string text = valueText.GetString();
                if (node == nullptr) {
                    if (!text.empty())
                        newNodes.push_back(NewValueNode(nullptr, record.m_strName, text));
                } else {
                    WriteChanged(*node, EntityTreeNode::GetLeafName(*node), text);
                }
            }
            break;
        default:
            break;
    }
}

void CEditPropertyDialog::BuildRows() {
    if (m_pPropData == nullptr) return;
    CollectRows(m_pPropData, m_rows);
    int y = kFirstRowTop;
    for (auto& row : m_rows) y = AddRow(*row, y);
    FitToRows(y);
}

int CEditPropertyDialog::AddRow(CProEditWnd& row, int y) {
    if (row.m_bHidden) return y;
    if (!row.m_strLabel.IsEmpty()) {
        row.m_pLabel = std::make_unique<CDSStatic>();
        row.m_pLabel->Create(row.m_strLabel.GetString(), WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE,
                             CRect(10, y + 7, 120, y + 24), this, m_nNextId++);
    }
    row.m_pEdit = std::make_unique<CDSEdit>();
    if (row.m_pEdit->Create(row.m_strValue.GetString(),
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                            CRect(140, y + 7, 340, y + 25), this, m_nNextId++)) {
        row.m_pEdit->SetFont(GetFont());
        if (row.m_bReadOnly) row.m_pEdit->SendMessage(EM_SETREADONLY, TRUE, 0);
    }
    return y + kRowStep;
}

void CEditPropertyDialog::FitToRows(int y) {
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), y + kHeightBelowRows,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(&window);
    ScreenToClient(&window);
    for (int id : {IDCANCEL, IDOK}) {
        CWnd* button = GetDlgItem(id);
        if (button == nullptr) continue;
        CRect r;
        button->GetWindowRect(&r);
        ScreenToClient(&r);
        button->MoveWindow(r.left, window.bottom - kButtonsAboveBottom - r.Height(), r.Width(),
                           r.Height());
    }
    CenterWindow();
}

void CEditPropertyDialog::ApplyRows() {
    std::vector<std::pair<CString, CString>> texts;
    // A hidden row shows no edit: its value stays as it is.
    for (const auto& row : m_rows)
        if (!row->m_bHidden) texts.emplace_back(row->m_strName, row->GetEditText());
    ApplyTexts(m_pPropData, texts, m_newNodes);
}
