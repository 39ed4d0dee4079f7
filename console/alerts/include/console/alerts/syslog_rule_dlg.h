// CSyslogRuleDlg (template 4138): adds or edits one syslog rule on a sheet (child 200) of two
// pages, the base page (tab text 34447) and the way of matching (32794). Given a rule it edits
// that record in place on OK (the rule page hands it a copy); without one it makes a new record
// on OK (facility "ALL", level "ALL" and the pair error box preset), which the opener takes with
// TakeRule. OK refuses, keeping the dialog open with the input as typed, the first failing check
// of syslog_rule_form.h, with its text. Cancel touches nothing. User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/alerts/syslog_adv_dlg.h"
#include "console/alerts/syslog_base_dlg.h"
#include "console/alerts/syslog_rule_form.h"
#include "console/configuration/rule_store.h"
#include "skin/controls/ds_dialog.h"

class CDSPropertySheet;

class CSyslogRuleDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4138;
    static constexpr int kSheetId = 200;
    static constexpr int kTextBaseTab = 34447;
    static constexpr int kTextAdvancedTab = 32794;
    static constexpr int kTextSave = 33158;
    static constexpr int kTextAdd = 34430;
    static constexpr int kAllFacilities = 24;
    static constexpr int kAllLevels = 8;

    // Edits `rule` when given, else adds.
    explicit CSyslogRuleDlg(SyslogRule* rule, CWnd* parent = nullptr);
    ~CSyslogRuleDlg() override;

    BOOL OnInitDialog() override;

    // The record OK made in add mode (null otherwise); the caller's from then on.
    std::unique_ptr<SyslogRule> TakeRule() { return std::move(m_pCreated); }
    // What the pages hold now.
    alerts::SyslogRuleForm ReadForm();

    CSyslogBaseDlg& BasePage() { return m_base; }
    CSyslogAdvDlg& AdvancedPage() { return m_adv; }
    CDSPropertySheet* Sheet() const { return m_pSheet.get(); }
    bool IsEditMode() const { return m_bEdit; }

    // Shows a refusal (the console's notice box by default).
    std::function<void(const std::string& text)> m_refuse;

protected:
    void OnOK() override;

private:
    void ShowRule(const SyslogRule& rule);

    SyslogRule* m_pRule;
    bool m_bEdit;
    std::unique_ptr<SyslogRule> m_pCreated;
    std::unique_ptr<CDSPropertySheet> m_pSheet;
    CSyslogBaseDlg m_base;
    CSyslogAdvDlg m_adv;
};
