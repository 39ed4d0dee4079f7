// One alert group: its name, id and rules (owned), and the counts of its disabled and enabled
// rules as CountAlerts last found them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/alerts/alert.h"

namespace alerts {

class CAlertGroup {
public:
    CAlertGroup() = default;
    CAlertGroup(std::string name, int id) : m_strName(std::move(name)), m_nGroupId(id) {}
    CAlertGroup(const CAlertGroup&) = delete;
    CAlertGroup& operator=(const CAlertGroup&) = delete;

    // Recounts the disabled (AlertDisable non-zero) and the enabled rules.
    void CountAlerts();
    // Frees every rule with its actions, empties the list and zeroes both counts.
    void RemoveAll();

    std::string m_strName;
    int m_nGroupId = 0;
    std::vector<std::unique_ptr<CAlert>> m_alerts;
    int m_nDisabled = 0;
    int m_nEnabled = 0;
};

}  // namespace alerts
