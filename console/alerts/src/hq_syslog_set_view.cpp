#include "console/alerts/hq_syslog_set_view.h"

#include "console/alerts/rule_panel_rows.h"
#include "console/alerts/syslog_rule_dlg.h"
#include "console/configuration/rule_store_slots.h"
#include "console/configuration/syslog_monitors.h"
#include "console/data/data_host.h"
#include "foundation/values/variable_data.h"

namespace {

// Name, facility, level, keyword, ignore case, regular expression. The facility heading is the
// one the syslog device dialog shows.
constexpr int kSyslogRuleColumns[] = {34510, 34512, 34511, 34139, 61275, 34829};

void SyslogTextCell(CDSListCtrl& list, int row, int column, const std::string& text) {
    list.SetItemText(row, column, text.c_str());
    vorn::VariableData value;
    value.SetString(text.c_str());
    list.SetCellSortValue(row, column, value);
}

// A code the table names shows its name and sorts by the code; any other leaves the cell empty.
void SyslogCodeCell(CDSListCtrl& list, int row, int column, const char* name, int code) {
    if (name == nullptr || *name == '\0') {
        list.SetItemText(row, column, "");
        return;
    }
    list.SetItemText(row, column, name);
    vorn::VariableData value;
    value.SetInt(code);
    list.SetCellSortValue(row, column, value);
}

}  // namespace

IMPLEMENT_DYNAMIC(CHqSyslogSetView, CHqRuleSetView)

CHqSyslogSetView::CHqSyslogSetView()
    : CHqRuleSetView(kListId, kBarKey),
      m_store(&ConsoleSyslogRules),
      m_runDialog([this](SyslogRule& rule, bool edit) {
          CSyslogRuleDlg dialog(edit ? &rule : nullptr, this);
          if (dialog.DoModal() != IDOK) return false;
          if (!edit) {
              std::unique_ptr<SyslogRule> made = dialog.TakeRule();
              if (!made) return false;
              rule = *made;
          }
          return true;
      }) {}

std::unique_ptr<CHqCenterChildView> CHqSyslogSetView::Make() {
    return std::make_unique<CHqSyslogSetView>();
}

const SyslogRule* CHqSyslogSetView::RuleAt(int row) {
    return reinterpret_cast<const SyslogRule*>(List().GetItemData(row));
}

std::string CHqSyslogSetView::DeleteCaption() const {
    return GetDataHost().LoadText(kTextDeleteCaption);
}

int CHqSyslogSetView::ColumnCount() const {
    return static_cast<int>(std::size(kSyslogRuleColumns));
}

int CHqSyslogSetView::ColumnText(int column) const { return kSyslogRuleColumns[column]; }

bool CHqSyslogSetView::StoreEmpty() {
    SyslogRuleStore* store = m_store();
    return store == nullptr || store->m_rules.empty();
}

void CHqSyslogSetView::ReadStore(const std::string& server, int webPort) {
    if (SyslogRuleStore* store = m_store()) ReadSyslogConfig(*store, server, webPort);
}

void CHqSyslogSetView::ClearStore() {
    if (SyslogRuleStore* store = m_store()) ClearSyslogConfigs(*store);
}

void CHqSyslogSetView::AppendStoredRows() {
    SyslogRuleStore* store = m_store();
    if (store == nullptr) return;
    for (const auto& [id, rule] : store->m_rules)
        if (rule) AppendRuleRow(reinterpret_cast<LPARAM>(rule.get()));
}

void CHqSyslogSetView::SetRowCells(int row, LPARAM data) {
    const auto* rule = reinterpret_cast<const SyslogRule*>(data);
    if (rule == nullptr) return;
    CDSListCtrl& list = List();
    const alerts::RuleFlagTexts flags = alerts::ConsoleRuleFlagTexts();
    SyslogTextCell(list, row, 0, rule->m_strName);
    SyslogCodeCell(list, row, 1, SyslogFacilityName(rule->m_nFacility), rule->m_nFacility);
    SyslogCodeCell(list, row, 2, SyslogLevelName(rule->m_nLevel), rule->m_nLevel);
    SyslogTextCell(list, row, 3, rule->m_strKey);
    SyslogTextCell(list, row, 4, alerts::RuleFlagText(rule->m_bIgnoreCase, flags));
    SyslogTextCell(list, row, 5, alerts::RuleFlagText(rule->m_bRegex, flags));
}

int CHqSyslogSetView::RuleIdOf(LPARAM rule) const {
    return reinterpret_cast<const SyslogRule*>(rule)->m_nId;
}

LPARAM CHqSyslogSetView::AddRule() {
    SyslogRuleStore* store = m_store();
    if (store == nullptr) return 0;
    SyslogRule rule;
    if (!m_runDialog(rule, false)) return 0;
    SyslogRule* added = AddSyslogConfig(*store, rule);
    if (added == nullptr) SayRefused(GetDataHost().LoadText(kTextAddRefused));
    return reinterpret_cast<LPARAM>(added);
}

bool CHqSyslogSetView::EditRule(LPARAM data) {
    SyslogRuleStore* store = m_store();
    auto* stored = reinterpret_cast<SyslogRule*>(data);
    if (store == nullptr || stored == nullptr) return false;
    // The dialog edits a copy: the stored rule changes only once the server took the change.
    SyslogRule copy = *stored;
    if (!m_runDialog(copy, true)) return false;
    if (EditSyslogConfig(*store, copy)) return true;
    SayRefused(GetDataHost().LoadText(kTextEditRefused));
    return false;
}

bool CHqSyslogSetView::RemoveRule(LPARAM data) {
    SyslogRuleStore* store = m_store();
    const auto* rule = reinterpret_cast<const SyslogRule*>(data);
    return store != nullptr && rule != nullptr && RemoveSyslogConfig(*store, rule->m_nId);
}

void CHqSyslogSetView::ShowInPanel(LPARAM rule) {
    m_panel.SetRule(reinterpret_cast<const SyslogRule*>(rule));
}
