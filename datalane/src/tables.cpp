// Tables and records: service 1. A DB handle addresses one database; every table operation
// names its table in a 272-byte body followed by the operation's blocks and lists.
#include <algorithm>
#include <new>

#include "datalane/datalane.h"
#include "parsers.h"
#include "tables.h"

namespace datalane {
namespace {

enum TableOperation : std::uint8_t {
    kCreate = 1,
    kDeleteTable = 2,
    kAppend = 3,
    kAllTables = 5,
    kUpdate = 7,
    kDeleteRecords = 8,
    kInsert = 9,
    kAppendReturningId = 18,
    kAppendWithCtime = 19,
    kRenameTable = 20,
    kQuickDelete = 22,
};

constexpr int kFieldListNotBuilt = 206;
constexpr int kCountsDiffer = 211;

// A list marshalled into a length word and its bytes, built before anything is sent.
struct Marshalled {
    std::uint8_t length[4] = {};
    std::vector<std::uint8_t> bytes;
    Piece lengthPiece() const { return {length, 4}; }
    Piece bytesPiece() const { return {bytes.data(), static_cast<int>(bytes.size())}; }
};

// Sizes a list, takes a buffer and writes it: 1, 110 (no buffer) or `failure`.
template <typename List, typename Writer>
int Marshal(const List& list, Writer writer, int failure, Marshalled& out) {
    int size = 0;
    if (!writer(list, nullptr, size)) return failure;
    try {
        out.bytes.assign(static_cast<std::size_t>(size), 0);
    } catch (...) {
        return kNoBuffer;
    }
    if (!writer(list, out.bytes.data(), size)) return failure;
    PutI32(out.length, size);
    return kOk;
}

int MarshalValues(const std::list<vorn::VariableData>& values, Marshalled& out) {
    return Marshal(values, WriteValueList, kNotSerialisable, out);
}

int MarshalFields(const std::list<std::pair<std::string, unsigned char>>& fields, Marshalled& out) {
    FieldList definitions;
    for (const auto& [name, type] : fields) {
        FieldDefinition field;
        if (!FieldDefinition::Make(name, type, field)) return kFieldListNotBuilt;
        definitions.push_back(field);
    }
    return Marshal(definitions, WriteFieldList, kFieldListNotBuilt, out);
}

// The record writes that carry one value list (first word 1): -1 first, then the table and the
// values, then null; the list is marshalled, then the head, the body, `block` (when it has
// bytes) and the list are sent. 1 with the status and the handle used, or a result code.
int WriteValues(void* handle, const std::string& table, const std::list<vorn::VariableData>& values,
                std::uint8_t operation, Piece block, DbHandle** used, std::int32_t* status) {
    int rc = CheckDbCall(
        handle, [&] { return BadArgumentIf(BadTableName(table) || values.empty()); }, used);
    if (rc != kOk) return rc;
    Marshalled list;
    rc = MarshalValues(values, list);
    if (rc != kOk) return rc;
    return TableExchange(**used, operation, table, 1, 0,
                         {block, list.lengthPiece(), list.bytesPiece()}, status);
}

// WriteValues answered by the status alone.
int WriteValuesStatus(void* handle, const std::string& table,
                      const std::list<vorn::VariableData>& values, std::uint8_t operation,
                      Piece block) {
    DbHandle* db = nullptr;
    std::int32_t status = 0;
    const int rc = WriteValues(handle, table, values, operation, block, &db, &status);
    return StatusOf(rc, status);
}

// The 24-byte record position block.
Block PositionBlock(std::uint8_t kind, std::int64_t value, unsigned char mode) {
    Block block(24);
    block.I32(0, 24);
    block.U8(4, kind);
    block.I64(8, value);
    block.U8(16, mode);
    return block;
}

bool BadFieldName(const std::pair<std::string, unsigned char>& field) {
    // A field name must fit its 51-byte field with its terminator.
    return field.first.size() >= static_cast<std::size_t>(kFieldNameField);
}

int CreateCommon(void*& handle, const std::string& table,
                 const std::list<std::pair<std::string, unsigned char>>& fields, unsigned flags,
                 int parameter, const char* extra, bool withExtra) {
    DbHandle* db = nullptr;
    int rc = CheckDbCall(
        handle,
        [&] {
            return BadArgumentIf(BadTableName(table) || fields.empty() ||
                                 std::any_of(fields.begin(), fields.end(), BadFieldName) ||
                                 (withExtra && extra != nullptr && std::strlen(extra) >= 50));
        },
        &db);
    if (rc != kOk) return rc;
    Marshalled list;
    rc = MarshalFields(fields, list);
    if (rc != kOk) return rc;
    Block extraBlock(56);
    extraBlock.I32(0, 56);
    if (extra != nullptr) extraBlock.Text(4, 52, extra);
    // The extra text travels only when the table flags ask for it.
    const bool sendExtra = withExtra && (flags & 0x20u) != 0;
    std::int32_t status = 0;
    rc = TableExchange(*db, kCreate, table, static_cast<std::int32_t>(flags),
                       withExtra ? 0 : parameter,
                       {{extraBlock.data(), sendExtra ? extraBlock.size() : 0},
                        list.lengthPiece(),
                        list.bytesPiece()},
                       &status);
    return StatusOf(rc, status);
}

// A table operation on a named table with at most one block behind the body, answered by its
// status; `badArguments` tells of arguments other than the table name.
int TableCommand(void*& handle, const std::string& table, bool badArguments, std::uint8_t operation,
                 Piece block) {
    DbHandle* db = nullptr;
    const int rc = CheckDbCall(
        handle, [&] { return BadArgumentIf(BadTableName(table) || badArguments); }, &db);
    if (rc != kOk) return rc;
    std::int32_t status = 0;
    const int exchanged = TableExchange(*db, operation, table, 0, 0, {block}, &status);
    return StatusOf(exchanged, status);
}

int DeleteRecordAt(void*& handle, const std::string& table, std::uint8_t kind, std::int64_t value,
                   unsigned char mode) {
    return TableCommand(handle, table, false, kDeleteRecords, PositionBlock(kind, value, mode));
}

}  // namespace

int TableExchange(DbHandle& db, std::uint8_t operation, const std::string& table,
                  std::int32_t first, std::int32_t second, std::initializer_list<Piece> blocks,
                  std::int32_t* status) {
    Block body = TableOperationBody(operation, table, first, second);
    std::vector<Piece> pieces{body};
    pieces.insert(pieces.end(), blocks);
    return Exchange(db, kServiceDatabase, 4, pieces.data(), pieces.size(), TimeoutSetting(),
                    status);
}

int TableQuery(DbHandle& db, std::uint8_t operation, const std::string& table, std::int32_t first,
               std::vector<std::uint8_t>& data) {
    std::int32_t status = 0;
    const int rc = TableExchange(db, operation, table, first, 0, {}, &status);
    return DataAfterHead(rc, status, db, TimeoutSetting(), data, 0, kBadReply);
}

}  // namespace datalane

using namespace datalane;

int OpenDB(std::string server, std::string database, std::string second, std::string third,
           void*& handle, unsigned int openFlags) {
    try {
        if (server.empty() || database.empty() || database.size() >= 60 || second.size() >= 60 ||
            third.size() >= 50)
            return kBadArgument;
        handle = NoHandle();
        std::unique_ptr<DbHandle> db(new (std::nothrow)
                                         DbHandle(database, second, third, openFlags));
        if (!db) return kNoHandleMemory;
        Block body(180);
        body.I32(0, 180);
        body.Text(4, 60, database);
        body.Text(64, 60, second);
        body.Text(124, 50, third);
        body.U32(176, openFlags);
        return OpenHandle(std::move(db), server, kServiceDatabase, 1, body, true, handle);
    } catch (...) {
        return kCaught;
    }
}

int CreateTable(void*& handle, std::string table,
                std::list<std::pair<std::string, unsigned char>>& fields, unsigned int flags,
                int parameter) {
    try {
        return CreateCommon(handle, table, fields, flags, parameter, nullptr, false);
    } catch (...) {
        return kCaught;
    }
}

int CreateTableEx(void*& handle, std::string table,
                  std::list<std::pair<std::string, unsigned char>>& fields, unsigned int flags,
                  const char* extra) {
    try {
        return CreateCommon(handle, table, fields, flags, 0, extra, true);
    } catch (...) {
        return kCaught;
    }
}

int RenameTable(void*& handle, std::string table, std::string newName) {
    try {
        Block rename(260);
        rename.I32(0, 260);
        rename.Text(4, 256, newName);
        return TableCommand(handle, table, BadTableName(newName), kRenameTable, rename);
    } catch (...) {
        return kCaught;
    }
}

int DeleteTable(void*& handle, std::string table) {
    try {
        return TableCommand(handle, table, false, kDeleteTable, {});
    } catch (...) {
        return kCaught;
    }
}

int QuickDeleteTable(void*& handle, std::string table) {
    try {
        return TableCommand(handle, table, false, kQuickDelete, {});
    } catch (...) {
        return kCaught;
    }
}

int GetAllTables(void*& handle, std::list<std::string>& names) {
    try {
        DbHandle* db = Db(handle);
        if (db == nullptr) return kNoHandle;
        std::vector<std::uint8_t> data;
        const int rc = TableQuery(*db, kAllTables, "", 0, data);
        if (rc != kOk) return rc;
        if (!ReadNameList(data.data(), static_cast<int>(data.size()), names))
            return kNoHandleMemory;
        return kOk;
    } catch (...) {
        return kCaught;
    }
}

int AppendRecord(void*& handle, std::string table, std::list<vorn::VariableData>& values) {
    try {
        return WriteValuesStatus(handle, table, values, kAppend, {});
    } catch (...) {
        return kCaught;
    }
}

int AppendRecord(void*& handle, std::string table, std::list<std::string>& fieldNames,
                 std::list<vorn::VariableData>& values) {
    try {
        DbHandle* db = nullptr;
        int rc = CheckDbCall(
            handle,
            [&] {
                if (BadTableName(table) || values.empty() || fieldNames.empty())
                    return kBadArgument;
                return fieldNames.size() != values.size() ? kCountsDiffer : kOk;
            },
            &db);
        if (rc != kOk) return rc;
        Marshalled names;
        rc = Marshal(fieldNames, WriteNameList, kNotSerialisable, names);
        if (rc != kOk) return rc;
        Marshalled list;
        rc = MarshalValues(values, list);
        if (rc != kOk) return rc;
        std::int32_t status = 0;
        rc = TableExchange(
            *db, kAppend, table, 2, 0,
            {names.lengthPiece(), names.bytesPiece(), list.lengthPiece(), list.bytesPiece()},
            &status);
        return StatusOf(rc, status);
    } catch (...) {
        return kCaught;
    }
}

int AppendRecord(void*& handle, std::string table, std::list<vorn::VariableData>& values,
                 std::int64_t& recordId) {
    try {
        DbHandle* db = nullptr;
        std::int32_t status = 0;
        const int rc = WriteValues(handle, table, values, kAppendReturningId, {}, &db, &status);
        if (rc != kOk) return rc;
        // The server sends the 8-byte id after the head whatever the status.
        std::uint8_t id[8];
        if (!db->Receive(id, 8, TimeoutSetting())) return kTransport;
        recordId = GetI64(id);
        return status;
    } catch (...) {
        return kCaught;
    }
}

int AppendRecordAndCtime(void*& handle, std::string table, std::list<vorn::VariableData>& values,
                         std::int64_t creationTime) {
    try {
        Block ctime(16);
        ctime.I32(0, 16);
        ctime.I64(8, creationTime);
        return WriteValuesStatus(handle, table, values, kAppendWithCtime, ctime);
    } catch (...) {
        return kCaught;
    }
}

int UpdateRecord(void*& handle, std::string table, std::int64_t recordId,
                 std::list<vorn::VariableData>& values) {
    try {
        Block id(12);
        id.I32(0, 8);
        id.I64(4, recordId);
        return WriteValuesStatus(handle, table, values, kUpdate, id);
    } catch (...) {
        return kCaught;
    }
}

int InsertRecord(void*& handle, std::string table, std::int64_t recordId,
                 std::list<vorn::VariableData>& values, unsigned char mode) {
    try {
        return WriteValuesStatus(handle, table, values, kInsert, PositionBlock(2, recordId, mode));
    } catch (...) {
        return kCaught;
    }
}

int DeleteRecord(void*& handle, std::string table, std::int64_t recordId, unsigned char mode) {
    try {
        return DeleteRecordAt(handle, table, 2, recordId, mode);
    } catch (...) {
        return kCaught;
    }
}

int DeleteRecord(void*& handle, std::string table, vorn::TimeFace time, unsigned char mode) {
    try {
        return DeleteRecordAt(handle, table, 1, time.GetTime(), mode);
    } catch (...) {
        return kCaught;
    }
}
