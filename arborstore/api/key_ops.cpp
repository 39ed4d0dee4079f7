#include "api/key_ops.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

#include "pages/qd_exception.h"

namespace arb {

namespace {

bool IsReserved(CommonTree* tree, const std::string& name) {
    const StoreSettings* s = tree->Settings();
    return s != nullptr && !s->allowReservedMainKeyName && name == s->reservedMainKeyName;
}

int ResolvePath(CommonTree* tree, int64_t from, const std::string& path, unsigned int flags,
                int64_t& node) {
    if (flags & 0x10) {
        int64_t child = 0;
        if (!tree->GetSubNodeIndex(from, path, child)) return kKeyNotFound;
        node = child;
        return 1;
    }
    int64_t current = from;
    if (!path.empty()) {
        for (const auto& component : KeyOps::SplitPath(path, (flags & 0x20) != 0)) {
            int64_t child = 0;
            if (!tree->GetSubNodeIndex(current, component, child)) return kKeyNotFound;
            current = child;
        }
    }
    // The key's page is what the caller reads next: start fetching its place in the cache map.
    tree->Pool()->PrefetchPage(current);
    node = current;
    return 1;
}

// Renames a main key's own node under its lock and the engine lock, keeping the map current.
int RenameMainKey(CommonTree* tree, MainKeyInfo* info, const std::string& newName) {
    const StoreSettings* s = tree->Settings();
    if (s != nullptr && !s->allowMainKeyCreateAndRename) return kMainKeyChangeOff;
    if (IsReserved(tree, info->name) || IsReserved(tree, newName)) return kReservedMainKey;
    if (newName.empty()) return kEmptyNodeName;
    LockGuard mainGuard(info->lock, true);
    LockGuard engineGuard(tree->EngineLock(), true);
    PagePool::CallWrites writes(tree->Pool());
    auto& map = tree->MainKeys();
    auto current = map.find(info->name);
    if (current == map.end() || current->second != info)
        return kMainKeyNotFound;  // deleted meanwhile
    if (newName == info->name) return 1;
    if (map.count(newName) != 0) return kKeyExists;
    int result = tree->EditNodeName(info->node, newName);
    if (result == 1) {
        map.erase(current);
        info->name = newName;
        map[newName] = info;
    }
    return result;
}

// Creates a main key behind the last one, with the page flags the open flags ask for.
int CreateMainKey(CommonTree* tree, const std::string& mainKeyName, unsigned int flags,
                  int64_t& node, MainKeyInfo*& mainKey) {
    const StoreSettings* s = tree->Settings();
    // The new key is linked into the last main key's node page, which that key's own writers and
    // readers hold under its lock; a page another thread holds is written at that holder's
    // release, not when this call ends. So the last key's lock comes first (then the engine
    // lock, in the lock order); under the main-key list lock no other key becomes the last.
    std::lock_guard<std::mutex> list(tree->MainKeyListLock());
    MainKeyInfo* last = tree->LastMainKey();
    std::optional<LockGuard> lastGuard;
    if (last != nullptr) lastGuard.emplace(last->lock, true);
    LockGuard engineGuard(tree->EngineLock(), true);
    PagePool::CallWrites writes(tree->Pool());
    if (s != nullptr && !s->allowMainKeyCreateAndRename) return kMainKeyChangeOff;
    if (IsReserved(tree, mainKeyName)) return kReservedMainKey;
    if (tree->MainKeys().count(mainKeyName) != 0) return kKeyExists;  // created meanwhile
    int64_t created = 0;
    if (!tree->AppendSubNode(tree->RootNode(), mainKeyName.c_str(), created)) return 0;
    MainKeyInfo* made = tree->NewMainKeyInfo();
    made->node = created;
    made->name = mainKeyName;
    PageRef page(tree->Pool(), created, false);
    if (page->data == nullptr) throw QdException("Alloc page data buffer error", "MemoryException");
    uint32_t pageFlags = page->Flags();
    if (flags & 0x800) pageFlags |= kMainKeyReadOnly;
    if (flags & 0x400) pageFlags |= kMainKeyHidden;
    if (pageFlags != page->Flags()) {
        page->SetFlags(pageFlags);
        page->dirty = true;
    }
    made->flags = pageFlags;
    if (s != nullptr && s->ignoreReadOnlyFlag) made->flags &= ~kMainKeyReadOnly;
    tree->MainKeys()[mainKeyName] = made;
    node = created;
    mainKey = made;
    return 1;
}

// Deletes a main key: its node leaves the root's child list and its neighbours are linked to
// each other, in their own node pages, which their writers and readers hold under their locks.
// So the list lock, then the locks of the key and of both neighbours, then the engine lock.
// `staleCheck`, when given, is the generation the caller's handle remembers for the key's node;
// `eraseAlways` drops the key from the table whatever the delete answered.
int DeleteMainKey(CommonTree* tree, MainKeyInfo* info, const uint32_t* staleCheck,
                  bool eraseAlways) {
    std::lock_guard<std::mutex> list(tree->MainKeyListLock());
    NodeRecord record;
    {
        LockGuard engine(tree->EngineLock(), false);
        PageRef page(tree->Pool(), info->node, false);
        if (page->data == nullptr)
            throw QdException("Alloc page data buffer error", "MemoryException");
        record = NodeRecord::Load(page.Get());
    }
    MainKeyInfo* before = tree->MainKeyOfNode(record.prevSibling);
    MainKeyInfo* after = tree->MainKeyOfNode(record.nextSibling);
    std::optional<LockGuard> beforeGuard;
    if (before != nullptr && before != info) beforeGuard.emplace(before->lock, true);
    LockGuard mainGuard(info->lock, true);
    std::optional<LockGuard> afterGuard;
    if (after != nullptr && after != info && after != before) afterGuard.emplace(after->lock, true);
    LockGuard engineGuard(tree->EngineLock(), true);
    PagePool::CallWrites writes(tree->Pool());
    if (staleCheck != nullptr && tree->NodeGeneration(info->node) != *staleCheck) return kStaleKey;
    const StoreSettings* s = tree->Settings();
    if (s != nullptr && s->refuseMainKeyDelete) return kMainKeyDeleteOff;
    auto& map = tree->MainKeys();
    auto it = map.find(info->name);
    if (it == map.end() || it->second != info) return kMainKeyNotFound;  // deleted meanwhile
    int result = tree->DeleteNode(info->node);
    if (result == 1 || eraseAlways) map.erase(it);
    return result;
}

}  // namespace

namespace KeyOps {

MainKeyInfo* FindMainKey(CommonTree* tree, const std::string& name) {
    LockGuard guard(tree->EngineLock(), false);
    auto it = tree->MainKeys().find(name);
    return it == tree->MainKeys().end() ? nullptr : it->second;
}

std::vector<std::string> SplitPath(const std::string& path, bool dotted) {
    std::vector<std::string> parts;
    const char separator = dotted ? '.' : '\\';
    size_t first = path.find(separator);
    if (first == std::string::npos || first == 0) {
        parts.push_back(path);
        return parts;
    }
    if (dotted) {
        for (size_t at = first; at != std::string::npos; at = path.find('.', at + 1)) {
            if (at > 0) parts.push_back(path.substr(0, at));
        }
        parts.push_back(path);
        return parts;
    }
    size_t start = 0;
    while (true) {
        size_t at = path.find('\\', start);
        if (at == std::string::npos) {
            parts.push_back(path.substr(start));
            break;
        }
        parts.push_back(path.substr(start, at - start));
        start = at + 1;
    }
    return parts;
}

int CheckKey(const KeyHandle& key) {
    if (key.file == nullptr || key.mainKey == nullptr) return kMainKeyNotFound;
    if (key.node <= 0) return kBadNode;
    if (key.file->engine->NodeGeneration(key.node) != key.generation) return kStaleKey;
    return 1;
}

// The preamble of every call on an open key: the handle names a live node of a main key, the
// main key's lock is held (exclusive for writes), and the node is still the one the handle
// reached, its page not reused since. Runs body(tree) under that lock.
template <typename Body>
int OnKey(KeyHandle& key, bool exclusive, Body&& body) {
    if (key.file == nullptr || key.mainKey == nullptr) return kMainKeyNotFound;
    if (key.node <= 0) return kBadNode;
    CommonTree* tree = key.file->engine.get();
    LockGuard guard(key.mainKey->lock, exclusive);
    // A writing call's pages are in the files before its lock is given up.
    PagePool::CallWrites writes(exclusive ? tree->Pool() : nullptr);
    if (tree->NodeGeneration(key.node) != key.generation) return kStaleKey;
    return body(tree);
}

int OpenKey(CommonTree* tree, const std::string& mainKeyName, const std::string& keyPath,
            unsigned int flags, int64_t& node, MainKeyInfo*& mainKey) {
    if (tree->RootNode() == 0) return kTreeNotOpen;
    if (mainKeyName.empty()) return kMainKeyNotFound;
    const StoreSettings* s = tree->Settings();
    MainKeyInfo* info = FindMainKey(tree, mainKeyName);
    if (info != nullptr) {
        if (flags & 1) return kKeyExists;
        if (flags & 4) {
            int result = RenameMainKey(tree, info, keyPath);
            if (result == 1) mainKey = info;
            return result;
        }
        if (flags & 2) {
            if (s != nullptr && s->refuseMainKeyDelete) return kMainKeyDeleteOff;
            return DeleteMainKey(tree, info, nullptr, false);
        }
        if (flags & 8) {
            LockGuard guard(info->lock, false);
            int64_t found = 0;
            int result = ResolvePath(tree, info->node, keyPath, flags, found);
            if (result != 1) return result;
            node = found;
            mainKey = info;
            return 1;
        }
        return kNoOpenMode;
    }
    if (!(flags & 1)) return kMainKeyNotFound;
    return CreateMainKey(tree, mainKeyName, flags, node, mainKey);
}

int ReopenSubKey(KeyHandle& key, const std::string& path, unsigned int flags) {
    int check = CheckKey(key);
    if (check != 1) return check;
    CommonTree* tree = key.file->engine.get();
    LockGuard guard(key.mainKey->lock, false);
    if (flags & 0x10) {
        int64_t child = 0;
        if (!tree->GetSubNodeIndex(key.node, path, child)) {
            std::printf("GetSubNodeIndex failed,:%s\n", path.c_str());
            key.flags = flags;
            return kKeyNotFound;
        }
        key.node = child;
        key.generation = tree->NodeGeneration(child);
        if (key.keyPath.empty()) {
            key.keyPath = path;
        } else {
            key.keyPath += (flags & 0x20) ? "." : "\\";
            key.keyPath += path;
        }
        key.flags = flags;
        return 1;
    }
    int64_t node = 0;
    MainKeyInfo* info = nullptr;
    int result = OpenKey(tree, key.mainKeyName, path, flags, node, info);
    if (result != 1) return result;
    key.node = node;
    key.mainKey = info;
    key.generation = tree->NodeGeneration(node);
    key.keyPath = path;
    key.flags = flags;
    return 1;
}

int RenameKey(KeyHandle& key, const std::string& newName) {
    int check = CheckKey(key);
    if (check != 1) return check;
    CommonTree* tree = key.file->engine.get();
    if (key.mainKey->flags & kMainKeyReadOnly) return kReadOnlyMainKey;
    if (key.node == key.mainKey->node) {
        int result = RenameMainKey(tree, key.mainKey, newName);
        if (result == 1) key.mainKeyName = newName;
        return result;
    }
    return OnKey(key, true,
                 [&](CommonTree* tree) -> int { return tree->EditNodeName(key.node, newName); });
}

int AppendSubKey(KeyHandle& key, std::string& name) {
    return OnKey(key, true, [&](CommonTree* tree) -> int {
        std::string childName = name;
        if (childName.empty()) {
            int result = tree->MakeSubNodeName(key.mainKey, key.node, childName);
            if (result != 1) return result;
        }
        int64_t existing = 0;
        if (tree->GetSubNodeIndex(key.node, childName, existing)) return kKeyExists;
        int64_t created = 0;
        if (!tree->AppendSubNode(key.node, childName.c_str(), created)) return 0;
        if (name.empty()) name = childName;
        return 1;
    });
}

int DeleteKey(KeyHandle& key) {
    // A main key's own node takes the main-key list lock before any main key's lock.
    if (key.file != nullptr && key.mainKey != nullptr && key.node > 0 &&
        key.node == key.mainKey->node) {
        return DeleteMainKey(key.file->engine.get(), key.mainKey, &key.generation, true);
    }
    return OnKey(key, true, [&](CommonTree* tree) -> int { return tree->DeleteNode(key.node); });
}

int SelectSubKeys(KeyHandle& key, std::vector<uint8_t>& packed, int32_t& total) {
    return OnKey(key, false, [&](CommonTree* tree) -> int {
        int32_t count = 0;
        return tree->SelectSubNodeNames(key.mainKey, key.node, packed, total, count);
    });
}

int GetAllMainKeys(CommonTree* tree, std::vector<uint8_t>& packed, int32_t& total) {
    LockGuard guard(tree->EngineLock(), false);
    const StoreSettings* s = tree->Settings();
    const bool listHidden = s != nullptr && s->listHiddenMainKeys;
    int64_t size = 8;
    int32_t count = 0;
    for (const auto& [name, info] : tree->MainKeys()) {
        if ((info->flags & kMainKeyHidden) && !listHidden) continue;
        size += int64_t(name.size()) + 1;
        ++count;
    }
    try {
        packed.assign(size_t(size), 0);
    } catch (...) {
        throw QdException("Alloc memory failed -- GetAllMainKeys", "MemoryException");
    }
    StoreI32(packed.data(), int32_t(size));
    StoreI32(packed.data() + 4, count);
    size_t at = 8;
    for (const auto& [name, info] : tree->MainKeys()) {
        if ((info->flags & kMainKeyHidden) && !listHidden) continue;
        std::memcpy(packed.data() + at, name.data(), name.size());
        at += name.size() + 1;
    }
    total = int32_t(size);
    return 1;
}

int GetKeyProperty(KeyHandle& key, const std::string& name, vorn::VariableData& value) {
    return OnKey(key, false, [&](CommonTree* tree) -> int {
        // The property is found and read in one walk of the node's records.
        if (tree->RootNode() == 0) return kTreeNotOpen;
        std::vector<uint8_t> record;
        int result = tree->ReadNodeProperty(key.node, name, record);
        if (result != 1) return result;
        std::string parsedName;
        if (!ParseProperty(record.data(), int32_t(record.size()), parsedName, value))
            return kUndecodableValue;
        return 1;
    });
}

int SelectKeyProperties(KeyHandle& key,
                        std::list<std::pair<std::string, vorn::VariableData>>& properties) {
    return OnKey(key, false, [&](CommonTree* tree) -> int {
        std::vector<uint8_t> buffer(512);
        int32_t total = 0;
        int result = tree->GetNodeAllRecordsFramed(key.node, buffer, total);
        if (result != 1) return result;
        if (total < 24 || LoadI32(buffer.data() + 16) + 16 != total) return kException;
        int32_t count = LoadI32(buffer.data() + 20);
        size_t at = 24;
        std::list<std::pair<std::string, vorn::VariableData>> read;
        for (int32_t i = 0; i < count; ++i) {
            if (at + 4 > size_t(total)) return kException;
            int32_t length = LoadI32(buffer.data() + at);
            if (length < 0 || at + 4 + size_t(length) > size_t(total)) return kException;
            std::string name;
            vorn::VariableData value;
            if (!ParseProperty(buffer.data() + at + 4, length, name, value)) return kException;
            read.emplace_back(std::move(name), std::move(value));
            at += 4 + size_t(length);
        }
        properties.splice(properties.end(), read);
        return 1;
    });
}

namespace {

RecordAllocator recordAllocator = nullptr;

// The serialised record of a property, in a buffer of its own: kOk, kUnserialisableValue, or
// kAllocationFailed when the buffer cannot be had.
int MakeRecord(const std::string& name, const vorn::VariableData& value,
               std::vector<uint8_t>& record, int32_t& size) {
    if (!SerializeProperty(name, value, nullptr, size)) return kUnserialisableValue;
    try {
        if (recordAllocator != nullptr && !recordAllocator(size_t(size))) throw std::bad_alloc();
        record.resize(size_t(size));
    } catch (const std::bad_alloc&) {
        return kAllocationFailed;
    }
    if (!SerializeProperty(name, value, record.data(), size)) return kUnserialisableValue;
    return kOk;
}

}  // namespace

void SetRecordAllocator(RecordAllocator allocator) { recordAllocator = allocator; }

int AppendProperty(KeyHandle& key, const std::string& name, const vorn::VariableData& value) {
    int check = CheckKey(key);
    if (check != 1) return check;
    std::vector<uint8_t> record;
    int32_t size = 0;
    int made = MakeRecord(name, value, record, size);
    if (made != kOk) return made;
    return OnKey(key, true, [&](CommonTree* tree) -> int {
        RecordPos position;
        if (tree->FindNodeProperty(key.node, name, position)) return kPropertyExists;
        return tree->AppendNodeRecord(key.node, record.data(), size) ? 1 : 0;
    });
}

int ReplaceProperty(CommonTree* tree, int64_t node, const std::string& name, const uint8_t* record,
                    int32_t length) {
    RecordPos position;
    if (!tree->FindNodeProperty(node, name, position)) return kPropertyNotFound;
    int result = tree->InsertNodeRecord(node, position, record, length);
    if (result != 1) return result;
    return tree->DeleteNodeProperty(node, position);
}

int EditProperty(KeyHandle& key, const std::string& name, const vorn::VariableData& value) {
    int check = CheckKey(key);
    if (check != 1) return check;
    std::vector<uint8_t> record;
    int32_t size = 0;
    int made = MakeRecord(name, value, record, size);
    if (made != kOk) return made;
    return OnKey(key, true, [&](CommonTree* tree) -> int {
        std::string parsedName;
        vorn::VariableData parsed;
        if (!ParseProperty(record.data(), size, parsedName, parsed)) return kAllocationFailed;
        if (parsedName != name) return kException;
        RecordPos position;
        if (!tree->FindNodeProperty(key.node, name, position)) return kPropertyNotFound;
        if (tree->RootNode() == 0) return kTreeNotOpen;
        if (key.node <= 0) return kBadNode;
        return ReplaceProperty(tree, key.node, name, record.data(), size);
    });
}

int DeleteProperty(KeyHandle& key, const std::string& name) {
    return OnKey(key, true,
                 [&](CommonTree* tree) -> int { return tree->DeleteNodeProperty(key.node, name); });
}

}  // namespace KeyOps

bool SerializeProperty(const std::string& name, const vorn::VariableData& value, uint8_t* buffer,
                       int32_t& size) {
    if (name.empty()) return false;
    int valueSize = value.GetSerializedSize();
    if (valueSize < 0) return false;
    int64_t needed = int64_t(name.size()) + valueSize + 5;
    if (needed > INT32_MAX) return false;
    if (buffer == nullptr) {
        size = int32_t(needed);
        return true;
    }
    if (size < needed) return false;
    StoreI32(buffer, int32_t(needed));
    std::memcpy(buffer + 4, name.data(), name.size());
    buffer[4 + name.size()] = 0;
    int capacity = int(size - 5 - int32_t(name.size()));
    if (value.Serialize(buffer + 5 + name.size(), &capacity) == nullptr) return false;
    size = int32_t(needed);
    return true;
}

bool ParseProperty(const uint8_t* record, int32_t length, std::string& name,
                   vorn::VariableData& value) {
    if (record == nullptr || length < 4) return false;
    if (LoadI32(record) != length) return false;
    const char* text = reinterpret_cast<const char*>(record + 4);
    size_t n = strnlen(text, size_t(length - 4));
    if (n >= size_t(length - 4)) return false;
    name.assign(text, n);
    int32_t valueLength = length - int32_t(n) - 5;
    vorn::VariableData parsed;
    if (!parsed.Deserialize(record + 5 + n, valueLength)) return false;
    value = std::move(parsed);
    return true;
}

bool UnpackNames(const uint8_t* packed, int32_t total, std::list<std::string>& names) {
    if (packed == nullptr || total < 8 || LoadI32(packed) != total) return false;
    int32_t count = LoadI32(packed + 4);
    size_t at = 8;
    std::list<std::string> read;
    for (int32_t i = 0; i < count; ++i) {
        if (at >= size_t(total)) return false;
        const char* text = reinterpret_cast<const char*>(packed + at);
        size_t n = strnlen(text, size_t(total) - at);
        if (at + n >= size_t(total)) return false;
        read.emplace_back(text, n);
        at += n + 1;
    }
    names.splice(names.end(), read);
    return true;
}

}  // namespace arb
