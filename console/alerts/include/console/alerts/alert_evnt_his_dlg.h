// CAlertEvntHisDlg: the closed events of one alert event's monitor (template 4124): the history
// list (HqAlertEvntHstryView, id 200) over the detail pane of the entry chosen in it
// (HqAlertEvntDtlView, id 201). With the client's height less the 20-pixel button band, h, the
// list takes the upper six tenths less 8 pixels and the pane the lower four tenths less 20, both
// 5 pixels in from the sides. The list loads the event's monitor when the dialog opens (2029
// posted); a chosen entry (2083) goes to the pane.
//
// The dialog owns both views; the event and the user names are the opener's. Modal, on the
// user-interface thread.
#pragma once

#include "console/alerts/alert_event_row.h"
#include "console/alerts/hq_alert_evnt_dtl_view.h"
#include "console/alerts/hq_alert_evnt_hstry_view.h"
#include "skin/controls/ds_dialog.h"

namespace alerts {

class CAlertEvntHisDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4124;
    static constexpr UINT kHistoryId = 200;
    static constexpr UINT kDetailId = 201;
    static constexpr int kHistoryTitle = 34804;
    static constexpr int kDetailTitle = 34558;
    static constexpr UINT kLoadMessage = 2029;
    static constexpr UINT kChosenMessage = 2083;

    explicit CAlertEvntHisDlg(CWnd* parent = nullptr);
    ~CAlertEvntHisDlg() override;
    BOOL OnInitDialog() override;

    // The two views' rectangles for a client of `width` x `height`.
    static CRect HistoryRect(int width, int height);
    static CRect DetailRect(int width, int height);

    const AlertEventRow* m_pEvent = nullptr;
    AlertUserNames* m_pUserNames = nullptr;

    HqAlertEvntHstryView& History() { return m_history; }
    HqAlertEvntDtlView& Detail() { return m_detail; }

protected:
    LRESULT OnChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    HqAlertEvntHstryView m_history;
    HqAlertEvntDtlView m_detail;
};

}  // namespace alerts
