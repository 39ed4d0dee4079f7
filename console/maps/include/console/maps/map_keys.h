// One open key handle of a map table (NNM or ZQSE), on the data server (Datalane,
// CServerMapKeys) or in the console's local copy of the tree (Arborstore, CCacheMapKeys). The map
// models write every load and save once, over this interface; the two sides differ only in the
// calls they make. Results are the tree
// service's codes: 1 success, 14 key missing, 16 key exists, 19 property exists, others failure.
//
// A handle is used by one thread at a time; these objects hold a reference to the caller's
// handle variable and never own it (the caller leases and returns or closes it).
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>

#include "foundation/values/variable_data.h"

using MapPropertyList = std::list<std::pair<std::string, vorn::VariableData>>;

// Open modes of the map keys: dotted paths from the table's root, one name below the key at
// which the handle stands, backslash paths from the table's root.
constexpr unsigned kMapModeDotted = 40;
constexpr unsigned kMapModeOneName = 16;
constexpr unsigned kMapModePath = 8;

constexpr int kMapKeyOk = 1;
constexpr int kMapKeyMissing = 14;
constexpr int kMapKeyExists = 16;
constexpr int kMapPropertyExists = 19;

class CMapKeys {
public:
    virtual ~CMapKeys() = default;
    virtual int ReopenSubKey(const std::string& path, unsigned mode) = 0;
    virtual int SelectSubKeys(std::list<std::string>& names) = 0;
    virtual int SelectKeyPropertys(MapPropertyList& properties) = 0;
    virtual int GetKeyProperty(const std::string& name, vorn::VariableData& value) = 0;
    // An empty name asks the tree service for one; the full new name comes back in `name`.
    virtual int AppendSubKey(std::string& name) = 0;
    virtual int DeleteKey() = 0;
    virtual int AppendProperty(const std::string& name, vorn::VariableData& value) = 0;
    virtual int EditProperty(const std::string& name, vorn::VariableData& value) = 0;
    virtual int DeleteProperty(const std::string& name) = 0;
    // Closes the handle (the key pool opens it afresh at its next lease).
    virtual void Close() = 0;
    // True for the local copy of the tree.
    virtual bool IsCache() const = 0;
};

// ---- Settings of the map stores (process-wide; set at start-up or by tests). ----
// How often a new key's append is asked again while the tree service answers 16 (key exists)
// before the operation gives up. Default 100.
void SetMapAppendRetryLimit(int tries);
int GetMapAppendRetryLimit();
// Largest blob (chart archive, picture) written to disk or stored. Default 256 MiB.
void SetMapBlobLimit(std::uint64_t bytes);
std::uint64_t GetMapBlobLimit();

// ---- Helpers over a handle. ----
// Appends a sub-key with a server-made name below the key at which the handle stands, asking
// again while the answer is 16, at most GetMapAppendRetryLimit() times. The full new name goes
// to `name`; the last answer is the result (16 after the bound).
int AppendNewMapSubKey(CMapKeys& keys, std::string& name);
// Re-opens the handle at `container` (dotted) and appends a sub-key with a server-made name
// there, as AppendNewMapSubKey; the answer of the re-open when it fails.
int AppendNewMapEntry(CMapKeys& keys, const std::string& container, std::string& name);
// Writes a property: appended, or edited when it exists (19).
int PutMapProperty(CMapKeys& keys, const std::string& name, vorn::VariableData& value);
int PutMapString(CMapKeys& keys, const std::string& name, const std::string& value);
int PutMapInt(CMapKeys& keys, const std::string& name, std::int32_t value);
int PutMapInt64(CMapKeys& keys, const std::string& name, std::int64_t value);
int PutMapBlob(CMapKeys& keys, const std::string& name, const std::string& bytes);
// Lists the key's properties and deletes each (failures ignored).
void DeleteAllMapProperties(CMapKeys& keys);
// Re-opens at a path (dotted for modes with 0x20, backslash components otherwise), making each
// missing level below the one before it (the first below the table's root) when the key is
// missing; the answer of the last step.
int ReopenOrCreateMapKey(CMapKeys& keys, const std::string& path, unsigned mode);
// Reads of one property of the key at the handle, with a default.
std::string GetMapString(CMapKeys& keys, const std::string& name, const std::string& fallback);
// A stored value as an integer: integers as they are, texts by their leading decimal digits.
int MapValueToInt(const vorn::VariableData& value);
int GetMapInt(CMapKeys& keys, const std::string& name, int fallback);

// Lookups in a listed property list: the first of that name wins. Text values as they are,
// integers in decimal; integers of a text value read its leading decimal digits.
bool FindMapProperty(const MapPropertyList& list, const std::string& name,
                     const vorn::VariableData** out);
std::string FindMapString(const MapPropertyList& list, const std::string& name,
                          const std::string& fallback);
int FindMapInt(const MapPropertyList& list, const std::string& name, int fallback);
std::int64_t FindMapInt64(const MapPropertyList& list, const std::string& name,
                          std::int64_t fallback);
// The bytes of a binary value (empty for any other kind).
std::string MapBlobBytes(const vorn::VariableData& value);

// The update stamp written on map keys: now, in the pattern of UI text 185.
std::string MapStampNow();
