// Marshalling blocks and reply-data decoders of the Datalane protocol. They read only inside
// the bytes they are given and are reachable here so that tests and fuzz targets can feed them
// arbitrary replies.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "connection.h"
#include "foundation/values/variable_data.h"

struct TableDYN;

namespace datalane {

// ---- Typed values. ----
// Decodes one serialised value from exactly the `length` bytes given; a text must end inside
// them and a block's length must be neither negative nor beyond them.
bool DecodeValue(const std::uint8_t* at, std::int64_t length, vorn::VariableData& value);
// Serialises a value into a new byte vector; false when it cannot be serialised.
bool EncodeValue(const vorn::VariableData& value, std::vector<std::uint8_t>& out);

// ---- Name list: total, count, NUL-terminated texts. ----
bool WriteNameList(const std::list<std::string>& names, std::uint8_t* buffer, int& size);
bool ReadNameList(const std::uint8_t* buffer, int length, std::list<std::string>& names);
// A server-level request without a body answered by a name list (all queues, all main keys):
// the reply head is awaited without limit; the names are appended. 1, the status, 105, 107,
// 108, or 1000 for a list shorter than 8 bytes or malformed.
int ServerNameList(const std::string& server, int service, int command,
                   std::list<std::string>& names);

// ---- Field list: total, count, 56-byte field definitions. ----
constexpr int kFieldDefinitionSize = 56;
constexpr int kFieldNameField = 51;  // at most 50 characters and the terminator
struct FieldDefinition {
    std::array<std::uint8_t, kFieldDefinitionSize> bytes{};
    unsigned char type() const { return bytes[4]; }
    std::string name() const;
    // (56, type, name); false when the name does not fit its 51-byte field.
    static bool Make(const std::string& name, unsigned char type, FieldDefinition& out);
};
using FieldList = std::list<FieldDefinition>;
bool WriteFieldList(const FieldList& fields, std::uint8_t* buffer, int& size);
// Definitions appended before a failure stay in the list.
bool ReadFieldList(const std::uint8_t* buffer, int length, FieldList& fields);
void FreeFieldList(FieldList& fields);

// ---- Value list: count, then (int32 size, serialised value) per value. ----
bool WriteValueList(const std::list<vorn::VariableData>& values, std::uint8_t* buffer, int& size);
// expected 0 accepts any count.
bool ReadValueList(const std::uint8_t* buffer, int length, std::list<vorn::VariableData>& values,
                   int expected);

// ---- Queue records and messages. ----
class QueueRecord {
public:
    QueueRecord() = default;
    void Set(const std::string& label, const vorn::VariableData& value);
    bool Serialize(std::uint8_t* buffer, int& size) const;
    bool Deserialize(const std::uint8_t* buffer, int length);
    std::string GetLabel() const { return label_; }
    vorn::VariableData value;

private:
    std::string label_;
};
// Decodes the message data of a pop or peek reply (24-byte message head, then the record):
// 1, 108 for a malformed message.
int ParseQueueMessage(const std::uint8_t* data, int length, QueueRecord& record,
                      std::int64_t& time);

// ---- Property records and lists of the tree of keys. ----
bool ReadPropertyRecord(const std::uint8_t* data, std::int64_t n, std::string& name,
                        vorn::VariableData& value);
bool WritePropertyRecord(const std::string& name, const vorn::VariableData& value,
                         std::vector<std::uint8_t>& out);
// 1, or 1000 when the list contradicts its lengths; pairs read before a failure stay.
int ReadPropertyList(const std::uint8_t* data, int length,
                     std::list<std::pair<std::string, vorn::VariableData>>& properties);

// ---- Record sets and cursors. ----
constexpr int kRecordHeaderSize = 36;
// Results of reading a record or a block of records: values that do not parse, lengths that
// do not match the data.
constexpr int kBadValues = 216;
constexpr int kBadLengths = 218;

struct RecordSet : HandleBase {
    RecordSet() : HandleBase(kRecordSetKind) {}
    FieldList fields;
    std::vector<std::uint8_t> data;  // the record data, kept whole
    std::int32_t recordCount = 0;
    std::size_t firstRecord = 8;
    std::int32_t fieldCount = 0;
};

// Takes the reply's field list and record data into a record set: 1, 212 (field list) or
// 1000 (record data).
int BuildRecordSet(const std::uint8_t* fieldList, int fieldListLength,
                   std::vector<std::uint8_t> recordData, RecordSet& set);

struct Cursor : HandleBase {
    explicit Cursor(const RecordSet* s)
        : HandleBase(kCursorKind), set(s), position(s->firstRecord) {}
    std::vector<std::uint32_t> history;
    const RecordSet* set;
    std::size_t position;
    std::mutex lock;
};

int CursorStepNext(Cursor& cursor, std::map<std::string, vorn::VariableData>& row,
                   std::int64_t& recordId, vorn::TimeFace& time);
int CursorStepBack(Cursor& cursor, std::map<std::string, vorn::VariableData>& row,
                   std::int64_t& recordId, vorn::TimeFace& time);
void CursorRewind(Cursor& cursor);

// ---- Table dynamic state. ----
// simple: head only. 1, 218 (block or record lengths), 216 (value list).
int DecodeDyn(const std::uint8_t* block, std::int64_t length, bool simple, TableDYN& dyn,
              std::list<vorn::VariableData>& values);
// 1 or 127.
int DecodeDynStateList(const std::uint8_t* data, int length,
                       std::unordered_map<unsigned int, unsigned char>& byNumber,
                       std::unordered_map<std::string, unsigned char>& byName);

}  // namespace datalane
