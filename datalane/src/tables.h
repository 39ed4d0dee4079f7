// The DB handle and the table operation exchange shared by tables, record selections and the
// dynamic state of tables.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "connection.h"
#include "wire.h"

namespace datalane {

struct DbHandle : DatalaneConnection {
    DbHandle(const std::string& d, const std::string& s, const std::string& t, unsigned f)
        : DatalaneConnection(kDbHandleKind), database(d), second(s), third(t), openFlags(f) {}
    std::string database;  // at most 59 characters
    std::string second;    // at most 59 characters
    std::string third;     // at most 49 characters
    unsigned openFlags;
};

inline DbHandle* Db(void* handle) { return HandleAs<DbHandle>(handle, kDbHandleKind); }

inline bool BadTableName(const std::string& name) { return name.empty() || name.size() >= 256; }

// The 272-byte table operation body.
inline Block TableOperationBody(std::uint8_t operation, const std::string& table,
                                std::int32_t first, std::int32_t second) {
    Block body(272);
    body.I32(0, 272);
    body.U8(4, operation);
    body.Text(5, 256, table);
    body.I32(264, first);
    body.I32(268, second);
    return body;
}

// The order of checks of the table calls (see CheckCall).
template <typename CheckArguments>
int CheckDbCall(void* handle, CheckArguments checkArguments, DbHandle** used) {
    return CheckCall(handle, kDbHandleKind, checkArguments, used);
}

// Sends a table operation (the request head, the table operation body and the blocks behind
// it) and reads the reply head with the time-out setting: 1 with the status, or 107/108.
int TableExchange(DbHandle& db, std::uint8_t operation, const std::string& table,
                  std::int32_t first, std::int32_t second, std::initializer_list<Piece> blocks,
                  std::int32_t* status);

// A table operation without blocks that is answered by reply data of any length: the status
// when it is not 1, otherwise the data (107/108/110).
int TableQuery(DbHandle& db, std::uint8_t operation, const std::string& table, std::int32_t first,
               std::vector<std::uint8_t>& data);

}  // namespace datalane
