/*
 * Runs the search dialog shared by the alert, event and operate-log pages and hands the finished
 * query to the page it was opened for. The page flags must be set before the dialog runs:
 * OnInitDialog uses them to decide which choosers exist and how tall the box is, and TargetPage
 * uses them to pick the receiver. OnOK checks the right, composes both times, fills m_query and
 * sends it before closing; a failed check leaves the dialog open.
 */
#include "console/controls/adv_search_dlg.h"

#include <string>
#include <utility>

#include "console/controls/date_time_compose.h"
#include "console/core/hq_base_app.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/hq_main_frame.h"
#include "platform/window.h"

namespace {

// The result is in the dialog's client coordinates, as MoveWindow and Create expect; a missing
// control gives the default rectangle.
CRect ChildRect(CWnd& dialog, int id) {
    CRect rect;
    HWND child = ::GetDlgItem(dialog.m_hWnd, id);
    if (child == nullptr) return rect;
    ::GetWindowRect(child, &rect);
    dialog.ScreenToClient(&rect);
    return rect;
}

void ShowChild(CWnd& dialog, int id, bool shown) {
    if (HWND child = ::GetDlgItem(dialog.m_hWnd, id))
        ::ShowWindow(child, shown ? SW_SHOW : SW_HIDE);
}

// Without an application or a logged-in user the answer is no.
bool LoggedInUserMayViewLog() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    const CUser* user = app != nullptr ? app->GetCurrentUser() : nullptr;
    return user != nullptr && (user->IsAdministrator() || user->CanViewOperateLog());
}

}  // namespace

CAdvSearchDlg::CAdvSearchDlg(CWnd* parent, CMonitorComboEx::Source source)
    : CDSDialog(kTemplate, parent), m_source(std::move(source)) {}

CAdvSearchDlg::~CAdvSearchDlg() = default;

void CAdvSearchDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kBeginDate, m_beginDate);
    DDX_Control(pDX, kBeginTime, m_beginTime);
    DDX_Control(pDX, kEndDate, m_endDate);
    DDX_Control(pDX, kEndTime, m_endTime);
}

// The first flag set wins, in the same order OnInitDialog tests them, so layout and receiver
// agree; -1 means no page was flagged.
int CAdvSearchDlg::TargetPage() const {
    if (m_bAlert != 0) return kAlertPage;
    if (m_bEvent != 0) return kEventPage;
    if (m_bOperateLog != 0) return kOperateLogPage;
    return -1;
}

BOOL CAdvSearchDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CRect window;
    GetWindowRect(&window);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&window);
    // Layout 0 keeps the template's height, 1 is one kShorter lower (no send type) and 2 is two
    // lower (no monitor chooser either).
    for (int i = 0; i < 3; ++i) {
        m_rcLayouts[i] = window;
        m_rcLayouts[i].bottom -= kShorter * i;
    }
    // Read before OK is moved: the later places of OK and Cancel are worked out from it.
    m_rcOk = ChildRect(*this, IDOK);
    const CRect monitorPlace = ChildRect(*this, kMonitorPlace);
    const CRect sendTypePlace = ChildRect(*this, kSendTypePlace);
    // The placeholders only give the choosers their places. They are hidden first because the
    // choosers are created with the same ids.
    ShowChild(*this, kMonitorPlace, false);
    ShowChild(*this, kSendTypePlace, false);
    CWnd* ok = GetDlgItem(IDOK);
    int layout = 0;
    if (m_bAlert != 0 || m_bEvent != 0) {
        m_pMonitors = std::make_unique<CMonitorComboEx>(m_source);
        if (m_pMonitors->Create(kChooserStyle, monitorPlace, this, kMonitorPlace)) {
            m_pMonitors->m_pNotifyWnd = this;
            m_pMonitors->CreateSearchDropTree(7, 1);
        }
        ShowChild(*this, kMonitorLabel, true);
    }
    if (m_bAlert != 0) {
        m_pSendTypes = std::make_unique<CDSComboBox>();
        if (m_pSendTypes->Create(kChooserStyle, sendTypePlace, this, kSendTypePlace)) {
            // Each code sits at the index equal to itself and the "all" entry comes last, at index
            // kSendTypes. OnOK relies on this order.
            for (int code = 0; code < kSendTypes; ++code)
                m_pSendTypes->AddString(CHqMainFrame::GetCodeText(code).c_str());
            m_pSendTypes->AddString(GetDataHost().LoadText(kAllTypesText).c_str());
            m_pSendTypes->SetCurSel(kSendTypes);
        }
        ShowChild(*this, kSendTypeLabel, true);
        if (ok != nullptr) ok->MoveWindow(&m_rcOk);
    } else if (m_bEvent != 0) {
        ShowChild(*this, kSendTypeLabel, false);
        if (ok != nullptr)
            ok->MoveWindow(m_rcOk.left, sendTypePlace.top, m_rcOk.Width(), m_rcOk.Height());
        layout = 1;
    } else {
        ShowChild(*this, kMonitorLabel, false);
        ShowChild(*this, kSendTypeLabel, false);
        if (ok != nullptr)
            ok->MoveWindow(m_rcOk.left, monitorPlace.top, m_rcOk.Width(), m_rcOk.Height());
        layout = 2;
    }
    // Cancel keeps its place beside OK.
    if (CWnd* cancel = GetDlgItem(IDCANCEL); cancel != nullptr && ok != nullptr) {
        CRect moved;
        ok->GetWindowRect(&moved);
        ScreenToClient(&moved);
        const CRect place = ChildRect(*this, IDCANCEL);
        // Cancel moves by as much as OK did: if OK went from top 200 to 160, a Cancel at 200 also
        // lands at 160.
        cancel->MoveWindow(place.left, place.top + moved.top - m_rcOk.top, place.Width(),
                           place.Height());
    }
    SetWindowPos(nullptr, 0, 0, m_rcLayouts[layout].Width(), m_rcLayouts[layout].Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CAdvSearchDlg::OnOK() {
    const bool allowed = m_mayViewLog ? m_mayViewLog() : LoggedInUserMayViewLog();
    if (!allowed) {
        TellOperator(m_tell, kNoRightText);
        return;
    }
    CTime begin;
    CTime end;
    if (!ComposePickers(m_endDate, m_endTime, end) ||
        !ComposePickers(m_beginDate, m_beginTime, begin)) {
        TellOperator(m_tell, kInvalidTimeText);
        return;
    }
    m_query.tmEnd = vorn::TimeFace(static_cast<std::int64_t>(end.GetTime()));
    m_query.tmBegin = vorn::TimeFace(static_cast<std::int64_t>(begin.GetTime()));
    // Emptied first so that ids of an earlier run do not stay in the query; without a monitor
    // chooser the list remains empty.
    m_query.lstIds.clear();
    if (m_pMonitors != nullptr)
        for (const CString& id : m_pMonitors->m_listMonitorIds) m_query.lstIds.push_back(id.str());
    if (m_pSendTypes != nullptr && m_pSendTypes->GetSafeHwnd() != nullptr) {
        // The last entry becomes kAllTypes, any other index is the code itself, and no selection
        // leaves nSendType as it was.
        const int chosen = m_pSendTypes->GetCurSel();
        if (chosen >= 0)
            m_query.nSendType =
                chosen == m_pSendTypes->GetCount() - 1 ? EventQueryParam::kAllTypes : chosen;
    }
    // Sent, not posted: the page handles the query while m_query still exists, and the dialog
    // closes only afterwards.
    if (HWND page = GetViewWindow(TargetPage()))
        ::SendMessage(page, EventQueryParam::kQueryMessage, 0, reinterpret_cast<LPARAM>(&m_query));
    CDSDialog::OnOK();
}
