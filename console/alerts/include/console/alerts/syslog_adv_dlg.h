// CSyslogAdvDlg (template 4232): the syslog rule dialog's second page, the rule's way of
// matching. The mode boxes 4266 (repeat matching) and 4267 (pair matching) act as one choice of
// three: checking one clears the other; neither is a plain rule. Repeat matching enables the
// repeat count (4253) and distance (4254); pair matching enables the paired message's facility
// and level (combos 4255, 4256), keyword (4257), its flags (4258 regular expression, 61228
// ignore case, 4265 pair error) and the pair distance (4259). Everything else is disabled: at
// first only the two mode boxes can be used. The page swallows Enter and Escape.
#pragma once

#include "skin/controls/ds_button.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CSyslogAdvDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4232;
    static constexpr int kRepeatCount = 4253;
    static constexpr int kDistance = 4254;
    static constexpr int kPairFacility = 4255;
    static constexpr int kPairLevel = 4256;
    static constexpr int kPairKey = 4257;
    static constexpr int kPairRegex = 4258;
    static constexpr int kPairDistance = 4259;
    static constexpr int kPairError = 4265;
    static constexpr int kPairIgnoreCase = 61228;
    static constexpr int kRepeatMode = 4266;
    static constexpr int kPairMode = 4267;

    CSyslogAdvDlg();
    BOOL CreatePage(CWnd* parent) { return Create(kTemplate, parent); }
    BOOL OnInitDialog() override;

    // Repeat matching's edits on, the pair's controls off; and the other way round.
    void EnableRepeatControls();
    void EnablePairControls();
    bool RepeatChecked();
    bool PairChecked();

    CDSEdit m_edRepeatCount;
    CDSEdit m_edDistance;
    CDSComboBox m_cbPairFacility;
    CDSComboBox m_cbPairLevel;
    CDSEdit m_edPairKey;
    CDSButton m_btnPairRegex;
    CDSEdit m_edPairDistance;
    CDSButton m_btnPairError;
    CDSButton m_btnPairIgnoreCase;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnRepeatCheck();
    void OnPairCheck();
    DECLARE_MESSAGE_MAP()

private:
    void EnableRepeat(BOOL enable);
    void EnablePair(BOOL enable);
    void ClearMode(int id);
};
