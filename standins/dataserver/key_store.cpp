#include "key_store.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>

#include "arborstore/arborstore.h"

namespace standins {

namespace {

// Appends the file's length and bytes to `out` in one read: images of large trees run to tens of
// MB. False for an empty or unreadable file (`out` then as it was).
bool AppendCountedFile(const std::string& path, std::string& out) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size <= 0 || size > INT32_MAX) return false;
    const std::size_t at = out.size();
    wire::PutI32(out, static_cast<int32_t>(size));
    out.resize(at + 4 + static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(out.data() + at + 4, size)) {
        out.resize(at);
        return false;
    }
    return true;
}

}  // namespace
namespace {

void* const kNoHandle = reinterpret_cast<void*>(-1);

bool IsOpen(void* handle) { return handle != kNoHandle && handle != nullptr; }

std::string NameList(const std::list<std::string>& names) {
    std::string list;
    wire::PutI32(list, 0);
    wire::PutI32(list, static_cast<int32_t>(names.size()));
    for (const auto& n : names) list.append(n.c_str(), n.size() + 1);
    wire::PatchI32(list, 0, static_cast<int32_t>(list.size()));
    return list;
}

// One property on the wire: total length, the name and its NUL, the serialised value.
std::string PropertyRecord(const std::string& name, const vorn::VariableData& value) {
    std::string out;
    int size = value.GetSerializedSize();
    wire::PutI32(out, static_cast<int32_t>(4 + name.size() + 1 + static_cast<size_t>(size)));
    out.append(name.c_str(), name.size() + 1);
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(size));
    value.Serialize(out.data() + at, &size);
    return out;
}

bool ParsePropertyRecord(std::string_view record, std::string& name, vorn::VariableData& value) {
    wire::Reader r(record);
    int32_t total = 0;
    if (!r.I32(total) || static_cast<size_t>(total) != record.size()) return false;
    if (!r.CString(name) || name.empty() || r.remaining() == 0) return false;
    return value.Deserialize(reinterpret_cast<const char*>(r.here()),
                             static_cast<int>(r.remaining()));
}

}  // namespace

KeyCursor::~KeyCursor() {
    if (IsOpen(handle_)) ARB_CloseARBHandle(handle_);
}

KeyStore::~KeyStore() {
    if (IsOpen(file_)) ARB_CloseARBFHandle(file_);
}

bool KeyStore::Open(const std::string& path, const std::string& scratch_dir, std::string* error) {
    scratch_dir_ = scratch_dir;
    int rc = ARB_OpenFile(path.c_str(), file_, 1);
    if (rc != 1) {
        if (error) *error = path + ": the tree store does not open (" + std::to_string(rc) + ")";
        file_ = kNoHandle;
        return false;
    }
    return true;
}

std::string KeyStore::ScratchPath(const char* what) {
    static std::atomic<unsigned> counter{0};
    return (std::filesystem::path(scratch_dir_) /
            (std::string(what) + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter)))
        .string();
}

int32_t KeyStore::OpenKey(const std::string& main_key, const std::string& path, uint32_t flags,
                          KeyCursor& key) {
    if (IsOpen(key.handle())) ARB_CloseARBHandle(key.handle());
    key.handle() = kNoHandle;
    int32_t status = ARB_OpenKey(file_, key.handle(), main_key, path, flags);
    key.main_key() = main_key;
    // The library hands out a handle whatever the open did; only a good one is kept.
    if (status != 1 && IsOpen(key.handle())) {
        ARB_CloseARBHandle(key.handle());
        key.handle() = kNoHandle;
    }
    return status;
}

int32_t KeyStore::OpenOrCreate(const std::string& main_key,
                               const std::list<std::string>& components, KeyCursor& key) {
    int32_t status = OpenKey(main_key, "", 8, key);
    if (status == 13) status = OpenKey(main_key, "", 1, key);
    if (status != 1) return status;
    for (const std::string& name : components) {
        // Flag 0x10: the path is one child name, looked up below the key where the handle stands.
        status = ARB_ReopenSubKey(key.handle(), name, 0x18);
        if (status == 14) {
            std::string made = name;
            status = ARB_AppendSubKey(key.handle(), made);
            if (status != 1) return status;
            status = ARB_ReopenSubKey(key.handle(), name, 0x18);
        }
        if (status != 1) return status;
    }
    return 1;
}

int32_t KeyStore::SetProperty(KeyCursor& key, const std::string& name, vorn::VariableData value) {
    int32_t status = ARB_AppendProperty(key.handle(), name, value);
    if (status == 19) status = ARB_EditProperty(key.handle(), name, value);
    return status;
}

std::string KeyStore::Handle(const Request& request, Session& session) {
    switch (request.command) {
        case 3: {  // OpenKey: main key at 4 (256), key path at 260 (256), flags at 516
            std::string main_key = wire::FieldText(request.body, 4, 256);
            std::string path = wire::FieldText(request.body, 260, 256);
            uint32_t flags =
                wire::GetU32(reinterpret_cast<const uint8_t*>(request.body.data()) + 516);
            auto key = std::make_shared<KeyCursor>();
            int32_t status = OpenKey(main_key, path, flags, *key);
            // With flag 2 (delete the main key) the client keeps no handle, so neither does the
            // server.
            if (status == 1 && !(flags & 2)) session.key = std::move(key);
            return ReplyHead(kTree, status);
        }
        case 9: {
            std::list<std::string> names;
            int32_t status = ARB_GetAllMainKeys(file_, names);
            std::string out = ReplyHead(kTree, status);
            if (status == 1) PutCounted(out, NameList(names));
            return out;
        }
        case 10: {
            std::string path = ScratchPath("import");
            {
                std::ofstream file(path, std::ios::binary | std::ios::trunc);
                file.write(request.parts.at(0).data(),
                           static_cast<std::streamsize>(request.parts[0].size()));
                if (!file.flush()) return ReplyHead(kTree, kKeyStoreFailed);
            }
            int32_t status = ARB_ImportSubTree(file_, path, false);
            std::error_code ec;
            std::filesystem::remove(path, ec);
            return ReplyHead(kTree, status);
        }
        default:
            break;
    }
    if (!session.key || !IsOpen(session.key->handle())) return ReplyHead(kTree, kNoKeyOpen);
    return KeyOperation(request, *session.key);
}

std::string KeyStore::KeyOperation(const Request& request, KeyCursor& key) {
    const std::string name = wire::FieldText(request.body, 12, 256);
    const uint32_t flags = wire::GetU32(reinterpret_cast<const uint8_t*>(request.body.data()) + 8);
    void*& handle = key.handle();
    auto head = [](int32_t status) { return ReplyHead(kTree, status); };
    switch (request.operation()) {
        case 1: {
            std::list<std::string> names;
            int32_t status = ARB_SelectSubKeys(handle, names);
            std::string out = head(status);
            if (status == 1) PutCounted(out, NameList(names));
            return out;
        }
        case 2: {
            std::list<std::pair<std::string, vorn::VariableData>> properties;
            int32_t status = ARB_SelectKeyPropertys(handle, properties);
            std::string out = head(status);
            if (status != 1) return out;
            std::string list;
            wire::PutI32(list, 0);
            wire::PutI32(list, static_cast<int32_t>(properties.size()));
            for (const auto& [n, v] : properties) PutCounted(list, PropertyRecord(n, v));
            wire::PatchI32(list, 0, static_cast<int32_t>(list.size()));
            PutCounted(out, list);
            return out;
        }
        case 3: {
            vorn::VariableData value;
            int32_t status = name.empty() ? 6 : ARB_GetKeyProperty(handle, name, value);
            std::string out = head(status);
            if (status == 1) PutCounted(out, PropertyRecord(name, value));
            return out;
        }
        case 4:
            return head(ARB_ReopenSubKey(handle, name, flags));
        case 5:
            return head(ARB_RenameKeys(handle, name));
        case 6: {
            std::string made = name;
            int32_t status = ARB_AppendSubKey(handle, made);
            std::string out = head(status);
            if (status == 1 && name.empty())
                PutCounted(out, std::string(made.c_str(), made.size() + 1));
            return out;
        }
        case 7:
        case 10: {
            std::string property;
            vorn::VariableData value;
            if (!ParsePropertyRecord(request.parts.at(0), property, value))
                return head(kBadPropertyRecord);
            return head(request.operation() == 7 ? ARB_AppendProperty(handle, property, value)
                                                 : ARB_EditProperty(handle, property, value));
        }
        case 8: {
            const int32_t status = ARB_DeleteKey(handle);
            // The connection keeps its key: it stands at its main key afterwards, so the next
            // reopen by path works as it did before the delete (the local handle of a deleted
            // node answers nothing any more).
            if (status == 1 && !key.main_key().empty()) {
                void* root = kNoHandle;
                if (ARB_OpenKey(file_, root, key.main_key(), "", 8) == 1) {
                    ARB_CloseARBHandle(handle);
                    handle = root;
                } else if (IsOpen(root)) {
                    ARB_CloseARBHandle(root);
                }
            }
            return head(status);
        }
        case 9:
            return head(ARB_DeleteProperty(handle, name));
        case 48: {
            std::string path = ScratchPath("export");
            int32_t status = ARB_ExportSubTree(handle, path, true);
            std::string out = head(status);
            if (status == 1 && !AppendCountedFile(path, out)) out = head(kKeyStoreFailed);
            std::error_code ec;
            std::filesystem::remove(path, ec);
            return out;
        }
        default:
            return head(2);
    }
}

}  // namespace standins
