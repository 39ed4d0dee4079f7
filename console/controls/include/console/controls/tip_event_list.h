// CTipEventList: the main frame's modeless tip window (template 4106) of what came in since the
// operator last looked: new events, new alert notifications and task-server errors, one tab each
// (titles 164, 33281, 33619, each with its count in parentheses when it has entries). It is the
// frame's CTipEventWindow: the frame hands it copies of its pending lists, asks for a tab, and
// centres and shows it; the window is made on the first showing and only hidden afterwards.
//
// Leaving it tells the frame to forget the pending notices (2213, posted): the title bar's close
// button always, Escape (IDCANCEL) only with more than five task-server errors, which it then
// also empties from its page; Escape always keeps the check box 21164 (shown on the errors tab)
// as the program's TipListAutoOpen flag.
#pragma once

#include <vector>

#include "console/controls/sub_alert_info_dlg.h"
#include "console/controls/sub_event_info_dlg.h"
#include "console/controls/sub_ts_info_dlg.h"
#include "console/frame/tip_event_window.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_property_sheet.h"

class CTipEventList : public CDSDialog, public CTipEventWindow {
public:
    static constexpr UINT kTemplate = 4106;
    static constexpr int kAutoOpenCheck = 21164;
    static constexpr UINT kSheetId = 500;
    static constexpr unsigned kTabTexts[3] = {164, 33281, 33619};
    static constexpr UINT kForgetNotices = 2213;
    static constexpr std::size_t kErrorsForgottenOnEscape = 5;

    CTipEventList();
    ~CTipEventList() override;

    BOOL CreateTipWindow(CWnd* frame) override;
    void SetNoticeLists(std::vector<CTEvent> events, std::vector<int> alertIds,
                        std::vector<HqU_ERROR> errors) override;
    void SelectPage(int page) override;
    void ShowCentred(CWnd* frame) override;

    // Titles and pages from the lists, then tab `tab` shown.
    void Refresh(int tab);
    // A tab's title for `count` entries.
    static std::string TabTitle(unsigned textId, std::size_t count);

    BOOL OnInitDialog() override;

    CSubEventInfoDlg& EventPage() { return m_eventPage; }
    CSubAlertInfoDlg& AlertPage() { return m_alertPage; }
    CSubTsInfoDlg& ErrorPage() { return m_errorPage; }
    CDSPropertySheet& Sheet() { return m_sheet; }

    std::vector<CTEvent> m_events;
    std::vector<int> m_alertIds;
    std::vector<HqU_ERROR> m_errors;

protected:
    void OnCancel() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnSysCommand(UINT id, LPARAM lParam);
    void ShowAutoOpenCheck(bool shown);
    void TellFrameToForget();
    DECLARE_MESSAGE_MAP()

    CSubAlertInfoDlg m_alertPage;
    CSubEventInfoDlg m_eventPage;
    CSubTsInfoDlg m_errorPage;
    CDSPropertySheet m_sheet;
    HWND m_hFrame = nullptr;
};
