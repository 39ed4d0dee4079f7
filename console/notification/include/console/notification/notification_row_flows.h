// The delete, disable and enable flows of the notification pages over their selected rows,
// apart from the list window: the page hands over its rows (last to first is the order of the
// walk), what the user may do, and how one record is deleted or saved on the server.
//
// The server decides first: a record leaves its row, the store and the user's rights only once
// the server deleted it; a refused delete or save keeps the row, the record and the rights as
// they were, and the page shows its failure text once.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CEmailAddr;

struct NotificationRowRef {
    bool selected = false;
    void* record = nullptr;  // null: a row without a record
};

struct NotificationRights {
    std::function<bool(const std::string& id)> canManage;
    std::function<void(const std::string& id)> removeRights;
};

struct NotificationFlowOutcome {
    std::vector<int> changedRows;  // removed (delete) or saved (disable, enable), in walk order
    bool refused = false;          // a row the user may not manage was skipped
    bool failed = false;           // the server refused a record
};

// Deletes the selected rows from the last to the first. A row without a record is simply
// removed. `deleteRecord` deletes on the server and, on success, from the store (freeing the
// record); it answers false when the server refused.
NotificationFlowOutcome DeleteSelectedRows(const std::vector<NotificationRowRef>& rows,
                                           const std::function<std::string(void*)>& idOf,
                                           const NotificationRights& rights,
                                           const std::function<bool(void*)>& deleteRecord);

// Whether disabling (or enabling) the selected rows changes anything: false when every
// selected row with a record is in that state already, so nothing is asked.
bool SelectionNeedsToggle(const std::vector<NotificationRowRef>& rows, bool disable,
                          const std::function<bool(void*)>& isDisabled);
// Saves every selected row the user may manage with the flag, from the last to the first.
NotificationFlowOutcome SetSelectedDisabled(const std::vector<NotificationRowRef>& rows,
                                            bool disable,
                                            const std::function<std::string(void*)>& idOf,
                                            const NotificationRights& rights,
                                            const std::function<bool(void*, bool)>& save);

// Saves a receiver with the disabled flag through a copy: the receiver takes the flag only when
// the server accepted it.
bool SaveReceiverDisabled(CEmailAddr& receiver, bool disabled, int webPort);
