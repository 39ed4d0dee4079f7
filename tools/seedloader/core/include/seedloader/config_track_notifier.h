// Tells the servers an entity changed: a text message labelled "ENTITY:UPDATE" with the
// entity id on the entity's configuration-track queue ("VEVID-ConfigTrack_<root id>"). One
// handle per server and queue is opened on the first push and kept for the process; a push
// that fails with a lost connection (107) reopens the queue and pushes once more. Calls are
// serialised by one process-wide lock.
#pragma once

#include <string>

class CConfigTrackNotifier {
public:
    // True when the message was queued.
    static bool NotifyEntityUpdate(const std::string& server, const std::string& entityId);
    // Closes the kept handles (tests, and the program at exit).
    static void CloseHandles();
};
