/*
 * Runs the dialog that creates or edits one fault report definition. OnInitDialog fills the
 * controls with defaults, builds the category tree and then lays the values of m_pDefinition, if
 * there is one, over the defaults. OnOK reads the controls back, lets Check judge them and writes
 * m_result only when nothing is refused, so the definition being edited is not changed here. The
 * tree nodes carry pointers to categories that the collection owns, which ties the open dialog to
 * that collection.
 */
#include "console/alerts/fault_report_dlg.h"

#include <cstdlib>

#include "console/alerts/fault_category_collection.h"
#include "console/alerts/fault_collection_access.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"

namespace alerts {

namespace {

// The four refusal values serve both as Check's return codes and as text ids, so each must be
// nonzero and differ from the others.
constexpr int kReportDlgNoLabel = 33947;
constexpr int kReportDlgNoEmail = 33543;
constexpr int kReportDlgNoMinutes = 33054;
constexpr int kReportDlgNoCategory = 32802;
constexpr int kReportDlgDay = 34480;
constexpr int kReportDlgWeek = 33208;
constexpr int kReportDlgMonth = 34103;
constexpr DWORD kReportDlgTreeStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP | 0x103;

// Turns a code from Check into its message. The category text is also the default, so a new
// refusal code needs its own case or it will show that text.
std::string ReportDlgRefusalText(int refusal) {
    switch (refusal) {
        case kReportDlgNoLabel:
            return GetDataHost().LoadText(kReportDlgNoLabel);
        case kReportDlgNoEmail:
            return GetDataHost().LoadText(kReportDlgNoEmail);
        case kReportDlgNoMinutes:
            return GetDataHost().LoadText(kReportDlgNoMinutes);
        default:
            return GetDataHost().LoadText(kReportDlgNoCategory);
    }
}

}  // namespace

// The initial refusal handler shows a notice box. It is a replaceable callable, and OnOK tests it
// for being empty before the call.
CFaultReportDlg::CFaultReportDlg(CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_refuse([](const std::string& text) { ShowNoticeBox(text, std::string(), 0); }) {}

void CFaultReportDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTypeCombo, m_cbType);
    DDX_Control(pDX, kHourCombo, m_cbHour);
    DDX_Control(pDX, kMinuteCombo, m_cbMinute);
    DDX_Control(pDX, kLabelEdit, m_edLabel);
    DDX_Control(pDX, kEmailEdit, m_edEmail);
    DDX_Control(pDX, kMinutesEdit, m_edMinutes);
    DDX_Control(pDX, kMakeCheck, m_btMake);
    DDX_Control(pDX, kSendCheck, m_btSend);
}

// Tests in a fixed order and returns the first refusal, or 0 when the input is accepted. With both
// the label and the categories empty the answer is kReportDlgNoLabel. An empty email is refused
// only when send is on.
int CFaultReportDlg::Check(const std::string& label, const std::string& email, bool send,
                           const std::string& minutes, const std::vector<int>& categories) {
    if (label.empty()) return kReportDlgNoLabel;
    if (send && email.empty()) return kReportDlgNoEmail;
    if (minutes.empty()) return kReportDlgNoMinutes;
    if (categories.empty()) return kReportDlgNoCategory;
    return 0;
}

BOOL CFaultReportDlg::OnInitDialog() {
    // The base call has to come first: MFC runs DoDataExchange from it, and the control members
    // used below are not attached to their windows before that.
    CDSDialog::OnInitDialog();
    for (int hour = 0; hour < 24; ++hour) m_cbHour.AddString(std::to_string(hour).c_str());
    for (int minute = 0; minute < 60; ++minute)
        m_cbMinute.AddString(std::to_string(minute).c_str());
    m_cbHour.SetCurSel(0);
    m_cbMinute.SetCurSel(0);
    CDataHost& host = GetDataHost();
    // The position in this list is what OnOK stores as m_nType and what SetCurSel receives for an
    // existing definition, so the order day, week, month must agree with the type values of
    // CFaultData.
    m_cbType.AddString(host.LoadText(kReportDlgDay).c_str());
    m_cbType.AddString(host.LoadText(kReportDlgWeek).c_str());
    m_cbType.AddString(host.LoadText(kReportDlgMonth).c_str());
    m_cbType.SetCurSel(0);
    SetDlgItemText(kMinutesEdit, "5");
    // Needs m_pDefinition already set, because the boxes are ticked while the nodes are inserted.
    CreateCategoryTree();
    if (m_pDefinition != nullptr) {
        SetDlgItemText(kLabelEdit, m_pDefinition->m_strLabel.c_str());
        SetDlgItemText(kEmailEdit, m_pDefinition->m_strEmail.c_str());
        m_cbMinute.SetText(std::to_string(m_pDefinition->m_nMinute).c_str());
        m_cbHour.SetText(std::to_string(m_pDefinition->m_nHour).c_str());
        m_btSend.SetCheck(m_pDefinition->m_bSendReport ? 1 : 0, FALSE);
        m_btMake.SetCheck(m_pDefinition->m_bMakeReport ? 1 : 0, FALSE);
        m_cbType.SetCurSel(m_pDefinition->m_nType);
        SetDlgItemText(kMinutesEdit, std::to_string(m_pDefinition->m_nFaultMinMinutes).c_str());
    }
    // Brings the email field in line with the send box, whether that was just set from a
    // definition or left at its default.
    OnSendReportClicked();
    return TRUE;
}

// Uses m_pCategories when it is set and otherwise the collection of the application's data
// document. With neither, the tree window still exists but stays empty, and Check then refuses on
// OK for want of a category.
void CFaultReportDlg::CreateCategoryTree() {
    const CFaultCategoryCollection* categories = m_pCategories;
    if (categories == nullptr && CHqBaseApp::PeekInstance() != nullptr)
        categories = GetFaultCategoryCollection(CHqBaseApp::PeekInstance()->GetDataDocument());
    CRect client;
    GetClientRect(&client);
    // The tree takes the lower half of the client area, inset by margins: a client of 400 by 300
    // gives left 105, top 150, right 380, bottom 280.
    const CRect rect(client.left + 105, client.Height() / 2, client.right - 20, client.bottom - 20);
    m_tree.Create(kReportDlgTreeStyle, rect, this, kTreeId);
    if (categories == nullptr) return;
    for (const auto& [id, category] : categories->m_map) {
        // The last argument stores the raw category pointer in the node, where CheckedCategories
        // reads it back.
        CDSTreeCtrl::Node* item = m_tree.InsertItem(
            category->m_strLabel.c_str(), nullptr, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_CHECK, 0,
            category->m_strLabel.c_str(), nullptr, 0, 0, category.get());
        if (m_pDefinition == nullptr) continue;
        for (int chosen : m_pDefinition->m_scope)
            if (chosen == id) m_tree.SetCheck(item, TRUE);
    }
    m_tree.RecalcLayout();
    m_tree.Invalidate();
}

// Walks the root nodes through pNext without descending into children. An id in the definition's
// scope that no longer has a category has no node, so it is missing from the result and from the
// scope saved by OnOK.
std::vector<int> CFaultReportDlg::CheckedCategories() const {
    std::vector<int> ids;
    for (const CDSTreeCtrl::Node* item = m_tree.GetRootItem(); item != nullptr;
         item = item->pNext) {
        const auto* category = static_cast<const CFaultCategory*>(item->pData);
        if (category != nullptr && (item->dwState & DSTIS_CHECKED))
            ids.push_back(category->m_nCategoryId);
    }
    return ids;
}

BOOL CFaultReportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const BOOL handled = CDSDialog::OnCommand(wParam, lParam);
    if (LOWORD(wParam) == kSendCheck) OnSendReportClicked();
    return handled;
}

void CFaultReportDlg::OnSendReportClicked() {
    // Read-only rather than disabled or cleared: the address stays in the field, and OnOK stores
    // it even when sending is off.
    m_edEmail.SendMessage(EM_SETREADONLY, m_btSend.GetCheck() ? FALSE : TRUE, 0);
}

void CFaultReportDlg::OnOK() {
    auto text = [this](int id) {
        CString value;
        GetDlgItemText(id, value);
        return std::string(value.GetString());
    };
    const std::string label = text(kLabelEdit);
    const std::string email = text(kEmailEdit);
    const std::string minutes = text(kMinutesEdit);
    const bool send = m_btSend.GetCheck() != 0;
    const std::vector<int> categories = CheckedCategories();
    // A refusal returns before the base OnOK, so the dialog stays open with the input intact and
    // m_result is left as it was.
    if (const int refusal = Check(label, email, send, minutes, categories); refusal != 0) {
        if (m_refuse) m_refuse(ReportDlgRefusalText(refusal));
        if (refusal == kReportDlgNoMinutes) GotoDlgCtrl(&m_edMinutes);
        return;
    }
    // Starting from a copy keeps the fields that have no control here, such as the fault id, when
    // an existing definition is edited.
    m_result = m_pDefinition != nullptr ? *m_pDefinition : CFaultData();
    m_result.m_nHour = std::atoi(m_cbHour.GetText().GetString());
    m_result.m_nMinute = std::atoi(m_cbMinute.GetText().GetString());
    m_result.m_strLabel = label;
    m_result.m_strEmail = email;
    m_result.m_bSendReport = send ? 1 : 0;
    m_result.m_bMakeReport = m_btMake.GetCheck() ? 1 : 0;
    m_result.m_nFaultMinMinutes = std::atoi(minutes.c_str());
    m_result.m_nType = m_cbType.GetCurSel();
    m_result.m_scope = categories;
    CDSDialog::OnOK();
}

}  // namespace alerts
