/*
 * Stores named tables of typed records in SQLite files and answers binary requests on them. A
 * request enters at TableStore::Handle, which opens a database for the session or passes the
 * request on to TableOperation; that decodes the parts, runs a Database operation and encodes
 * status and data. The catalogue dl_tables describes each table, whose records sit in an SQL table
 * named by its catalogue number. A record holds its values twice: serialized for replies, and one
 * per column for comparing. Table operations lock mutex_ once for their whole run, while Find,
 * WriteRecord, Trim and DynLocked rely on the caller's lock. Status 1 means success.
 */
#include "table_store.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "idcoder/idcoder.h"

namespace standins {
namespace {

// Kinds of value that compare with each other: the integer tags among themselves, the two
// floating tags among themselves, and each other tag alone.
int Family(int tag) {
    switch (tag) {
        case 2:
        case 3:
        case 4:
        case 5:
            return 1;
        case 6:
        case 7:
            return 2;
        case 1:
            return 3;
        case 8:
            return 4;
        case 9:
            return 5;
        // Tag 0, the empty value, also lands here. CheckValues and Select handle tag 0 before they
        // compare families, so an empty value is not refused as a mismatch.
        default:
            return 0;
    }
}

// Reduces a time value to one integer, so that times are stored as SQL integers and compare in
// time order.
int64_t TimeOf(const vorn::VariableData& v) {
    vorn::TimeFace t;
    v.GetTimeFace(t);
    return t.GetTime();
}

// Binds by the value's own tag, not by the declared type of its field. The integer tags all become
// SQL integers, so a short 5 written to an int field equals an int 5 in a later selection.
// Parameter indexes start at 1.
void BindValue(SqlStatement& s, int index, const vorn::VariableData& v) {
    switch (v.GetType()) {
        case 1:
            s.BindText(index, v.GetString());
            break;
        case 2:
            s.BindInt(index, v.GetShort());
            break;
        case 3:
            s.BindInt(index, v.GetInt());
            break;
        case 4:
            s.BindInt(index, v.GetInt64());
            break;
        case 5:
            s.BindInt(index, v.GetByte());
            break;
        case 6:
            s.BindDouble(index, v.GetDouble());
            break;
        case 7:
            s.BindDouble(index, v.GetFloat());
            break;
        case 8:
            s.BindBlob(index, std::string_view(reinterpret_cast<const char*>(v.GetBinaryData()),
                                               static_cast<size_t>(v.GetBinaryLength())));
            break;
        case 9:
            s.BindInt(index, TimeOf(v));
            break;
        default:
            // An empty value becomes NULL, which is what the IS NULL and IS NOT tests in Select
            // rely on.
            s.BindNull(index);
            break;
    }
}

// Builds the SQL name from the catalogue number, for example rec_7 for number 7. The client's
// table name therefore stays out of the SQL text, and a rename need not touch the records.
std::string SqlTable(int64_t number) { return "rec_" + std::to_string(number); }
// Columns are named by the field's position from 0, so the order of the stored field list must
// stay as it was when the table was created.
std::string SqlField(size_t index) { return "f" + std::to_string(index); }

const char* SqlOperator(Compare c) {
    switch (c) {
        case Compare::Less:
            return "<";
        case Compare::Equal:
            return "=";
        case Compare::Greater:
            return ">";
        case Compare::LessEqual:
            return "<=";
        case Compare::GreaterEqual:
            return ">=";
        case Compare::NotEqual:
            // With <> a NULL column would give NULL and the row would drop out. IS NOT counts an
            // empty field as different from any given value.
            return "IS NOT";
    }
    return "=";
}

// Accepts 1 to 255 bytes without control characters. The loop variable is unsigned so that bytes
// from 0x80 up, as in UTF-8 text, are not taken for negative numbers and refused.
bool ValidTableName(const std::string& name) {
    if (name.empty() || name.size() >= 256) return false;
    for (unsigned char c : name)
        if (c < 0x20) return false;
    return true;
}

// Modes 1 to 5 are cast straight to Compare, so the numbers of that enumeration are part of the
// request format. Mode 6 counts only where the caller allows it; other modes give nullopt, which
// callers turn into kBadSelector.
std::optional<Compare> ModeCompare(uint8_t mode, bool allow_not_equal) {
    if (mode >= 1 && mode <= 5) return static_cast<Compare>(mode);
    if (mode == 6 && allow_not_equal) return Compare::NotEqual;
    return std::nullopt;
}

// ReadRow reads these columns by position, so both must change together. DynLocked adds a fifth
// column after them and reads it at index 4.
constexpr const char* kRecordColumns = "id, time, stored, vals";

StoredRecord ReadRow(SqlStatement& s) {
    return {s.ColumnInt(0), s.ColumnInt(1), s.ColumnInt(2), s.ColumnBlob(3)};
}

}  // namespace

// Reads a count, then for each value a length and that many bytes. Two values of 5 and 9 bytes
// take 4 + 4 + 5 + 4 + 9 = 26 bytes. On false, out may already hold the values read before the
// failure, so it must not be used.
bool ReadValueList(std::string_view bytes, std::vector<vorn::VariableData>& out) {
    wire::Reader r(bytes);
    int32_t count = 0;
    if (!r.I32(count) || count < 1) return false;
    out.clear();
    for (int32_t i = 0; i < count; ++i) {
        int32_t n = 0;
        std::string_view value;
        // The length is tested before the cast to size_t, where a negative number would turn into
        // a huge one.
        if (!r.I32(n) || n < 1 || !r.Bytes(static_cast<size_t>(n), value)) return false;
        vorn::VariableData v;
        if (!v.Deserialize(value.data(), n)) return false;
        out.push_back(std::move(v));
    }
    // Leftover bytes mean that the count and the content disagree, so the whole list is refused.
    return r.remaining() == 0;
}

// Produces the layout that ReadValueList reads. The result is kept in the vals column and later
// copied unchanged into replies. An empty list would yield a count of 0, which ReadValueList
// refuses.
std::string WriteValueList(const std::vector<vorn::VariableData>& values) {
    std::string out;
    wire::PutI32(out, static_cast<int32_t>(values.size()));
    for (const auto& v : values) {
        int size = v.GetSerializedSize();
        wire::PutI32(out, size);
        // The write position is kept as an offset because resize may move the buffer; the pointer
        // is formed only afterwards.
        size_t at = out.size();
        out.resize(at + static_cast<size_t>(size));
        v.Serialize(out.data() + at, &size);
    }
    return out;
}

// Expects an 8-byte header, total size and count, then entries of 56 bytes: size 4, type 1, name
// 51. Three fields make 8 + 3 * 56 = 176 bytes, and both the header and the real length must agree
// with that.
bool ReadFieldList(std::string_view bytes, std::vector<FieldDef>& out) {
    wire::Reader r(bytes);
    int32_t total = 0, count = 0;
    if (!r.I32(total) || !r.I32(count) || static_cast<size_t>(total) != bytes.size()) return false;
    // The count is known to be positive before it is cast, and the exact size match guarantees
    // that each 56-byte entry read below is present.
    if (count < 1 || static_cast<size_t>(count) * 56 != bytes.size() - 8) return false;
    out.clear();
    std::set<std::string> seen;
    for (int32_t i = 0; i < count; ++i) {
        int32_t size = 0;
        FieldDef f;
        if (!r.I32(size) || size != 56 || !r.U8(f.type)) return false;
        std::string_view name;
        r.Bytes(51, name);
        size_t nul = name.find('\0');
        // The terminator must lie within the 51 bytes, which limits a name to 50 bytes, and an
        // empty name is refused.
        if (nul == std::string_view::npos || nul == 0) return false;
        f.name.assign(name.substr(0, nul));
        // Fields are looked up by name, so a repeated name is refused. The comparison is exact:
        // "State" and "state" count as two names here.
        if (f.type < 1 || f.type > 9 || !seen.insert(f.name).second) return false;
        out.push_back(std::move(f));
    }
    return true;
}

// Writes the layout that ReadFieldList checks. It serves both the catalogue's fields column and
// the reply to a selection.
std::string WriteFieldList(const std::vector<FieldDef>& fields) {
    std::string out;
    wire::PutI32(out, static_cast<int32_t>(8 + 56 * fields.size()));
    wire::PutI32(out, static_cast<int32_t>(fields.size()));
    for (const auto& f : fields) {
        wire::PutI32(out, 56);
        wire::PutU8(out, f.type);
        wire::PutFixedText(out, f.name, 51);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Database

bool Database::Open(const std::string& path, std::string* error) {
    // Must succeed before any other method is used, since they all start from the catalogue.
    // AUTOINCREMENT keeps SQLite from giving a deleted table's number to a new one, so a rec_ name
    // is not reused.
    if (!db_.Open(path, error)) return false;
    return db_.Exec(
        "CREATE TABLE IF NOT EXISTS dl_tables(number INTEGER PRIMARY KEY AUTOINCREMENT,"
        " name TEXT UNIQUE NOT NULL, flags INTEGER NOT NULL, parameter INTEGER NOT NULL,"
        " extra TEXT NOT NULL, fields BLOB NOT NULL, created INTEGER NOT NULL)",
        error);
}

// SQLite then no longer waits for data to reach the disk. Writes get faster, but a power failure
// can lose recent commits or damage the file.
void Database::SkipSyncs() {
    std::lock_guard lock(mutex_);
    db_.Exec("PRAGMA synchronous=OFF");
}

namespace {

// ReadInfo picks these columns by position, so a change of order here has to be made there too.
constexpr const char* kInfoColumns = "number, name, flags, parameter, extra, fields, created";

// A table's description from a row of kInfoColumns; false when its field list does not read.
bool ReadInfo(SqlStatement& s, TableInfo& info) {
    info.number = s.ColumnInt(0);
    info.name = s.ColumnText(1);
    info.flags = static_cast<uint32_t>(s.ColumnInt(2));
    info.parameter = static_cast<int32_t>(s.ColumnInt(3));
    info.extra = s.ColumnText(4);
    info.created = s.ColumnInt(6);
    return ReadFieldList(s.ColumnBlob(5), info.fields);
}

// The column of the table's integer "State" field (any case); empty when it has none.
std::string StateColumn(const TableInfo& info) {
    // Of several matching fields the last one wins, as the loop runs to the end. A "State" field
    // of text or floating type does not count, and its table is treated as having no state.
    std::string column;
    for (size_t i = 0; i < info.fields.size(); ++i)
        if (strcasecmp(info.fields[i].name.c_str(), "State") == 0 &&
            Family(info.fields[i].type) == 1)
            column = SqlField(i);
    return column;
}

}  // namespace

// Needs mutex_ held by the caller. It returns false both for an unknown name and for a field list
// that cannot be read, and callers report kNoSuchTable for either. Names match exactly, including
// case.
bool Database::Find(const std::string& table, TableInfo& info) {
    SqlStatement s(db_, std::string("SELECT ") + kInfoColumns + " FROM dl_tables WHERE name = ?");
    s.BindText(1, table);
    if (!s.Step()) return false;
    return ReadInfo(s, info);
}

// Writes the catalogue row first because its number names the record table. Row, table and index
// are made in one transaction with the commit last, so a described table also has its storage.
int32_t Database::CreateTable(const std::string& table, const std::vector<FieldDef>& fields,
                              uint32_t flags, int32_t parameter, const std::string& extra) {
    if (!ValidTableName(table)) return kBadTableName;
    if (fields.empty()) return kBadList;
    std::lock_guard lock(mutex_);
    TableInfo existing;
    // The name column is UNIQUE anyway; asking first, under the same lock, gives the client the
    // specific status in place of a general storage failure.
    if (Find(table, existing)) return kTableExists;
    SqlTransaction t(db_);
    SqlStatement s(db_,
                   "INSERT INTO dl_tables(name, flags, parameter, extra, fields, created)"
                   " VALUES(?, ?, ?, ?, ?, ?)");
    s.BindText(1, table);
    s.BindInt(2, flags);
    s.BindInt(3, parameter);
    s.BindText(4, extra);
    s.BindBlob(5, WriteFieldList(fields));
    s.BindInt(6, NowSeconds());
    if (!s.Run()) return kTableStoreFailed;
    int64_t number = db_.LastInsertId();
    std::string sql = "CREATE TABLE " + SqlTable(number) +
                      "(id INTEGER PRIMARY KEY AUTOINCREMENT, time INTEGER NOT NULL,"
                      " stored INTEGER NOT NULL, vals BLOB NOT NULL";
    // The value columns are declared without a type, so SQLite converts nothing and keeps each
    // value in the form in which BindValue bound it.
    for (size_t i = 0; i < fields.size(); ++i) sql += ", " + SqlField(i);
    sql += ")";
    // Selections, Trim and the dynamic state all order by time and then id. This index gives that
    // order without a sort and finds the newest record quickly.
    std::string index =
        "CREATE INDEX " + SqlTable(number) + "_time ON " + SqlTable(number) + "(time, id)";
    if (!db_.Exec(sql.c_str()) || !db_.Exec(index.c_str()) || !t.Commit()) return kTableStoreFailed;
    return 1;
}

// The record table and its catalogue row go in one transaction, so that neither is left behind
// without the other.
int32_t Database::DeleteTable(const std::string& table) {
    std::lock_guard lock(mutex_);
    TableInfo info;
    if (!Find(table, info)) return kNoSuchTable;
    SqlTransaction t(db_);
    std::string drop = "DROP TABLE " + SqlTable(info.number);
    SqlStatement s(db_, "DELETE FROM dl_tables WHERE number = ?");
    s.BindInt(1, info.number);
    if (!db_.Exec(drop.c_str()) || !s.Run() || !t.Commit()) return kTableStoreFailed;
    return 1;
}

int32_t Database::RenameTable(const std::string& table, const std::string& new_name) {
    if (!ValidTableName(new_name)) return kBadTableName;
    std::lock_guard lock(mutex_);
    TableInfo info, other;
    if (!Find(table, info)) return kNoSuchTable;
    // This test has to come before the next lookup, which would find the table itself and answer
    // kTableExists.
    if (new_name == table) return 1;
    if (Find(new_name, other)) return kTableExists;
    SqlStatement s(db_, "UPDATE dl_tables SET name = ? WHERE number = ?");
    s.BindText(1, new_name);
    s.BindInt(2, info.number);
    return s.Run() ? 1 : kTableStoreFailed;
}

std::vector<std::string> Database::TableNames() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    SqlStatement s(db_, "SELECT name FROM dl_tables ORDER BY name");
    while (s.Step()) names.push_back(s.ColumnText(0));
    return names;
}

// Checks that there is one value for each field and that each is empty or of the field's family.
// An int (tag 3) fits a byte field (tag 5), as both are in family 1; a double (tag 6) does not.
// Nothing is converted, so the value keeps its own tag in storage.
int32_t Database::CheckValues(const TableInfo& info,
                              const std::vector<vorn::VariableData>& values) {
    if (values.size() != info.fields.size()) return kValuesMismatch;
    for (size_t i = 0; i < values.size(); ++i) {
        int tag = values[i].GetType();
        if (tag != 0 && Family(tag) != Family(info.fields[i].type)) return kValuesMismatch;
    }
    return 1;
}

// Expects the lock to be held and the values to have passed CheckValues. Parameters 1 to 4 are id,
// time, stored and the serialized list; the fields follow from 5, so the third value is parameter
// 7 and goes to column f2. Without an id, NULL makes SQLite assign one.
int32_t Database::WriteRecord(const TableInfo& info, std::optional<int64_t> id, int64_t time,
                              const std::vector<vorn::VariableData>& values, bool replace,
                              int64_t* new_id) {
    SqlStatement s(db_, InsertSql(info, replace));
    if (id)
        s.BindInt(1, *id);
    else
        s.BindNull(1);
    s.BindInt(2, time);
    s.BindInt(3, NowSeconds());
    s.BindBlob(4, WriteValueList(values));
    for (size_t i = 0; i < values.size(); ++i) BindValue(s, static_cast<int>(5 + i), values[i]);
    if (!s.Run()) return kTableStoreFailed;
    if (new_id) *new_id = db_.LastInsertId();
    // Each write may push the table over its record limit. If the record's time is older than
    // those kept, the record just written can be the one removed.
    Trim(info);
    return 1;
}

// Lists the columns in the order in which WriteRecord and AppendBulk bind them. Two fields in
// table 7 give INSERT INTO rec_7(id, time, stored, vals, f0, f1) with six marks.
std::string Database::InsertSql(const TableInfo& info, bool replace) {
    std::string sql = std::string(replace ? "INSERT OR REPLACE" : "INSERT") + " INTO " +
                      SqlTable(info.number) + "(id, time, stored, vals";
    std::string marks = "?, ?, ?, ?";
    for (size_t i = 0; i < info.fields.size(); ++i) {
        sql += ", " + SqlField(i);
        marks += ", ?";
    }
    return sql + ") VALUES(" + marks + ")";
}

// Writes many records with one prepared statement in one transaction, which is far cheaper than a
// commit for each. The callback runs while mutex_ is held, so other operations on this database
// wait for it. It must replace the contents of values each time, as the same vector is passed
// again. A refused record ends the call before the commit.
int32_t Database::AppendBulk(const std::string& table, const NextRecord& next, int64_t* count) {
    if (count) *count = 0;
    std::lock_guard lock(mutex_);
    TableInfo info;
    if (!Find(table, info)) return kNoSuchTable;
    SqlTransaction t(db_);
    SqlStatement s(db_, InsertSql(info, false));
    if (!s.ok()) return kTableStoreFailed;
    int64_t written = 0;
    int64_t time = 0;
    std::vector<vorn::VariableData> values;
    while (next(time, values)) {
        int32_t check = CheckValues(info, values);
        if (check != 1) return check;
        s.Reset();
        s.BindNull(1);
        s.BindInt(2, time);
        // Bulk records get their own time as the stored time too, whereas WriteRecord uses the
        // current time.
        s.BindInt(3, time);
        s.BindBlob(4, WriteValueList(values));
        for (size_t i = 0; i < values.size(); ++i) BindValue(s, static_cast<int>(5 + i), values[i]);
        if (!s.Run()) return kTableStoreFailed;
        ++written;
    }
    // One trim at the end, inside the transaction, spares a delete query for each record.
    Trim(info);
    if (!t.Commit()) return kTableStoreFailed;
    // Counts the records written, not those left: 250 records into a table limited to 100 report
    // 250. On failure the count stays at the 0 set on entry.
    if (count) *count = written;
    return 1;
}

// Deletes all but the newest records, up to the number in parameter; zero or less means no limit.
// With parameter 3 and times 10, 20, 30, 40, 50 the offset skips 50, 40 and 30, and 20 and 10 are
// deleted. Equal times are decided by the higher id. LIMIT -1 means no limit and is there because
// SQLite takes OFFSET only after LIMIT.
void Database::Trim(const TableInfo& info) {
    if (info.parameter <= 0) return;
    SqlStatement s(db_, "DELETE FROM " + SqlTable(info.number) + " WHERE id IN (SELECT id FROM " +
                            SqlTable(info.number) +
                            " ORDER BY time DESC, id DESC LIMIT -1 OFFSET ?)");
    s.BindInt(1, info.parameter);
    s.Run();
}

// Without a given time the record is dated now. The new id is written through id only when the
// insert succeeds.
int32_t Database::Append(const std::string& table, const std::vector<vorn::VariableData>& values,
                         std::optional<int64_t> time, int64_t* id) {
    std::lock_guard lock(mutex_);
    TableInfo info;
    if (!Find(table, info)) return kNoSuchTable;
    int32_t check = CheckValues(info, values);
    if (check != 1) return check;
    return WriteRecord(info, std::nullopt, time.value_or(NowSeconds()), values, false, id);
}

// Sorts the values into field order before the usual check and write. With fields a, b, c and
// names c, a, the first value goes to row[2] and the second to row[0], while row[1] keeps its
// default value.
int32_t Database::AppendNamed(const std::string& table, const std::vector<std::string>& names,
                              const std::vector<vorn::VariableData>& values) {
    if (names.size() != values.size() || names.empty()) return kValuesMismatch;
    std::lock_guard lock(mutex_);
    TableInfo info;
    if (!Find(table, info)) return kNoSuchTable;
    std::vector<vorn::VariableData> row(info.fields.size());
    std::vector<bool> given(info.fields.size(), false);
    for (size_t k = 0; k < names.size(); ++k) {
        auto it = std::find_if(info.fields.begin(), info.fields.end(),
                               [&](const FieldDef& f) { return f.name == names[k]; });
        if (it == info.fields.end()) return kValuesMismatch;
        size_t i = static_cast<size_t>(it - info.fields.begin());
        // A field named twice is refused, so that no value silently overwrites another.
        if (given[i]) return kValuesMismatch;
        given[i] = true;
        row[i] = values[k];
    }
    int32_t check = CheckValues(info, row);
    if (check != 1) return check;
    return WriteRecord(info, std::nullopt, NowSeconds(), row, false, nullptr);
}

// Replaces the serialized list and all value columns in one statement, because selections compare
// the columns while replies send the list. The id, time and stored time stay, so the record keeps
// its place in the order and no trim is needed.
int32_t Database::Update(const std::string& table, int64_t id,
                         const std::vector<vorn::VariableData>& values) {
    std::lock_guard lock(mutex_);
    TableInfo info;
    if (!Find(table, info)) return kNoSuchTable;
    int32_t check = CheckValues(info, values);
    if (check != 1) return check;
    std::string sql = "UPDATE " + SqlTable(info.number) + " SET vals = ?";
    for (size_t i = 0; i < info.fields.size(); ++i) sql += ", " + SqlField(i) + " = ?";
    sql += " WHERE id = ?";
    SqlStatement s(db_, sql);
    s.BindBlob(1, WriteValueList(values));
    for (size_t i = 0; i < values.size(); ++i) BindValue(s, static_cast<int>(2 + i), values[i]);
    // The id takes the last parameter. With three fields the list is 1, the fields are 2 to 4 and
    // the id is 5.
    s.BindInt(static_cast<int>(2 + values.size()), id);
    if (!s.Run()) return kTableStoreFailed;
    // SQLite counts matched rows even if their values did not change, so 0 means that no record
    // has this id.
    return db_.Changes() > 0 ? 1 : kNoSuchRecord;
}

// Writes a record under an id chosen by the client, which must be positive. Mode 3 replaces a
// record with that id; with other modes a taken id is an error. The record is dated now, even when
// it replaces an older one.
int32_t Database::Insert(const std::string& table, int64_t id, uint8_t mode,
                         const std::vector<vorn::VariableData>& values) {
    if (id <= 0) return kNoSuchRecord;
    std::lock_guard lock(mutex_);
    TableInfo info;
    if (!Find(table, info)) return kNoSuchTable;
    int32_t check = CheckValues(info, values);
    if (check != 1) return check;
    bool replace = mode == 3;
    if (!replace) {
        // This probe tells a taken id apart from other insert failures. The lock is held from here
        // through the write.
        SqlStatement s(db_, "SELECT 1 FROM " + SqlTable(info.number) + " WHERE id = ?");
        s.BindInt(1, id);
        if (s.Step()) return kRecordIdExists;
    }
    return WriteRecord(info, id, NowSeconds(), values, replace, nullptr);
}

// Deletes by id or by time with one comparison; for example, time with Compare::Less removes what
// is older than key. Not-equal is refused here, so mode 6 gives kBadSelector.
int32_t Database::DeleteRecords(const std::string& table, bool by_id, int64_t key, uint8_t mode) {
    auto compare = ModeCompare(mode, false);
    if (!compare) return kBadSelector;
    std::lock_guard lock(mutex_);
    TableInfo info;
    if (!Find(table, info)) return kNoSuchTable;
    SqlStatement s(db_, "DELETE FROM " + SqlTable(info.number) + " WHERE " +
                            (by_id ? "id " : "time ") + SqlOperator(*compare) + " ?");
    s.BindInt(1, key);
    if (!s.Run()) return kTableStoreFailed;
    // Deleting one record by its id that is not there is an error; a range may well be empty.
    if (by_id && *compare == Compare::Equal && db_.Changes() == 0) return kNoSuchRecord;
    return 1;
}

// Each kind builds its SQL text and notes its parameters; the shared end prepares, binds and
// reads. Whatever the kind, records come out oldest first, with equal times ordered by id. The
// table's description is returned too, because the reply carries the field list. An early error
// leaves records as it was.
int32_t Database::Select(const std::string& table, const Selector& sel, TableInfo& info,
                         std::vector<StoredRecord>& records) {
    std::lock_guard lock(mutex_);
    if (!Find(table, info)) return kNoSuchTable;
    const std::string from = std::string(" FROM ") + SqlTable(info.number);
    const std::string ascending = " ORDER BY time, id";
    const std::string descending = " ORDER BY time DESC, id DESC";
    std::string sql;
    // Binds run after the statement is prepared; each kind lists its own.
    std::vector<int64_t> ints;
    const vorn::VariableData* value = nullptr;
    bool reverse = false;  // rows come newest first and are turned to oldest first
    switch (sel.kind) {
        case 1:
            sql = std::string("SELECT ") + kRecordColumns + from + descending + " LIMIT ?";
            // SQLite takes a negative LIMIT as no limit, so a negative count is raised to 0 and
            // selects nothing. With count 2 and times 10, 20, 30 the query yields 30, 20, and the
            // reversal below returns 20, 30.
            ints.push_back(std::max<int64_t>(sel.count, 0));
            reverse = true;
            break;
        case 2:
            sql = std::string("SELECT ") + kRecordColumns + from + " WHERE time >= ?" + ascending;
            // A negative span would put the start in the future; it is treated as 0 instead.
            ints.push_back(NowSeconds() - std::max<int64_t>(sel.span, 0));
            break;
        case 3:
            sql = std::string("SELECT ") + kRecordColumns + from + ascending;
            break;
        case 4:
            sql = std::string("SELECT ") + kRecordColumns + from +
                  " WHERE time >= ? AND time <= ?" + ascending;
            // Both ends are included, and a start after the end simply selects nothing.
            ints = {sel.start, sel.end};
            break;
        case 5: {
            auto compare = ModeCompare(sel.mode, false);
            if (!compare) return kBadSelector;
            sql = std::string("SELECT ") + kRecordColumns + from + " WHERE id " +
                  SqlOperator(*compare) + " ?" + ascending;
            ints.push_back(sel.record_id);
            break;
        }
        case 6: {
            auto compare = ModeCompare(sel.mode, true);
            if (!compare) return kBadSelector;
            auto it = std::find_if(info.fields.begin(), info.fields.end(),
                                   [&](const FieldDef& f) { return f.name == sel.field; });
            if (it == info.fields.end()) return kValuesMismatch;
            size_t index = static_cast<size_t>(it - info.fields.begin());
            int tag = sel.value.GetType();
            std::string column = SqlField(index);
            std::string where;
            // In SQL a comparison with = NULL is never true, so these tests are written out. They
            // hold no parameter, and value stays null so that none is bound. Ordering against the
            // empty value is refused.
            if (tag == 0) {
                // The empty value equals only empty values.
                if (*compare == Compare::Equal)
                    where = column + " IS NULL";
                else if (*compare == Compare::NotEqual)
                    where = column + " IS NOT NULL";
                else
                    return kBadSelector;
            } else {
                // The same family is enough, since the tags within it are bound alike: an int can
                // be compared with a byte field.
                if (Family(tag) != Family(it->type)) return kValuesMismatch;
                // Blocks have no order.
                if (tag == 8 && *compare != Compare::Equal && *compare != Compare::NotEqual)
                    return kBadSelector;
                where = column + " " + SqlOperator(*compare) + " ?";
                value = &sel.value;
            }
            // An index on the field the first time a selection compares it.
            std::string index_sql = "CREATE INDEX IF NOT EXISTS " + SqlTable(info.number) + "_" +
                                    column + " ON " + SqlTable(info.number) + "(" + column + ")";
            // The result is not checked because the index only speeds up the query, which gives
            // the same records without it.
            db_.Exec(index_sql.c_str());
            sql = std::string("SELECT ") + kRecordColumns + from + " WHERE " + where;
            if (sel.flag) {
                sql += descending + " LIMIT 1";  // the newest matching record only
            } else {
                sql += ascending;
            }
            break;
        }
        case 7:
            // Takes up to count records from a start time, forward when flag is set and backward
            // otherwise. With times 10, 20, 30, 40, start 30 and count 2, forward gives 30, 40;
            // backward reads 30, 20 and returns 20, 30.
            if (sel.flag) {
                sql = std::string("SELECT ") + kRecordColumns + from + " WHERE time >= ?" +
                      ascending + " LIMIT ?";
            } else {
                sql = std::string("SELECT ") + kRecordColumns + from + " WHERE time <= ?" +
                      descending + " LIMIT ?";
                reverse = true;
            }
            ints = {sel.start, std::max<int64_t>(sel.count, 0)};
            break;
        default:
            return kBadSelector;
    }
    SqlStatement s(db_, sql);
    if (!s.ok()) return kTableStoreFailed;
    int index = 1;
    // The marks are filled from left to right. Only kind 6 can set value, and it leaves ints
    // empty, so the two sources do not compete for a position.
    if (value) BindValue(s, index++, *value);
    for (int64_t v : ints) s.BindInt(index++, v);
    records.clear();
    while (s.Step()) records.push_back(ReadRow(s));
    // Step returns false at the end of the rows and on an error alike. Done tells them apart, so
    // that a broken read is not passed off as a shorter result.
    if (!s.Done()) return kTableStoreFailed;
    if (reverse) std::reverse(records.begin(), records.end());
    return 1;
}

// Collects record count, newest record, state and the time since which that state holds. The
// caller's lock keeps the three queries consistent with each other. A table without records is a
// success with has_record false.
int32_t Database::DynLocked(const TableInfo& info, Dyn& dyn) {
    dyn = Dyn{};
    dyn.info = info;
    const std::string table = SqlTable(info.number);
    SqlStatement count(db_, "SELECT COUNT(*) FROM " + table);
    if (!count.Step()) return kTableStoreFailed;
    dyn.count = count.ColumnInt(0);
    // The state is the newest record's "State" field, when the table has an integer one.
    const std::string state_column = StateColumn(info);
    // A literal 0 stands in when there is no state field, so the column at index 4 exists in both
    // cases.
    SqlStatement newest(db_, std::string("SELECT ") + kRecordColumns +
                                 (state_column.empty() ? ", 0" : ", " + state_column) + " FROM " +
                                 table + " ORDER BY time DESC, id DESC LIMIT 1");
    if (!newest.Step()) return newest.Done() ? 1 : kTableStoreFailed;
    dyn.has_record = true;
    dyn.newest = ReadRow(newest);
    dyn.state = static_cast<int32_t>(newest.ColumnInt(4));
    // Since when: the oldest record after the newest one whose state differs.
    std::string changed_sql = "SELECT MIN(time) FROM " + table;
    if (!state_column.empty())
        changed_sql += " WHERE time > COALESCE((SELECT time FROM " + table + " WHERE " +
                       state_column +
                       " IS NOT ? ORDER BY time DESC, id DESC LIMIT 1), -9223372036854775807)";
    SqlStatement since(db_, changed_sql);
    if (!state_column.empty()) since.BindInt(1, dyn.state);
    // MIN over no rows gives NULL. That happens when a record with another state has the same time
    // as the newest one; the newest record's time is used then.
    dyn.state_since = since.Step() && !since.ColumnIsNull(0) ? since.ColumnInt(0) : dyn.newest.time;
    return 1;
}

int32_t Database::GetDyn(const std::string& table, Dyn& dyn) {
    std::lock_guard lock(mutex_);
    TableInfo info;
    if (!Find(table, info)) return kNoSuchTable;
    return DynLocked(info, dyn);
}

int32_t Database::States(const std::string& scope,
                         std::vector<std::pair<TableInfo, uint8_t>>& out) {
    std::lock_guard lock(mutex_);
    // Every description in one query, and of each table only its newest record's state: the
    // list is asked at each login for thousands of tables, and needs neither the record count
    // nor the time since the state began.
    std::vector<TableInfo> tables;
    {
        SqlStatement s(db_,
                       std::string("SELECT ") + kInfoColumns + " FROM dl_tables ORDER BY name");
        while (s.Step()) {
            TableInfo info;
            if (!ReadInfo(s, info)) return kTableStoreFailed;
            // An empty scope takes all tables. Otherwise the table itself and names below it
            // match: scope "a" takes "a" and "a.b" but not "ab", because the dot is part of the
            // prefix.
            if (!scope.empty() && info.name != scope && info.name.rfind(scope + ".", 0) != 0)
                continue;
            tables.push_back(std::move(info));
        }
        if (!s.Done()) return kTableStoreFailed;
    }
    for (TableInfo& info : tables) {
        const std::string column = StateColumn(info);
        SqlStatement newest(db_, "SELECT " + (column.empty() ? std::string("0") : column) +
                                     " FROM " + SqlTable(info.number) +
                                     " ORDER BY time DESC, id DESC LIMIT 1");
        if (!newest.ok()) return kTableStoreFailed;
        int32_t state = 0;  // a table without records is in state 0
        if (newest.Step())
            state = static_cast<int32_t>(newest.ColumnInt(0));
        else if (!newest.Done())
            return kTableStoreFailed;
        // The state travels as one byte, so it is held to that range: 300 becomes 255 and -1
        // becomes 0.
        out.emplace_back(std::move(info), static_cast<uint8_t>(std::clamp(state, 0, 255)));
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// TableStore

bool TableStore::ValidDatabaseName(const std::string& name) {
    // The name becomes a file name in folder_, so path separators are not among the allowed
    // characters, and refusing a leading dot also rules out "..". At most 59 bytes are accepted.
    if (name.empty() || name.size() >= 60 || name.front() == '.') return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// Keeps one Database object for each name, so that sessions using the same name share its lock.
// The store's own lock is held while a file is opened, which keeps two callers from opening the
// same name twice.
int32_t TableStore::OpenDatabase(const std::string& name, bool create,
                                 std::shared_ptr<Database>& out) {
    if (!ValidDatabaseName(name)) return kBadDatabaseName;
    std::lock_guard lock(mutex_);
    auto it = open_.find(name);
    // A database that is already open is returned whatever create says.
    if (it != open_.end()) {
        out = it->second;
        return 1;
    }
    auto path = std::filesystem::path(folder_) / (name + ".sqlite");
    std::error_code ec;
    if (!create && !std::filesystem::exists(path, ec)) return kNoDatabase;
    auto db = std::make_shared<Database>(name);
    std::string error;
    if (!db->Open(path.string(), &error)) return kTableStoreFailed;
    // Registered only after Open succeeded, so a failed attempt leaves no entry and the next
    // request tries again.
    open_[name] = db;
    out = db;
    return 1;
}

namespace {

// The record form of a selection reply and of a dynamic-state block.
void PutRecord(std::string& out, const StoredRecord& r) {
    wire::Reader values(r.values);
    int32_t count = 0;
    values.I32(count);
    wire::PutI32(out, static_cast<int32_t>(36 + r.values.size()));
    wire::PutI32(out, static_cast<int32_t>(r.values.size()));
    wire::PutI32(out, count);
    wire::PutI64(out, r.time);
    wire::PutI64(out, r.stored);
    wire::PutI64(out, r.id);
    out += r.values;
}

std::string DynBlock(const Database::Dyn& dyn, bool with_record) {
    std::string out;
    wire::PutI32(out, 96);
    wire::PutI64(out, dyn.has_record ? dyn.newest.id : 0);
    wire::PutI64(out, dyn.has_record ? dyn.newest.time : 0);
    wire::PutI32(out, dyn.state);
    wire::PutI32(out, static_cast<int32_t>(dyn.info.number));
    wire::PutI64(out, dyn.has_record ? dyn.state_since : 0);
    // A count beyond the 32-bit range is sent as the largest value instead of wrapping round.
    wire::PutI32(out, static_cast<int32_t>(std::min<int64_t>(dyn.count, INT32_MAX)));
    wire::PutI32(out, static_cast<int32_t>(dyn.info.flags));
    wire::PutFixedText(out, dyn.info.name, 56);
    if (with_record) {
        StoredRecord r = dyn.newest;
        // PutRecord takes its count from the first four bytes of the list; these zeros give count
        // 0, value size 4 and a total of 40.
        if (!dyn.has_record) r.values = std::string(4, '\0');  // no record yet: one without values
        PutRecord(out, r);
    }
    return out;
}

}  // namespace

// Command 1 chooses the session's database; other commands need one chosen before. The body must
// already be long enough for the fixed offsets, which for command 1 means 180 bytes.
std::string TableStore::Handle(const Request& request, Session& session) {
    if (request.command == 1) {
        // OpenDB: name at 4 (60), second text at 64 (60), third at 124 (50), flags at 176.
        std::string name = wire::FieldText(request.body, 4, 60);
        uint32_t flags = wire::GetU32(reinterpret_cast<const uint8_t*>(request.body.data()) + 176);
        std::shared_ptr<Database> db;
        // Bit 0 of the flags permits creating a missing file. If opening fails, the session keeps
        // the database it had before.
        int32_t status = OpenDatabase(name, (flags & 1) != 0, db);
        if (status == 1) session.database = db;
        return ReplyHead(kDatabase, status);
    }
    if (!session.database) {
        std::string out = ReplyHead(kDatabase, kNoDatabase);
        // The reply to operation 18 carries a record id after the status even on failure, so that
        // form is kept here as well.
        if (request.operation() == 18) wire::PutI64(out, -1);
        return out;
    }
    return TableOperation(request, *session.database);
}

// Reads the fixed fields once for all operations: the table name at 5 and two numbers at 264 and
// 268, so the body must hold at least 272 bytes. What the two numbers mean depends on the
// operation, and many ignore them.
std::string TableStore::TableOperation(const Request& request, Database& db) {
    const auto* body = reinterpret_cast<const uint8_t*>(request.body.data());
    const std::string table = wire::FieldText(request.body, 5, 256);
    const uint32_t first = wire::GetU32(body + 264);
    const int32_t second = wire::GetI32(body + 268);
    const uint8_t op = request.operation();
    auto head = [](int32_t status) { return ReplyHead(kDatabase, status); };
    std::vector<vorn::VariableData> values;

    switch (op) {
        case 1: {  // create
            std::string extra;
            size_t list = 0;
            // This flag says that a part with the extra text comes first, which moves the field
            // list from part 0 to part 1.
            if (first & 0x20) {
                extra = wire::FieldText(request.parts.at(0), 4, 52);
                list = 1;
            }
            std::vector<FieldDef> fields;
            if (!ReadFieldList(request.parts.at(list), fields)) return head(kBadList);
            // The first number is stored as the table's flags and the second as parameter, the
            // record limit that Trim applies.
            return head(db.CreateTable(table, fields, first, second, extra));
        }
        case 2:
            return head(db.DeleteTable(table));
        case 22: {  // quick delete: a table that is not there counts as deleted
            int32_t status = db.DeleteTable(table);
            return head(status == kNoSuchTable ? 1 : status);
        }
        case 3: {
            // In this form part 0 holds field names and part 1 the values for them; otherwise part
            // 0 holds values for all fields in table order.
            if (first == 2) {
                std::vector<std::string> names;
                wire::Reader r(request.parts.at(0));
                int32_t total = 0, count = 0;
                if (!r.I32(total) || !r.I32(count) ||
                    static_cast<size_t>(total) != request.parts[0].size() || count < 1)
                    return head(kBadList);
                for (int32_t i = 0; i < count; ++i) {
                    std::string n;
                    if (!r.CString(n)) return head(kBadList);
                    names.push_back(n);
                }
                if (!ReadValueList(request.parts.at(1), values)) return head(kBadList);
                return head(db.AppendNamed(table, names, values));
            }
            if (!ReadValueList(request.parts.at(0), values)) return head(kBadList);
            return head(db.Append(table, values, std::nullopt, nullptr));
        }
        case 18: {  // append, answering the new record id whatever the status
            int64_t id = -1;
            int32_t status = ReadValueList(request.parts.at(0), values)
                                 ? db.Append(table, values, std::nullopt, &id)
                                 : kBadList;
            // The id is sent only with status 1; in all other cases the client gets -1 in its
            // place.
            std::string out = head(status);
            wire::PutI64(out, status == 1 ? id : -1);
            return out;
        }
        case 19: {  // append with a creation time
            // The time from the request sets the record's place in the order and counts for
            // trimming, while the stored time is still the current time.
            int64_t created =
                wire::GetI64(reinterpret_cast<const uint8_t*>(request.parts.at(0).data()) + 8);
            if (!ReadValueList(request.parts.at(1), values)) return head(kBadList);
            return head(db.Append(table, values, created, nullptr));
        }
        case 4: {
            const auto* sel = reinterpret_cast<const uint8_t*>(request.parts.at(0).data());
            Selector s;
            // The first part gives the kind at byte 4 and the numbers for it from byte 8; kinds 5,
            // 6 and 7 also use a second part. Only the members that a kind needs are filled.
            s.kind = sel[4];
            switch (s.kind) {
                case 1:
                    s.count = wire::GetI32(sel + 8);
                    break;
                case 2:
                    s.span = wire::GetI64(sel + 16);
                    break;
                case 4:
                    s.start = wire::GetI64(sel + 16);
                    s.end = wire::GetI64(sel + 24);
                    break;
                case 5: {
                    const auto* block =
                        reinterpret_cast<const uint8_t*>(request.parts.at(1).data());
                    s.mode = block[4];
                    s.record_id = wire::GetI64(block + 8);
                    break;
                }
                case 6: {
                    const std::string& block = request.parts.at(1);
                    s.mode = static_cast<uint8_t>(block[4]);
                    s.field = wire::FieldText(block, 5, 50);
                    s.flag = block[55] != 0;
                    // The value takes up the whole third part and has no length before it, unlike
                    // the values in a list.
                    const std::string& v = request.parts.at(2);
                    if (v.empty() || !s.value.Deserialize(v.data(), static_cast<int>(v.size())))
                        return head(kBadList);
                    break;
                }
                // Start time comes from the first part, direction and count from the second.
                case 7: {
                    const auto* block =
                        reinterpret_cast<const uint8_t*>(request.parts.at(1).data());
                    s.start = wire::GetI64(sel + 16);
                    s.flag = block[4] != 0;
                    s.count = wire::GetU32(block + 8);
                    break;
                }
                default:
                    // Kind 3 needs no numbers and passes through here. Unknown kinds do too, and
                    // Select answers them with kBadSelector.
                    break;
            }
            TableInfo info;
            std::vector<StoredRecord> records;
            int32_t status = db.Select(table, s, info, records);
            if (status != 1) return head(status);
            // The reply has two halves, each with its own status: first the field list, then the
            // records. A failed selection is answered with a single status and nothing more.
            std::string out = head(1);
            PutCounted(out, WriteFieldList(info.fields));
            out += head(1);
            std::string data;
            // Holds the place of the total size, which is known only after the records are added
            // and is patched in below. It counts its own 8-byte header, so an empty result has
            // size 8 and count 0.
            wire::PutI32(data, 0);
            wire::PutI32(data, static_cast<int32_t>(records.size()));
            for (const auto& r : records) PutRecord(data, r);
            wire::PatchI32(data, 0, static_cast<int32_t>(data.size()));
            PutCounted(out, data);
            return out;
        }
        case 5: {
            std::vector<std::string> names = db.TableNames();
            std::string list;
            wire::PutI32(list, 0);
            wire::PutI32(list, static_cast<int32_t>(names.size()));
            // One byte more than the name's length is copied to include the terminator. The names
            // "ab" and "c" give a list of 8 + 3 + 2 = 13 bytes.
            for (const auto& n : names) list.append(n.c_str(), n.size() + 1);
            wire::PatchI32(list, 0, static_cast<int32_t>(list.size()));
            std::string out = head(1);
            PutCounted(out, list);
            return out;
        }
        case 7: {
            // Here the record id stands at the very start of the part, not at byte 8 as in
            // operations 8 and 9.
            int64_t id = wire::GetI64(reinterpret_cast<const uint8_t*>(request.parts.at(0).data()));
            if (!ReadValueList(request.parts.at(1), values)) return head(kBadList);
            return head(db.Update(table, id, values));
        }
        case 8: {
            const auto* block = reinterpret_cast<const uint8_t*>(request.parts.at(0).data());
            uint8_t kind = block[4];
            // Kind 1 deletes by time and kind 2 by id; the key is at byte 8 and the comparison
            // mode at byte 16.
            if (kind != 1 && kind != 2) return head(kBadSelector);
            return head(db.DeleteRecords(table, kind == 2, wire::GetI64(block + 8), block[16]));
        }
        case 9: {
            const auto* block = reinterpret_cast<const uint8_t*>(request.parts.at(0).data());
            // Inserting works by record id only, so kind 2 is the one accepted. Byte 16 holds the
            // insert mode, where 3 means replace.
            if (block[4] != 2) return head(kBadSelector);
            if (!ReadValueList(request.parts.at(1), values)) return head(kBadList);
            return head(db.Insert(table, wire::GetI64(block + 8), block[16], values));
        }
        case 16:
        case 17: {
            Database::Dyn dyn;
            int32_t status = db.GetDyn(table, dyn);
            if (status != 1) return head(status);
            std::string out = head(1);
            // The two operations differ only in that 16 adds the newest record after the block.
            PutCounted(out, DynBlock(dyn, op == 16));
            return out;
        }
        case 20: {
            std::string new_name = wire::FieldText(request.parts.at(0), 4, 256);
            return head(db.RenameTable(table, new_name));
        }
        case 21: {
            std::vector<std::pair<TableInfo, uint8_t>> states;
            // The table name of the request serves as the scope here, so it need not name an
            // existing table.
            int32_t status = db.States(table, states);
            if (status != 1) return head(status);
            const bool numbered = first == 1;
            std::string list;
            wire::PutI32(list, 0);
            // The header has the total size, the number of numbered entries and the number of
            // named ones. One table "ab" gives 12 + 4 = 16 bytes, or 12 + 5 + 4 = 21 with
            // numbering, since a numbered entry takes 5 bytes. Both groups list the tables in the
            // same order.
            wire::PutI32(list, numbered ? static_cast<int32_t>(states.size()) : 0);
            wire::PutI32(list, static_cast<int32_t>(states.size()));
            if (numbered) {
                for (const auto& [info, state] : states) {
                    // Numbered by the task id code of the table's name (a monitor's id).
                    wire::PutU32(list, GetTaskIDCode(info.name.c_str()));
                    wire::PutU8(list, state);
                }
            }
            for (const auto& [info, state] : states) {
                list.append(info.name.c_str(), info.name.size() + 1);
                wire::PutU8(list, state);
            }
            wire::PatchI32(list, 0, static_cast<int32_t>(list.size()));
            std::string out = head(1);
            PutCounted(out, list);
            return out;
        }
        default:
            return head(2);
    }
}

}  // namespace standins
