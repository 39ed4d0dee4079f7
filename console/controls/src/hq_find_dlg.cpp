#include "console/controls/hq_find_dlg.h"

#include <algorithm>
#include <string>
#include <utility>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "platform/window.h"

BEGIN_MESSAGE_MAP(HqFindDlg, CDSDialog)
ON_COMMAND(IDOK, OnFind)
ON_COMMAND(IDCANCEL, OnCloseFind)
ON_COMMAND(HqFindDlg::kMoreButton, OnMoreLess)
ON_EN_CHANGE(HqFindDlg::kTextEdit, OnTextChanged)
ON_WM_DESTROY()
ON_MESSAGE(HqFindDlg::kFindResultMessage, OnFindResult)
END_MESSAGE_MAP()

namespace {

std::string TrimmedText(const CString& text) {
    std::string s = text.str();
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

}  // namespace

HqFindDlg::HqFindDlg(CHqDataDocoment* document)
    : CDSDialog(kTemplate, nullptr), m_pDocument(document), m_search(document) {}

HqFindDlg::~HqFindDlg() {
    // A walk must not outlive the nodes or the dialog it reports to.
    StopWorker();
}

CHqDataDocoment& HqFindDlg::Document() {
    return m_pDocument != nullptr ? *m_pDocument : CHqBaseApp::GetInstance()->GetDataDocument();
}

BOOL HqFindDlg::CreateFind(CWnd* parent) {
    if (m_hWnd != nullptr) return TRUE;
    if (m_pDocument == nullptr) m_search.SetDocument(&Document());
    return Create(kTemplate, parent);
}

void HqFindDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnFind);
    DDX_Control(pDX, kTextEdit, m_edText);
    DDX_Control(pDX, kModeCombo, m_cbMode);
    DDX_Text(pDX, kTextEdit, m_strText);
    DDX_Check(pDX, kCaseCheck, m_bMatchCase);
}

BOOL HqFindDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    m_cbMode.AddString(GetDataHost().LoadText(kTextByName).c_str());
    m_cbMode.AddString(GetDataHost().LoadText(kTextByNameOrAddress).c_str());
    m_cbMode.SetCurSel(0);
    if (CWnd* more = GetDlgItem(kMoreButton)) more->GetWindowText(m_strBaseCaption);
    // Over its owner, but whole on the desktop (a narrow pane would push it off the left edge).
    CenterWindow();
    CRect window;
    GetWindowRect(&window);
    const int right = ::GetSystemMetrics(SM_CXSCREEN), bottom = ::GetSystemMetrics(SM_CYSCREEN);
    const int x = std::max(0, std::min<int>(window.left, right - window.Width()));
    const int y = std::max(0, std::min<int>(window.top, bottom - window.Height()));
    if (x != window.left || y != window.top)
        SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Opens with the optional row hidden.
    OnMoreLess();
    return TRUE;
}

unsigned HqFindDlg::ShowNotice(unsigned text) {
    const std::string shown = GetDataHost().LoadText(static_cast<int>(text));
    if (m_showNotice) return m_showNotice(shown, std::string());
    return ::ShowNoticeBox(shown, std::string(), 0);
}

void HqFindDlg::StopWorker() {
    if (!m_worker.joinable()) return;
    m_search.Stop();
    m_worker.join();
    m_search.ClearStop();
    // Whatever that walk would have posted belongs to a press that is over.
    ++m_nPress;
    if (m_btnFind.GetSafeHwnd() != nullptr) m_btnFind.EnableWindow(TRUE);
}

void HqFindDlg::SetStartNode(TreeData* node) {
    const bool shown = m_hWnd != nullptr && IsWindowVisible();
    if (shown) StopWorker();
    m_search.SetStartNode(node, shown);
    if (m_edText.GetSafeHwnd() != nullptr) m_edText.SetFocus();
}

void HqFindDlg::OnMoreLess() {
    const int dy = m_bExpanded ? -kMoreStep : kMoreStep;
    if (CWnd* more = GetDlgItem(kMoreButton)) {
        CString caption = m_strBaseCaption;
        caption += m_bExpanded ? " >>" : " <<";
        more->SetWindowText(caption);
    }
    for (int id : {IDOK, IDCANCEL, kMoreButton}) {
        CWnd* button = GetDlgItem(id);
        if (button == nullptr) continue;
        CRect r;
        button->GetWindowRect(&r);
        ScreenToClient(&r);
        r.OffsetRect(0, dy);
        button->MoveWindow(&r, TRUE);
    }
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int show = m_bExpanded ? SW_HIDE : SW_SHOW;
    for (int id : {kOptionLabel, kModeCombo, kCaseCheck})
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show);
    m_bExpanded = m_bExpanded ? 0 : 1;
}

void HqFindDlg::OnFind() {
    if (IsSearching()) return;
    if (IsWindowVisible()) m_nMode = m_cbMode.GetCurSel() == 1 ? 1 : 0;
    if (!UpdateData(TRUE)) return;
    const std::string text = TrimmedText(m_strText);
    if (text.empty()) {
        ShowNotice(kTextEmpty);
        return;
    }
    m_search.SetQuery(text, m_nMode, m_bMatchCase);
    if (m_search.GetStart() == nullptr) {
        TreeData* context = m_contextNode ? m_contextNode() : nullptr;
        if (context == nullptr) {
            ShowNotice(kTextNoStart);
            CDSDialog::OnOK();
            return;
        }
        m_search.SetStart(context);
    }
    m_search.SetRoot(Document().GetRootNode());
    m_btnFind.EnableWindow(FALSE);
    const unsigned press = ++m_nPress;
    m_worker = std::thread(&HqFindDlg::FindWorkerProc, this, m_hWnd, press);
}

void HqFindDlg::FindWorkerProc(HqFindDlg* dialog, HWND window, unsigned press) {
    bool stopped = false;
    TreeData* result = dialog->m_search.FindNext(&stopped);
    // A stopped walk reports nothing: whoever stopped it has taken the dialog back.
    if (!stopped)
        ::PostMessage(window, kFindResultMessage, reinterpret_cast<WPARAM>(result),
                      static_cast<LPARAM>(press));
}

LRESULT HqFindDlg::OnFindResult(WPARAM wParam, LPARAM lParam) {
    // A result of an earlier press (stopped since) is dropped.
    if (static_cast<unsigned>(lParam) != m_nPress || !m_worker.joinable()) return 0;
    m_worker.join();
    HWND self = m_hWnd;
    auto* result = reinterpret_cast<TreeData*>(wParam);
    if (result != nullptr) {
        if (HWND tree = GetViewWindow(kMonitorTreeCode))
            ::SendMessage(tree, kSelectInTreeMessage, reinterpret_cast<WPARAM>(result), 0);
        m_search.SetCurrent(result);
        for (int code : kListCodes)
            if (HWND list = GetViewWindow(code))
                ::PostMessage(list, kFindResultMessage, 0, reinterpret_cast<LPARAM>(result));
    } else {
        ShowNotice(kTextNotFound);
    }
    if (::IsWindow(self)) m_btnFind.EnableWindow(TRUE);
    return 0;
}

void HqFindDlg::OnTextChanged() {
    // A walk for a text that is no longer there is of no use.
    StopWorker();
}

void HqFindDlg::OnCloseFind() {
    StopWorker();
    m_strText.Empty();
    m_nMode = 0;
    m_bMatchCase = 0;
    UpdateData(FALSE);
    if (m_cbMode.GetSafeHwnd() != nullptr) m_cbMode.SetCurSel(0);
    m_search.Reset();
    m_btnFind.EnableWindow(TRUE);
    CDSDialog::OnOK();
}

void HqFindDlg::OnDestroy() {
    StopWorker();
    CDSDialog::OnDestroy();
}
