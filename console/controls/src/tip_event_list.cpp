#include "console/controls/tip_event_list.h"

#include <cstdio>
#include <utility>

#include "console/data/data_host.h"
#include "platform/notify_codes.h"
#include "platform/window.h"

BEGIN_MESSAGE_MAP(CTipEventList, CDSDialog)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

CTipEventList::CTipEventList() : CDSDialog(kTemplate, nullptr) {}

CTipEventList::~CTipEventList() {
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CTipEventList::CreateTipWindow(CWnd* frame) {
    m_hFrame = frame != nullptr ? frame->GetSafeHwnd() : nullptr;
    if (m_hWnd != nullptr) return TRUE;
    return Create(kTemplate, frame);
}

void CTipEventList::SetNoticeLists(std::vector<CTEvent> events, std::vector<int> alertIds,
                                   std::vector<HqU_ERROR> errors) {
    m_events = std::move(events);
    m_alertIds = std::move(alertIds);
    m_errors = std::move(errors);
}

void CTipEventList::SelectPage(int page) { Refresh(page); }

void CTipEventList::ShowCentred(CWnd* frame) {
    if (m_hWnd == nullptr) return;
    CenterWindow(frame);
    ShowWindow(SW_SHOW);
}

std::string CTipEventList::TabTitle(unsigned textId, std::size_t count) {
    const std::string text = GetDataHost().LoadText(static_cast<int>(textId));
    if (count == 0) return text;
    return text + " (" + std::to_string(count) + ")";
}

BOOL CTipEventList::OnInitDialog() {
    CDSDialog::OnInitDialog();
    ::SendMessage(::GetDlgItem(m_hWnd, kAutoOpenCheck), BM_SETCHECK, TipListAutoOpen() == 1 ? 1 : 0,
                  0);
    m_alertPage.Create(CSubAlertInfoDlg::kTemplate, this);
    m_eventPage.Create(CSubEventInfoDlg::kTemplate, this);
    m_errorPage.Create(CSubTsInfoDlg::kTemplate, this);
    CRect client;
    GetClientRect(&client);
    m_sheet.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, client.right - 10, client.bottom - 40),
                   this, kSheetId);
    m_sheet.AddPage(&m_eventPage, TabTitle(kTabTexts[0], 0).c_str());
    m_sheet.AddPage(&m_alertPage, TabTitle(kTabTexts[1], 0).c_str());
    m_sheet.AddPage(&m_errorPage, TabTitle(kTabTexts[2], 0).c_str());
    m_sheet.SetActivePage(0);
    ShowAutoOpenCheck(false);
    return TRUE;
}

void CTipEventList::Refresh(int tab) {
    if (m_hWnd == nullptr) return;
    m_sheet.SetPageTitle(0, TabTitle(kTabTexts[0], m_events.size()).c_str());
    m_eventPage.m_events = m_events;
    m_eventPage.Refresh();
    m_sheet.SetPageTitle(1, TabTitle(kTabTexts[1], m_alertIds.size()).c_str());
    m_alertPage.m_alertIds = m_alertIds;
    m_alertPage.Refresh();
    m_sheet.SetPageTitle(2, TabTitle(kTabTexts[2], m_errors.size()).c_str());
    // Without new errors the page keeps what it showed.
    if (!m_errors.empty()) {
        m_errorPage.SetErrors(m_errors);
        m_errorPage.Refresh();
    }
    if (tab < 0 || tab > 2) tab = 0;
    m_sheet.SetActivePage(tab);
    ShowAutoOpenCheck(tab == 2);
}

BOOL CTipEventList::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kSheetId && header->code == TCN_SELCHANGE) {
        const int tab = m_sheet.GetTabCtrl().m_nCurrent;
        if (tab == 0) m_eventPage.Refresh();
        if (tab == 1) m_alertPage.Refresh();
        if (tab == 2) m_errorPage.Refresh();
        ShowAutoOpenCheck(tab == 2);
        if (pResult != nullptr) *pResult = 0;
        return TRUE;
    }
    return CDSDialog::OnNotify(wParam, lParam, pResult);
}

void CTipEventList::ShowAutoOpenCheck(bool shown) {
    if (HWND check = ::GetDlgItem(m_hWnd, kAutoOpenCheck))
        ::ShowWindow(check, shown ? SW_SHOW : SW_HIDE);
}

void CTipEventList::TellFrameToForget() {
    if (m_hFrame != nullptr && ::IsWindow(m_hFrame)) ::PostMessage(m_hFrame, kForgetNotices, 0, 0);
}

void CTipEventList::OnSysCommand(UINT id, LPARAM lParam) {
    if ((id & 0xFFF0) == SC_CLOSE) {
        TellFrameToForget();
        ShowWindow(SW_HIDE);
        return;
    }
    CDSDialog::OnSysCommand(id, lParam);
}

void CTipEventList::OnCancel() {
    TipListAutoOpen() =
        ::SendMessage(::GetDlgItem(m_hWnd, kAutoOpenCheck), BM_GETCHECK, 0, 0) == 1 ? 1 : 0;
    if (m_errors.size() > kErrorsForgottenOnEscape) {
        m_errorPage.m_errors.clear();
        TellFrameToForget();
    }
    // Kept for the next showing.
    ShowWindow(SW_HIDE);
}
