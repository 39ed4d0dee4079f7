// The output dialog's fetch of a device's self-get properties: a job for the property fetch
// worker (SelfGetPropertyThreadProc) made from the dialog's request list, and the worker
// started on a thread of its own.
//
// The worker runs each (DLL, function) pair on the device's task server, merges what comes
// back into the device and then tells the target window with message 2118 (a malloc'd error
// text, or none), only while that window still exists: a dialog closed meanwhile is never
// reached. The job and its list belong to the worker from the start, which frees them.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/core/self_get_property.h"

class CCommObj;
class CWnd;

using PropertyFetchRequests = std::vector<std::pair<std::string, std::string>>;

// A job for `object` (not owned) with a copy of `requests` in their order, reporting to
// `target` (not owned; null: nobody is told).
std::unique_ptr<PropertyFetchJob> MakePropertyFetchJob(CCommObj* object,
                                                       const PropertyFetchRequests& requests,
                                                       CWnd* target);

// Starts the worker on such a job, detached. False when the thread could not start (the job
// is freed, nobody is told).
bool StartPropertyFetch(CCommObj* object, const PropertyFetchRequests& requests, CWnd* target);
