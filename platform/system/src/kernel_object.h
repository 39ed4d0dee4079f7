// Internal: the objects behind kernel handles and the one lock under which their signal state
// changes. Every change of a signal state is followed by notify_signal_change(), which wakes all
// waiters to re-check; simple and correct for the handful of objects a desktop client waits on.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/handles.h"

namespace tarvex::detail {

class KernelObject {
public:
    virtual ~KernelObject() = default;
    // False for objects that cannot be waited on (pipe ends).
    virtual bool waitable() const { return true; }
    // Both called with signal_mutex() held.
    virtual bool signalled() const = 0;
    // Called when a wait has been satisfied by this object (an auto-reset event resets).
    virtual void claim() {}
};

std::mutex& signal_mutex();
// Wakes every waiter; call after changing a signal state (the lock need not be held).
void notify_signal_change();
std::condition_variable& signal_condition();

// Registers an object and returns a new handle for it (NULL when out of memory).
HANDLE add_handle(std::shared_ptr<KernelObject> object);
// The object behind a handle, or null.
std::shared_ptr<KernelObject> find_handle(HANDLE handle);

template <typename T>
std::shared_ptr<T> find_handle_as(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(find_handle(handle));
}

}  // namespace tarvex::detail
