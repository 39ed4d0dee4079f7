/*
 * Maps request types to the code that answers them: a runner for a dialog, a maker for a window.
 * Registration and lookup share one table behind one mutex, and runners and makers are copied out
 * so that they run without the lock. OpenWindow either raises the existing single window or makes
 * a new one and remembers it. A type registered again takes the newer entry, and its readable name
 * is kept for RequestsRegisteredTwice.
 */
#include "console/common/request_dialogs.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "platform/window.h"

namespace {

struct WindowEntry {
    request_registry::Maker maker;
    RequestWindowCount count = RequestWindowCount::kMany;
    HWND single = nullptr;  // the single window made under this registration
    // Tells this registration from a later one of the same type, so a window made under the old
    // one is not remembered under the new.
    unsigned registration = 0;
};

struct RequestTable {
    std::mutex lock;
    std::map<std::type_index, request_registry::Runner> dialogs;
    std::map<std::type_index, WindowEntry> windows;
    std::vector<std::string> twice;
    unsigned registrations = 0;
};

// Built on first use, so registrations made during static initialization work in whatever order
// the source files are initialized.
RequestTable& Table() {
    static RequestTable table;
    return table;
}

std::string Demangled(const char* typeName) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(typeName, nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(typeName);
}

// Under the table's lock.
void NoteTwice(RequestTable& table, const char* typeName) {
    std::string name = Demangled(typeName);
    // A linear search keeps each name once, however often the type is registered.
    if (std::find(table.twice.begin(), table.twice.end(), name) == table.twice.end())
        table.twice.push_back(std::move(name));
}

void BringToFront(HWND window) {
    if (::IsIconic(window))
        ::ShowWindow(window, SW_RESTORE);
    else if (!::IsWindowVisible(window))
        ::ShowWindow(window, SW_SHOW);
    ::SetForegroundWindow(window);
}

}  // namespace

namespace request_registry {

void SetDialog(std::type_index type, const char* typeName, Runner runner) {
    RequestTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    // An empty runner withdraws the registration; it does not count as registering twice.
    if (!runner) {
        table.dialogs.erase(type);
        return;
    }
    auto [it, added] = table.dialogs.try_emplace(type);
    if (!added) NoteTwice(table, typeName);
    it->second = std::move(runner);
}

Runner FindDialog(std::type_index type) {
    RequestTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto it = table.dialogs.find(type);
    return it != table.dialogs.end() ? it->second : Runner();
}

void SetWindow(std::type_index type, const char* typeName, Maker maker, RequestWindowCount count) {
    RequestTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    if (!maker) {
        table.windows.erase(type);
        return;
    }
    auto [it, added] = table.windows.try_emplace(type);
    if (!added) NoteTwice(table, typeName);
    // The whole entry is replaced, so a window remembered under the previous registration is
    // forgotten and the next request makes a new one.
    it->second = WindowEntry{std::move(maker), count, nullptr, ++table.registrations};
}

bool HasWindow(std::type_index type) {
    RequestTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.windows.count(type) != 0;
}

HWND OpenWindow(std::type_index type, HWND owner, void* request) {
    RequestTable& table = Table();
    Maker maker;
    RequestWindowCount count = RequestWindowCount::kMany;
    HWND single = nullptr;
    unsigned registration = 0;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        const auto it = table.windows.find(type);
        if (it == table.windows.end()) return nullptr;
        // Copied under the lock, because the entry may be replaced or erased once the lock is
        // released.
        maker = it->second.maker;
        count = it->second.count;
        single = it->second.single;
        registration = it->second.registration;
    }
    // Handles are never reused, so a window that went fails IsWindow.
    if (count == RequestWindowCount::kSingle && single != nullptr && ::IsWindow(single)) {
        BringToFront(single);
        return single;
    }
    // Made outside the lock: the window's creation may open or register others.
    HWND made = maker(owner, request);
    if (count == RequestWindowCount::kSingle && made != nullptr) {
        std::lock_guard<std::mutex> guard(table.lock);
        const auto it = table.windows.find(type);
        // Kept only while the registration that made it stands.
        if (it != table.windows.end() && it->second.registration == registration)
            it->second.single = made;
    }
    return made;
}

}  // namespace request_registry

std::vector<std::string> RequestsRegisteredTwice() {
    RequestTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.twice;
}

// The registration counter is left running: restarting it could give a new entry the number of a
// window still being made.
void ClearRequestRegistrations() {
    RequestTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    table.dialogs.clear();
    table.windows.clear();
    table.twice.clear();
}
