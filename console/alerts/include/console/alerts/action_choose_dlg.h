// CActionChooseDlg: the kind of a new alert action (template 4022). Each kind's placeholder
// (4010 e-mail, 4011 SMS, 4012 sound, 4286 script, 4014 SNMP trap) becomes a link of the same id
// and place, labelled with the kind's dialog title; clicking one chooses the kind and ends the
// dialog as OK. The LED kind has no link: command 4013 chooses it when the template carries
// such a control (the console's does: a button). Closed without a choice, the kind stays -1.
#pragma once

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_sys_link_ctrl.h"

namespace alerts {

// The titles of the kinds' settings dialogs, which the chooser's links read.
constexpr int kTextEmailActionTitle = 33650;
constexpr int kTextSmsActionTitle = 33276;
constexpr int kTextSoundActionTitle = 34315;
constexpr int kTextScriptActionTitle = 33649;
constexpr int kTextTrapActionTitle = 32898;

class CActionChooseDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4022;
    struct Choice {
        int control;
        int text;
        int kind;
    };
    static constexpr Choice kChoices[5] = {
        {4010, kTextEmailActionTitle, 0}, {4011, kTextSmsActionTitle, 1},
        {4012, kTextSoundActionTitle, 2}, {4286, kTextScriptActionTitle, 3},
        {4014, kTextTrapActionTitle, 4},
    };
    static constexpr int kLedCommand = 4013;
    static constexpr int kLedKind = 5;

    explicit CActionChooseDlg(CWnd* parent = nullptr) : CDSDialog(kTemplate, parent) {}

    BOOL OnInitDialog() override;
    // The link of a kind (null before the dialog is made or for the LED kind).
    CDSSysLinkCtrl* LinkOf(int kind);

    int m_nKind = -1;
    bool m_bChosen = false;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CDSSysLinkCtrl m_links[5];
};

}  // namespace alerts
