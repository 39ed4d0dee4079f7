#include "console/configuration/device_adv_dlg.h"

#include <algorithm>
#include <functional>

#include "console/controls/monitor_tree_ex.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/dependency_set.h"
#include "console/data/packed_values.h"
#include "platform/message_box.h"
#include "skin/controls/ds_tree_ctrl.h"

namespace {

constexpr DWORD kDependencyListStyle = 0x40d;
constexpr int kObjectWidth = 150;
constexpr int kChoiceWidth = 100;
constexpr int kDependencyRowHeight = 15;
// The list's place inside the page.
constexpr int kDependencyListLeft = 100;
constexpr int kDependencyListRightMargin = 30;
constexpr int kDependencyListTop = 40;
constexpr int kDependencyListBottom = 160;

std::string DependencyText(const vorn::VariableData& value) { return FormatVariableValue(value); }

}  // namespace

BEGIN_MESSAGE_MAP(CDeviceAdvDlg, CDSDialog)
ON_MESSAGE(CMonitorComboEx::kAppliedMessage, OnPickerApplied)
ON_MESSAGE(DSLM_CHECKED, OnCellChecked)
ON_NOTIFY(NM_CLICK, CDeviceAdvDlg::kList, OnListClick)
ON_BN_CLICKED(CDeviceAdvDlg::kRemove, OnRemoveDependencies)
END_MESSAGE_MAP()

CDeviceAdvDlg::CDeviceAdvDlg(CMonitorComboEx::Source source)
    : CDSDialog(kTemplate), m_source(source), m_picker(std::move(source)) {}

CDeviceAdvDlg::~CDeviceAdvDlg() {
    if (m_hWnd != nullptr) DestroyWindow();
}

void CDeviceAdvDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kDescription, m_strDescription);
    DDX_Control(pDX, kPicker, m_picker);
}

BOOL CDeviceAdvDlg::OnInitDialog() {
    if (!CDSDialog::OnInitDialog()) return FALSE;
    m_picker.m_pNotifyWnd = this;
    m_picker.CreateCheckDropTree(0, TreeData::kKindMonitor, 7);
    CRect client;
    GetClientRect(&client);
    const CRect rect(client.left + kDependencyListLeft, client.top + kDependencyListTop,
                     client.right - kDependencyListRightMargin, client.top + kDependencyListBottom);
    if (m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | kDependencyListStyle,
                      rect, this, kList)) {
        CDataHost& host = GetDataHost();
        m_list.InsertColumn(0, host.LoadText(kTextObject).c_str(), LVCFMT_LEFT, kObjectWidth);
        m_list.InsertColumn(1, host.LoadText(kTextRelation).c_str(), LVCFMT_LEFT, kChoiceWidth);
        m_list.InsertColumn(2, host.LoadText(kTextRelation).c_str(), LVCFMT_LEFT, kChoiceWidth);
        m_list.SetRowHeight(kDependencyRowHeight);
    }
    EnableRemove(false);
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDeviceAdvDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return TRUE;
    return CDSDialog::PreTranslateMessage(msg);
}

void CDeviceAdvDlg::EnableRemove(bool on) {
    if (CWnd* remove = GetDlgItem(kRemove)) remove->EnableWindow(on ? TRUE : FALSE);
}

void CDeviceAdvDlg::AppendRow(TreeData* node, bool first) {
    if (m_list.m_hWnd == nullptr) return;
    CDataHost& host = GetDataHost();
    const int row = m_list.InsertItem(m_list.GetItemCount(), node->GetName().GetString());
    if (row < 0) return;
    m_list.SetItemText(row, 1, host.LoadText(kTextFirstChoice).c_str());
    m_list.SetCheck(row, 1, first ? 1 : 0);
    m_list.SetItemText(row, 2, host.LoadText(kTextSecondChoice).c_str());
    m_list.SetCheck(row, 2, first ? 0 : 1);
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(node));
}

LRESULT CDeviceAdvDlg::OnPickerApplied(WPARAM, LPARAM) {
    m_list.DeleteAllItems();
    m_nodes.clear();
    CMonitorTreeEx* tree = m_picker.GetTree();
    if (tree != nullptr) {
        // Ticked items in the order the picker shows them, parents before their children.
        std::function<void(CDSTreeCtrl::Node*)> walk = [&](CDSTreeCtrl::Node* first) {
            for (CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
                auto* node = static_cast<TreeData*>(item->pData);
                // The document's root is no object to depend on.
                if (node != nullptr && (item->dwState & DSTIS_CHECKED) != 0 &&
                    !node->GetId().IsEmpty()) {
                    m_nodes.push_back(node);
                    AppendRow(node, true);
                }
                walk(item->pChild);
            }
        };
        if (CDSTreeCtrl::Node* root = tree->GetRootItem()) walk(root);
    }
    EnableRemove(false);
    m_list.Redraw();
    return 0;
}

void CDeviceAdvDlg::LoadDependencies() {
    if (m_pObject == nullptr) return;
    // What the device depends on now: the values the server holds with the changes not saved yet.
    ValueList entries;
    if (const DependencySet* set = m_pObject->PartsView().m_depends.Peek()) {
        for (const auto& [name, value] : set->m_known)
            entries.emplace_back(name, DependencyText(value));
        for (const auto& [name, value] : set->m_pending) {
            auto it = std::find_if(entries.begin(), entries.end(),
                                   [&](const auto& e) { return e.first == name; });
            if (it != entries.end())
                it->second = DependencyText(value);
            else
                entries.emplace_back(name, DependencyText(value));
        }
    }
    for (const auto& [id, value] : entries) {
        m_picker.CheckItemById(id.c_str(), TRUE);
        TreeData* node = m_source.findNode ? m_source.findNode(id) : nullptr;
        if (node == nullptr) continue;
        AppendRow(node, value == kFirstValue);
        m_nodes.push_back(node);
    }
    m_list.Redraw();
}

void CDeviceAdvDlg::OnListClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* click = reinterpret_cast<const NMLISTVIEW*>(header);
    EnableRemove(click->iItem >= 0);
}

LRESULT CDeviceAdvDlg::OnCellChecked(WPARAM wParam, LPARAM lParam) {
    const int row = static_cast<int>(wParam);
    const int column = static_cast<int>(lParam);
    if (column != 1 && column != 2) return 0;
    // One relation per row: the clicked choice, whatever its box showed before.
    m_list.SetCheck(row, column, 1);
    m_list.SetCheck(row, column == 1 ? 2 : 1, 0);
    EnableRemove(true);
    m_list.Relayout();
    m_list.Redraw();
    return 0;
}

void CDeviceAdvDlg::OnRemoveDependencies() {
    if (ShowNoticeBox(GetDataHost().LoadText(kTextRemoveQuestion), std::string(), MB_OKCANCEL) !=
        static_cast<unsigned>(IDOK))
        return;
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row) {
        if ((m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0) continue;
        auto* node = reinterpret_cast<TreeData*>(m_list.GetItemData(row));
        if (node != nullptr) {
            m_picker.CheckItemById(node->GetId().GetString(), FALSE);
            m_nodes.erase(std::remove(m_nodes.begin(), m_nodes.end(), node), m_nodes.end());
        }
        m_list.DeleteItem(row);
    }
    m_list.Relayout();
    m_list.Redraw();
    EnableRemove(false);
}

void CDeviceAdvDlg::CollectDependencies() {
    m_values.clear();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        auto* node = reinterpret_cast<TreeData*>(m_list.GetItemData(row));
        if (node == nullptr) continue;
        const std::string id = node->GetId().GetString();
        const char* value = m_list.GetColumnCount() < 2 || m_list.GetCheck(row, 1) == 1
                                ? kFirstValue
                                : kSecondValue;
        auto it = std::find_if(m_values.begin(), m_values.end(),
                               [&](const auto& e) { return e.first == id; });
        if (it != m_values.end())
            it->second = value;
        else
            m_values.emplace_back(id, value);
    }
}
