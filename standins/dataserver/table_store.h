// Record tables of the databases the server keeps: one SQLite file per database, one SQL table
// per record table, plus a catalog of the tables with their field lists. Record values are
// kept as their serialised value list, and as typed column copies that selections compare.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/values/variable_data.h"
#include "request.h"
#include "session.h"
#include "sql.h"

namespace standins {

enum TableStatus : int32_t {
    kTableExists = 201,
    kNoSuchTable = 202,
    kNoDatabase = 203,  // no database open on the connection, or it does not exist
    kBadList = 204,     // a field, name or value list that cannot be read
    kNoSuchRecord = 205,
    kValuesMismatch = 207,  // values that do not fit the table's fields
    kBadSelector = 208,     // unknown selector kind, operator or mode
    kTableStoreFailed = 209,
    kBadTableName = 213,
    kRecordIdExists = 219,
    kBadDatabaseName = 220,
};

struct FieldDef {
    std::string name;
    uint8_t type = 0;  // a typed-value tag, 1 to 9
};

// The comparisons that modes and operator bytes name: 1 <, 2 =, 3 >, 4 <=, 5 >=, 6 != (6 only
// for the operator byte of a field condition).
enum class Compare {
    Less = 1,
    Equal = 2,
    Greater = 3,
    LessEqual = 4,
    GreaterEqual = 5,
    NotEqual = 6
};

struct Selector {
    uint8_t kind = 0;
    int64_t count = 0;           // kinds 1 and 7
    int64_t span = 0;            // kind 2
    int64_t start = 0, end = 0;  // kind 4 (kind 7: start is the time point)
    int64_t record_id = 0;       // kind 5
    uint8_t mode = 0;            // kind 5: the mode byte; kind 6: the operator byte
    bool flag = false;           // kinds 6 and 7
    std::string field;           // kind 6
    vorn::VariableData value;    // kind 6
};

struct StoredRecord {
    int64_t id = 0;
    int64_t time = 0;    // the record's time point
    int64_t stored = 0;  // when the server stored it
    std::string values;  // the serialised value list
};

struct TableInfo {
    int64_t number = 0;
    std::string name;
    uint32_t flags = 0;
    int32_t parameter = 0;  // above 0: the table keeps at most this many newest records
    std::string extra;
    std::vector<FieldDef> fields;
    int64_t created = 0;
};

// One database: a SQLite file and the tables in it. Every method takes the database's lock.
class Database {
public:
    explicit Database(std::string name) : name_(std::move(name)) {}
    bool Open(const std::string& path, std::string* error);
    const std::string& name() const { return name_; }
    // Leaves this handle's writes to the system's cache, unsynced (a generated set, which is
    // made again when a crash loses it); other handles on the file keep their syncs.
    void SkipSyncs();

    int32_t CreateTable(const std::string& table, const std::vector<FieldDef>& fields,
                        uint32_t flags, int32_t parameter, const std::string& extra);
    int32_t DeleteTable(const std::string& table);
    int32_t RenameTable(const std::string& table, const std::string& new_name);
    std::vector<std::string> TableNames();

    // Appends a record; time = the creation time when given, else now. Fills the new id.
    int32_t Append(const std::string& table, const std::vector<vorn::VariableData>& values,
                   std::optional<int64_t> time, int64_t* id);
    // Many records in one transaction, for generated sets written straight into a data folder:
    // next(time, values) fills each record in turn until it answers false. Each record is checked
    // as Append checks it and stored in the same row form; its arrival time is its time point.
    // `count` gets the number of records written (none when the status is not 1).
    using NextRecord = std::function<bool(int64_t& time, std::vector<vorn::VariableData>& values)>;
    int32_t AppendBulk(const std::string& table, const NextRecord& next, int64_t* count);
    // Values of only some fields (by name); the others stay empty.
    int32_t AppendNamed(const std::string& table, const std::vector<std::string>& names,
                        const std::vector<vorn::VariableData>& values);
    int32_t Update(const std::string& table, int64_t id,
                   const std::vector<vorn::VariableData>& values);
    // mode 2 (or 0, 1): a new record with exactly this id, refused when it exists;
    // mode 3: replaces the record with this id or makes it.
    int32_t Insert(const std::string& table, int64_t id, uint8_t mode,
                   const std::vector<vorn::VariableData>& values);
    // by_id: records whose id compares with `key` as the mode says; else by time point.
    int32_t DeleteRecords(const std::string& table, bool by_id, int64_t key, uint8_t mode);
    int32_t Select(const std::string& table, const Selector& selector, TableInfo& info,
                   std::vector<StoredRecord>& records);

    // The dynamic state of a table: the newest record and what it says.
    struct Dyn {
        TableInfo info;
        int64_t count = 0;
        bool has_record = false;
        StoredRecord newest;
        int32_t state = 0;        // the newest record's "State" field (0 without one)
        int64_t state_since = 0;  // time point since which the table has been in that state
    };
    int32_t GetDyn(const std::string& table, Dyn& dyn);
    // State bytes of the tables whose name is `scope` or begins with `scope` + "." (all when
    // `scope` is empty), in name order.
    int32_t States(const std::string& scope, std::vector<std::pair<TableInfo, uint8_t>>& out);

private:
    bool Find(const std::string& table, TableInfo& info);
    int32_t CheckValues(const TableInfo& info, const std::vector<vorn::VariableData>& values);
    int32_t WriteRecord(const TableInfo& info, std::optional<int64_t> id, int64_t time,
                        const std::vector<vorn::VariableData>& values, bool replace,
                        int64_t* new_id);
    static std::string InsertSql(const TableInfo& info, bool replace);
    void Trim(const TableInfo& info);
    int32_t DynLocked(const TableInfo& info, Dyn& dyn);

    std::string name_;
    std::mutex mutex_;
    SqlDb db_;
};

class TableStore {
public:
    explicit TableStore(std::string folder) : folder_(std::move(folder)) {}

    // A database name is a plain file name: letters, digits, '_', '-', '.', not starting with '.'.
    static bool ValidDatabaseName(const std::string& name);
    // Opens (create: makes it when missing) a database, shared by every connection that uses it.
    int32_t OpenDatabase(const std::string& name, bool create, std::shared_ptr<Database>& out);

    std::string Handle(const Request& request, Session& session);

private:
    std::string TableOperation(const Request& request, Database& db);

    std::string folder_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Database>> open_;
};

// Serialised value lists: count, then per value its length and its serialised form.
bool ReadValueList(std::string_view bytes, std::vector<vorn::VariableData>& out);
std::string WriteValueList(const std::vector<vorn::VariableData>& values);
bool ReadFieldList(std::string_view bytes, std::vector<FieldDef>& out);
std::string WriteFieldList(const std::vector<FieldDef>& fields);

}  // namespace standins
