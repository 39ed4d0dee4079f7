/*
 * Tallies a group's rules by whether AlertDisable is nonzero; emptying the group also zeroes both
 * tallies, keeping them consistent.
 */
#include "console/alerts/alert_group.h"

namespace alerts {

void CAlertGroup::CountAlerts() {
    m_nDisabled = 0;
    m_nEnabled = 0;
    for (const auto& rule : m_alerts) ++(rule->AlertDisable != 0 ? m_nDisabled : m_nEnabled);
}

void CAlertGroup::RemoveAll() {
    m_alerts.clear();
    m_nDisabled = 0;
    m_nEnabled = 0;
}

}  // namespace alerts
