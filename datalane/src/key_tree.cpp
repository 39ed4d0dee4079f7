// Tree of keys: service 3. A key handle stands at one key of one main key on the server; every
// key operation acts there through a 268-byte key operation body. Sub-trees travel as opaque
// image files between the server and the local disk.
#include <algorithm>
#include <new>

#include "datalane/datalane.h"
#include "foundation/files/file_finder.h"
#include "foundation/files/file_mapping.h"
#include "parsers.h"
#include "wire.h"

namespace datalane {
namespace {

struct KeyHandle : DatalaneConnection {
    KeyHandle(const std::string& m, const std::string& p, unsigned f)
        : DatalaneConnection(kKeyHandleKind), mainKey(m), keyPath(p), openFlags(f) {}
    std::string mainKey;  // at most 255 characters
    std::string keyPath;  // at most 255 characters
    unsigned openFlags;
};

enum KeyOperation : std::uint8_t {
    kSubKeys = 1,
    kProperties = 2,
    kGetProperty = 3,
    kReopen = 4,
    kRename = 5,
    kAppendSubKey = 6,
    kAppendProperty = 7,
    kDeleteKey = 8,
    kDeleteProperty = 9,
    kEditProperty = 10,
    kExportSubTree = 48,
};

constexpr int kImportTooLarge = 45;
constexpr int kExportFileExists = 47;
constexpr int kImportNotFound = 48;
constexpr int kExportNotCreated = 49;
constexpr int kImportUnreadable = 50;

KeyHandle* Key(void* handle) { return HandleAs<KeyHandle>(handle, kKeyHandleKind); }

bool BadName(const std::string& name) { return name.empty() || name.size() >= 256; }

// Sends one key operation with optional request data and reads the reply head. Returns 1 with
// the status, or 107/108. Without `checkHead` the 12-byte answer is taken for its status alone.
int KeyExchange(KeyHandle& key, std::uint8_t operation, unsigned flags, const std::string& name,
                const std::vector<std::uint8_t>* record, std::int32_t* status,
                bool checkHead = true) {
    Block body(268);
    body.I32(0, 268);
    body.U8(4, operation);
    body.U32(8, flags);
    body.Text(12, 256, name);
    std::uint8_t length[4];
    Piece lengthPiece;
    Piece recordPiece;
    if (record != nullptr) {
        PutI32(length, static_cast<std::int32_t>(record->size()));
        lengthPiece = {length, 4};
        recordPiece = {record->data(), static_cast<int>(record->size())};
    }
    if (checkHead)
        return Exchange(key, kServiceKeys, 8, {body, lengthPiece, recordPiece}, TimeoutSetting(),
                        status);
    Block head = RequestHead(kServiceKeys, 8);
    const int rc = SendRequest(key, {head, body, lengthPiece, recordPiece});
    if (rc != kOk) return rc;
    std::uint8_t reply[12];
    if (!key.Receive(reply, 12, TimeoutSetting())) return kTransport;
    *status = GetI32(reply + 8);
    return kOk;
}

// The checks of a key operation (see CheckCall) whose one argument rule is `broken`.
int CheckKeyCall(void* handle, bool broken, KeyHandle** used) {
    return CheckCall(
        handle, kKeyHandleKind, [broken] { return BadArgumentIf(broken); }, used);
}

// A key operation on the key itself that is answered by reply data.
int KeyQuery(void*& handle, std::uint8_t operation, int lengthWait,
             std::vector<std::uint8_t>& data) {
    KeyHandle* key = Key(handle);
    if (key == nullptr) return kNoHandle;
    std::int32_t status = 0;
    const int rc = KeyExchange(*key, operation, 0, "", nullptr, &status);
    return DataAfterHead(rc, status, *key, lengthWait, data, 8, kCaught);
}

int WriteProperty(void*& handle, const std::string& name, const vorn::VariableData& value,
                  std::uint8_t operation) {
    KeyHandle* key = nullptr;
    const int rc = CheckKeyCall(handle, BadName(name), &key);
    if (rc != kOk) return rc;
    std::vector<std::uint8_t> record;
    try {
        if (!WritePropertyRecord(name, value, record)) return kNotSerialisable;
    } catch (const std::bad_alloc&) {
        return kNoBuffer;
    }
    std::int32_t status = 0;
    const int exchanged = KeyExchange(*key, operation, 0, name, &record, &status);
    return StatusOf(exchanged, status);
}

}  // namespace

bool ReadPropertyRecord(const std::uint8_t* data, std::int64_t n, std::string& name,
                        vorn::VariableData& value) {
    if (data == nullptr || n < 4 || n > INT32_MAX || GetI32(data) != n) return false;
    const std::ptrdiff_t len = BoundedTextLength(data + 4, static_cast<std::size_t>(n - 4));
    if (len < 0) return false;
    name.assign(reinterpret_cast<const char*>(data + 4), static_cast<std::size_t>(len));
    return DecodeValue(data + 4 + len + 1, n - 4 - len - 1, value);
}

bool WritePropertyRecord(const std::string& name, const vorn::VariableData& value,
                         std::vector<std::uint8_t>& out) {
    std::vector<std::uint8_t> serialised;
    if (!EncodeValue(value, serialised)) return false;
    const std::int64_t total = 4 + static_cast<std::int64_t>(name.size()) + 1 +
                               static_cast<std::int64_t>(serialised.size());
    if (total > INT32_MAX) return false;
    out.assign(static_cast<std::size_t>(total), 0);
    PutI32(out.data(), static_cast<std::int32_t>(total));
    std::memcpy(out.data() + 4, name.c_str(), name.size() + 1);
    std::memcpy(out.data() + 4 + name.size() + 1, serialised.data(), serialised.size());
    return true;
}

int ReadPropertyList(const std::uint8_t* data, int length,
                     std::list<std::pair<std::string, vorn::VariableData>>& properties) {
    if (data == nullptr || length < 8 || GetI32(data) != length) return kCaught;
    const std::int32_t count = GetI32(data + 4);
    const bool read =
        ReadSizedItems(data, length, 8, count, [&](const std::uint8_t* item, std::int64_t n) {
            std::string name;
            vorn::VariableData value;
            if (!ReadPropertyRecord(item, n, name, value)) return false;
            properties.emplace_back(name, value);
            return true;
        });
    return read ? kOk : kCaught;
}

}  // namespace datalane

using namespace datalane;

int GetAllMainKeys(std::string server, std::list<std::string>& names) {
    try {
        return ServerNameList(server, kServiceKeys, 9, names);
    } catch (...) {
        return kCaught;
    }
}

int OpenKey(std::string server, std::string mainKey, std::string keyPath, void*& handle,
            unsigned int openFlags) {
    try {
        if (server.empty() || mainKey.empty() || mainKey.size() >= 256 || keyPath.size() >= 256)
            return kBadArgument;
        handle = NoHandle();
        std::unique_ptr<KeyHandle> key(new (std::nothrow) KeyHandle(mainKey, keyPath, openFlags));
        if (!key) return kNoHandleMemory;
        Block body(520);
        body.I32(0, 520);
        body.Text(4, 256, mainKey);
        body.Text(260, 256, keyPath);
        body.U32(516, openFlags);
        // Flag bit 2 asks for an action on the key without a handle: nothing is kept.
        return OpenHandle(std::move(key), server, kServiceKeys, 3, body, (openFlags & 2u) == 0,
                          handle);
    } catch (...) {
        return kCaught;
    }
}

int SelectSubKeys(void*& handle, std::list<std::string>& names) {
    try {
        std::vector<std::uint8_t> data;
        const int rc = KeyQuery(handle, kSubKeys, TimeoutSetting(), data);
        if (rc != kOk) return rc;
        const int length = static_cast<int>(data.size());
        if (GetI32(data.data()) != length) return kCaught;
        std::list<std::string> read;
        if (!ReadNameList(data.data(), length, read)) return kCaught;
        names.swap(read);
        return kOk;
    } catch (...) {
        return kCaught;
    }
}

int SelectKeyPropertys(void*& handle,
                       std::list<std::pair<std::string, vorn::VariableData>>& properties) {
    try {
        std::vector<std::uint8_t> data;
        const int rc = KeyQuery(handle, kProperties, TimeoutSetting(), data);
        if (rc != kOk) return rc;
        return ReadPropertyList(data.data(), static_cast<int>(data.size()), properties);
    } catch (...) {
        return kCaught;
    }
}

int GetKeyProperty(void*& handle, std::string name, vorn::VariableData& value) {
    try {
        KeyHandle* key = nullptr;
        int rc = CheckKeyCall(handle, BadName(name), &key);
        if (rc != kOk) return rc;
        std::int32_t status = 0;
        rc = KeyExchange(*key, kGetProperty, 0, name, nullptr, &status);
        std::vector<std::uint8_t> data;
        rc = DataAfterHead(rc, status, *key, TimeoutSetting(), data, 0, kBadReply);
        if (rc != kOk) return rc;
        std::string recordName;
        vorn::VariableData read;
        if (!ReadPropertyRecord(data.data(), static_cast<std::int64_t>(data.size()), recordName,
                                read))
            return kBadReply;
        value = read;
        return kOk;
    } catch (...) {
        return kCaught;
    }
}

int ReopenSubKey(void*& handle, std::string keyPath, unsigned int openFlags) {
    try {
        KeyHandle* key = nullptr;
        int rc = CheckKeyCall(handle, keyPath.size() >= 256, &key);
        if (rc != kOk) return rc;
        std::int32_t status = 0;
        rc = KeyExchange(*key, kReopen, openFlags, keyPath, nullptr, &status);
        if (rc != kOk) return rc;
        if (status == kOk) {
            key->keyPath = keyPath;
            key->openFlags = openFlags;
        }
        return status;
    } catch (...) {
        return kCaught;
    }
}

int RenameKeys(void*& handle, std::string newName) {
    try {
        if (IsMinusOne(handle) || newName.empty()) return kNoHandle;
        KeyHandle* key = Key(handle);
        if (key == nullptr) return kNoHandle;
        if (newName.size() >= 256) return kBadArgument;
        std::int32_t status = 0;
        const int exchanged = KeyExchange(*key, kRename, 0, newName, nullptr, &status);
        return StatusOf(exchanged, status);
    } catch (...) {
        return kCaught;
    }
}

int AppendSubKey(void*& handle, std::string& name) {
    try {
        KeyHandle* key = nullptr;
        int rc = CheckKeyCall(handle, name.size() >= 256, &key);
        if (rc != kOk) return rc;
        std::int32_t status = 0;
        rc = KeyExchange(*key, kAppendSubKey, 0, name, nullptr, &status);
        if (rc != kOk) return rc;
        if (status != kOk || !name.empty()) return status;
        std::vector<std::uint8_t> data;
        rc = ReceiveReplyData(*key, TimeoutSetting(), data, 0, kBadReply);
        if (rc != kOk) return rc;
        const std::ptrdiff_t n = BoundedTextLength(data.data(), data.size());
        name.assign(reinterpret_cast<const char*>(data.data()),
                    n < 0 ? data.size() : static_cast<std::size_t>(n));
        return kOk;
    } catch (...) {
        return kCaught;
    }
}

int AppendProperty(void*& handle, std::string name, vorn::VariableData& value) {
    try {
        return WriteProperty(handle, name, value, kAppendProperty);
    } catch (...) {
        return kCaught;
    }
}

int EditProperty(void*& handle, std::string name, vorn::VariableData& value) {
    try {
        return WriteProperty(handle, name, value, kEditProperty);
    } catch (...) {
        return kCaught;
    }
}

extern "C" int DeleteKey(void*& handle) {
    try {
        KeyHandle* key = Key(handle);
        if (key == nullptr) return kNoHandle;
        std::int32_t status = 0;
        const int exchanged = KeyExchange(*key, kDeleteKey, 0, "", nullptr, &status, false);
        return StatusOf(exchanged, status);
    } catch (...) {
        return kCaught;
    }
}

int DeleteProperty(void*& handle, std::string name) {
    try {
        KeyHandle* key = nullptr;
        const int rc = CheckKeyCall(handle, BadName(name), &key);
        if (rc != kOk) return rc;
        std::int32_t status = 0;
        const int exchanged = KeyExchange(*key, kDeleteProperty, 0, name, nullptr, &status, false);
        return StatusOf(exchanged, status);
    } catch (...) {
        return kCaught;
    }
}

int ExportSubTree(void*& handle, std::string path, bool overwrite) {
    try {
        KeyHandle* key = Key(handle);
        if (key == nullptr) return kNoHandle;
        if (!overwrite) {
            vorn::FileFinder finder;
            if (finder.FindFirst(path)) return kExportFileExists;
        }
        std::int32_t status = 0;
        const int rc = KeyExchange(*key, kExportSubTree, 0, "", nullptr, &status);
        if (rc != kOk) return rc;
        if (status != kOk) return status;
        return ReceiveFile(*key, path, kExportNotCreated, kExportNotCreated);
    } catch (...) {
        return kCaught;
    }
}

int ImportSubTree(std::string server, std::string path) {
    try {
        vorn::FileFinder finder;
        if (!finder.FindFirst(path)) return kImportNotFound;
        DWORD high = 0;
        const std::uint64_t low = finder.GetFileSize(&high);
        if (high != 0) return kImportTooLarge;
        OneShot link;
        if (!link.Connect(server)) return kNoConnection;
        Block head = RequestHead(kServiceKeys, 10);
        if (!link.Send(head.data(), head.size())) return kTransport;
        if (low == 0) return kImportUnreadable;  // an empty file cannot be mapped
        vorn::FileMapping mapping(path, "");
        if (!mapping.Create(0, 0, 0x084)) return kImportUnreadable;
        void* view = mapping.MapView(0x01);
        if (view == nullptr) return kImportUnreadable;
        std::uint8_t length[4];
        PutU32(length, static_cast<std::uint32_t>(low));
        bool sent = link.Send(length, 4);
        // Straight from the mapped file, in pieces that the stream's int counts can carry.
        const auto* bytes = static_cast<const std::uint8_t*>(view);
        constexpr std::uint64_t kPiece = 1u << 20;
        for (std::uint64_t at = 0; sent && at < low; at += kPiece) {
            const auto n = static_cast<int>(std::min<std::uint64_t>(kPiece, low - at));
            sent = link.Send(bytes + at, n);
        }
        mapping.UnmapView(view);
        mapping.Close();
        if (!sent || !link.Flush()) return kTransport;
        std::int32_t status = 0;
        const int rc = ReceiveReplyHead(link, kServiceKeys, TimeoutSetting(), &status);
        return StatusOf(rc, status);
    } catch (...) {
        return kCaught;
    }
}
