// Key operations behind the exported functions: main keys, key paths, sub-keys and properties,
// with the engine and main-key locks that make them safe to call from several threads.
// Lock order: a main-key lock before the engine lock.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/common_tree.h"
#include "engine/store_settings.h"
#include "foundation/values/variable_data.h"

namespace arb {

struct FileHandle {
    std::unique_ptr<CommonTree> engine;
    std::unique_ptr<StoreSettings> settings;
    std::string path;
};

struct KeyHandle {
    FileHandle* file = nullptr;
    MainKeyInfo* mainKey = nullptr;
    int64_t node = 0;
    std::string mainKeyName;
    std::string keyPath;
    unsigned int flags = 0;
    // Generation of the node's page when the handle reached it (CommonTree::NodeGeneration).
    uint32_t generation = 0;
};

// Result for a key handle whose node was deleted since it was opened.
constexpr int kStaleKey = kKeyNotFound;

namespace KeyOps {

MainKeyInfo* FindMainKey(CommonTree* tree, const std::string& name);
int OpenKey(CommonTree* tree, const std::string& mainKeyName, const std::string& keyPath,
            unsigned int flags, int64_t& node, MainKeyInfo*& mainKey);
// Splits a key path into the names of the nodes to walk (plain form, or dotted with 0x20).
std::vector<std::string> SplitPath(const std::string& path, bool dotted);
int ReopenSubKey(KeyHandle& key, const std::string& path, unsigned int flags);
int RenameKey(KeyHandle& key, const std::string& newName);
int AppendSubKey(KeyHandle& key, std::string& name);
int DeleteKey(KeyHandle& key);
int SelectSubKeys(KeyHandle& key, std::vector<uint8_t>& packed, int32_t& total);
int GetAllMainKeys(CommonTree* tree, std::vector<uint8_t>& packed, int32_t& total);
int GetKeyProperty(KeyHandle& key, const std::string& name, vorn::VariableData& value);
int SelectKeyProperties(KeyHandle& key,
                        std::list<std::pair<std::string, vorn::VariableData>>& properties);
int AppendProperty(KeyHandle& key, const std::string& name, const vorn::VariableData& value);
int EditProperty(KeyHandle& key, const std::string& name, const vorn::VariableData& value);
int DeleteProperty(KeyHandle& key, const std::string& name);
// Replaces the record of an existing property by a new serialised record, keeping its place.
int ReplaceProperty(CommonTree* tree, int64_t node, const std::string& name, const uint8_t* record,
                    int32_t length);
// Checks that the handle still names a live node of a main key: 1 or the code to return.
int CheckKey(const KeyHandle& key);

// Asked before a property record's buffer is made, with its size; false stands for a failed
// allocation (the call answers kAllocationFailed). A seam for tests; nullptr (the default) asks
// nothing.
using RecordAllocator = bool (*)(size_t size);
void SetRecordAllocator(RecordAllocator allocator);

}  // namespace KeyOps

// Property record: int32 total length, the name and its NUL, the serialised value.
// With a null buffer only the size is reported.
bool SerializeProperty(const std::string& name, const vorn::VariableData& value, uint8_t* buffer,
                       int32_t& size);
bool ParseProperty(const uint8_t* record, int32_t length, std::string& name,
                   vorn::VariableData& value);

// Unpacks a packed name list {int32 total, int32 count, names with NULs}; false when malformed.
bool UnpackNames(const uint8_t* packed, int32_t total, std::list<std::string>& names);

}  // namespace arb
