// CEmailAdvancedSetDlg: the second page of the receiver dialog (template 4038, a child of the
// dialog's page container): the schedule the receiver follows (4031, the schedules' labels with
// their ids) and its description (4019). A focused field shows its hint in the dialog's hint box.
// Enter and Escape are left to the dialog.
#pragma once

#include <vector>

#include "console/notification/email_receiver_form.h"
#include "console/notification/receiver_schedules.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CEmailAdvancedSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4038;
    static constexpr int kSchedule = 4031, kDescription = 4019;
    static constexpr int kTextScheduleHint = 121;
    static constexpr int kTextDescriptionHint = 122;

    CEmailAdvancedSetDlg();

    // Before the window is made: the dialog whose hint box (4002) shows the hints.
    void Setup(CWnd* hintOwner) { m_pHintOwner = hintOwner; }
    // Shows the description and lists the schedules; the first is selected, or the form's
    // schedule when it is among them.
    void ShowData(const EmailReceiverForm& form, const std::vector<ReceiverSchedule>& schedules);
    // Reads the description and the selected schedule (its id and label) back; with none
    // selected the form says no schedule was chosen.
    void TakeData(EmailReceiverForm& form);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnScheduleFocus();
    void OnDescriptionFocus();
    DECLARE_MESSAGE_MAP()

private:
    void ShowHint(int textId);

    CWnd* m_pHintOwner = nullptr;
    std::vector<ReceiverSchedule> m_schedules;  // in the list's order
    CDSComboBox m_cbSchedule;
    CDSEdit m_edDescription;
};
