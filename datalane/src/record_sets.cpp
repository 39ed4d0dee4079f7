// Record selection, record sets and cursors. A selection (table operation 4) answers with the
// table's field list and a block of record data that the client keeps whole; cursors then walk
// it without traffic and decode one record at a time.
#include <new>

#include "datalane/datalane.h"
#include "parsers.h"
#include "tables.h"

namespace datalane {
namespace {

constexpr int kBadFieldList = 212;
constexpr int kAtEnd = 214;
constexpr int kAtStart = 215;

// Reads the record at `position`; 1, 218 or 216. The whole 36-byte header is checked to lie in
// the record data before any of it is read.
int ReadRecordAt(const RecordSet& set, std::size_t position, std::uint32_t* expectedLength,
                 std::map<std::string, vorn::VariableData>& row, std::int64_t& recordId,
                 vorn::TimeFace& time, std::uint32_t* length) {
    const std::size_t end = set.data.size();
    if (position > end || end - position < static_cast<std::size_t>(kRecordHeaderSize))
        return kBadLengths;
    const std::uint8_t* record = set.data.data() + position;
    const std::int64_t r = GetI32(record);
    const std::int64_t v = GetI32(record + 4);
    if (expectedLength != nullptr && r != *expectedLength) return kBadLengths;
    if (r < kRecordHeaderSize || v != r - kRecordHeaderSize ||
        static_cast<std::uint64_t>(r) > end - position)
        return kBadLengths;
    recordId = GetI64(record + 28);
    time = vorn::TimeFace(GetI64(record + 12));
    std::list<vorn::VariableData> values;
    if (!ReadValueList(record + kRecordHeaderSize, static_cast<int>(v), values, set.fieldCount))
        return kBadValues;
    auto value = values.begin();
    for (const auto& field : set.fields) {
        if (value == values.end()) break;
        row[field.name()] = *value++;
    }
    *length = static_cast<std::uint32_t>(r);
    return kOk;
}

RecordSet* Set(void* handle) { return HandleAs<RecordSet>(handle, kRecordSetKind); }
Cursor* CursorOf(void* handle) { return HandleAs<Cursor>(handle, kCursorKind); }

// The cursor calls: 109 when the variable holds no cursor, otherwise what `act` gives.
template <typename Act>
int OnCursor(void* cursor, Act act) {
    try {
        Cursor* c = CursorOf(cursor);
        if (c == nullptr) return kNoHandle;
        return act(*c);
    } catch (...) {
        return kCaught;
    }
}

// Checks, request and reply of every selection. `first` and `second` are the blocks after the
// selector, when it has any.
int Select(void*& handle, void*& recordSet, const std::string& table, const Block& selector,
           Piece first = {}, Piece second = {}) {
    DbHandle* db = Db(handle);
    if (db == nullptr) return kNoHandle;
    std::int32_t status = 0;
    int rc = TableExchange(*db, 4, table, 1, 0, {selector, first, second}, &status);
    if (rc != kOk) return rc;
    if (status != kOk) return status;
    std::unique_ptr<RecordSet> set(new (std::nothrow) RecordSet());
    if (!set) return kNoBuffer;
    std::vector<std::uint8_t> fieldList;
    rc = ReceiveReplyData(*db, TimeoutSetting(), fieldList, 0, kBadReply);
    if (rc != kOk) return rc;
    rc = ReceiveReplyHead(*db, kServiceDatabase, TimeoutSetting(), &status);
    if (rc != kOk) return rc;
    if (status != kOk) return status;
    std::vector<std::uint8_t> recordData;
    rc = ReceiveReplyData(*db, TimeoutSetting(), recordData, 0, kBadReply);
    if (rc != kOk) return rc;
    rc = BuildRecordSet(fieldList.data(), static_cast<int>(fieldList.size()), std::move(recordData),
                        *set);
    if (rc != kOk) return rc;
    recordSet = ToHandle(set.release());
    return kOk;
}

Block Selector(std::uint8_t kind) {
    Block selector(32);
    selector.I32(0, 32);
    selector.U8(4, kind);
    return selector;
}

// The checks every selection makes first: -1, the table name, then the record set variable
// is cleared.
int CheckSelection(void* handle, const std::string& table, void*& recordSet) {
    if (IsMinusOne(handle)) return kNoHandle;
    if (BadTableName(table)) return kBadArgument;
    recordSet = NoHandle();
    return kOk;
}

}  // namespace

int BuildRecordSet(const std::uint8_t* fieldList, int fieldListLength,
                   std::vector<std::uint8_t> recordData, RecordSet& set) {
    if (!ReadFieldList(fieldList, fieldListLength, set.fields)) return kBadFieldList;
    const std::size_t length = recordData.size();
    if (length < 8 || length > INT32_MAX ||
        GetI32(recordData.data()) != static_cast<std::int32_t>(length) ||
        GetI32(recordData.data() + 4) < 0)
        return kCaught;
    set.recordCount = GetI32(recordData.data() + 4);
    set.data = std::move(recordData);
    set.firstRecord = 8;
    set.fieldCount = static_cast<std::int32_t>(set.fields.size());
    return kOk;
}

int CursorStepNext(Cursor& cursor, std::map<std::string, vorn::VariableData>& row,
                   std::int64_t& recordId, vorn::TimeFace& time) {
    std::lock_guard<std::mutex> guard(cursor.lock);
    if (cursor.position >= cursor.set->data.size()) return kAtEnd;
    std::uint32_t length = 0;
    const int rc =
        ReadRecordAt(*cursor.set, cursor.position, nullptr, row, recordId, time, &length);
    if (rc != kOk) return rc;
    cursor.history.push_back(length);
    cursor.position += length;
    return kOk;
}

int CursorStepBack(Cursor& cursor, std::map<std::string, vorn::VariableData>& row,
                   std::int64_t& recordId, vorn::TimeFace& time) {
    std::lock_guard<std::mutex> guard(cursor.lock);
    if (cursor.history.empty() || cursor.position == cursor.set->firstRecord) return kAtStart;
    std::uint32_t expected = cursor.history.back();
    cursor.history.pop_back();
    if (expected > cursor.position) return kBadLengths;
    cursor.position -= expected;
    std::uint32_t length = 0;
    return ReadRecordAt(*cursor.set, cursor.position, &expected, row, recordId, time, &length);
}

void CursorRewind(Cursor& cursor) {
    std::lock_guard<std::mutex> guard(cursor.lock);
    cursor.history.clear();
    cursor.position = cursor.set->firstRecord;
}

}  // namespace datalane

using namespace datalane;

int SelectRecordByRecentCount(void*& handle, void*& recordSet, std::string table, int count) {
    try {
        int rc = CheckSelection(handle, table, recordSet);
        if (rc != kOk) return rc;
        Block selector = Selector(1);
        selector.I32(8, count);
        return Select(handle, recordSet, table, selector);
    } catch (...) {
        return kCaught;
    }
}

int SelectRecordByTimeSpan(void*& handle, void*& recordSet, std::string table,
                           vorn::TimeSegment span) {
    try {
        int rc = CheckSelection(handle, table, recordSet);
        if (rc != kOk) return rc;
        Block selector = Selector(2);
        selector.I64(16, span.GetTimeSpan());
        return Select(handle, recordSet, table, selector);
    } catch (...) {
        return kCaught;
    }
}

int SelectAllRecord(void*& handle, void*& recordSet, std::string table) {
    try {
        int rc = CheckSelection(handle, table, recordSet);
        if (rc != kOk) return rc;
        return Select(handle, recordSet, table, Selector(3));
    } catch (...) {
        return kCaught;
    }
}

int SelectRecordByTime(void*& handle, void*& recordSet, std::string table, vorn::TimeFace start,
                       vorn::TimeFace end) {
    try {
        int rc = CheckSelection(handle, table, recordSet);
        if (rc != kOk) return rc;
        Block selector = Selector(4);
        selector.I64(16, start.GetTime());
        selector.I64(24, end.GetTime());
        return Select(handle, recordSet, table, selector);
    } catch (...) {
        return kCaught;
    }
}

int SelectRecordByRID(void*& handle, void*& recordSet, std::string table, std::int64_t recordId,
                      char mode) {
    try {
        int rc = CheckSelection(handle, table, recordSet);
        if (rc != kOk) return rc;
        Block block(16);
        block.I32(0, 16);
        block.U8(4, static_cast<std::uint8_t>(mode));
        block.I64(8, recordId);
        return Select(handle, recordSet, table, Selector(5), block);
    } catch (...) {
        return kCaught;
    }
}

int SelectRecordByField(void*& handle, void*& recordSet, std::string table, const char* field,
                        char op, const vorn::VariableData& value, bool flag) {
    try {
        if (IsMinusOne(handle)) return kNoHandle;
        if (BadTableName(table) || field == nullptr || field[0] == '\0' || std::strlen(field) >= 50)
            return kBadArgument;
        recordSet = NoHandle();
        if (Db(handle) == nullptr) return kNoHandle;
        std::vector<std::uint8_t> serialised;
        try {
            if (!EncodeValue(value, serialised)) return kNotSerialisable;
        } catch (const std::bad_alloc&) {
            return kNoBuffer;
        }
        Block block(60);
        block.I32(0, 60);
        block.U8(4, static_cast<std::uint8_t>(op));
        block.Text(5, 50, field);
        block.U8(55, flag ? 1 : 0);
        block.I32(56, static_cast<std::int32_t>(serialised.size()));
        return Select(handle, recordSet, table, Selector(6), block,
                      {serialised.data(), static_cast<int>(serialised.size())});
    } catch (...) {
        return kCaught;
    }
}

int SelectRecordByTimePoint(void*& handle, void*& recordSet, std::string table, vorn::TimeFace time,
                            unsigned int count, bool flag) {
    try {
        int rc = CheckSelection(handle, table, recordSet);
        if (rc != kOk) return rc;
        Block selector = Selector(7);
        selector.I64(16, time.GetTime());
        Block block(12);
        block.I32(0, 12);
        block.U8(4, flag ? 1 : 0);
        block.U32(8, count);
        return Select(handle, recordSet, table, selector, block);
    } catch (...) {
        return kCaught;
    }
}

extern "C" int GetRecordCount(void*& recordSet, int& count) {
    RecordSet* set = Set(recordSet);
    if (set == nullptr) return kNoHandle;
    count = set->recordCount;
    return kOk;
}

int GetFields(void*& recordSet, std::list<std::pair<std::string, unsigned char>>& fields) {
    try {
        RecordSet* set = Set(recordSet);
        if (set == nullptr) return kNoHandle;
        for (const auto& field : set->fields) fields.emplace_back(field.name(), field.type());
        return kOk;
    } catch (...) {
        return kCaught;
    }
}

extern "C" int GetCursor(void*& recordSet, void*& cursor) {
    try {
        if (IsMinusOne(recordSet)) return kNoHandle;
        cursor = NoHandle();
        RecordSet* set = Set(recordSet);
        if (set == nullptr) return kNoHandle;
        auto* made = new (std::nothrow) Cursor(set);
        if (made == nullptr) return kNoBuffer;
        cursor = ToHandle(made);
        return kOk;
    } catch (...) {
        return kCaught;
    }
}

int CursorNext(void*& cursor, std::map<std::string, vorn::VariableData>& row,
               std::int64_t& recordId, vorn::TimeFace& time) {
    return OnCursor(cursor, [&](Cursor& c) { return CursorStepNext(c, row, recordId, time); });
}

int CursorPre(void*& cursor, std::map<std::string, vorn::VariableData>& row, std::int64_t& recordId,
              vorn::TimeFace& time) {
    return OnCursor(cursor, [&](Cursor& c) { return CursorStepBack(c, row, recordId, time); });
}

extern "C" int ResetCursor(void*& cursor) {
    return OnCursor(cursor, [](Cursor& c) {
        CursorRewind(c);
        return kOk;
    });
}
