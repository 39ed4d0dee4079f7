#include "console/alerts/alert_action_edit.h"

#include <algorithm>

#include "console/alerts/alert.h"
#include "console/alerts/sound_alert_action.h"

namespace alerts {

namespace {

constexpr int kAnswerNo = 7;

}  // namespace

void AlertActionEdit::Load(const std::vector<std::unique_ptr<CAlertAction>>& actions) {
    m_actions.clear();
    m_deleted.clear();
    for (const auto& action : actions)
        if (action) m_actions.push_back(action->Clone());
}

void AlertActionEdit::Append(std::unique_ptr<CAlertAction> action) {
    if (action) m_actions.push_back(std::move(action));
}

bool AlertActionEdit::Replace(std::size_t index, std::unique_ptr<CAlertAction> replacement) {
    if (index >= m_actions.size() || !replacement) return false;
    replacement->ActionId = m_actions[index]->ActionId;
    // The settings dialog has no fields for a sound action's player and password: an edit
    // keeps the ones the action had.
    const auto* oldSound = dynamic_cast<const CSoundAlertAction*>(m_actions[index].get());
    if (auto* newSound = dynamic_cast<CSoundAlertAction*>(replacement.get());
        oldSound != nullptr && newSound != nullptr) {
        newSound->SoundPwd = oldSound->SoundPwd;
        newSound->PlayExe = oldSound->PlayExe;
    }
    m_actions.erase(m_actions.begin() + static_cast<std::ptrdiff_t>(index));
    m_actions.push_back(std::move(replacement));
    return true;
}

void AlertActionEdit::Delete(const std::vector<std::size_t>& rows) {
    std::vector<std::size_t> order(rows);
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    for (auto row = order.rbegin(); row != order.rend(); ++row) {
        if (*row >= m_actions.size()) continue;
        m_deleted.push_back(m_actions[*row]->ActionId);
        m_actions.erase(m_actions.begin() + static_cast<std::ptrdiff_t>(*row));
    }
}

void AlertActionEdit::CommitTo(CAlert& rule) {
    rule.m_actions = std::move(m_actions);
    m_actions.clear();
    rule.m_removedActions.insert(rule.m_removedActions.end(), m_deleted.begin(), m_deleted.end());
    m_deleted.clear();
}

bool DeleteConfirmed(int answer) { return answer != kAnswerNo && answer != -1; }

}  // namespace alerts
