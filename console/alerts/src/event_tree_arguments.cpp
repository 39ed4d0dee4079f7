/*
 * Turns a raw message argument into a group or rule of a collection, and copies a rule into the
 * plain AlertRuleInfo record. Each lookup compares the argument with the addresses held by the
 * collection before it reads it in another way. A pointer found by address stays owned by the
 * collection.
 */
#include "console/alerts/event_tree_arguments.h"

#include <climits>
#include <memory>

namespace alerts {

CAlertGroup* GroupOfArgument(const CAlertCollection* collection, LPARAM argument) {
    if (collection == nullptr || argument == 0) return nullptr;
    // Comparing addresses never dereferences the argument, so a plain id can go through this loop
    // without harm.
    for (const std::unique_ptr<CAlertGroup>& group : collection->Groups())
        if (reinterpret_cast<LPARAM>(group.get()) == argument) return group.get();
    // An argument of 7 goes on to FindGroup(7), while a negative or larger value stops here
    // because the cast to int could turn it into another id.
    if (argument < 0 || argument > INT_MAX) return nullptr;
    return collection->FindGroup(static_cast<int>(argument));
}

CAlert* RuleOfArgument(const CAlertCollection* collection, LPARAM argument) {
    if (collection == nullptr || argument == 0) return nullptr;
    for (const std::unique_ptr<CAlertGroup>& group : collection->Groups())
        for (const std::unique_ptr<CAlert>& rule : group->m_alerts)
            if (reinterpret_cast<LPARAM>(rule.get()) == argument) return rule.get();
    // Unlike RuleOfIdArgument, the fallback here takes the argument as the address of an
    // AlertRuleInfo, so a bare id must not be passed.
    const auto* info = reinterpret_cast<const AlertRuleInfo*>(argument);
    return collection->FindAlert(info->alertId);
}

CAlert* RuleOfIdArgument(const CAlertCollection* collection, std::uintptr_t argument) {
    if (collection == nullptr || argument == 0) return nullptr;
    for (const std::unique_ptr<CAlertGroup>& group : collection->Groups())
        for (const std::unique_ptr<CAlert>& rule : group->m_alerts)
            if (reinterpret_cast<std::uintptr_t>(rule.get()) == argument) return rule.get();
    if (argument > static_cast<std::uintptr_t>(INT_MAX)) return nullptr;
    return collection->FindAlert(static_cast<int>(argument));
}

AlertRuleInfo RuleInfoOf(const CAlert& rule) {
    AlertRuleInfo info;
    info.alertId = rule.AlertId;
    info.groupId = rule.GroupId;
    info.label = rule.Label;
    info.remark = rule.Remark;
    info.scope = rule.Scope;
    info.tplCondition = rule.TplCondition;
    info.tplId = rule.TplId;
    info.includeType = rule.IncludeType;
    info.disabled = rule.AlertDisable != 0;
    info.actionCount = static_cast<int>(rule.m_actions.size());
    // One entry per action, in order and with repeats, keeps the length of actionTypes equal to
    // actionCount.
    for (const auto& action : rule.m_actions) info.actionTypes.push_back(action->ActionType);
    return info;
}

}  // namespace alerts
