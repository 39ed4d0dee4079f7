// CHqSnmpTrapSetView: the SNMP-trap rule page (centre page 76, list 9100, bar
// TOOL_SNMPTRAP_MENU). The rows show the rules of the document's SNMP-trap rule store: name,
// keyword and the two flags; the panel adds the included and excluded trap ids. Rules are added
// and edited in CSnmpTrapRuleDlg, an edit on a copy the store takes over once the server
// accepted it.
#pragma once

#include <functional>
#include <memory>

#include "console/alerts/hq_rule_set_view.h"
#include "console/alerts/hq_snmp_trap_info_view.h"
#include "console/configuration/rule_store.h"

class CHqSnmpTrapSetView : public CHqRuleSetView {
    DECLARE_DYNAMIC(CHqSnmpTrapSetView)
public:
    static constexpr int kPageCode = 76;
    static constexpr UINT kListId = 9100;
    static constexpr const char* kBarKey = "TOOL_SNMPTRAP_MENU";
    static constexpr int kTextDeleteCaption = 61348;

    CHqSnmpTrapSetView();

    // ---- Seams (the console's by default) ----------------------------------------------------
    std::function<SnmpTrapRuleStore*()> m_store;
    std::function<bool(SnmpTrapRule& rule, bool edit)> m_runDialog;

    CHqRuleInfoView& Panel() override { return m_panel; }
    CHqSnmpTrapInfoView& InfoView() { return m_panel; }
    const SnmpTrapRule* RuleAt(int row);

    static std::unique_ptr<CHqCenterChildView> Make();

protected:
    std::string DeleteCaption() const override;
    int ColumnCount() const override;
    int ColumnText(int column) const override;
    bool StoreEmpty() override;
    void ReadStore(const std::string& server, int webPort) override;
    void ClearStore() override;
    void AppendStoredRows() override;
    void SetRowCells(int row, LPARAM rule) override;
    int RuleIdOf(LPARAM rule) const override;
    LPARAM AddRule() override;
    bool EditRule(LPARAM rule) override;
    bool RemoveRule(LPARAM rule) override;
    void ShowInPanel(LPARAM rule) override;

private:
    CHqSnmpTrapInfoView m_panel;
};
