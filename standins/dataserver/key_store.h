// The tree of keys: an Arborstore store under the data folder, reached only through the
// library's ARB_ exports. Each connection holds one key handle of its own (the key at which
// its client's handle stands); sub-trees travel as Arborstore's sub-tree image.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>

#include "foundation/values/variable_data.h"
#include "request.h"
#include "session.h"

namespace standins {

enum KeyStatus : int32_t {
    kNoKeyOpen = 60,          // a key operation on a connection without an open key
    kBadPropertyRecord = 61,  // a property record that cannot be read
    kKeyStoreFailed = 62,     // the export or import scratch file could not be handled
};

// An open Arborstore key handle; closed when the last owner lets go.
class KeyCursor {
public:
    KeyCursor() = default;
    ~KeyCursor();
    KeyCursor(const KeyCursor&) = delete;
    KeyCursor& operator=(const KeyCursor&) = delete;
    void*& handle() { return handle_; }
    // The main key the handle was opened on.
    std::string& main_key() { return main_key_; }

private:
    void* handle_ = reinterpret_cast<void*>(-1);
    std::string main_key_;
};

class KeyStore {
public:
    KeyStore() = default;
    ~KeyStore();
    KeyStore(const KeyStore&) = delete;
    KeyStore& operator=(const KeyStore&) = delete;

    // Opens or creates the store at `path`; scratch files for sub-tree images go to `scratch_dir`.
    bool Open(const std::string& path, const std::string& scratch_dir, std::string* error);

    std::string Handle(const Request& request, Session& session);

    // Write paths used by the fixture loader: a key reached by plain components (each created
    // when missing; an empty list is the main key itself), then properties set on it.
    int32_t OpenOrCreate(const std::string& main_key, const std::list<std::string>& components,
                         KeyCursor& key);
    int32_t SetProperty(KeyCursor& key, const std::string& name, vorn::VariableData value);

private:
    int32_t OpenKey(const std::string& main_key, const std::string& path, uint32_t flags,
                    KeyCursor& key);
    std::string KeyOperation(const Request& request, KeyCursor& key);
    std::string ScratchPath(const char* what);

    void* file_ = reinterpret_cast<void*>(-1);
    std::string scratch_dir_;
};

}  // namespace standins
