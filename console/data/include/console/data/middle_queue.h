// Pushes a text to a named queue of the data server and to "midlle-mq" on the same server.
// Queue handles stay open for the whole process (one per server and queue) and are reopened
// after a failed push; a queue that cannot be opened is skipped and tried again next time.
// Calls are serialised by one lock, which also guards the handles.
#pragma once

#include "platform/cstring.h"

void PushMiddleQueueText(const CString& queue, const CString& label, const CString& text,
                         const CString& server);
// Closes the kept handles (tests, a plug-in at its unload, the console at exit).
void CloseMiddleQueueHandles();
