#include "console/alerts/hq_snmp_trap_set_view.h"

#include "console/alerts/rule_panel_rows.h"
#include "console/alerts/snmp_trap_rule_dlg.h"
#include "console/configuration/rule_store_slots.h"
#include "console/data/data_host.h"
#include "foundation/values/variable_data.h"

namespace {

// Name, keyword, ignore case, regular expression.
constexpr int kTrapRuleColumns[] = {34510, 34139, 61275, 34829};

void TrapTextCell(CDSListCtrl& list, int row, int column, const std::string& text) {
    list.SetItemText(row, column, text.c_str());
    vorn::VariableData value;
    value.SetString(text.c_str());
    list.SetCellSortValue(row, column, value);
}

}  // namespace

IMPLEMENT_DYNAMIC(CHqSnmpTrapSetView, CHqRuleSetView)

CHqSnmpTrapSetView::CHqSnmpTrapSetView()
    : CHqRuleSetView(kListId, kBarKey),
      m_store(&ConsoleSnmpTrapRules),
      m_runDialog([this](SnmpTrapRule& rule, bool edit) {
          CSnmpTrapRuleDlg dialog(edit ? &rule : nullptr, this);
          if (dialog.DoModal() != IDOK) return false;
          if (!edit) {
              std::unique_ptr<SnmpTrapRule> made = dialog.TakeRule();
              if (!made) return false;
              rule = *made;
          }
          return true;
      }) {}

std::unique_ptr<CHqCenterChildView> CHqSnmpTrapSetView::Make() {
    return std::make_unique<CHqSnmpTrapSetView>();
}

const SnmpTrapRule* CHqSnmpTrapSetView::RuleAt(int row) {
    return reinterpret_cast<const SnmpTrapRule*>(List().GetItemData(row));
}

std::string CHqSnmpTrapSetView::DeleteCaption() const {
    return GetDataHost().LoadText(kTextDeleteCaption);
}

int CHqSnmpTrapSetView::ColumnCount() const {
    return static_cast<int>(std::size(kTrapRuleColumns));
}

int CHqSnmpTrapSetView::ColumnText(int column) const { return kTrapRuleColumns[column]; }

bool CHqSnmpTrapSetView::StoreEmpty() {
    SnmpTrapRuleStore* store = m_store();
    return store == nullptr || store->m_rules.empty();
}

void CHqSnmpTrapSetView::ReadStore(const std::string& server, int webPort) {
    if (SnmpTrapRuleStore* store = m_store()) ReadSnmpTrapConfig(*store, server, webPort);
}

void CHqSnmpTrapSetView::ClearStore() {
    if (SnmpTrapRuleStore* store = m_store()) ClearSnmpTrapConfigs(*store);
}

void CHqSnmpTrapSetView::AppendStoredRows() {
    SnmpTrapRuleStore* store = m_store();
    if (store == nullptr) return;
    for (const auto& [id, rule] : store->m_rules)
        if (rule) AppendRuleRow(reinterpret_cast<LPARAM>(rule.get()));
}

void CHqSnmpTrapSetView::SetRowCells(int row, LPARAM data) {
    const auto* rule = reinterpret_cast<const SnmpTrapRule*>(data);
    if (rule == nullptr) return;
    CDSListCtrl& list = List();
    const alerts::RuleFlagTexts flags = alerts::ConsoleRuleFlagTexts();
    TrapTextCell(list, row, 0, rule->m_strName);
    TrapTextCell(list, row, 1, rule->m_strKey);
    TrapTextCell(list, row, 2, alerts::RuleFlagText(rule->m_bIgnoreCase, flags));
    TrapTextCell(list, row, 3, alerts::RuleFlagText(rule->m_bRegex, flags));
}

int CHqSnmpTrapSetView::RuleIdOf(LPARAM rule) const {
    return reinterpret_cast<const SnmpTrapRule*>(rule)->m_nId;
}

LPARAM CHqSnmpTrapSetView::AddRule() {
    SnmpTrapRuleStore* store = m_store();
    if (store == nullptr) return 0;
    SnmpTrapRule rule;
    if (!m_runDialog(rule, false)) return 0;
    SnmpTrapRule* added = AddSnmpTrapConfig(*store, rule);
    if (added == nullptr) SayRefused(GetDataHost().LoadText(kTextAddRefused));
    return reinterpret_cast<LPARAM>(added);
}

bool CHqSnmpTrapSetView::EditRule(LPARAM data) {
    SnmpTrapRuleStore* store = m_store();
    auto* stored = reinterpret_cast<SnmpTrapRule*>(data);
    if (store == nullptr || stored == nullptr) return false;
    SnmpTrapRule copy = *stored;
    if (!m_runDialog(copy, true)) return false;
    if (EditSnmpTrapConfig(*store, copy)) return true;
    SayRefused(GetDataHost().LoadText(kTextEditRefused));
    return false;
}

bool CHqSnmpTrapSetView::RemoveRule(LPARAM data) {
    SnmpTrapRuleStore* store = m_store();
    const auto* rule = reinterpret_cast<const SnmpTrapRule*>(data);
    return store != nullptr && rule != nullptr && RemoveSnmpTrapConfig(*store, rule->m_nId);
}

void CHqSnmpTrapSetView::ShowInPanel(LPARAM rule) {
    m_panel.SetRule(reinterpret_cast<const SnmpTrapRule*>(rule));
}
