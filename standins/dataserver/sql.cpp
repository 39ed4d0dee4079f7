#include "sql.h"

#include <sqlite3.h>

namespace standins {

SqlDb::~SqlDb() {
    if (db_) sqlite3_close(db_);
}

bool SqlDb::Open(const std::string& path, std::string* error) {
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        if (error) *error = path + ": " + (db_ ? sqlite3_errmsg(db_) : "cannot open");
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    return true;
}

bool SqlDb::Exec(const char* sql, std::string* error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        if (error) *error = message ? message : "sqlite error";
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::string SqlDb::LastError() const { return db_ ? sqlite3_errmsg(db_) : "not open"; }
int64_t SqlDb::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }
int SqlDb::Changes() const { return sqlite3_changes(db_); }

SqlStatement::SqlStatement(SqlDb& db, const std::string& sql) {
    if (sqlite3_prepare_v2(db.handle(), sql.c_str(), static_cast<int>(sql.size()), &stmt_,
                           nullptr) != SQLITE_OK) {
        stmt_ = nullptr;
    }
}

SqlStatement::~SqlStatement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

void SqlStatement::BindInt(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
void SqlStatement::BindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
void SqlStatement::BindText(int index, std::string_view value) {
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}
void SqlStatement::BindBlob(int index, std::string_view value) {
    // An empty blob must still be a blob, not NULL: bind a zero-length blob explicitly.
    if (value.empty()) {
        sqlite3_bind_zeroblob(stmt_, index, 0);
    } else {
        sqlite3_bind_blob(stmt_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
    }
}
void SqlStatement::BindNull(int index) { sqlite3_bind_null(stmt_, index); }

bool SqlStatement::Step() {
    if (!stmt_) {
        done_ = false;
        return false;
    }
    int rc = sqlite3_step(stmt_);
    done_ = rc == SQLITE_DONE;
    return rc == SQLITE_ROW;
}

bool SqlStatement::Run() {
    while (Step()) {
    }
    return done_;
}

void SqlStatement::Reset() {
    if (stmt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    done_ = false;
}

int64_t SqlStatement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
double SqlStatement::ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }
std::string SqlStatement::ColumnText(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    int n = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), n) : std::string();
}
std::string SqlStatement::ColumnBlob(int column) const {
    const void* blob = sqlite3_column_blob(stmt_, column);
    int n = sqlite3_column_bytes(stmt_, column);
    return blob ? std::string(static_cast<const char*>(blob), n) : std::string();
}
bool SqlStatement::ColumnIsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

SqlTransaction::SqlTransaction(SqlDb& db) : db_(db), active_(db.Exec("BEGIN IMMEDIATE")) {}
SqlTransaction::~SqlTransaction() {
    if (active_) db_.Exec("ROLLBACK");
}
bool SqlTransaction::Commit() {
    if (!active_) return false;
    active_ = false;
    return db_.Exec("COMMIT");
}

}  // namespace standins
