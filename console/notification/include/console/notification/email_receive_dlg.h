// CEmailReceiveDlg: one e-mail or SMS receiver's values (template 4036) on two pages in a page
// container (201): the base page (name, addresses or numbers, disabled, the users who also get
// the messages) and the advanced page (schedule, description); the hint box (4002) shows the
// focused field's hint, and the details box (4024) grows the dialog to show it. It edits a copy
// of the form it is given and writes it back only on an OK whose checks pass; the page saves
// the receiver. Read-only (a receiver the user may not manage): the values show and OK is
// disabled. Without a server no schedule is offered, so OK cannot succeed.
#pragma once

#include <string>

#include "console/configuration/toggle_dialog_details.h"
#include "console/notification/email_advanced_set_dlg.h"
#include "console/notification/email_base_set_dlg.h"
#include "console/notification/email_receiver_form.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_property_sheet.h"

class CEmailReceiveDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4036;
    static constexpr int kHint = 4002, kSheet = 201;
    static constexpr int kTextAddEmailTitle = 32827;
    static constexpr int kTextAddSmsTitle = 33963;
    static constexpr int kTextEditEmailTitle = 33571;
    static constexpr int kTextEditSmsTitle = 34231;
    static constexpr int kTextBaseTab = 33924;
    static constexpr int kTextAdvancedTab = 34414;
    static constexpr int kTextAddButton = 34430;
    static constexpr int kTextEditButton = 33158;
    // Accept's answer when no schedule is chosen: the dialog stays open and says nothing.
    static constexpr int kNoSchedule = -2;
    // The window sizes the details box switches between, from the client area at the start.
    static constexpr int kFullExtra = 28, kCollapsedLess = 72;

    // `form`: the values shown first (an edit: the receiver's) and, after an OK, the values
    // entered. `sms`: an SMS receiver (telephone numbers). `title`: the dialog's title; its OK
    // reads "Add" for the two add titles. `server`: where the schedules are read from.
    CEmailReceiveDlg(EmailReceiverForm& form, bool sms, std::string title, std::string server,
                     bool readOnly, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // What OK does with the values, apart from the windows: the checks, then the values become
    // the caller's form. 0; the refusal's text id; kNoSchedule; -1 when read-only.
    int Accept(const EmailReceiverForm& values);

    CEmailBaseSetDlg& BasePage() { return m_base; }
    CEmailAdvancedSetDlg& AdvancedPage() { return m_advanced; }
    CDSPropertySheet& Sheet() { return m_sheet; }
    const DialogDetailSizes& DetailSizes() const { return m_sizes; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnDetails();
    void OnPageChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void PlaceButtons();
    // Paints the shown page with all its fields again (a page the container just showed).
    void RepaintPages();

    EmailReceiverForm& m_result;
    EmailReceiverForm m_form;
    bool m_bSms;
    std::string m_strTitle;
    std::string m_strServer;
    bool m_bReadOnly;
    CEmailBaseSetDlg m_base;
    CEmailAdvancedSetDlg m_advanced;
    CDSPropertySheet m_sheet;
    CDSEdit m_edHint;
    DialogDetailSizes m_sizes;
};
