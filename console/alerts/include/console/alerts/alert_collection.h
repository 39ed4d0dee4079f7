// The console's one collection of alert groups and rules, owned by the data document (its slot,
// GetAlertCollection of alert_collection_access.h) and filled from the alert service (Load).
//
// It owns its groups in arrival order; the map by group id and the monitor index only point
// into them. A reply that names one group id twice gives two groups in the arrival list (each
// freed once) and the map keeps the later. The monitor index lists, per object id of a rule's
// Scope, the rules that name it, each once (a set beside each list keeps the test constant).
//
// User-interface thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "console/alerts/alert_group.h"

namespace alerts {

class CAlertCollection {
public:
    CAlertCollection() = default;
    CAlertCollection(const CAlertCollection&) = delete;
    CAlertCollection& operator=(const CAlertCollection&) = delete;

    // Appends the group to the arrival list (taking it) and enters it in the map by its id.
    CAlertGroup* AddGroup(std::unique_ptr<CAlertGroup> group);
    // Takes the group out of the map, the list and the monitor index and frees it with its
    // rules; false when the collection does not hold it.
    bool RemoveGroup(CAlertGroup* group);
    // Lists the rule under each object id of its Scope, once per id. A null rule is ignored.
    void IndexByMonitor(CAlert* rule);
    // Takes the rule out of every list of the monitor index (before it is freed).
    void UnindexRule(const CAlert* rule);
    // The rule of that id in any group; null when absent.
    CAlert* FindAlert(int alertId) const;
    // The group the map holds under the id; null when none.
    CAlertGroup* FindGroup(int groupId) const;
    // The rules the monitor index lists under the object id; null when none.
    const std::vector<CAlert*>* RulesOf(const std::string& objectId) const;

    // Fills the collection from the alert service of `server` (adding to what it holds); FALSE
    // when a request failed or a reply did not read. Groups added before a failure stay.
    bool Load(const std::string& server);
    // Empties the collection and loads it again.
    bool Reload(const std::string& server);
    // Frees every group with its rules and empties the map and the index.
    void Clear();

    const std::vector<std::unique_ptr<CAlertGroup>>& Groups() const { return m_groups; }
    const std::map<int, CAlertGroup*>& GroupMap() const { return m_groupMap; }

private:
    struct IndexedRules {
        std::vector<CAlert*> rules;
        std::unordered_set<const CAlert*> listed;
    };
    std::vector<std::unique_ptr<CAlertGroup>> m_groups;
    std::map<int, CAlertGroup*> m_groupMap;
    std::unordered_map<std::string, IndexedRules> m_monitorIndex;
};

}  // namespace alerts
