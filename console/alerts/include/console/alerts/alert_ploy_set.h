// CAlertPloySet: the action policy page (template 107), the first tab of the action settings
// dialog: the firing condition (radio group 4031-4033, each of the first two with its two counts),
// the stop count (edit 4046, switched by the toggle 4007), the alert states 2 and 3 (check boxes
// 4163 and 4165, a yellow and a red dot beside them), acting on the return to normal (21015) and
// flow control (21005) with its six values, enabled only while flow control is on. Its values
// live in an AlertPolicyForm; the dialog reads them after the page is gone. A page of a sheet:
// Enter and Escape are left to the dialog.
#pragma once

#include "console/alerts/alert_policy_form.h"
#include "skin/controls/ds_dialog.h"
#include "skin/render/ds_back_buffer.h"

namespace alerts {

class CAlertPloySet : public CDSDialog {
public:
    static constexpr UINT kTemplate = 107;
    static constexpr int kFirstRadio = 4031;
    static constexpr int kFirstCounts[2] = {4066, 4067};
    static constexpr int kSecondCounts[2] = {4045, 4044};
    static constexpr int kStopCount = 4046, kStopToggle = 4007;
    static constexpr int kState2 = 4163, kState3 = 4165;
    static constexpr int kUseFlow = 21005, kSendOnReturn = 21015;
    static constexpr int kFlowEdits[6] = {21006, 21007, 21008, 21009, 21003, 21004};
    static constexpr int kDotGap = 3;  // pixels between a state box and its dot

    CAlertPloySet() : CDSDialog(kTemplate, nullptr) {}

    BOOL OnInitDialog() override;
    // The controls into the form (what the dialog's OK calls before it reads the form).
    void TakeControls();
    // Where the dot beside a state box is drawn: the box's rectangle moved right by its width
    // plus the gap (client coordinates); empty when the box is missing.
    CRect DotRect(int box) const;
    const CDSBackBuffer& PaintBuffer() const { return m_buffer; }

    AlertPolicyForm m_form;

protected:
    void OnOK() override {}
    void OnCancel() override {}
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnUseFlow();
    void OnStopToggle();
    DECLARE_MESSAGE_MAP()

private:
    void ShowControls();
    void EnableFlowEdits();

    CDSBackBuffer m_buffer;
};

}  // namespace alerts
