// The rows of the data server's OperateLog table, oldest first, read straight through Datalane:
// what the console's start-up and exit wrote there, for the tests that check those records.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "datalane/datalane.h"

namespace console_test {

struct OperateLogRow {
    int type = -1;
    std::string userName;
    std::string description;
    std::string pcName;
};

// Every row of the table on the data server at `server`; none when it cannot be read.
inline std::vector<OperateLogRow> ReadOperateLog(const std::string& server) {
    std::vector<OperateLogRow> rows;
    void* db = nullptr;
    if (OpenDB(server.c_str(), "zqdb", "", "", db, 0) != 1) return rows;
    void* set = nullptr;
    void* cursor = nullptr;
    if (SelectAllRecord(db, set, "OperateLog") == 1 && GetCursor(set, cursor) == 1) {
        std::map<std::string, vorn::VariableData> row;
        std::int64_t id = 0;
        vorn::TimeFace time;
        auto text = [&row](const char* column) {
            const char* value = row[column].GetString();
            return std::string(value != nullptr ? value : "");
        };
        while (CursorNext(cursor, row, id, time) == 1) {
            OperateLogRow r;
            r.type = row["OperateType"].GetInt();
            r.userName = text("UserName");
            r.description = text("Description");
            r.pcName = text("LoginPCName");
            rows.push_back(r);
            row.clear();
        }
        CloseCRHandle(cursor);
    }
    if (set != nullptr) CloseRSHandle(set);
    CloseDBHandle(db);
    return rows;
}

}  // namespace console_test
