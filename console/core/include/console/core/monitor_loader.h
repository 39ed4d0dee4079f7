// The monitor loader: the document's thread that fills it with every monitored object the user
// may see. It fetches the objects below the user's root entities in one streamed fetch (the
// progress rises by 15 per block up to 75), files them into the object map, builds the node
// tree, pushes disabled flags down, takes every monitor's status from the statistics servers and
// rolls the states up, then waits for the main frame ("frame ready, or none to come") and tells
// the frame, the monitor tree and the monitor statistics page that the data is there.
//
// Messages (all posted; a text travels in a new 1024-byte block of handed_text.h that the
// receiver frees, and that the loader frees itself when the post fails):
//   2215  main frame        before the fetch, and for each of the first five fetched blocks
//   2214  main frame        wParam text 33337, lParam 80, once the objects are filed
//   2056  monitor tree (6)  lParam the root object "1", once the states are rolled up
//   2216  main frame        at the end
//   2170  main frame        lParam text 33461, wParam kHandedTextMark (a copy), at the end
//   2123  statistics (36)   at the end
//
// Outcome: the document's monitor-load status says how the run ended; a fetch that broke off
// is reported (client log, status "fetch failed") although what arrived is filed. The
// monitors-loaded mark (m_bObjectsLoaded) turns 1 only after a run that was not stopped.
//
// Stopping: the document's stop sets the loader's flag and cancels the frame waits; a fetch
// under way is cut at its next block (its socket is shut), and the loader checks the flag
// between its steps.
#pragma once

#include <atomic>
#include <memory>

class CHqDataDocoment;
class CWebHandle;

constexpr unsigned kMsgLoadProgress = 2215;
constexpr unsigned kMsgObjectsFiled = 2214;
constexpr unsigned kMsgTreeRootLoaded = 2056;
constexpr unsigned kMsgLoadDone = 2216;
constexpr unsigned kMsgLoadStatusText = 2170;
constexpr unsigned kMsgStatisticsLoaded = 2123;
// The load progress rises by this much per fetched block, up to kLoadProgressTop.
constexpr int kLoadProgressStep = 15;
constexpr int kLoadProgressTop = 75;

struct MonitorLoaderControl {
    explicit MonitorLoaderControl(CHqDataDocoment& doc) : document(doc) {}
    CHqDataDocoment& document;
    std::atomic<bool> stop{false};
    // The load's silence watch, let go when the loader ends (see DocumentLoadContext).
    std::shared_ptr<void> silenceWatch;
};

// Starts the loader on a thread of its own and gives the thread to the document. False when no
// thread could be made (the load status then says so).
bool StartMonitorLoader(CHqDataDocoment& document);

// The thread's body; 0 in every case.
int LoadMonitorsThreadProc(MonitorLoaderControl& control);

// The fetch's per-block callback (on the fetch's reader thread): progress and 2215 for the
// first five blocks; a stopped loader's fetch is cut here.
void LoadProgressCallback(CWebHandle* handle);
