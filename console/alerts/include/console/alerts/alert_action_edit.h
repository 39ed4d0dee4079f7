// The actions of a rule while the actions page edits them, apart from the page's window. The
// page works on copies: it owns them, the rule keeps its own actions untouched until OK. On OK
// the opener hands the copies over (CommitTo): the rule's old actions are freed and the copies
// take their place, and the ids of the deleted actions join the rule's list of actions to remove.
// On Cancel the copies go with the page. So an Edit then Cancel leaves the rule exactly as it
// was, a replaced or deleted action is freed once, and a rule freed while the sheet is open
// leaves the page holding nothing of it.
//
// An edited action moves to the end of the list with its old id; a deleted one that was never
// saved adds -1 to the deleted ids, as any other. User-interface thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "console/alerts/alert_action.h"

namespace alerts {

class CAlert;

class AlertActionEdit {
public:
    // Copies of every action of `actions`, in order (what was held before is freed).
    void Load(const std::vector<std::unique_ptr<CAlertAction>>& actions);
    const std::vector<std::unique_ptr<CAlertAction>>& Actions() const { return m_actions; }
    const std::vector<int>& DeletedIds() const { return m_deleted; }

    // Add: the new action goes to the end.
    void Append(std::unique_ptr<CAlertAction> action);
    // Edit: the action at `index` is freed; `replacement` takes its ActionId (and, for a sound
    // action, its player and password, which the dialog does not show) and goes to the end.
    // False (nothing changed, `replacement` freed) for an index out of range or no replacement.
    bool Replace(std::size_t index, std::unique_ptr<CAlertAction> replacement);
    // Delete: the rows (indexes, in list order) are taken out from the last to the first, each
    // adding its ActionId to the deleted ids; indexes out of range are skipped.
    void Delete(const std::vector<std::size_t>& rows);
    // OK: the rule's actions are freed and replaced by the copies (the edit is empty after);
    // the deleted ids are appended to the rule's removed action ids.
    void CommitTo(CAlert& rule);

private:
    std::vector<std::unique_ptr<CAlertAction>> m_actions;
    std::vector<int> m_deleted;
};

// Whether a delete goes on after its Yes/No question: only No stops it, and so does -1 (no
// message box could be shown, so nobody said yes).
bool DeleteConfirmed(int answer);

}  // namespace alerts
