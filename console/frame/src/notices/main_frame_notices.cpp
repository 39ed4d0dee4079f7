#include "console/frame/main_frame_notices.h"

#include <memory>
#include <mutex>
#include <utility>

#include "console/core/pending_notices.h"
#include "console/core/resource_ini.h"
#include "console/core/state_change_data.h"
#include "console/core/view_event_bus.h"
#include "console/frame/custom_menu.h"
#include "console/frame/tip_event_window.h"
#include "console/frame/tray_notifier.h"
#include "platform/win_app.h"
#include "skin/bars/ds_status_bar.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// The sources with the console's text table when they bring no texts of their own.
CMainFrameNotices::Sources WithTexts(CMainFrameNotices::Sources sources) {
    if (!sources.text) sources.text = [](unsigned id) { return LoadText(id); };
    return sources;
}

// The counter text of a notice button: "(n)", or empty for none.
std::string CounterText(std::size_t count) {
    return count == 0 ? std::string() : "(" + std::to_string(count) + ")";
}

}  // namespace

CMainFrameNotices::CMainFrameNotices(CWnd& frame, CDSStatusBar& bar, Sources sources)
    : m_frame(frame),
      m_bar(bar),
      m_sources(WithTexts(std::move(sources))),
      m_pTray(std::make_unique<CTrayNotifier>(frame, m_sources.text)),
      m_ticker(frame, bar, m_sources.describeServer),
      m_showMenu([this](CWnd& owner, int x, int y) { ShowTrayMenu(owner, x, y); }) {}

CMainFrameNotices::~CMainFrameNotices() = default;

BOOL CMainFrameNotices::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
        case kMsgStateChange:
            result = OnStateChange(wParam, lParam);
            return TRUE;
        case kMsgAlertNotice:
            result = OnAlertNotice(wParam, lParam);
            return TRUE;
        case kMsgClearNotices:
            result = OnClearNotices(wParam, lParam);
            return TRUE;
        case kMsgPendingNotice:
            result = OnPendingNotice(wParam, lParam);
            return TRUE;
        case CTrayNotifier::kCallbackMessage:
            if (!OnTrayCallback(wParam, lParam)) return FALSE;
            result = 0;
            return TRUE;
        case WM_TIMER:
            if (wParam != CTrayNotifier::kBlinkTimer && wParam != CStatusTicker::kTimer)
                return FALSE;
            OnTimer(wParam);
            result = 0;
            return TRUE;
        case WM_COMMAND:
            if (lParam != 0 || HIWORD(wParam) != 0) return FALSE;
            if (LOWORD(wParam) != kEventButton && LOWORD(wParam) != kAlertButton) return FALSE;
            OnNoticeButton(LOWORD(wParam));
            result = 0;
            return TRUE;
        default:
            return FALSE;
    }
}

void CMainFrameNotices::AddNoticeButtons() {
    m_bar.AddPane(kAlertButton, "ICON_RING_BLUE", m_sources.text(kTextAlertButton).c_str(), "");
    m_bar.AddPane(kEventButton, "INFO_EVENT", m_sources.text(kTextEventButton).c_str(), "");
}

// ---- Tray icon --------------------------------------------------------------------------------

BOOL CMainFrameNotices::AddTrayIcon(const std::string& tip) { return m_pTray->Add(tip); }

void CMainFrameNotices::RemoveTrayIcon() {
    m_pTray->Remove();
    if (::IsWindow(m_frame.m_hWnd)) ::KillTimer(m_frame.m_hWnd, CStatusTicker::kTimer);
}

void CMainFrameNotices::TrayDecision() {
    if (m_lists.AnyPending())
        m_pTray->StartBlink();
    else
        InitTrayIcon();
}

void CMainFrameNotices::InitTrayIcon() {
    Guard guard(m_lists.Lock());
    m_pTray->StopBlink();
    if (m_lists.EventCount() > 0) {
        CWnd* main = AfxGetMainWnd();
        if (main == nullptr || !::IsWindow(main->m_hWnd)) main = &m_frame;
        if (::IsWindow(main->m_hWnd)) {
            main->ShowWindow(SW_SHOW);
            main->SetForegroundWindow();
        }
    }
    if (m_lists.AlertCount() == 0) SetCounter(kAlertButton, 0);
    if (m_lists.EventCount() == 0) SetCounter(kEventButton, 0);
}

void CMainFrameNotices::SetCounter(UINT button, std::size_t count) {
    if (!::IsWindow(m_bar.m_hWnd)) return;
    const std::string text = CounterText(count);
    // Each count repaints the whole bar: a count that stays (a full list) changes nothing, and a
    // new one is painted with the next paint, once for a burst of notices.
    for (int i = 0; i < m_bar.GetPaneCount(); ++i) {
        const CDSStatusBar::DSStatusPane* pane = m_bar.GetPane(i);
        if (pane->nCommandId != button) continue;
        if (text == pane->strCount.GetString()) return;
        break;
    }
    m_bar.SetPaneText(button, text.c_str(), FALSE);
}

void CMainFrameNotices::RestoreFrame() {
    if (::IsWindow(m_frame.m_hWnd) && m_frame.IsIconic()) m_frame.ShowWindow(SW_RESTORE);
}

BOOL CMainFrameNotices::OnTrayCallback(WPARAM, LPARAM lParam) {
    switch (static_cast<UINT>(lParam)) {
        case WM_LBUTTONUP:
            RestoreFrame();
            m_frame.SetForegroundWindow();
            return TRUE;
        case WM_LBUTTONDBLCLK: {
            CWnd* main = AfxGetMainWnd();
            if (main == nullptr || !::IsWindow(main->m_hWnd)) main = &m_frame;
            if (m_frame.IsIconic()) main->ShowWindow(SW_RESTORE);
            main->SetForegroundWindow();
            ShowEventTipWindow(CTipEventWindow::kEventPage);
            return TRUE;
        }
        case WM_RBUTTONUP: {
            RestoreFrame();
            POINT cursor{};
            ::GetCursorPos(&cursor);
            if (m_showMenu) m_showMenu(m_frame, cursor.x, cursor.y);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

void CMainFrameNotices::ShowTrayMenu(CWnd& frame, int x, int y) {
    CCustomMenu menu;
    if (!menu.Create()) return;
    static constexpr struct {
        unsigned text;
        UINT command;
    } kRows[] = {
        {kTextAbout, kCmdAbout}, {kTextShowMainWindow, kCmdShowMainWindow}, {kTextExit, kCmdExit}};
    for (const auto& row : kRows)
        menu.AppendMenu(m_sources.text(row.text).c_str(), CCustomMenu::kAppendItem,
                        static_cast<int>(row.command), nullptr);
    menu.TrackPopupMenu(0, x, y, &frame);
}

// ---- Notices ----------------------------------------------------------------------------------

LRESULT CMainFrameNotices::OnStateChange(WPARAM, LPARAM lParam) {
    // The record stays the monitor tree's, which gets it next and frees it.
    const auto* record = reinterpret_cast<const StateChangeData*>(lParam);
    if (record == nullptr || record->m_nShowState < 0) return 1;
    Guard guard(m_lists.Lock());
    if (m_sources.knowsObject && m_sources.knowsObject(record->GetId()))
        m_lists.AddEventNotice(*record);
    SetCounter(kEventButton, m_lists.EventCount());
    TrayDecision();
    return 1;
}

LRESULT CMainFrameNotices::OnAlertNotice(WPARAM wParam, LPARAM lParam) {
    // The listener that posts an alert cannot know when it was handled: its record ends here.
    std::unique_ptr<StateChangeData> alert(reinterpret_cast<StateChangeData*>(lParam));
    Guard guard(m_lists.Lock());
    if (alert) {
        m_lists.AddAlert(alert->m_nValue);
        SetCounter(kAlertButton, m_lists.AlertCount());
    } else if (wParam != 0) {
        m_lists.AddHqUError(std::unique_ptr<HqU_ERROR>(reinterpret_cast<HqU_ERROR*>(wParam)));
    } else {
        return 0;
    }
    TrayDecision();
    return 0;
}

LRESULT CMainFrameNotices::OnClearNotices(WPARAM, LPARAM) {
    Guard guard(m_lists.Lock());
    m_lists.ClearAll();
    if (::IsWindow(m_bar.m_hWnd)) m_bar.ClearPaneCounts();
    return 0;
}

LRESULT CMainFrameNotices::OnPendingNotice(WPARAM, LPARAM lParam) {
    auto* notice = reinterpret_cast<PendingNotice*>(lParam);
    if (notice == nullptr) return 0;
    m_ticker.Start();
    HWND tree = GetViewWindow(kViewCodeMonitorTree);
    if (tree == nullptr || !::IsWindow(tree)) {
        delete notice;
        return 0;
    }
    // The tree files the notice; one that cannot be posted is still ours.
    if (!::PostMessage(tree, kMsgPendingNotice, 0, lParam)) delete notice;
    if (TipListAutoOpen() != 0) ShowEventTipWindow(CTipEventWindow::kErrorPage);
    return 0;
}

void CMainFrameNotices::OnTimer(UINT_PTR id) {
    if (id == CTrayNotifier::kBlinkTimer)
        m_pTray->BlinkStep();
    else if (id == CStatusTicker::kTimer)
        m_ticker.Step();
}

void CMainFrameNotices::OnNoticeButton(UINT id) {
    ShowEventTipWindow(id == kEventButton ? CTipEventWindow::kEventPage
                                          : CTipEventWindow::kAlertPage);
}

void CMainFrameNotices::ShowEventTipWindow(int page) {
    if (!m_pTip) m_pTip = MakeTipEventWindow();
    // Without its window the notices stay as they are, the tray still blinking for them.
    if (!m_pTip->CreateTipWindow(&m_frame)) return;
    {
        Guard guard(m_lists.Lock());
        CEventNoticeLists::Copies copies = m_lists.Copy();
        m_pTip->SetNoticeLists(std::move(copies.events), std::move(copies.alertIds),
                               std::move(copies.errors));
        m_pTip->SelectPage(page);
        InitTrayIcon();
    }
    m_pTip->ShowCentred(&m_frame);
}
