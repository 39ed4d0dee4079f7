// CSnmpTrapRuleDlg (template 4138, caption 61349): adds or edits one SNMP-trap rule on a sheet
// (child 200) of the base page (tab 34447) and the trap id page (32794). Given a rule it edits
// that record in place on OK (the rule page hands it a copy); without one OK makes a new record,
// taken with TakeRule. OK refuses only an empty name (34336); the id lists become the rule's id
// sets, which keep each id once in ascending byte order. Cancel touches nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/alerts/snmp_trap_adv_dlg.h"
#include "console/alerts/snmp_trap_base_dlg.h"
#include "console/configuration/rule_store.h"
#include "skin/controls/ds_dialog.h"

class CDSPropertySheet;

class CSnmpTrapRuleDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4138;
    static constexpr int kSheetId = 200;
    static constexpr int kTextCaption = 61349;
    static constexpr int kTextBaseTab = 34447;
    static constexpr int kTextAdvancedTab = 32794;
    static constexpr int kTextSave = 33158;
    static constexpr int kTextAdd = 34430;
    static constexpr int kTextNoName = 34336;

    explicit CSnmpTrapRuleDlg(SnmpTrapRule* rule, CWnd* parent = nullptr);
    ~CSnmpTrapRuleDlg() override;

    BOOL OnInitDialog() override;

    std::unique_ptr<SnmpTrapRule> TakeRule() { return std::move(m_pCreated); }
    CSnmpTrapBaseDlg& BasePage() { return m_base; }
    CSnmpTrapAdvDlg& AdvancedPage() { return m_adv; }
    CDSPropertySheet* Sheet() const { return m_pSheet.get(); }

    std::function<void(const std::string& text)> m_refuse;

protected:
    void OnOK() override;

private:
    SnmpTrapRule* m_pRule;
    bool m_bEdit;
    std::unique_ptr<SnmpTrapRule> m_pCreated;
    std::unique_ptr<CDSPropertySheet> m_pSheet;
    CSnmpTrapBaseDlg m_base;
    CSnmpTrapAdvDlg m_adv;
};
