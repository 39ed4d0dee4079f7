// A thin RAII layer over SQLite: one connection, prepared statements with bound parameters.
// No text from a request is ever spliced into SQL; identifiers that vary are generated here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace standins {

class SqlStatement;

class SqlDb {
public:
    SqlDb() = default;
    ~SqlDb();
    SqlDb(const SqlDb&) = delete;
    SqlDb& operator=(const SqlDb&) = delete;

    bool Open(const std::string& path, std::string* error);
    bool is_open() const { return db_ != nullptr; }
    // Runs statements without parameters (schema, transactions).
    bool Exec(const char* sql, std::string* error = nullptr);
    std::string LastError() const;
    int64_t LastInsertId() const;
    int Changes() const;
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class SqlStatement {
public:
    SqlStatement(SqlDb& db, const std::string& sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    // Parameters are numbered from 1.
    void BindInt(int index, int64_t value);
    void BindDouble(int index, double value);
    void BindText(int index, std::string_view value);
    void BindBlob(int index, std::string_view value);
    void BindNull(int index);

    // Steps once: true while a row is there. Done() tells a finished statement from an error.
    bool Step();
    bool Done() const { return done_; }
    // Runs a statement that returns no rows; true on success.
    bool Run();
    void Reset();

    int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;
    std::string ColumnBlob(int column) const;
    bool ColumnIsNull(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool done_ = false;
};

// RAII transaction: rolls back unless committed.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlDb& db);
    ~SqlTransaction();
    bool Commit();

private:
    SqlDb& db_;
    bool active_;
};

}  // namespace standins
