// Device properties a plug-in function fetches on demand on the device's task server (self-get
// properties): the worker that runs a job's functions and merges what they return into the
// device, and the direct HTTP form of the call (TalkWithQueue.dyn on the task server's web
// service), used in single-data-server mode and by dialogs.
//
// Threads: one worker per job, several at once. Merging into a device and sending its
// properties back run under the document's property merge lock, so two workers never merge
// into device data together. The worker never holds a lock while it asks a server.
//
// Secrets: properties the device's zq_decyitem names travel in the URL enciphered, as the
// server stores them, and a URL carrying one is never written to a log.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <string>
#include <utility>

#include "foundation/values/variable_data.h"

class CCommObj;
class CHqDataDocoment;
class CWnd;
class EntityTemplateData;
struct PairData;

// Posted to the caller window when a job ends: wParam 0, lParam the last error text (a copy made
// with malloc that the window frees with free) or 0 when no function reported an error. A window
// gone by then gets nothing and the worker frees the text.
constexpr unsigned kSelfGetDoneMessage = 2118;
// The pause before the caller window is told.
constexpr int kSelfGetNotifyDelayMs = 1000;

// One job of the worker, made by the caller with new and deleted by the worker.
struct PropertyFetchJob {
    ~PropertyFetchJob();
    int m_nReserved = 0;
    CCommObj* m_pObject = nullptr;  // the device; not owned
    CWnd* m_pWindow = nullptr;      // told when done (unless quiet); not owned
    char* m_pParams = nullptr;      // the device's parameter text, made by the worker
    int m_nParamLength = 0;
    std::list<PairData>* m_pFunctions = nullptr;  // (DLL, function) pairs, owned
    int m_nMergeFlag = 0;  // non-zero: nodes marked edited keep their properties
    // Non-zero: the window is not told. The creator may set it from its own thread while the
    // worker runs (the operator gave up waiting); the worker reads it before it reports.
    std::atomic<int> m_nQuiet{0};
    // The document the device belongs to; null: the application's.
    CHqDataDocoment* m_pDocument = nullptr;
};

// The worker's thread function: runs the job and deletes it on every path. Returns 0.
unsigned SelfGetPropertyThreadProc(void* job);

// Extra values appended to a TalkWithQueue request.
using TalkExtraList = std::list<std::pair<std::string, vorn::VariableData>>;

// The TalkWithQueue URL for `target` (address of the task server) and the console's web port:
// Id, dll, fun and ip, then every property of the device and every extra value, each name and
// value percent-encoded; secret properties as enciphered text. `carriesSecret` tells whether
// any secret property is in it (such a URL is not to be logged).
std::string MakeTalkWithQueueUrl(const std::string& target, int webPort, const std::string& dll,
                                 const std::string& function, CCommObj& object,
                                 const TalkExtraList* extra, bool& carriesSecret);

// Reads a TalkWithQueue reply body: its text part (up to the first zero byte) gives the ran
// flag (1 when the text after "zq_TalkWithQueue_runstate=" is "1"; 0 without that marker), the
// bytes after the zero byte the result. False when no bytes follow the text.
bool ParseTalkWithQueueReply(const char* body, int length, int& ran, std::string& result);

// Sends the request and reads the reply. 1 when the reply carried result bytes: they are copied
// into `result` (allocated with new[], length + 1 bytes zero-filled, when the caller passes
// null; a caller's buffer must hold `resultLength` bytes on entry, else nothing is copied and
// the answer is 0) and their count stored in `resultLength`. `ran` receives the ran flag of
// every answered request. 0 for a failed request or a reply without result bytes.
int TalkWithQueueRequest(const std::string& target, const std::string& dll,
                         const std::string& function, CCommObj& object, char*& result,
                         const TalkExtraList* extra, int& resultLength, int& ran);

// Merges a returned property document (XML) into the device's data: a top node whose path the
// device data has is merged there (children, with `mergeFlag` keeping edited nodes, and its
// properties), any other is appended as a copy. An unparsable reply changes nothing; false.
bool MergePropertyDocumentInto(EntityTemplateData* items, const std::string& reply,
                               CCommObj& object, int mergeFlag);
