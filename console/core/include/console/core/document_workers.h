// How the console's start-up runs the document's load: the document load hook fills what the
// worker threads need to know of the logged-in console, then runs the document's initial load,
// whose background step starts the template loader and then the workers started here: the
// monitor loader, the state-change thread and the client-queue listener, in that order. Each is
// adopted by the document, which stops and joins them at shutdown.
#pragma once

#include <chrono>
#include <string>

class CHqBaseApp;
class CHqDataDocoment;

// Fills the document's load context from the application state: server, web port, the user's
// scope (administrator, granted root ids), WAN mode, synchronisation.
void FillLoadContext(CHqBaseApp& app, CHqDataDocoment& document);
// The context's calls into the document: the statistics-server table for the monitor loader
// and, for WAN mode, the refresh of every object's state from the log-database servers.
void FillDocumentLoadCallbacks(CHqDataDocoment& document);
// The background-load step: starts the monitor loader, the state-change thread and the
// client-queue listener.
void StartDocumentWorkers(CHqDataDocoment& document);
// The document load hook: the context, then the document's load; TRUE.
int RunDocumentLoad(CHqDataDocoment& document);
// Installs RunDocumentLoad as the document load hook and StartDocumentWorkers as the
// background-load step (start-up, before InitApp).
void InstallDocumentLoad();

// Waits at most `bound` for the end of the monitor loader and of the template loader; true when
// both ended and the loader loaded everything. Without a frame to come (`frameToCome` false)
// the loader is told first not to wait for one.
bool WaitForLoad(CHqDataDocoment& document, bool frameToCome, std::chrono::milliseconds bound);
// "TarvexEx: loaded <n> objects, <n> nodes, <n> templates in <s> seconds (<outcome>)", the
// outcome followed by ": <reason>" when the load fell short.
std::string LoadSummary(CHqDataDocoment& document, double seconds);
