// The DB handle and the table operation exchange shared by tables, record selections and the
// dynamic state of tables.
#pragma once

#include <string>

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

}  // namespace datalane
