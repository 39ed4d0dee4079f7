// CHqSyslogSetView: the syslog rule page (centre page 75, list 9050, bar TOOL_SYSLOG_MENU). The
// rows show the rules of the document's syslog rule store: name, facility and level (by name,
// sorted by code; a code outside the tables leaves the cell empty), keyword and the two flags.
// Rules are added and edited in CSyslogRuleDlg; an edit works on a copy of the stored rule,
// which the store takes over only when the server accepted it.
#pragma once

#include <functional>
#include <memory>

#include "console/alerts/hq_rule_set_view.h"
#include "console/alerts/hq_syslog_info_view.h"
#include "console/configuration/rule_store.h"

class CHqSyslogSetView : public CHqRuleSetView {
    DECLARE_DYNAMIC(CHqSyslogSetView)
public:
    static constexpr int kPageCode = 75;
    static constexpr UINT kListId = 9050;
    static constexpr const char* kBarKey = "TOOL_SYSLOG_MENU";
    static constexpr int kTextDeleteCaption = 198;

    CHqSyslogSetView();

    // ---- Seams (the console's by default) ----------------------------------------------------
    // The store the page shows (the document's).
    std::function<SyslogRuleStore*()> m_store;
    // Runs the rule dialog on `rule` (edit) or for a new rule written into `rule` (add); true
    // on OK.
    std::function<bool(SyslogRule& rule, bool edit)> m_runDialog;

    CHqRuleInfoView& Panel() override { return m_panel; }
    CHqSyslogInfoView& InfoView() { return m_panel; }
    const SyslogRule* RuleAt(int row);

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
    CHqSyslogInfoView m_panel;
};
