/*
 * Runs the page with a receiver's name, addresses, disabled flag and users. Setup has to come
 * before the window is created, because OnInitDialog reads the SMS flag, and before ShowData,
 * which builds one tree row per user. TakeData reads the controls and the ticks back into the
 * form.
 */
#include "console/notification/email_base_set_dlg.h"

#include <algorithm>
#include <cstdint>

#include "console/notification/notification_page_host.h"

namespace {

constexpr DWORD kUsersTreeStyle = 0x103;
constexpr DWORD kUserItemShow = DSTIS_SHOW_TEXT | DSTIS_SHOW_CHECK;
constexpr int kUserItemHeight = 20;
constexpr int kUserItemGap = 15;

std::string BasePageText(CWnd& page, int id) {
    CString text;
    page.GetDlgItemText(id, text);
    return std::string(text.GetString());
}

}  // namespace

BEGIN_MESSAGE_MAP(CEmailBaseSetDlg, CDSDialog)
ON_WM_SIZE()
ON_EN_SETFOCUS(CEmailBaseSetDlg::kName, OnNameFocus)
ON_EN_SETFOCUS(CEmailBaseSetDlg::kAddresses, OnAddressesFocus)
ON_CONTROL(BN_SETFOCUS, CEmailBaseSetDlg::kDisabled, OnDisabledFocus)
END_MESSAGE_MAP()

CEmailBaseSetDlg::CEmailBaseSetDlg() : CDSDialog(kTemplate) {}

void CEmailBaseSetDlg::Setup(bool sms, CWnd* hintOwner,
                             std::vector<std::pair<int, std::string>> users) {
    m_bSms = sms;
    m_pHintOwner = hintOwner;
    m_users = std::move(users);
}

void CEmailBaseSetDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kName, m_edName);
    DDX_Control(pDX, kAddresses, m_edAddresses);
}

BOOL CEmailBaseSetDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    // An SMS receiver shows numbers in the address box, so the label text is replaced; for e-mail
    // the template's own label stays.
    if (m_bSms) SetDlgItemText(kAddressLabel, GetNotificationPageHost().Text(kTextSmsHint).c_str());
    CRect client;
    GetClientRect(&client);
    const CRect area(client.left + kTreeLeft, client.top + kTreeTop, client.right - kTreeRight,
                     client.bottom - kTreeBottom);
    // Item height and line gap are set before Create, so the tree has them from its first layout.
    m_tree.m_cyItem = kUserItemHeight;
    m_tree.m_cyLineStep = kUserItemHeight;
    m_tree.m_cxLineGap = kUserItemGap;
    m_tree.Create(
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP | kUsersTreeStyle, area,
        this, kUsers);
    return TRUE;
}

void CEmailBaseSetDlg::OnSize(UINT type, int cx, int cy) {
    CDSDialog::OnSize(type, cx, cy);
    // The page takes the container's size: the tree keeps its margins.
    if (m_tree.m_hWnd)
        m_tree.MoveWindow(kTreeLeft, kTreeTop, std::max(1, cx - kTreeLeft - kTreeRight),
                          std::max(1, cy - kTreeTop - kTreeBottom));
}

// Can be called again with another form: the old rows are deleted first. Without a tree window the
// text fields are still set and only the users are skipped.
void CEmailBaseSetDlg::ShowData(const EmailReceiverForm& form) {
    SetDlgItemText(kName, form.name.c_str());
    SetDlgItemText(kAddresses, form.addresses.c_str());
    ::CheckDlgButton(m_hWnd, kDisabled, form.disabled ? BST_CHECKED : BST_UNCHECKED);
    if (!m_tree.m_hWnd) return;
    m_tree.DeleteAllItems();
    for (const auto& [id, name] : m_users) {
        // Rows come from m_users and ticks from the form. With users 1, 2, 3 and form ids 2, 3 the
        // tree gets three rows, the last two ticked. An id without a user gets no row.
        const bool ticked =
            std::find(form.userIds.begin(), form.userIds.end(), id) != form.userIds.end();
        m_tree.InsertItem(name.c_str(), nullptr, nullptr, kUserItemShow, ticked ? DSTIS_CHECKED : 0,
                          name.c_str(), "", id, 0,
                          reinterpret_cast<void*>(static_cast<std::intptr_t>(id)));
    }
    m_tree.RecalcLayout();
    m_tree.Invalidate();
}

void CEmailBaseSetDlg::TakeData(EmailReceiverForm& form) {
    form.name = BasePageText(*this, kName);
    form.addresses = BasePageText(*this, kAddresses);
    form.disabled = ::IsDlgButtonChecked(m_hWnd, kDisabled) == BST_CHECKED;
    // The list is rebuilt from the ticks, so it is emptied even when there is no tree; otherwise
    // the form's former ids would remain mixed in.
    form.userIds.clear();
    if (!m_tree.m_hWnd) return;
    // Following pNext from the first root item reaches all users because ShowData inserts them
    // without a parent. The rows' order decides the order of the ids, not the order they had in
    // the form.
    for (const CDSTreeCtrl::Node* item = m_tree.GetRootItem(); item != nullptr; item = item->pNext)
        if (item->dwState & DSTIS_CHECKED) form.userIds.push_back(item->nUser1);
}

void CEmailBaseSetDlg::ShowHint(int textId) {
    // The hint box belongs to the dialog around the page, so nothing happens while that window is
    // not there.
    if (m_pHintOwner && m_pHintOwner->m_hWnd)
        m_pHintOwner->SetDlgItemText(4002, GetNotificationPageHost().Text(textId).c_str());
}

void CEmailBaseSetDlg::OnNameFocus() { ShowHint(kTextNameHint); }
void CEmailBaseSetDlg::OnAddressesFocus() { ShowHint(m_bSms ? kTextSmsHint : kTextEmailHint); }
void CEmailBaseSetDlg::OnDisabledFocus() { ShowHint(kTextDisabledHint); }
