// CDeviceInfoCollector: the worker of the maintenance and attendant pages. The user-interface
// thread takes the devices to visit from the document's tree first (Targets, under the
// application's data lock, so the walk never meets a tree a loader is changing); the worker then
// visits them one by one, without any lock across its server calls, checking the stop request
// before each, and posts the page's done message: a cancelling page that waits for the worker
// can never deadlock on a message the worker sends.
//
// Start, Stop and the destructor belong to the page's thread; Stop asks the worker to end and
// joins it. The rows are handed over only after the done message (TakeRows).
#pragma once

#include <chrono>
#include <functional>
#include <list>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/win_types.h"

class CCommObj;
struct TreeData;

struct DeviceInfoTarget {
    std::string id;
    CCommObj* object = nullptr;
};

struct DeviceInfoRow {
    CCommObj* object = nullptr;
    std::string id;
    std::string endDate;  // as the device holds it (the maintenance page)
    std::string status;
};

class CDeviceInfoCollector {
public:
    // Visits one device; true lists it (the row's object and id are set already).
    using Visit = std::function<bool(const DeviceInfoTarget&, DeviceInfoRow&, std::stop_token)>;

    CDeviceInfoCollector() = default;
    ~CDeviceInfoCollector();
    CDeviceInfoCollector(const CDeviceInfoCollector&) = delete;
    CDeviceInfoCollector& operator=(const CDeviceInfoCollector&) = delete;

    // The devices below `root` (depth first, children in order) that have an object and whose
    // id lies under one of `scope`. With `skipWithoutObject` a device without an object is left
    // out with everything below it.
    static std::vector<DeviceInfoTarget> Targets(TreeData* root,
                                                 const std::list<std::string>& scope,
                                                 bool skipWithoutObject);

    // Starts the worker: it waits `delay` (ended early by a stop), visits the targets and posts
    // `message` (0, 0) to `notify` unless it was stopped.
    void Start(HWND notify, UINT message, std::vector<DeviceInfoTarget> targets, Visit visit,
               std::chrono::milliseconds delay);
    // Asks the worker to stop and waits for its end; its rows are discarded.
    void Stop();
    bool IsRunning() const;
    // The rows of a finished worker (joined first); empty after a stop.
    std::vector<DeviceInfoRow> TakeRows();

private:
    mutable std::mutex m_lock;
    std::vector<DeviceInfoRow> m_rows;
    bool m_bRunning = false;
    std::jthread m_thread;
};
