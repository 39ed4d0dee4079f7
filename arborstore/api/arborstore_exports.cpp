// The eighteen exported functions: argument checks, handles and result codes. No exception
// leaves them; whatever is thrown inside is reported as 1000.
#include "arborstore/arborstore.h"

#include <cstdint>
#include <new>
#include <utility>

#include "api/key_ops.h"
#include "api/sub_tree_image.h"
#include "pages/qd_exception.h"

#define ARB_EXPORT __attribute__((visibility("default")))

namespace {

using arb::FileHandle;
using arb::KeyHandle;

void* const kNoHandle = reinterpret_cast<void*>(intptr_t(-1));

bool BadName(const std::string& name) { return name.empty() || name.size() >= 256; }

template <typename F>
int Guarded(F&& body) {
    try {
        return body();
    } catch (const arb::QdException& e) {
        arb::TraceLine("%s -- %s", e.kind, e.message);
        return arb::kException;
    } catch (...) {
        return arb::kException;
    }
}

// A writing call whose page, head or sync write failed on the way answers 0 ("failed to
// write"), whatever it found otherwise; the pool wrote nothing after the failure.
template <typename F>
int GuardedWrite(arb::CommonTree* tree, F&& body) {
    arb::PagePool* pool = tree != nullptr ? tree->Pool() : nullptr;
    if (pool == nullptr) return Guarded(std::forward<F>(body));
    const uint64_t before = pool->WriteFailures();
    int result = 0;
    {
        // Whatever the call changed is in the files before it answers.
        arb::PagePool::CallWrites writes(pool);
        result = Guarded(std::forward<F>(body));
    }
    const bool failed = pool->WriteFailures() != before;
    pool->EndCall();
    return failed && result == 1 ? 0 : result;
}

arb::CommonTree* TreeOf(const KeyHandle* key) {
    return key->file != nullptr ? key->file->engine.get() : nullptr;
}

// Writing operations answer 51 on a read-only main key.
bool ReadOnly(const KeyHandle* key) {
    return key->mainKey != nullptr && (key->mainKey->flags & arb::kMainKeyReadOnly);
}

}  // namespace

extern "C" {

ARB_EXPORT int ARB_OpenFile(const char* path, void*& fileHandle, unsigned int /*flags*/) {
    if (path == nullptr) return arb::kNoPath;
    fileHandle = kNoHandle;
    return Guarded([&]() -> int {
        auto settings = std::unique_ptr<arb::StoreSettings>(new (std::nothrow) arb::StoreSettings);
        if (!settings) return arb::kAllocationFailed;
        settings->storePath = path;
        auto engine = std::unique_ptr<arb::CommonTree>(new (std::nothrow) arb::CommonTree);
        if (!engine) return arb::kAllocationFailed;
        if (!engine->Init(settings.get())) return 0;
        auto* handle = new (std::nothrow) FileHandle;
        if (handle == nullptr) return arb::kAllocationFailed;
        handle->engine = std::move(engine);
        handle->settings = std::move(settings);
        handle->path = path;
        fileHandle = handle;
        return 1;
    });
}

ARB_EXPORT int ARB_OpenKey(void*& fileHandle, void*& keyHandle, std::string mainKey,
                           std::string keyPath, unsigned int flags) {
    if (fileHandle == kNoHandle || BadName(mainKey) || keyPath.size() >= 256)
        return arb::kBadHandle;
    keyHandle = kNoHandle;
    if (fileHandle == nullptr) return arb::kNullHandle;
    auto* file = static_cast<FileHandle*>(fileHandle);
    auto* key = new (std::nothrow) KeyHandle;
    if (key == nullptr) return arb::kAllocationFailed;
    key->file = file;
    key->flags = flags;
    keyHandle = key;
    return GuardedWrite(file->engine.get(), [&]() -> int {
        int64_t node = 0;
        arb::MainKeyInfo* info = nullptr;
        int result = arb::KeyOps::OpenKey(file->engine.get(), mainKey, keyPath, flags, node, info);
        if (result == 1) {
            key->mainKey = info;
            key->node = node;
            key->generation = file->engine->NodeGeneration(node);
            key->mainKeyName = mainKey;
            key->keyPath = keyPath;
        }
        return result;
    });
}

ARB_EXPORT int ARB_SelectSubKeys(void*& keyHandle, std::list<std::string>& names) {
    if (keyHandle == kNoHandle) return arb::kBadHandle;
    if (keyHandle == nullptr) return arb::kNullHandle;
    auto* key = static_cast<KeyHandle*>(keyHandle);
    return Guarded([&]() -> int {
        std::vector<uint8_t> packed(1024);
        int32_t total = 0;
        int result = arb::KeyOps::SelectSubKeys(*key, packed, total);
        if (result != 1) return result;
        std::list<std::string> read;
        if (!arb::UnpackNames(packed.data(), total, read)) return arb::kException;
        names.clear();
        names.splice(names.end(), read);
        return 1;
    });
}

ARB_EXPORT int ARB_GetKeyProperty(void*& keyHandle, std::string name, vorn::VariableData& value) {
    if (keyHandle == kNoHandle || name.empty()) return arb::kBadHandle;
    if (keyHandle == nullptr) return arb::kNullHandle;
    auto* key = static_cast<KeyHandle*>(keyHandle);
    return Guarded([&]() -> int { return arb::KeyOps::GetKeyProperty(*key, name, value); });
}

ARB_EXPORT int ARB_SelectKeyPropertys(
    void*& keyHandle, std::list<std::pair<std::string, vorn::VariableData>>& properties) {
    if (keyHandle == kNoHandle) return arb::kBadHandle;
    if (keyHandle == nullptr) return arb::kNullHandle;
    auto* key = static_cast<KeyHandle*>(keyHandle);
    return Guarded([&]() -> int { return arb::KeyOps::SelectKeyProperties(*key, properties); });
}

ARB_EXPORT int ARB_ReopenSubKey(void*& keyHandle, std::string path, unsigned int flags) {
    if (keyHandle == kNoHandle || path.size() >= 256) return arb::kBadHandle;
    if (flags & 0x7) return arb::kBadReopenMode;
    if (keyHandle == nullptr) return arb::kNullHandle;
    auto* key = static_cast<KeyHandle*>(keyHandle);
    return Guarded([&]() -> int { return arb::KeyOps::ReopenSubKey(*key, path, flags); });
}

ARB_EXPORT int ARB_RenameKeys(void*& keyHandle, std::string newName) {
    if (keyHandle == kNoHandle || BadName(newName)) return arb::kBadHandle;
    if (keyHandle == nullptr) return arb::kNullHandle;
    auto* key = static_cast<KeyHandle*>(keyHandle);
    if (ReadOnly(key)) return arb::kReadOnlyMainKey;
    return GuardedWrite(TreeOf(key),
                        [&]() -> int { return arb::KeyOps::RenameKey(*key, newName); });
}

ARB_EXPORT int ARB_AppendSubKey(void*& keyHandle, std::string& name) {
    if (keyHandle == kNoHandle || name.size() >= 256) return arb::kBadHandle;
    if (keyHandle == nullptr) return arb::kNullHandle;
    auto* key = static_cast<KeyHandle*>(keyHandle);
    if (ReadOnly(key)) return arb::kReadOnlyMainKey;
    return GuardedWrite(TreeOf(key),
                        [&]() -> int { return arb::KeyOps::AppendSubKey(*key, name); });
}

ARB_EXPORT int ARB_AppendProperty(void*& keyHandle, std::string name, vorn::VariableData& value) {
    if (keyHandle == kNoHandle || BadName(name)) return arb::kBadHandle;
    if (keyHandle == nullptr) return arb::kNullHandle;
    auto* key = static_cast<KeyHandle*>(keyHandle);
    if (ReadOnly(key)) return arb::kReadOnlyMainKey;
    return GuardedWrite(TreeOf(key),
                        [&]() -> int { return arb::KeyOps::AppendProperty(*key, name, value); });
}

ARB_EXPORT int ARB_DeleteKey(void*& keyHandle) {
    if (keyHandle == kNoHandle) return arb::kBadHandle;
    if (keyHandle == nullptr) return arb::kNullHandle;
    auto* key = static_cast<KeyHandle*>(keyHandle);
    if (ReadOnly(key)) return arb::kReadOnlyMainKey;
    return GuardedWrite(TreeOf(key), [&]() -> int { return arb::KeyOps::DeleteKey(*key); });
}

ARB_EXPORT int ARB_DeleteProperty(void*& keyHandle, std::string name) {
    if (keyHandle == kNoHandle || BadName(name)) return arb::kBadHandle;
    if (keyHandle == nullptr) return arb::kNullHandle;
    auto* key = static_cast<KeyHandle*>(keyHandle);
    if (ReadOnly(key)) return arb::kReadOnlyMainKey;
    return GuardedWrite(TreeOf(key),
                        [&]() -> int { return arb::KeyOps::DeleteProperty(*key, name); });
}

ARB_EXPORT int ARB_EditProperty(void*& keyHandle, std::string name, vorn::VariableData& value) {
    if (keyHandle == kNoHandle || BadName(name)) return arb::kBadHandle;
    if (keyHandle == nullptr) return arb::kNullHandle;
    auto* key = static_cast<KeyHandle*>(keyHandle);
    if (ReadOnly(key)) return arb::kReadOnlyMainKey;
    return GuardedWrite(TreeOf(key),
                        [&]() -> int { return arb::KeyOps::EditProperty(*key, name, value); });
}

ARB_EXPORT int ARB_GetAllMainKeys(void*& fileHandle, std::list<std::string>& names) {
    if (fileHandle == kNoHandle) return arb::kBadHandle;
    if (fileHandle == nullptr) return arb::kNullHandle;
    auto* file = static_cast<FileHandle*>(fileHandle);
    return Guarded([&]() -> int {
        std::vector<uint8_t> packed;
        int32_t total = 0;
        int result = arb::KeyOps::GetAllMainKeys(file->engine.get(), packed, total);
        if (result != 1) return result;
        if (total != int32_t(packed.size())) return arb::kException;
        std::list<std::string> read;
        if (!arb::UnpackNames(packed.data(), total, read)) return arb::kException;
        names.splice(names.end(), read);
        return 1;
    });
}

ARB_EXPORT int ARB_ExportSubTree(void*& keyHandle, std::string outputPath, bool overwrite) {
    if (keyHandle == kNoHandle) return arb::kBadHandle;
    if (keyHandle == nullptr) return arb::kNullHandle;
    auto* key = static_cast<KeyHandle*>(keyHandle);
    if (ReadOnly(key)) return arb::kReadOnlyMainKey;
    return Guarded([&]() -> int { return arb::ExportSubTree(*key, outputPath, overwrite, false); });
}

ARB_EXPORT int ARB_ExportSubTree2(void*& keyHandle, std::string outputPath, bool overwrite) {
    if (keyHandle == kNoHandle) return arb::kBadHandle;
    if (keyHandle == nullptr) return arb::kNullHandle;
    auto* key = static_cast<KeyHandle*>(keyHandle);
    if (ReadOnly(key)) return arb::kReadOnlyMainKey;
    return Guarded([&]() -> int { return arb::ExportSubTree(*key, outputPath, overwrite, true); });
}

ARB_EXPORT int ARB_ImportSubTree(void*& fileHandle, std::string inputPath, bool importAsNew) {
    if (fileHandle == kNoHandle) return arb::kBadHandle;
    if (fileHandle == nullptr) return arb::kNullHandle;
    auto* file = static_cast<FileHandle*>(fileHandle);
    return GuardedWrite(file->engine.get(), [&]() -> int {
        return arb::ImportSubTree(file->engine.get(), inputPath, importAsNew);
    });
}

ARB_EXPORT void ARB_CloseARBHandle(void*& keyHandle) {
    if (keyHandle == kNoHandle || keyHandle == nullptr) return;
    delete static_cast<KeyHandle*>(keyHandle);
}

ARB_EXPORT void ARB_CloseARBFHandle(void*& fileHandle) {
    if (fileHandle == kNoHandle || fileHandle == nullptr) return;
    auto* file = static_cast<FileHandle*>(fileHandle);
    try {
        file->engine.reset();
    } catch (...) {
    }
    delete file;
}

}  // extern "C"
