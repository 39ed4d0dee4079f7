// The state-change thread: a thread of its own with a message queue, to which the client-queue
// listener posts state changes (2047, a StateChangeData) and CLIENTUPDATE records (1204, a
// ClientUpdateRecord). It applies each to the document, one at a time in posting order, and
// tells the windows:
//
//   2047  the object's state is set (a "VADari" monitor's state 4 is stored as 0), then the
//         record goes to the main frame and on to the monitor tree (window code 6), whose
//         handler frees it; without a tree window the frame gets it by a bounded send and the
//         record is freed here
//   1204  "CLIENTUPDATE: <ids>  <operation>" to the client log, the handler of the record's type
//         (each frees the record), "CLIENTUPDATE END"; a type without a handler is freed here
//
// WM_QUIT ends the loop; records still queued then are freed.
#pragma once

#include <functional>

#include "platform/win_types.h"

class CHqDataDocoment;
struct StateChangeData;
struct ClientUpdateRecord;

// How long the frame may take over a state change when no tree window passes the record on.
constexpr unsigned kStateChangeSendBoundMs = 5000;
// Messages the state-change thread sends on.
constexpr UINT kMsgAlertSettingsChanged = 2070;

// Starts the thread, waits (bounded) until its queue exists, publishes its id in the document
// (m_dwStateChangeThreadId) and gives it to the document, which ends it with WM_QUIT and joins
// it when it stops. False when no thread could be made.
bool StartStateChangeThread(CHqDataDocoment& document);

// The thread's body: makes the thread's queue, calls `ready`, runs the message loop until
// WM_QUIT, frees what is still queued and takes its id back from the document; 1.
int StateChangeThreadProc(CHqDataDocoment& document, const std::function<void()>& ready);

// What the thread does with 2047: sets the object's state and passes the record on (owned from
// here on).
void ForwardStateChange(CHqDataDocoment& document, StateChangeData* record);
// Sets the state of the record's object, when the document has it.
void ApplyStateToObject(CHqDataDocoment& document, const StateChangeData& record);
// What the thread does with 1204 (owned from here on).
void ApplyClientUpdate(CHqDataDocoment& document, ClientUpdateRecord* record);
