// Rewriting the sub-keys of one key in place, for the view stores.
#pragma once

#include <list>
#include <set>
#include <string>

constexpr int kKeyExistsStatus = 16;
constexpr int kKeyConnectionLost = 108;

inline void* NoKeyHandle() { return reinterpret_cast<void*>(-1); }

// Moves a ZQ_INI handle to `path` (from the root). A handle whose key was deleted (by this
// console or another) or whose connection was lost answers every move with 14, 107 or 108; on
// those, a new handle is opened at `path` on `server` (the console's server when empty) and, when
// that succeeds, takes the old one's place. The Datalane code of the move.
int MoveKey(void*& key, const std::string& path, const std::string& server = {});

// The handle stands at `path`. Deletes every sub-key of `existing` whose name is not in `keep`;
// the handle stands at `path` again afterwards. False when the handle could not be moved back.
bool DeleteSubKeysExcept(void*& key, const std::string& path,
                         const std::list<std::string>& existing, const std::set<std::string>& keep,
                         const std::string& server = {});

// The handle stands at `path`. Makes the member sub-keys named by `members` (each once) that
// are missing (empty names are skipped), then deletes those that are not members. Appends come
// first: a failure leaves every old member in place. False when the listing or an append failed.
bool RewriteMemberKeys(void*& key, const std::string& path, const std::list<std::string>& members,
                       const std::string& server = {});
