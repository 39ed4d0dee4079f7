#include "console/controls/dyn_combo_box.h"

#include <strings.h>

#include <string>
#include <vector>

#include "console/controls/combo_tree_class.h"
#include "console/controls/dyn_tree_ctrl.h"
#include "console/data/data_host.h"
#include "hubclient/hubclient.h"

namespace {

constexpr DWORD kServerItemShow = DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE | DSTIS_SHOW_CHECK;
// The plain tree view, rows as wide as the tree.
constexpr DWORD kPickerTreeStyle = 3 | DSTS_FULLROW;

std::string CommasToSemicolons(const char* text) {
    std::string out = text != nullptr ? text : "";
    for (char& c : out)
        if (c == ',') c = ';';
    return out;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDynComboBox, CDSComboBox)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDynComboBox::CDynComboBox() : m_pSource(&GetTaskServerListEx) {}

CDynComboBox::~CDynComboBox() {
    if (m_pDropTree != nullptr && m_pDropTree->m_hWnd != nullptr) m_pDropTree->DestroyWindow();
    m_pDropTree.reset();
    if (m_hPopup != nullptr && ::IsWindow(m_hPopup)) ::DestroyWindow(m_hPopup);
    m_hPopup = nullptr;
    FreeTSInfoList(m_pServers);
    m_pServers = nullptr;
}

BOOL CDynComboBox::CreateDropTree() {
    if (m_hWnd == nullptr || m_hPopup != nullptr) return FALSE;
    if (!RegisterComboTreeClass(controls::kComboTreeClass)) return FALSE;
    CRect rect;
    GetWindowRect(&rect);
    m_hPopup = ::CreateWindowEx(WS_EX_STATICEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                                controls::kComboTreeClass, "Combobox", WS_POPUP | WS_BORDER,
                                rect.left, rect.top, rect.Width(), kDropHeight, m_hWnd, nullptr,
                                AfxGetInstanceHandle(), nullptr);
    if (m_hPopup == nullptr) return FALSE;
    ::ShowWindow(m_hPopup, SW_HIDE);
    RECT client;
    ::GetClientRect(m_hPopup, &client);
    m_pDropTree = std::make_unique<CDynTreeCtrl>();
    m_pDropTree->m_pCombo = this;
    if (!m_pDropTree->Create(
            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP | kPickerTreeStyle, client,
            CWnd::FromHandle(m_hPopup), kTreeId)) {
        m_pDropTree.reset();
        return FALSE;
    }
    m_pDropTree->DeleteAllItems();
    return TRUE;
}

void CDynComboBox::LoadTaskServers() {
    if (m_pDropTree != nullptr) m_pDropTree->DeleteAllItems();
    FreeTSInfoList(m_pServers);
    m_pServers = nullptr;
    const std::string server = GetDataHost().GetServerAddress();
    TSInfoList* list = nullptr;
    if (m_pSource != nullptr && m_pSource(server.c_str(), &list) == 0) {
        m_pServers = list;
        for (TSInfoList* record = m_pServers; record != nullptr; record = record->next) {
            if (m_pDropTree == nullptr) break;
            const std::string text = record->label + "(" + record->address + ")";
            m_pDropTree->InsertItem(text.c_str(), nullptr, nullptr, kServerItemShow, 0,
                                    text.c_str(), "", 0, 0, record);
        }
    } else {
        FreeTSInfoList(list);
    }
    if (m_pDropTree != nullptr && m_pDropTree->m_hWnd != nullptr) {
        m_pDropTree->RecalcLayout();
        m_pDropTree->Invalidate(FALSE);
    }
    InsertString(0, kAutoText);
    SetCurSel(0);
}

CString CDynComboBox::FindServer(const char* name) {
    if (m_pDropTree == nullptr || name == nullptr) return CString();
    for (CDSTreeCtrl::Node* item = m_pDropTree->GetRootItem(); item != nullptr;
         item = item->pNext) {
        const auto* record = static_cast<const TSInfoList*>(item->pData);
        if (record == nullptr || ::strcasecmp(record->name.c_str(), name) != 0) continue;
        m_pDropTree->SetCheck(item, TRUE);
        return CString(record->label.c_str());
    }
    return CString();
}

void CDynComboBox::UncheckAll() {
    if (m_pDropTree == nullptr) return;
    for (CDSTreeCtrl::Node* item = m_pDropTree->GetRootItem(); item != nullptr; item = item->pNext)
        m_pDropTree->SetCheck(item, FALSE);
}

void CDynComboBox::ShowAsFirst(const char* text) {
    if (GetCount() > 0) DeleteString(0);
    InsertString(0, text);
    SetCurSel(0);
}

std::string CDynComboBox::ShownTextFor(const char* list,
                                       const std::function<std::string(const std::string&)>& find,
                                       std::string& selection) {
    selection = CommasToSemicolons(list);
    std::string shown;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = selection.find(';', start);
        const std::string part = find(selection.substr(start, end - start));
        // A separator before every part once something is shown, a matched one or not.
        if (!shown.empty()) shown += ";";
        shown += part;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return shown;
}

void CDynComboBox::SelectByList(const char* list) {
    UncheckAll();
    std::string selection;
    const std::string shown = ShownTextFor(
        list,
        [this](const std::string& name) {
            return std::string(FindServer(name.c_str()).GetString());
        },
        selection);
    ShowAsFirst(shown.c_str());
    m_strSelection = selection.c_str();
}

void CDynComboBox::SelectFirstServer() {
    if (m_pServers != nullptr) SelectByList(m_pServers->name.c_str());
}

void CDynComboBox::UpdateFromChecks() {
    if (m_hPopup != nullptr) ::ShowWindow(m_hPopup, SW_HIDE);
    std::string shown;
    std::string selection;
    if (m_pDropTree != nullptr) {
        for (CDSTreeCtrl::Node* item = m_pDropTree->GetRootItem(); item != nullptr;
             item = item->pNext) {
            const auto* record = static_cast<const TSInfoList*>(item->pData);
            if (record == nullptr || !(item->dwState & DSTIS_CHECKED)) continue;
            if (!shown.empty()) shown += ";";
            shown += record->label;
            if (!selection.empty()) selection += ";";
            selection += record->name;
        }
    }
    ShowAsFirst(shown.empty() ? kAutoText : shown.c_str());
    m_strSelection = selection.c_str();
}

void CDynComboBox::OpenDropDown() {
    if (m_hPopup == nullptr || m_pDropTree == nullptr || m_pDropTree->GetRootItem() == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    ::SetWindowPos(m_hPopup, HWND_TOPMOST, rect.left, rect.bottom, rect.Width(), kDropHeight,
                   SWP_SHOWWINDOW);
    RECT client;
    ::GetClientRect(m_hPopup, &client);
    m_pDropTree->MoveWindow(&client);
    m_pDropTree->ShowWindow(SW_SHOW);
    m_pDropTree->SetFocus();
}

BOOL CDynComboBox::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_LBUTTONDOWN && msg->hwnd == m_hWnd) return TRUE;
    return CDSComboBox::PreTranslateMessage(msg);
}

// A press only takes the focus: the base list never opens.
void CDynComboBox::OnLButtonDown(UINT, CPoint) {
    if (::GetFocus() != m_hWnd) SetFocus();
}

void CDynComboBox::OnLButtonUp(UINT flags, CPoint point) {
    const HWND self = m_hWnd;
    OpenDropDown();
    if (::IsWindow(self)) CDSComboBox::OnLButtonUp(flags, point);
}

void CDynComboBox::OnDestroy() {
    if (m_pDropTree != nullptr && m_pDropTree->m_hWnd != nullptr) m_pDropTree->DestroyWindow();
    if (m_hPopup != nullptr && ::IsWindow(m_hPopup)) ::DestroyWindow(m_hPopup);
    m_hPopup = nullptr;
    CDSComboBox::OnDestroy();
}
