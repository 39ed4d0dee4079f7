/*
 * Reads and writes the properties and subkeys of one key in the server's tree. Each operation
 * first opens the key through OpenAt, optionally switching to another path, and then works on the
 * handle behind keyHandle. Done records the status of each step in lastResult, which callers can
 * read after a false. The handle stays open between calls so that it can be reused.
 */
#include "console/netconfig/tree_key_accessor.h"

#include <list>

#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace {

constexpr int kPropertyMissing = 7;
constexpr char kMaxIdName[] = "nMax";

// A closed handle is marked by -1, not by null.
bool IsClosed(void* handle) { return handle == reinterpret_cast<void*>(-1); }

}  // namespace

bool TreeKeyAccessor::Done(int status) {
    lastResult = status;
    return status == kKeyOk;
}

bool TreeKeyAccessor::Open() {
    if (keyHandle == nullptr) return Done(0);
    void*& handle = *keyHandle;
    const unsigned mode = static_cast<unsigned>(pathMode);
    // An open handle is moved to keyPath, a closed one is opened from the server down. If either
    // fails, the handle is closed and a full open is tried once more, which also replaces a handle
    // that no longer works.
    int status = IsClosed(handle) ? OpenKey(serverAddress, mainKey, keyPath, handle, mode)
                                  : ReopenSubKey(handle, keyPath, mode);
    if (status != kKeyOk) {
        CloseCTHandle(handle);
        status = OpenKey(serverAddress, mainKey, keyPath, handle, mode);
    }
    return Done(status);
}

bool TreeKeyAccessor::OpenAt(const std::string* path) {
    // The path given stays in keyPath, so later calls without a path keep using it.
    if (path != nullptr) keyPath = *path;
    return Open();
}

bool TreeKeyAccessor::ReadMaxId(std::int32_t& value, const std::string* path) {
    if (!OpenAt(path)) return false;
    vorn::VariableData data;
    if (!Done(GetKeyProperty(*keyHandle, kMaxIdName, data))) return false;
    // A value that is not an integer also gives false, but lastResult still holds the successful
    // read and `value` is untouched.
    if (data.GetType() != vorn::VariableData::kInt) return false;
    value = data.GetInt();
    return true;
}

bool TreeKeyAccessor::WriteMaxId(std::int32_t value, const std::string* path) {
    if (!OpenAt(path)) return false;
    vorn::VariableData data;
    data.SetInt(value);
    int status = EditProperty(*keyHandle, kMaxIdName, data);
    // Editing works only on an existing property, so the first write of a name falls through to an
    // append.
    if (status == kPropertyMissing) status = AppendProperty(*keyHandle, kMaxIdName, data);
    return Done(status);
}

bool TreeKeyAccessor::EditProperties(PropertyList& list, const std::string* path) {
    if (!OpenAt(path)) return false;
    for (auto& [name, value] : list) {
        int status = EditProperty(*keyHandle, name, value);
        if (status == kPropertyMissing) status = AppendProperty(*keyHandle, name, value);
        // Stops at the first failure; the properties before it stay written.
        if (!Done(status)) return false;
    }
    return true;
}

bool TreeKeyAccessor::AppendProperties(PropertyList& list, const std::string* path) {
    if (!OpenAt(path)) return false;
    for (auto& [name, value] : list)
        if (!Done(AppendProperty(*keyHandle, name, value))) return false;
    return true;
}

bool TreeKeyAccessor::DeleteProperties(const std::vector<std::string>& names,
                                       const std::string* path) {
    if (!OpenAt(path)) return false;
    for (const std::string& name : names)
        if (!Done(DeleteProperty(*keyHandle, name))) return false;
    return true;
}

bool TreeKeyAccessor::SelectProperties(PropertyList& list, const std::string* path) {
    if (!OpenAt(path)) return false;
    return Done(SelectKeyPropertys(*keyHandle, list));
}

CounterClaim TreeKeyAccessor::ClaimSubKey(const KeyCounter& counter, const std::string* path) {
    CounterClaim claim;
    if (!OpenAt(path)) {
        // A claim that never reached the key carries the open's status, so callers need to check
        // only claim.status.
        claim.status = lastResult;
        return claim;
    }
    claim = ClaimNumberedSubKey(*keyHandle, counter);
    Done(claim.status);
    return claim;
}

bool TreeKeyAccessor::DeleteCurrentKey(const std::string* path) {
    if (!OpenAt(path)) return false;
    return Done(DeleteKey(*keyHandle));
}
