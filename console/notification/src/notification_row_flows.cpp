#include "console/notification/notification_row_flows.h"

#include "console/notification/email_addr.h"

NotificationFlowOutcome DeleteSelectedRows(const std::vector<NotificationRowRef>& rows,
                                           const std::function<std::string(void*)>& idOf,
                                           const NotificationRights& rights,
                                           const std::function<bool(void*)>& deleteRecord) {
    NotificationFlowOutcome outcome;
    for (int row = static_cast<int>(rows.size()) - 1; row >= 0; --row) {
        const NotificationRowRef& ref = rows[static_cast<std::size_t>(row)];
        if (!ref.selected) continue;
        if (!ref.record) {
            outcome.changedRows.push_back(row);
            continue;
        }
        const std::string id = idOf(ref.record);
        if (rights.canManage && !rights.canManage(id)) {
            outcome.refused = true;
            continue;
        }
        if (!deleteRecord(ref.record)) {
            outcome.failed = true;
            continue;
        }
        if (rights.removeRights) rights.removeRights(id);
        outcome.changedRows.push_back(row);
    }
    return outcome;
}

bool SelectionNeedsToggle(const std::vector<NotificationRowRef>& rows, bool disable,
                          const std::function<bool(void*)>& isDisabled) {
    for (const NotificationRowRef& ref : rows)
        if (ref.selected && ref.record && isDisabled(ref.record) != disable) return true;
    return false;
}

NotificationFlowOutcome SetSelectedDisabled(const std::vector<NotificationRowRef>& rows,
                                            bool disable,
                                            const std::function<std::string(void*)>& idOf,
                                            const NotificationRights& rights,
                                            const std::function<bool(void*, bool)>& save) {
    NotificationFlowOutcome outcome;
    for (int row = static_cast<int>(rows.size()) - 1; row >= 0; --row) {
        const NotificationRowRef& ref = rows[static_cast<std::size_t>(row)];
        if (!ref.selected || !ref.record) continue;
        if (rights.canManage && !rights.canManage(idOf(ref.record))) {
            outcome.refused = true;
            continue;
        }
        if (save(ref.record, disable))
            outcome.changedRows.push_back(row);
        else
            outcome.failed = true;
    }
    return outcome;
}

bool SaveReceiverDisabled(CEmailAddr& receiver, bool disabled, int webPort) {
    CEmailAddr copy = receiver;
    copy.m_bDisabled = disabled;
    if (!copy.SaveData(webPort)) return false;
    receiver.m_bDisabled = disabled;
    return true;
}
