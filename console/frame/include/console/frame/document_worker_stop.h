// How the main frame's close stops the data document's worker threads without waiting for ever:
// every adopted thread is asked to stop (its stop flag, WM_QUIT for the state-change thread) and
// joined, but the close waits only up to a bound. A worker that ignores its flag is left to end
// on its own (or with the process); the close then knows it must not release what such a worker
// may still use (the NoticeBox library).
#pragma once

#include <chrono>

class CHqDataDocoment;

// Asks every worker of `document` to stop and joins them, waiting at most `bound`. True when all
// of them ended within it. On false the joining goes on in the background: the document's
// thread list is already empty then, so a later CHqDataDocoment::StopThreads returns at once.
bool StopDocumentWorkers(CHqDataDocoment& document, std::chrono::milliseconds bound);
